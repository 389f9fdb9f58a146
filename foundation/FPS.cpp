/*
 * Holds the frame-rate meter and formats its rate as text.
 */
#include "foundation/FPS.h"

#include <cstdio>

namespace FPS {
WPP _wpp(1.0f);

std::string GetFPSString()
{
    char buf[32];
    snprintf(buf, sizeof(buf), "%3.1f", static_cast<double>(_wpp.rate));
    return buf;
}
}  // namespace FPS
