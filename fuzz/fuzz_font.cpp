// Feeds arbitrary bytes to the ".font" (PNG) image path as the loaders
// use it: SDL_image decodes through the stream adapter, then the surface
// is prepared for upload. Every byte the upload would read is touched, so
// AddressSanitizer sees a layout that the upload would overrun.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/zStream.h"
#include "foundation/ziStreamRWops.h"
#include "render/GLTexture.h"
#include "support/TempDir.h"

static std::string scratchFile()
{
    static TempDir dir;  // removed with its files at exit
    return dir.file("font.font");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Damaged zlib data behind the stream signature, and the unsupported
    // LZMA signature, end the program by design (fuzz_zstream covers those
    // paths); images are stored raw.
    if (size >= 4 && (data[0] == 0x55 || data[0] == 0x56) && data[1] == 0xef && data[2] == 0xcd &&
        data[3] == 0xab) {
        return 0;
    }
    static const std::string path = scratchFile();
    {
        std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ifstream file(path.c_str(), std::ios::binary);
    ziStream stream(file);
    SDL_RWops* src = RWops_from_ziStream(stream);
    SDL_Surface* image = src ? IMG_LoadPNG_RW(src) : nullptr;
    if (src) {
        SDL_RWclose(src);
    }
    if (!image) {
        return 0;
    }
    image = GLTexture::prepareSurface(image);
    if (!image) {
        return 0;
    }
    bool alpha = (image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) != 0;
    size_t row = static_cast<size_t>(image->w) * (alpha ? 4 : 3);
    size_t padded = (row + 3) & ~static_cast<size_t>(3);
    size_t bytes = image->h > 0 ? padded * (image->h - 1) + row : 0;
    volatile uint8_t sink = 0;
    const uint8_t* px = static_cast<const uint8_t*>(image->pixels);
    for (size_t i = 0; i < bytes; i++) {
        sink = sink ^ px[i];
    }
    SDL_FreeSurface(image);
    return 0;
}
