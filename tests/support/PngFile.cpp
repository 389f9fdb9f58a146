/*
 * Encodes a TestImage into PNG bytes in memory with libpng. set fills single pixels, and encodePng
 * builds one byte row per image row and writes the rows through a callback that appends to a
 * string. Palette images map each distinct RGBA value to an index in the order it first appears;
 * RGB and RGBA images copy channels straight from the RGBA buffer. A libpng error jumps back to
 * the setjmp point and yields an empty string.
 */
#include "support/PngFile.h"

#include <png.h>

#include <cassert>
#include <map>

void TestImage::set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // The buffer is sized from width and height at the first set and filled with zeros, so both
    // must be set before then.
    if (rgba.empty()) {
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    }
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

static void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    std::string* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

static void noFlush(png_structp) {}

std::string encodePng(const TestImage& image, PngKind kind)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by a longjmp to this point; the structures are freed here and an empty
    // string is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);

    const int w = image.width, h = image.height;
    std::vector<std::vector<uint8_t>> rows(h);
    if (kind == PngKind::Palette) {
        std::map<uint32_t, int> index;
        std::vector<png_color> palette;
        std::vector<png_byte> alpha;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
                // All four channels make up the key, so colours that differ only in alpha get
                // separate palette entries.
                uint32_t key = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
                if (!index.count(key)) {
                    index[key] = static_cast<int>(palette.size());
                    palette.push_back(png_color{p[0], p[1], p[2]});
                    alpha.push_back(p[3]);
                }
                // Pixels red, blue, red in that order become indices 0, 1, 0.
                rows[y].push_back(static_cast<uint8_t>(index[key]));
            }
        }
        assert(palette.size() <= 256);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // A tRNS chunk is written only when some entry is not fully opaque, and it then lists the
        // alpha of every entry.
        bool anyAlpha = false;
        for (png_byte a : alpha) {
            anyAlpha = anyAlpha || a != 255;
        }
        if (anyAlpha) {
            png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        }
    } else {
        // RGB takes only the first three bytes of each four-byte pixel, which drops alpha.
        int channels = kind == PngKind::RGBA ? 4 : 3;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
                rows[y].insert(rows[y].end(), p, p + channels);
            }
        }
        png_set_IHDR(png, info, w, h, 8,
                     kind == PngKind::RGBA ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_write_info(png, info);
    for (auto& row : rows) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
