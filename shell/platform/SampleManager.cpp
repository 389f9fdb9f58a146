/*
 * Loads sound samples for the cache. Each named resource is read whole through the resource
 * manager, its WAVE header is vetted by WavHeader::check, and SDL_mixer then decodes it from
 * memory. Each failure logs and returns null. The destructor frees every cached chunk with
 * Mix_FreeChunk.
 */
#include "shell/platform/SampleManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"
#include "shell/platform/WavHeader.h"

SampleManager::~SampleManager()
{
    // Chunks are freed by the mixer, not deleted, so the base class must
    // find the cache empty.
    for (auto& entry : cache) {
        Mix_FreeChunk(entry.second);
    }
    cache.clear();
}

Mix_Chunk* SampleManager::load(const std::string& name)
{
    ResourceManager* resources = Singleton<ResourceManager>::instance();
    if (!resources->selectResource(name)) {
        Trace::Log(LOG_ERROR) << "Wav file [" << name << "] not found." << std::endl;
        return nullptr;
    }
    // Read whole, so that the header is checked before the mixer sees it.
    std::string bytes;
    ziStream* stream = resources->getInputStream();
    char buf[4096];
    // read is false on the last, short block, so the gcount test keeps its tail. A null stream
    // leaves bytes empty; check passes that as no RIFF WAVE, and the mixer then rejects it.
    while (stream && (stream->read(buf, sizeof(buf)) || stream->gcount() > 0)) {
        bytes.append(buf, static_cast<size_t>(stream->gcount()));
    }
    std::string why;
    if (!WavHeader::check(bytes, why)) {
        Trace::Log(LOG_ERROR) << "Failed to load wav: [" << name << "]" << std::endl;
        Trace::Log(LOG_ERROR) << why << std::endl;
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw) {
        // The 0 leaves rw open for the close below, and bytes must stay alive while the mixer
        // reads through rw.
        chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!chunk) {
        Trace::Log(LOG_ERROR) << "Failed to load wav: [" << name << "]" << std::endl;
        Trace::Log(LOG_ERROR) << SDL_GetError() << std::endl;
        return nullptr;
    }
    return chunk;
}
