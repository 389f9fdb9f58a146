// Process entry: keeps freed memory in the heap (HeapTuning), lets a write
// past the file size limit fail with its error instead of ending the
// process, initialises SDL without a parachute, as SDL's own entry shim
// would, and hands over to the game's entry function. Its result becomes
// the exit status (-1 gives 255).
#include <SDL.h>
#include <signal.h>

#include "app/Entry.h"
#include "foundation/HeapTuning.h"

int main(int argc, char* argv[])
{
    HeapTuning::keepHeap();
    // A save that runs into the limit fails and is reported; the game goes on.
    signal(SIGXFSZ, SIG_IGN);
    SDL_Init(SDL_INIT_NOPARACHUTE);
    int status = SDL_main(argc, argv);
    SDL_Quit();
    return status;
}
