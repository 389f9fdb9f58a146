#include "foundation/Trace.h"

// Placeholder until the start-up spine lands.
int SDL_main(int, char*[])
{
    Trace::Log(LOG_INFO) << "DRAV" << std::endl;
    return 0;
}
