// Fuzzes the stream reader: the input is the data of one stream (raw or
// compressed behind its signature), read by lines, in blocks and through
// the SDL_RWops adapter.
#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/Trace.h"
#include "foundation/zStream.h"
#include "foundation/ziStreamRWops.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static const std::string path = fuzzSetUp("zstream");
    fuzzWriteFile(path, data, size);
    // The last byte picks the block size of the second pass and a limit.
    int block = size ? 1 + data[size - 1] * 64 : 1;
    long long limit = size && (data[size - 1] & 1) ? static_cast<long long>(size / 2) : -1;

    std::ifstream in(path.c_str(), std::ios::binary);
    {
        ziStream z(in, limit);
        std::string line;
        while (std::getline(z, line)) {
        }
    }
    in.clear();
    in.seekg(0);
    {
        ziStream z(in);
        std::string buf(static_cast<size_t>(block), '\0');
        int rounds = 0;
        while ((z.read(&buf[0], block) || z.gcount() > 0) && ++rounds < 100000) {
        }
    }
    in.clear();
    in.seekg(0);
    {
        ziStream z(in);
        SDL_RWops* rw = RWops_from_ziStream(z);
        if (rw) {
            char buf[256];
            while (SDL_RWread(rw, buf, 3, 70) > 0) {
            }
            SDL_RWclose(rw);
        }
    }
    return 0;
}
