// Process entry: keeps freed memory in the heap (HeapTuning), initialises
// SDL without a parachute, as SDL's own entry shim would, and hands over
// to the game's entry function. Its result becomes the exit status (-1
// gives 255).
#include <SDL.h>

#include "app/Entry.h"
#include "foundation/HeapTuning.h"

int main(int argc, char* argv[])
{
    HeapTuning::keepHeap();
    SDL_Init(SDL_INIT_NOPARACHUTE);
    int status = SDL_main(argc, argv);
    SDL_Quit();
    return status;
}
