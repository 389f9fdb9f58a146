// Fuzzes the sound samples' header check and, for what it lets through,
// the mixer's own decoder and converter, as the sample cache uses them
// (SDL's dummy audio driver, the game's mixer format).
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "shell/platform/WavHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool open = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
               Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0;
    }();
    if (!open) {
        abort();
    }
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (!WavHeader::check(bytes, why)) {
        return 0;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
    return 0;
}
