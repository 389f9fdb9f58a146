#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct SDL_Surface;
struct png_struct_def;
struct png_info_def;

// Writes an image in memory to a PNG file through libpng. The surface holds
// the image bottom row first (as glReadPixels delivers it); the file gets
// the top row first. Pixels are R, G, B bytes (R, G, B, A with `alpha`).
class PNG
{
public:
    explicit PNG(bool alpha = false);

    // Writes the whole surface to `file`. On any failure returns false and
    // leaves no file behind (an existing file of that name stays as it was).
    bool Save(SDL_Surface* image, const std::string& file);

    // Steps of Save: create the libpng structures and write the header;
    // then finish, release everything and close the file (false when the
    // last bytes could not be written).
    bool init(FILE* f, int width, int height);
    bool close(FILE* f);
    // libpng's output function: raises "Write Error" on a short write.
    static void writeData(png_struct_def* png, unsigned char* data, size_t length);

    bool alpha;
    png_struct_def* png;
    png_info_def* info;

private:
    void release();
};
