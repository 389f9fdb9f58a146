#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "shell/ProcessState.h"
#include "support/GLWindow.h"

namespace {

class DrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok()) << window.error();
        window.clear();
    }
    void TearDown() override { ProcessState::reset(); }
    GLWindow window{256, 256};
};

struct Expect
{
    float x, y, s, t;
};

// The quads drawn, each checked corner by corner (position, texture
// coordinate, window depth and the caller's colour).
void expectQuads(const Feedback& fb, const std::vector<std::vector<Expect>>& want, float z,
                 const float color[4])
{
    std::vector<FeedbackQuad> quads;
    ASSERT_TRUE(fb.quads(quads)) << fb.polygons.size() << " polygons";
    ASSERT_EQ(quads.size(), want.size());
    for (size_t q = 0; q < want.size(); q++) {
        for (int i = 0; i < 4; i++) {
            const FeedbackVertex& v = quads[q][i];
            const Expect& e = want[q][i];
            EXPECT_FLOAT_EQ(v.x, e.x) << "quad " << q << " corner " << i;
            EXPECT_FLOAT_EQ(v.y, e.y) << "quad " << q << " corner " << i;
            EXPECT_FLOAT_EQ(v.s, e.s) << "quad " << q << " corner " << i;
            EXPECT_FLOAT_EQ(v.t, e.t) << "quad " << q << " corner " << i;
            EXPECT_FLOAT_EQ(v.z, (1 - z) / 2) << "quad " << q << " corner " << i;
            EXPECT_FLOAT_EQ(v.r, color[0]);
            EXPECT_FLOAT_EQ(v.g, color[1]);
            EXPECT_FLOAT_EQ(v.b, color[2]);
            EXPECT_FLOAT_EQ(v.a, color[3]);
        }
    }
}

void readSheet(GLBitmapCollection& sheet, const char* data, float width)
{
    std::istringstream in(data);
    sheet.readData(in, "test.data");
    sheet.sheetWidth = width;
}

const float COLOR[4] = {0.25f, 0.5f, 0.75f, 1};

}  // namespace

TEST_F(DrawTest, SheetQuadsAtExactCoordinates)
{
    GLBitmapCollection sheet;
    // 16 x 32 at (64, 32) of a 128 sheet, yOffset 8.
    readSheet(sheet, "0 8 64 32 16 32 [ship]\n", 128);
    glColor4fv(COLOR);

    Feedback left = captureFeedback([&] { sheet.Draw(0u, 100, 50, 2, 1, 0.5f); });
    // Spans x 100..132 and y from 8 below the anchor to 24 above it.
    expectQuads(left,
                {{{100, 74, 0.5f, 0.25f},
                  {132, 74, 0.625f, 0.25f},
                  {132, 42, 0.625f, 0.5f},
                  {100, 42, 0.5f, 0.5f}}},
                0.5f, COLOR);

    Feedback centred = captureFeedback([&] { sheet.DrawC(0u, 100, 50, 2, 1, 0.5f); });
    expectQuads(centred,
                {{{84, 66, 0.5f, 0.25f},
                  {116, 66, 0.625f, 0.25f},
                  {116, 34, 0.625f, 0.5f},
                  {84, 34, 0.5f, 0.5f}}},
                0.5f, COLOR);

    // By name: the same quads.
    Feedback byName =
        captureFeedback([&] { sheet.DrawC(std::string("ship"), 100, 50, 2, 1, 0.5f); });
    expectQuads(byName,
                {{{84, 66, 0.5f, 0.25f},
                  {116, 66, 0.625f, 0.25f},
                  {116, 34, 0.625f, 0.5f},
                  {84, 34, 0.5f, 0.5f}}},
                0.5f, COLOR);
}

TEST_F(DrawTest, UnknownEntriesDrawNothing)
{
    GLBitmapCollection sheet;
    readSheet(sheet, "0 0 0 0 8 8 [a]\n", 64);
    testing::internal::CaptureStderr();
    Feedback fb = captureFeedback([&] {
        sheet.Draw(1u, 10, 10, 1, 1, 0);
        sheet.DrawC(sheet.getIndex("missing"), 10, 10, 1, 1, 0);
        sheet.Draw(std::string("missing"), 10, 10, 1, 1, 0);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to fill GLBitmapCollection::Draw request for missing\n");
    EXPECT_TRUE(fb.polygons.empty());
}

TEST_F(DrawTest, StringBindsItsTextureAndLeavesTexturingOff)
{
    GLBitmapFont font;
    readSheet(font, "0 0 0 0 4 4\n0 2 0 0 8 10 [H]\n0 0 8 0 6 12 [i]\n", 64);
    font.buildGlyphTable();  // lineHeight 14
    font.texture = new GLTexture(
        GL_TEXTURE_2D,
        SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0xff, 0xff00, 0xff0000, 0xff000000), false);
    glColor4fv(COLOR);
    GLint boundDuring = 0;
    float width = 0;
    Feedback fb = captureFeedback([&] {
        width = font.DrawString("H i", 200, 20, 1, 1, GLBitmapFont::AlignRight);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundDuring);
    });
    EXPECT_FLOAT_EQ(width, 18);
    EXPECT_EQ(static_cast<GLuint>(boundDuring), font.texture->id);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Right-aligned at 200: starts at 182; 'H' top = 20 + (14 - 2), blank 4.
    expectQuads(fb,
                {{{182, 32, 0, 0},
                  {190, 32, 0.125f, 0},
                  {190, 22, 0.125f, 10 / 64.0f},
                  {182, 22, 0, 10 / 64.0f}},
                 {{194, 34, 0.125f, 0},
                  {200, 34, 0.21875f, 0},
                  {200, 22, 0.21875f, 12 / 64.0f},
                  {194, 22, 0.125f, 12 / 64.0f}}},
                0, COLOR);
}

TEST_F(DrawTest, TexturedSheetPixels)
{
    // 8 x 8 sheet: left half red, right half blue.
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0x000000ff, 0x0000ff00,
                                              0x00ff0000, 0xff000000);
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            static_cast<Uint32*>(image->pixels)[y * 8 + x] = x < 4 ? 0xff0000ffu : 0xffff0000u;
        }
    }
    GLBitmapCollection sheet;
    readSheet(sheet, "0 0 0 0 4 8 [red]\n0 0 4 0 4 8 [blue]\n", 8);
    sheet.texture = new GLTexture(GL_TEXTURE_2D, image, false);

    glEnable(GL_TEXTURE_2D);
    sheet.texture->bind();
    glColor4f(1, 1, 1, 1);
    sheet.Draw(sheet.getIndex("red"), 10, 20, 8, 4, 0);      // x 10..42, y 20..52
    sheet.DrawC(sheet.getIndex("blue"), 100, 100, 8, 4, 0);  // x 84..116, y 84..116
    glDisable(GL_TEXTURE_2D);

    // Inside: the texel colour. At the edges linear filtering blends with
    // the wrapped-around texels, so there only coverage is checked.
    struct Case
    {
        int x, y;
        enum
        {
            RED,
            BLUE,
            COVERED,
            EMPTY
        } want;
    };
    const Case cases[] = {
        {20, 36, Case::RED},       {10, 20, Case::COVERED}, {41, 51, Case::COVERED},
        {9, 36, Case::EMPTY},      {42, 36, Case::EMPTY},   {20, 19, Case::EMPTY},
        {20, 52, Case::EMPTY},     {100, 100, Case::BLUE},  {84, 84, Case::COVERED},
        {115, 115, Case::COVERED}, {83, 100, Case::EMPTY},  {116, 100, Case::EMPTY},
        {100, 116, Case::EMPTY},   {100, 83, Case::EMPTY},
    };
    for (const Case& c : cases) {
        GLWindow::Pixel p = window.pixel(c.x, c.y);
        switch (c.want) {
        case Case::RED:
            EXPECT_TRUE(p.r == 255 && p.g == 0 && p.b == 0) << c.x << "," << c.y;
            break;
        case Case::BLUE:
            EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 255) << c.x << "," << c.y;
            break;
        case Case::COVERED:
            EXPECT_GT(p.r + p.b, 200) << c.x << "," << c.y;
            break;
        case Case::EMPTY:
            EXPECT_EQ(p.r + p.g + p.b, 0) << c.x << "," << c.y;
            break;
        }
    }
}

namespace {

bool readModel(Model& m, const std::string& text)
{
    std::istringstream in(text);
    return m.read(in, "models/test.model");
}

// A blue quad first in the file and a red triangle over part of it, then
// two faces that must be left out, over an empty corner of the window.
const char* const MODEL =
    "Colors 2\n"
    "1 0 0\n"
    "0 0 1\n"
    "Vertices 8\n"
    "10 10 0\n"
    "50 10 0\n"
    "50 50 0\n"
    "10 50 0\n"
    "20 20 0\n"
    "100 100 0\n"
    "150 100 0\n"
    "100 150 0\n"
    "Normals 8\n"
    "0 0 1\n"
    "0 0 1\n"
    "0 1 0\n"
    "1 0 0\n"
    "0 0 1\n"
    "0 0 1\n"
    "0 0 1\n"
    "0 0 1\n"
    "Faces 4\n"
    "0 1 2 3 1 1\n"   // smooth blue quad
    "4 1 3 0 0 0\n"   // flat red triangle (20,20) (50,10) (10,50)
    "5 6 9 0 0 0\n"   // vertex 9 does not exist
    "5 6 7 0 0 5\n";  // colour 5 does not exist

}  // namespace

// Pixels, not feedback: Mesa's feedback drops primitives of display lists
// that mix triangles and quads, while rendering them is fine.
TEST_F(DrawTest, ModelCompilesTrianglesThenQuads)
{
    Model m;
    ASSERT_TRUE(readModel(m, MODEL));
    m.compile();
    ASSERT_NE(m.displayList, 0u);
    glColor3f(1, 1, 1);
    m.draw();

    struct Case
    {
        int x, y;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {25, 25, 0, 0, 255},  // both: the quad comes last
        {12, 12, 0, 0, 255},  // quad only
        {48, 48, 0, 0, 255},  // quad only
        {5, 5, 0, 0, 0},      // neither
        {110, 110, 0, 0, 0},  // the left-out faces
    };
    for (const Case& c : cases) {
        GLWindow::Pixel p = window.pixel(c.x, c.y);
        EXPECT_EQ(p.r, c.r) << c.x << "," << c.y;
        EXPECT_EQ(p.g, c.g) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
    }
    // Without the quad the triangle shows.
    Model triangleOnly;
    ASSERT_TRUE(
        readModel(triangleOnly, std::string(MODEL).replace(std::string(MODEL).find("0 1 2 3 1 1"),
                                                           11, "0 1 9 3 1 1")));
    window.clear();
    triangleOnly.compile();
    triangleOnly.draw();
    EXPECT_EQ(window.pixel(25, 25).r, 255);
    EXPECT_EQ(window.pixel(12, 12).r, 0);

    // The last normal given is the quad's last corner's own (smooth), and
    // the colour stays at the last face's.
    m.draw();
    GLfloat n[3];
    glGetFloatv(GL_CURRENT_NORMAL, n);
    EXPECT_FLOAT_EQ(n[0], 1);
    EXPECT_FLOAT_EQ(n[2], 0);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 0);
    EXPECT_FLOAT_EQ(c[2], 1);
}

TEST_F(DrawTest, ModelTriangleVertices)
{
    Model m;
    ASSERT_TRUE(readModel(m,
                          "Colors 1\n0.5 0.25 1\nScale 2 3 1\n"
                          "Vertices 3\n5 5 0\n20 5 0\n5 20 0\n"
                          "Normals 3\n0 0 1\n0 0 1\n0 0 1\n"
                          "Faces 1\n0 1 2 0 0 0\n"));
    m.compile();
    Feedback fb = captureFeedback([&] { m.draw(); });
    ASSERT_EQ(fb.polygons.size(), 1u);
    ASSERT_EQ(fb.polygons[0].size(), 3u);
    const float want[3][2] = {{10, 15}, {40, 15}, {10, 60}};
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(fb.polygons[0][i].x, want[i][0]);
        EXPECT_FLOAT_EQ(fb.polygons[0][i].y, want[i][1]);
        EXPECT_FLOAT_EQ(fb.polygons[0][i].r, 0.5f);
        EXPECT_FLOAT_EQ(fb.polygons[0][i].g, 0.25f);
    }
}

TEST_F(DrawTest, FlatFaceNormalIsNormalisedSumOfCornerNormals)
{
    Model m;
    ASSERT_TRUE(readModel(m,
                          "Vertices 3\n0 0 0\n1 0 0\n0 1 0\n"
                          "Normals 3\n0 0 1\n0 0 1\n0 1 0\n"
                          "Faces 1\n0 1 2 0 0 0\n"));
    m.compile();
    glNormal3f(9, 9, 9);
    m.draw();
    GLfloat n[3];
    glGetFloatv(GL_CURRENT_NORMAL, n);
    EXPECT_FLOAT_EQ(n[0], 0);
    EXPECT_NEAR(n[1], 1 / std::sqrt(5.0f), 1e-6);
    EXPECT_NEAR(n[2], 2 / std::sqrt(5.0f), 1e-6);
}

TEST_F(DrawTest, BrokenModelsDrawOnlyWhatIsSafe)
{
    // No normals block: the faces draw without normals.
    Model noNormals;
    ASSERT_TRUE(readModel(noNormals, "Vertices 3\n0 0 0\n9 0 0\n0 9 0\nFaces 1\n0 1 2 0 0 0\n"));
    noNormals.compile();
    EXPECT_EQ(captureFeedback([&] { noNormals.draw(); }).polygons.size(), 1u);

    // A faces block cut short: the faces read before the error still draw
    // after a reload, the unread ones never.
    Model cut;
    EXPECT_FALSE(readModel(cut,
                           "Vertices 3\n0 0 0\n9 0 0\n0 9 0\n"
                           "Normals 3\n0 0 1\n0 0 1\n0 0 1\nFaces 40\n0 1 2 0 1 0\n"));
    EXPECT_EQ(cut.displayList, 0u);
    EXPECT_TRUE(captureFeedback([&] { cut.draw(); }).polygons.empty());
    cut.reload();
    EXPECT_EQ(captureFeedback([&] { cut.draw(); }).polygons.size(), 1u);

    // A model that never read anything compiles to an empty list.
    Model empty;
    empty.reload();
    EXPECT_TRUE(captureFeedback([&] { empty.draw(); }).polygons.empty());
}
