// Feeds arbitrary text to the sprite data reader, then lays out and
// measures text with the result taken as a font, and builds every quad.
#include <cstdint>
#include <sstream>
#include <string>

#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    GLBitmapFont font;
    std::istringstream in(text);
    font.readData(in, "fuzz.data");
    font.sheetWidth = 256;
    font.buildGlyphTable();

    GLBitmapCollection::Corner c[4];
    for (uint32_t i = 0; i < font.count; i++) {
        GLBitmapCollection::quadOf(font.entry[i], font.sheetWidth, 1.5f, -2, 3, 0.5f, c);
        GLBitmapCollection::quadOfC(font.entry[i], font.sheetWidth, 1.5f, -2, 3, 0.5f, c);
        font.getIndex(font.entry[i].name);
    }
    // The input itself, up to its first NUL, as the text to draw.
    std::string line = text.substr(0, text.find('\0'));
    float sum = 0;
    for (int align = 0; align < 4; align++) {
        sum += font.layout(line.c_str(), 100, 10, 1.25f, 2, align,
                           [&](const GLBitmapFont::Quad& q) { sum += q.corner[2].x; });
    }
    sum += font.GetWidth(line.c_str(), 0.5f) + font.GetHeight(3);
    return sum == 12345.678f ? 1 : 0;
}
