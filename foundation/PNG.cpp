#include "foundation/PNG.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>

#include "foundation/ReplaceFile.h"
#include "foundation/Trace.h"

PNG::PNG(bool alpha_) : alpha(alpha_), png(nullptr), info(nullptr) {}

void PNG::writeData(png_structp png, png_bytep data, png_size_t length)
{
    FILE* f = static_cast<FILE*>(png_get_io_ptr(png));
    if (fwrite(data, 1, length, f) < length) {
        png_error(png, "Write Error");
    }
}

void PNG::release()
{
    if (png) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
    }
    png = nullptr;
    info = nullptr;
}

bool PNG::init(FILE* f, int width, int height)
{
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        fclose(f);
        return false;
    }
    info = png_create_info_struct(png);
    if (!info) {
        fclose(f);
        release();
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        fclose(f);
        release();
        return false;
    }
    png_set_write_fn(png, f, PNG::writeData, nullptr);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    return true;
}

bool PNG::close(FILE* f)
{
    png_write_end(png, info);
    release();
    return fclose(f) == 0;
}

// The rows and the end of the file, under libpng's error handler; false
// after a libpng error (the structures and the file are then released).
static bool writeImage(PNG& out, FILE* f, SDL_Surface* image)
{
    png_structp png = out.png;
    if (setjmp(png_jmpbuf(png))) {
        png_infop info = out.info;
        png_destroy_write_struct(&png, &info);
        out.png = nullptr;
        out.info = nullptr;
        fclose(f);
        return false;
    }
    unsigned char* pixels = static_cast<unsigned char*>(image->pixels);
    for (int y = image->h - 1; y >= 0; y--) {
        png_bytep row = pixels + static_cast<ptrdiff_t>(y) * image->pitch;
        png_write_rows(png, &row, 1);
    }
    return out.close(f);
}

bool PNG::Save(SDL_Surface* image, const std::string& file)
{
    const int bytes = alpha ? 4 : 3;
    if (!image || !image->pixels || image->w <= 0 || image->h <= 0 ||
        image->format->BytesPerPixel != bytes || image->pitch < image->w * bytes) {
        Trace::Log(LOG_ERROR) << "PNG: cannot write a surface of this format to [" << file << "]"
                              << std::endl;
        return false;
    }
    // The old file of that name stays whole until the new one is complete.
    ReplaceFile target(file);
    if (!target.ready()) {
        return false;
    }
    // Encoded in memory, then written at once through the file's own
    // descriptor.
    char* encoded = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&encoded, &size);
    if (!f) {
        return false;
    }
    bool ok = init(f, image->w, image->h);
    if (ok) {
        bool locked = SDL_MUSTLOCK(image) && SDL_LockSurface(image) == 0;
        ok = writeImage(*this, f, image);
        if (locked) {
            SDL_UnlockSurface(image);
        }
    }
    // Every path above has closed f, which leaves the buffer to free.
    ok = ok && target.write(std::string(encoded, size));
    free(encoded);
    return ok;
}
