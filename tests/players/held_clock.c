/* The program's clock for write_program_files.sh, put before SDL with
 * LD_PRELOAD: while the file named by DRAV_HELD_TICKS is there,
 * SDL_GetTicks reads the number of milliseconds written in it (the number
 * read last when the file holds none); once the file is gone, SDL's own
 * clock, going on from the last number read. The real-time steps, and with
 * them the draws that the sky takes in the main menu, are then the
 * script's to set.
 *
 *   cc -shared -fPIC -o held_clock.so held_clock.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

typedef uint32_t (*Ticks)(void);

static int held(uint32_t* ms)
{
    const char* name = getenv("DRAV_HELD_TICKS");
    FILE* file = name != NULL ? fopen(name, "r") : NULL;
    unsigned long value;
    if (file == NULL) {
        return name != NULL && errno != ENOENT;
    }
    if (fscanf(file, "%lu", &value) == 1) {
        *ms = (uint32_t)value;
    }
    fclose(file);
    return 1;
}

uint32_t SDL_GetTicks(void)
{
    static Ticks sdl = NULL;
    static int released = 0;
    static uint32_t last = 0, offset = 0;
    if (sdl == NULL) {
        sdl = (Ticks)dlsym(RTLD_NEXT, "SDL_GetTicks");
    }
    if (!released && held(&last)) {
        return last;
    }
    if (!released) {
        released = 1;
        offset = last - sdl();
    }
    return sdl() + offset;
}
