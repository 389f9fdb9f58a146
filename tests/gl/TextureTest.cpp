/*
 * Tests GLTexture uploads and the TextureManager registry that textures join. The fixture opens a
 * GLWindow so that textures have a context. FakeTexture fills the registry without touching
 * OpenGL. paletteSurface and rgbSurface build one 3 x 2 picture in the 8-bit, 24-bit and 32-bit
 * layouts, and readBack returns level 0 as packed RGBA, so every layout is compared against
 * PICTURE. The registry tests expect slots numbered from 1, expect findTexture(nullptr) to return
 * the first free slot, and expect the registry to delete itself once it is left empty.
 */
#include "render/GLTexture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "render/TextureManager.h"
#include "shell/ProcessState.h"
#include "support/GLWindow.h"
#include "support/LogCapture.h"
#include "support/MallocCount.h"

namespace {

// Its bind, unbind and reload do nothing, so the registry can hold many entries without creating
// any textures.
struct FakeTexture : GLTextureI
{
    void bind() override {}
    void unbind() override {}
    void reload() override {}
};

class TextureTest : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body when no context could be made.
    void SetUp() override { ASSERT_TRUE(window.ok()) << window.error(); }
    void TearDown() override { ProcessState::reset(); }
    GLWindow window;
};

// The texture's level 0 read back as RGBA rows, bottom-up as OpenGL
// stores them (row 0 is the first row of the surface).
std::vector<uint8_t> readBack(GLTexture& t, int& w, int& h, GLint& internal)
{
    t.bind();
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    // Four bytes per texel; for 3 x 2 that is 24 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Packing alignment 1 keeps each row tight for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A level with no image (width 0, as with the mipmap request) gives an empty vector, and no
    // read is attempted.
    if (!px.empty()) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    return px;
}

// A 3 x 2 test picture: red, green, blue / white, black, key colour.
const uint8_t PICTURE[6][3] = {{255, 0, 0},     {0, 255, 0}, {0, 0, 255},
                               {255, 255, 255}, {0, 0, 0},   {255, 0, 255}};

SDL_Surface* paletteSurface()
{
    // Zero masks at 8 bits make a palettised surface.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 8, 0, 0, 0, 0);
    SDL_Color colors[6];
    for (int i = 0; i < 6; i++) {
        colors[i] = {PICTURE[i][0], PICTURE[i][1], PICTURE[i][2], 0};
    }
    SDL_SetColors(s, colors, 0, 6);
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 3; x++) {
            // Pixel (x, y) holds palette index y * 3 + x, so (2, 1) is index 5, the magenta key
            // colour; rows are addressed by pitch because SDL may pad them.
            static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = static_cast<uint8_t>(y * 3 + x);
        }
    }
    return s;
}

SDL_Surface* rgbSurface(int bpp)
{
    SDL_Surface* s;
    if (bpp == 24) {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 24, 0x0000ff, 0x00ff00, 0xff0000, 0);
    } else {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 32, 0x000000ff, 0x0000ff00, 0x00ff0000,
                                 0xff000000);
    }
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 3; x++) {
            const uint8_t* c = PICTURE[y * 3 + x];
            // Alpha 255 only matters on the 32-bit surface, since the 24-bit one has no alpha
            // mask.
            Uint32 pixel = SDL_MapRGBA(s->format, c[0], c[1], c[2], 255);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * (bpp / 8);
            // Copies bpp / 8 bytes of the mapped value, three for 24-bit and four for 32-bit.
            memcpy(p, &pixel, bpp / 8);
        }
    }
    return s;
}

}  // namespace

TEST_F(TextureTest, RegistrySlotsAndLifetime)
{
    FakeTexture a, b;
    TextureManager* tm = Singleton<TextureManager>::instance();
    // Slots start at 1, so after two additions the first free slot is 3.
    GLuint na = tm->addTexture(&a);
    tm->addTexture(&b);
    EXPECT_NE(na, 0u);
    EXPECT_EQ(tm->findTexture(&a), 1);
    EXPECT_EQ(tm->findTexture(&b), 2);
    EXPECT_EQ(tm->findTexture(nullptr), 3);
    EXPECT_EQ(tm->count, 2);

    // Removing something unregistered changes nothing.
    FakeTexture stranger;
    // An unregistered pointer leaves the registry and its count as they were.
    tm->removeTexture(&stranger);
    EXPECT_EQ(Singleton<TextureManager>::existing(), tm);
    EXPECT_EQ(tm->count, 2);

    tm->removeTexture(&a);
    // The slot just freed is again the first free one.
    EXPECT_EQ(tm->findTexture(nullptr), 1);
    tm->removeTexture(&b);
    // Removing the last entry deletes the registry singleton.
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);

    // The next texture starts a new registry.
    tm = Singleton<TextureManager>::instance();
    tm->addTexture(&b);
    // A registry created afresh numbers its slots from 1 again.
    EXPECT_EQ(tm->findTexture(&b), 1);
    EXPECT_EQ(tm->count, 1);
    tm->removeTexture(&b);
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);

    // An empty registry deletes itself on any removal.
    Singleton<TextureManager>::instance()->removeTexture(&a);
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);
}

TEST_F(TextureTest, RegistryHolds1023)
{
    // One more fake than the registry can hold.
    std::vector<FakeTexture> fakes(1024);
    TextureManager* tm = Singleton<TextureManager>::instance();
    for (int i = 0; i < 1023; i++) {
        ASSERT_NE(tm->addTexture(&fakes[i]), 0u) << i;
    }
    EXPECT_EQ(tm->count, 1023);
    testing::internal::CaptureStderr();
    // The 1024th addition only prints to stderr and returns 0; it takes no slot, and findTexture
    // returns -1 for it.
    GLuint name = tm->addTexture(&fakes[1023]);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "TextureManager is full!\n");
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(tm->count, 1023);
    EXPECT_EQ(tm->findTexture(&fakes[1023]), -1);
    for (int i = 0; i < 1023; i++) {
        Singleton<TextureManager>::instance()->removeTexture(&fakes[i]);
    }
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);
}

TEST_F(TextureTest, ReloadOfOnlyTextureGetsNewName)
{
    // Constructing the texture adds it to the registry, which gives a count of 1.
    GLTexture t(GL_TEXTURE_2D, rgbSurface(32), false);
    GLuint first = t.id;
    EXPECT_EQ(Singleton<TextureManager>::instance()->count, 1);
    // Reloading gives a new OpenGL name but keeps the same registry slot and count.
    t.reload();
    EXPECT_NE(t.id, first);
    EXPECT_EQ(Singleton<TextureManager>::instance()->count, 1);
    EXPECT_EQ(Singleton<TextureManager>::instance()->findTexture(&t), 1);
}

TEST_F(TextureTest, UploadsEveryLayoutAsRGBA)
{
    struct Case
    {
        const char* what;
        SDL_Surface* (*make)();
        // Only pixel 5 is keyed.
        bool keyed;     // the last pixel (magenta) is the colour key
        // Only unkeyed 24-bit data keeps GL_RGB; every internal format is still checked as
        // GL_RGBA8.
        GLenum format;  // what the kept surface uploads as
    };
    const Case cases[] = {
        {"32-bit RGBA", [] { return rgbSurface(32); }, false, GL_RGBA},
        {"24-bit RGB", [] { return rgbSurface(24); }, false, GL_RGB},
        {"8-bit palette", paletteSurface, false, GL_RGBA},
        {"8-bit palette, keyed",
         [] {
             SDL_Surface* s = paletteSurface();
             SDL_SetColorKey(s, SDL_SRCCOLORKEY, 5);
             return s;
         },
         true, GL_RGBA},
        {"24-bit RGB, keyed",
         [] {
             SDL_Surface* s = rgbSurface(24);
             SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 255, 0, 255));
             return s;
         },
         true, GL_RGBA},
        {"32-bit without alpha flag",
         [] {
             SDL_Surface* s = rgbSurface(32);
             // Clears SDL_SRCALPHA on a surface that has an alpha mask.
             SDL_SetAlpha(s, 0, 255);
             return s;
         },
         false, GL_RGBA},
    };
    for (const Case& c : cases) {
        GLTexture t(GL_TEXTURE_2D, c.make(), false);
        EXPECT_EQ(t.getGLTextureFormat(), c.format) << c.what;
        int w = 0, h = 0;
        GLint internal = 0;
        std::vector<uint8_t> px = readBack(t, w, h, internal);
        ASSERT_EQ(w, 3) << c.what;
        ASSERT_EQ(h, 2) << c.what;
        EXPECT_EQ(internal, GL_RGBA8) << c.what;
        for (int i = 0; i < 6; i++) {
            // The keyed pixel is expected to read back as all zeros, colour included, not only
            // with alpha 0.
            bool clear = c.keyed && i == 5;
            // Row 0 of the read-back is the surface's first row, so byte i * 4 lines up with
            // PICTURE[i].
            EXPECT_EQ(px[i * 4 + 0], clear ? 0 : PICTURE[i][0]) << c.what << " pixel " << i;
            EXPECT_EQ(px[i * 4 + 1], clear ? 0 : PICTURE[i][1]) << c.what << " pixel " << i;
            EXPECT_EQ(px[i * 4 + 2], clear ? 0 : PICTURE[i][2]) << c.what << " pixel " << i;
            EXPECT_EQ(px[i * 4 + 3], clear ? 0 : 255) << c.what << " pixel " << i;
        }
    }
}

TEST_F(TextureTest, NullImageBuildsNothing)
{
    LogCapture log;
    // A null surface gives no name and creates no registry; reload keeps the name at 0 and an
    // error is logged.
    GLTexture t(GL_TEXTURE_2D, static_cast<SDL_Surface*>(nullptr), false);
    EXPECT_EQ(t.id, 0u);
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);
    t.reload();
    EXPECT_EQ(t.id, 0u);
    EXPECT_TRUE(log.contains("*ERROR*"));
}

TEST_F(TextureTest, MipmapRequestUploadsNothing)
{
    LogCapture log;
    // With mipmaps requested, a name is made but level 0 stays empty, so the width reads back as
    // 0.
    GLTexture t(GL_TEXTURE_2D, rgbSurface(32), true);
    EXPECT_NE(t.id, 0u);
    EXPECT_TRUE(log.contains("*ERROR*: midmap needs work\n"));
    int w = -1, h = -1;
    GLint internal = 0;
    readBack(t, w, h, internal);
    EXPECT_EQ(w, 0);
}

TEST_F(TextureTest, FileConstructorReportsUnreadableFile)
{
    testing::internal::CaptureStderr();
    // The message starts with the file name, and the texture has neither a name nor a surface.
    GLTexture t(GL_TEXTURE_2D, "no-such-image.png", false);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Couldn't load no-such-image.png: ", 0), 0u) << err;
    EXPECT_EQ(t.id, 0u);
    EXPECT_EQ(t.surface, nullptr);
}

// A texture that outlives its registry (deleted after the display's
// shut-down) leaves it gone: no registry is made just to be removed from.
TEST_F(TextureTest, ATextureDeletedAfterItsRegistryBringsNoneBack)
{
    GLTexture* late = new GLTexture(GL_TEXTURE_2D, rgbSurface(32), false);
    EXPECT_EQ(Singleton<TextureManager>::instance()->count, 1);
    // Destroys the registry while the texture still exists, so the destructor has no registry to
    // leave.
    Singleton<TextureManager>::destroy();
    SDL_Surface* surface = late->surface;
    // The surface is detached so that freeing it falls outside the allocation count.
    late->surface = nullptr;  // freed below, outside the count
    long before = mallocCount;
    delete late;
    // An unchanged count shows that the destructor allocated nothing, so no new registry was
    // created for the removal.
    EXPECT_EQ(mallocCount, before);
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);
    SDL_FreeSurface(surface);
}
