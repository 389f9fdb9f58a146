/*
 * Checks the snapshot writer against libpng's own decoder. Each test builds a small SDL surface
 * with known bytes, saves it through the writer, and reads the file back with `readPng` to compare
 * row bytes and colour type. `WritesTopRowFirst` shows that the surface's stored rows come out in
 * reverse order, for 3- and 4-byte pixels. The other tests cover saves that must fail without
 * leaving a file, link and device targets that must stay what they are, and a short write that
 * `init` must report.
 */
#include "foundation/PNG.h"

#include <SDL.h>
#include <png.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "support/NullDevice.h"
#include "support/TempDir.h"

namespace {

// Decodes a PNG file into rows of bytes; empty on failure.
std::vector<std::vector<unsigned char>> readPng(const std::string& file, int& colorType)
{
    // Returned empty when either libpng step fails; colorType is then left as the caller set it,
    // which is why callers start it at -1.
    std::vector<std::vector<unsigned char>> rows;
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return rows;
    }
    colorType =
        (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    // The format is forced to 8-bit RGB or RGBA, so each row is plain bytes that can be compared
    // directly with the surface's. A 2-pixel row is 6 bytes, or 8 with alpha.
    image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        return rows;
    }
    // The stride comes from the image as set up here, and 0 was passed as the row stride to
    // finish_read, so the rows are packed with no padding.
    size_t stride = PNG_IMAGE_ROW_STRIDE(image);
    for (unsigned y = 0; y < image.height; y++) {
        rows.emplace_back(buffer.begin() + y * stride, buffer.begin() + (y + 1) * stride);
    }
    return rows;
}

// A 2 x 2 surface whose stored first row (the image's bottom) is red and
// second row blue.
SDL_Surface* makeSurface(int bytes)
{
    // The alpha mask is set only for 4-byte pixels. The loop writes byte 0 as red, byte 2 as blue
    // and byte 3 as alpha: 128 for the red row and 64 for the blue one.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, bytes * 8, 0x0000ff, 0x00ff00,
                                          0xff0000, bytes == 4 ? 0xff000000 : 0);
    unsigned char* p = static_cast<unsigned char*>(s->pixels);
    for (int x = 0; x < 2; x++) {
        unsigned char* red = p + x * bytes;
        // The second stored row starts at `pitch`, not at `2 * bytes`, because a surface's rows
        // may be padded.
        unsigned char* blue = p + s->pitch + x * bytes;
        red[0] = 255, red[1] = 0, red[2] = 0;
        blue[0] = 0, blue[1] = 0, blue[2] = 255;
        if (bytes == 4) {
            red[3] = 128, blue[3] = 64;
        }
    }
    return s;
}

}  // namespace

TEST(PNG, WritesTopRowFirst)
{
    TempDir dir;
    for (int bytes : {3, 4}) {
        SDL_Surface* s = makeSurface(bytes);
        // The constructor flag has to match the pixel size; `FailuresLeaveNoFile` shows a save
        // failing when it does not.
        PNG png(bytes == 4);
        std::string file = dir.file("snap.png");
        ASSERT_TRUE(png.Save(s, file));
        SDL_FreeSurface(s);
        int colorType = -1;
        auto rows = readPng(file, colorType);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(colorType, bytes == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
        std::vector<unsigned char> blue = {0, 0, 255}, red = {255, 0, 0};
        if (bytes == 4) {
            blue = {0, 0, 255, 64, 0, 0, 255, 64};
            red = {255, 0, 0, 128, 255, 0, 0, 128};
        } else {
            blue = {0, 0, 255, 0, 0, 255};
            red = {255, 0, 0, 255, 0, 0};
        }
        // The first row in the file is the surface's second stored row (blue), so rows are written
        // last stored first.
        EXPECT_EQ(rows[0], blue);
        EXPECT_EQ(rows[1], red);
        // The same name is saved twice in this loop, and only that file may be in the directory
        // after each save.
        EXPECT_EQ(dir.list(), std::vector<std::string>{"snap.png"});
    }
}

TEST(PNG, FailuresLeaveNoFile)
{
    TempDir dir;
    SDL_Surface* s = makeSurface(3);
    PNG png;
    // A save into a directory that does not exist fails, and the directory is not created.
    EXPECT_FALSE(png.Save(s, dir.file("missing/snap.png")));
    EXPECT_FALSE(dir.exists("missing"));

    PNG withAlpha(true);  // wrong pixel size for this surface
    EXPECT_FALSE(withAlpha.Save(s, dir.file("a.png")));
    EXPECT_FALSE(dir.exists("a.png"));

    SDL_FreeSurface(s);
}

// A snapshot name that is a link or a device keeps being one.
TEST(PNG, LinksAndDevicesStayWhatTheyAre)
{
    TempDir dir;
    SDL_Surface* s = makeSurface(3);
    // The link is made to `real.png`, which does not exist yet; the save has to create it through
    // the link and leave the link in place.
    ASSERT_EQ(symlink("real.png", dir.file("link.png").c_str()), 0);
    ASSERT_TRUE(PNG().Save(s, dir.file("link.png")));
    struct stat st;
    ASSERT_EQ(lstat(dir.file("link.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    int colorType = -1;
    EXPECT_EQ(readPng(dir.file("real.png"), colorType).size(), 2u);

    const std::string null = nullDevice(dir.file("null"));
    // Saving to a character device succeeds, and the name still names a character device
    // afterwards.
    EXPECT_TRUE(PNG().Save(s, null));
    ASSERT_EQ(lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    SDL_FreeSurface(s);
}

TEST(PNG, ShortWriteIsAnError)
{
    // An unbuffered stream over 10 bytes: the header does not fit.
    char buffer[10];
    FILE* f = fmemopen(buffer, sizeof(buffer), "wb");
    ASSERT_NE(f, nullptr);
    // With no buffering, each write fails as soon as it goes past the 10 bytes, instead of failing
    // later when the stream is flushed.
    setvbuf(f, nullptr, _IONBF, 0);
    PNG png;
    EXPECT_FALSE(png.init(f, 2, 2));  // closes the file itself
    // After the failed init, both libpng handles are null, so the caller has nothing left to free.
    EXPECT_EQ(png.png, nullptr);
    EXPECT_EQ(png.info, nullptr);
}
