// Process entry: initialises SDL without a parachute, as SDL's own entry
// shim would, and hands over to the game's entry function.
#include <SDL.h>

int SDL_main(int argc, char* argv[]);

int main(int argc, char* argv[])
{
    SDL_Init(SDL_INIT_NOPARACHUTE);
    int status = SDL_main(argc, argv);
    SDL_Quit();
    return status;
}
