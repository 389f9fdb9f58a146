/*
 * Loads a bitmap sheet, a palette font, a model and a title texture from files written into a
 * temporary working directory, draws them side by side and reads one pixel of each. The first test
 * recreates the window so the old texture and list names mean nothing to the new context, then
 * reloads each object and expects the first picture back. The second test checks that asking again
 * for the sheet and the font returns the cached object and logs no second load. SetUp must write
 * the files before load() runs.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "render/TextureManager.h"
#include "shell/ProcessState.h"
#include "support/GLWindow.h"
#include "support/LogCapture.h"
#include "support/PngFile.h"
#include "support/TempDir.h"

namespace {

// Every pixel gets the same colour, so any sampled point of a draw of this image reads that
// colour.
TestImage solid(int size, uint8_t r, uint8_t g, uint8_t b)
{
    TestImage image;
    image.width = image.height = size;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            image.set(x, y, r, g, b);
        }
    }
    return image;
}

// Sheets, fonts, models and a title texture loaded as the game loads them,
// from loose files in the working directory.
class ReloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok()) << window.error();
        // The three images use three PNG kinds (RGBA, palette, RGB), so each sampled colour
        // depends on a different decode.
        dir.write("bitmaps/sheet.png", encodePng(solid(16, 255, 0, 0), PngKind::RGBA));
        // One region covering the whole 16 x 16 sheet, named "red", which drawAll looks up by that
        // name.
        dir.write("bitmaps/sheet.data", "0 0 0 0 16 16 [red]\n");
        dir.write("bitmaps/font.font", encodePng(solid(16, 0, 255, 0), PngKind::Palette));
        dir.write("bitmaps/font.data", "0 0 0 0 4 4\n0 0 0 0 8 8 [A]\n");
        dir.write("bitmaps/title.png", encodePng(solid(8, 0, 0, 255), PngKind::RGB));
        // One square face from (0, 0) to (20, 20) in colour 1 1 0, which gives the 255,255,0 read
        // at x 80.
        dir.write("models/box.model",
                  "Colors 1\n1 1 0\nVertices 4\n0 0 0\n20 0 0\n20 20 0\n0 20 0\n"
                  "Normals 4\n0 0 1\n0 0 1\n0 0 1\n0 0 1\nFaces 1\n0 1 2 3 0 0\n");
    }
    void TearDown() override
    {
        // Only the title is deleted here; the sheet, font and model pointers are not freed by the
        // test.
        delete title;
        ProcessState::reset();
    }

    void load()
    {
        sheet = Singleton<BitmapManager>::instance()->getResource("bitmaps/sheet");
        font = Singleton<FontManager>::instance()->getResource("bitmaps/font");
        model = Singleton<ModelManager>::instance()->getModel("models/box");
        title = Singleton<ResourceManager>::instance()->getTexture("bitmaps/title.png");
    }

    // Sheet at 10..26, font glyph at 40..56 (scale 2), model at 70..90,
    // title at 100..120; all at y 10.
    void drawAll()
    {
        window.clear();
        glColor3f(1, 1, 1);
        glEnable(GL_TEXTURE_2D);
        sheet->texture->bind();
        sheet->Draw(sheet->getIndex("red"), 10, 10, 1, 1, 0);
        title->bind();
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(100, 30);
        glTexCoord2f(1, 0);
        glVertex2f(120, 30);
        glTexCoord2f(1, 1);
        glVertex2f(120, 10);
        glTexCoord2f(0, 1);
        glVertex2f(100, 10);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        font->DrawString("A", 40, 10, 2, 2);
        glPushMatrix();
        glTranslatef(70, 10, 0);
        model->draw();
        glPopMatrix();
    }

    std::string colors()
    {
        std::string out;
        // One point inside each object's span at y 18: x 18 in the sheet (10..26), 48 in the glyph
        // (40..56), 80 in the model (70..90) and 110 in the title (100..120).
        for (int x : {18, 48, 80, 110}) {
            GLWindow::Pixel p = window.pixel(x, 18);
            char buf[32];
            snprintf(buf, sizeof(buf), "%d,%d,%d ", p.r, p.g, p.b);
            out += buf;
        }
        return out;
    }

    GLWindow window{128, 64};
    TempDir dir{true};
    GLBitmapCollection* sheet = nullptr;
    GLBitmapFont* font = nullptr;
    Model* model = nullptr;
    GLTexture* title = nullptr;
};

// Red sheet, green glyph, yellow model, blue title, in the order colors() reads them.
const char* const DRAWN = "255,0,0 0,255,0 255,255,0 0,0,255 ";

}  // namespace

TEST_F(ReloadTest, EverythingComesBackAfterANewWindow)
{
    load();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(model->displayList, 0u);
    drawAll();
    EXPECT_EQ(colors(), DRAWN);

    ASSERT_TRUE(window.recreate()) << window.error();
    // The new context knows none of the old objects: textures come out
    // untextured white and the model's list draws nothing.
    drawAll();
    EXPECT_EQ(colors(), "255,255,255 255,255,255 0,0,0 255,255,255 ");

    Singleton<BitmapManager>::instance()->reload();
    Singleton<FontManager>::instance()->reload();
    title->reload();
    Singleton<ModelManager>::instance()->reload();
    drawAll();
    EXPECT_EQ(colors(), DRAWN);
    EXPECT_TRUE(glIsTexture(sheet->texture->id));
    EXPECT_TRUE(glIsTexture(font->texture->id));
    EXPECT_TRUE(glIsTexture(title->id));
    EXPECT_TRUE(glIsList(model->displayList));
    // Three textures, the sheet's, the font's and the title's, so reloading leaves no extra
    // textures in the count.
    EXPECT_EQ(Singleton<TextureManager>::instance()->count, 3);
}

TEST_F(ReloadTest, CachedLoadsAreLoadedOnce)
{
    LogCapture log;
    load();
    GLBitmapCollection* first = sheet;
    GLBitmapFont* firstFont = font;
    std::string before = log.text();
    // The first load logs that the sheet was not cached; the repeated requests below must return
    // the same pointers and leave the log unchanged.
    EXPECT_NE(before.find("INFO: bitmaps/sheet not cached -> loading..."), std::string::npos);
    EXPECT_EQ(Singleton<BitmapManager>::instance()->getResource("bitmaps/sheet"), first);
    EXPECT_EQ(Singleton<FontManager>::instance()->getResource("bitmaps/font"), firstFont);
    EXPECT_EQ(log.text(), before);
    // One named region in the sheet's data file, on a sheet 16 pixels wide like its image.
    EXPECT_EQ(sheet->count, 1u);
    EXPECT_FLOAT_EQ(sheet->sheetWidth, 16);
    EXPECT_EQ(font->lineHeight, 10);
}
