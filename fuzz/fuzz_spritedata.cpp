// Feeds arbitrary text to the sprite data reader, then lays out and
// measures text with the result taken as a font, builds every quad and
// measures every rectangle's outline in a small sheet.
#include <SDL.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/SpriteOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    GLBitmapFont font;
    float sum0 = 0;
    std::istringstream in(text);
    font.readData(in, "fuzz.data");
    font.sheetWidth = 256;
    font.buildGlyphTable();

    // A 16x16 sheet with a few visible texels, one on an edge.
    SDL_Surface* sheet =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
    SDL_FillRect(sheet, nullptr, 0);
    for (int i : {0, 37, 120, 255}) {
        static_cast<uint32_t*>(sheet->pixels)[i] = 0x80ffffff;
    }
    GLBitmapCollection::Corner c[4];
    for (uint32_t i = 0; i < font.count; i++) {
        SpriteOutline outline;
        outline.measure(sheet, font.entry[i]);
        GLBitmapCollection::quadOf(font.entry[i], font.sheetWidth, 1.5f, -2, 3, 0.5f, c);
        GLBitmapCollection::quadOfC(font.entry[i], font.sheetWidth, 1.5f, -2, 3, 0.5f, c);
        font.getIndex(font.entry[i].name);
        sum0 += outline.covered();
    }
    SDL_FreeSurface(sheet);
    // The input itself, up to its first NUL, as the text to draw.
    std::string line = text.substr(0, text.find('\0'));
    float sum = sum0;
    for (int align = 0; align < 4; align++) {
        sum += font.layout(line.c_str(), 100, 10, 1.25f, 2, align,
                           [&](const GLBitmapFont::Quad& q) { sum += q.corner[2].x; });
    }
    sum += font.GetWidth(line.c_str(), 0.5f) + font.GetHeight(3);
    return sum == 12345.678f ? 1 : 0;
}
