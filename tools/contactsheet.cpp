// Draws every font, sprite, texture and model of a data directory into one
// picture through the game's own rendering library, and writes it as PNG:
// a quick way to look at the whole art set at once.
//
//   contactsheet [-d DATA_DIR] OUT.png     (DATA_DIR defaults to "data")
//   contactsheet -s PIXELS [-d DATA_DIR] OUT.png [MODEL ...]
//
// With -s only the models are drawn (or the named ones, "Hero" for
// "models/Hero"), each from the front and lit as in the middle of the
// battle, at PIXELS pixels per model unit: 7.68 is the battle's plane at
// 1024x768, about 1 the goods and menu icons.
// Needs a display with OpenGL (run it under scripts/with-xvfb when headless).
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "foundation/PNG.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/ProcessState.h"

// The window, the read-back surface and the orthographic projection share these sizes, so one
// drawing unit is one pixel of the PNG, with y counting up from the bottom.
static const int WIDTH = 1600;
static const int HEIGHT = 1200;

// Sprite sheets shown entry by entry, and the fonts with a line of sample
// text each: the sample, its scale and whether it gets a drop shadow.
static const char* const SHEETS[] = {"bitmaps/ammo", "bitmaps/menuIcons", "bitmaps/nebula",
                                     "bitmaps/board", "bitmaps/menuBoard"};
struct FontSample
{
    const char* font;
    const char* text;
    float scale;
};
// Each sample uses its scale on both axes; a font missing from the data is skipped without a
// message.
static const FontSample FONTS[] = {
    {"bitmaps/arial-small",
     "Hyperspace jump in 7 seconds - The quick brown fox: 0123456789 !?@#%&*()[]{}<>", 1.0f},
    {"bitmaps/vipnaUpper", "POINTS: 120450   KILLS: 37   99% 1/2 -5.0", 1.0f},
    {"bitmaps/vipnaUpper", "points: 120450   kills: 37", 0.48f},
    {"bitmaps/menuWhite", "New Game   Load Game   Options   Music volume 0.75 ~ \"quoted\" {x}",
     1.0f},
    {"bitmaps/menuWhite", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW (51 at 0.65)",
     0.65f},
    {"bitmaps/gameover", "GAME OVER", 1.0f},
};
// drawTextures reads exactly seven entries by index, so this list must hold at least seven names.
static const char* const TEXTURES[] = {
    "bitmaps/planet0.png", "bitmaps/planet1.png", "bitmaps/planet2.png", "bitmaps/planet3.png",
    "bitmaps/planet4.png", "bitmaps/planet5.png", "bitmaps/planet6.png"};

// Set in main once the data directory is registered; while it is null, label draws nothing.
static GLBitmapFont* labelFont = nullptr;

static void label(const std::string& text, float x, float y, float scale = 0.5f)
{
    if (!labelFont) {
        return;
    }
    glColor4f(0.8f, 0.85f, 0.9f, 1.0f);
    // Centred on x, in a pale blue that shows against the dark background.
    labelFont->DrawString(text.c_str(), x, y, scale, scale, GLBitmapFont::AlignCenter);
}

// Drawn first, with depth testing off, at z -900 near the far end of main's -1000..1000 range, so
// everything later lands over it; darkest at the top, lighter toward the bottom.
static void background()
{
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glColor4f(0.02f, 0.03f, 0.09f, 1.0f);
    glVertex3f(0, HEIGHT, -900);
    glVertex3f(WIDTH, HEIGHT, -900);
    glColor4f(0.06f, 0.07f, 0.16f, 1.0f);
    glVertex3f(WIDTH, 0, -900);
    glVertex3f(0, 0, -900);
    glEnd();
}

static float drawFonts()
{
    FontManager* fonts = Singleton<FontManager>::instance();
    // Lines go downward from 50 below the top: y drops by each line's height plus 6 before the
    // line is drawn, and the last y is returned for the next section to start below it.
    float y = 1150;
    for (const FontSample& s : FONTS) {
        GLBitmapFont* font = fonts->getResource(s.font);
        if (!font) {
            continue;
        }
        y -= font->GetHeight(s.scale) + 6;
        glColor4f(1, 1, 1, 1);
        font->DrawString(s.text, 10, y, s.scale, s.scale, GLBitmapFont::AlignLeft);
        label(s.font, 1500, y, 0.45f);
    }
    GLBitmapFont* shadow = fonts->getResource("bitmaps/menuShadow");
    if (shadow) {
        // Dark glyphs: on a light strip of their own.
        y -= shadow->GetHeight(1.0f) + 10;
        // The strip runs from 4 below the line to 2 above its height, at z -899, just in front of
        // the background.
        glColor4f(0.45f, 0.5f, 0.6f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(5, y + shadow->GetHeight(1.0f) + 2, -899);
        glVertex3f(900, y + shadow->GetHeight(1.0f) + 2, -899);
        glVertex3f(900, y - 4, -899);
        glVertex3f(5, y - 4, -899);
        glEnd();
        glColor4f(1, 1, 1, 1);
        shadow->DrawString("Options  Sound volume  Music  Fullscreen  Controls", 10, y, 1.0f, 1.0f,
                           GLBitmapFont::AlignLeft);
        label("bitmaps/menuShadow", 1500, y, 0.45f);
    }
    return y;
}

// Every entry of every sheet, fitted into square cells with its name.
static float drawSheets(float top)
{
    BitmapManager* bitmaps = Singleton<BitmapManager>::instance();
    const float cell = 110;
    // y is the bottom of the current row: the first row sits one cell below top, and a new row
    // starts one cell lower whenever the next cell would cross WIDTH.
    float x = 10, y = top - cell;
    for (const char* name : SHEETS) {
        GLBitmapCollection* sheet = bitmaps->getResource(name);
        if (!sheet || !sheet->texture) {
            continue;
        }
        for (uint32_t i = 0; i < sheet->count; i++) {
            const GLBitmapCollection::BitmapInfo& e = sheet->entry[i];
            // The zoom leaves 24 units of margin and stops at 4: a 43x20 entry gets min(86/43,
            // 86/20) = 2, a 10x10 one would get 8.6 and is held at 4.
            float fit = std::min((cell - 24) / e.width, (cell - 24) / e.height);
            fit = std::min(fit, 4.0f);
            if (x + cell > WIDTH) {
                x = 10;
                y -= cell;
            }
            glEnable(GL_TEXTURE_2D);
            sheet->texture->bind();
            glColor4f(1, 1, 1, 1);
            // The entry is centred 8 units above the middle of its cell, so the name drawn at the
            // cell's bottom has room.
            sheet->DrawC(i, x + cell / 2, y + cell / 2 + 8, fit, fit, 0);
            glDisable(GL_TEXTURE_2D);
            label(e.name, x + cell / 2, y, 0.4f);
            x += cell;
        }
    }
    return y;
}

static void drawTextures(float top)
{
    ResourceManager* rm = Singleton<ResourceManager>::instance();
    // Textures from getTexture are deleted here after drawing; a half that fails to load is
    // skipped, but the label is drawn all the same.
    GLTexture* a = rm->getTexture("bitmaps/titleA.png");
    GLTexture* b = rm->getTexture("bitmaps/titleB.png");
    // The title as the main menu draws it: 300 x 180 units from two halves.
    GLTexture* halves[] = {a, b};
    for (int h = 0; h < 2; h++) {
        if (!halves[h]) {
            continue;
        }
        // Two halves of 150 units side by side from x 10, each 180 tall, hanging down from top.
        float x0 = 10 + 150 * h, y1 = top, y0 = top - 180;
        glEnable(GL_TEXTURE_2D);
        halves[h]->bind();
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        // Texture coordinates run from 1/512 to 511/512 rather than 0 to 1, insetting the sampled
        // area by 1/512 on each edge.
        glTexCoord2f(1 / 512.f, 1 / 512.f);
        glVertex3f(x0, y1, 0);
        glTexCoord2f(511 / 512.f, 1 / 512.f);
        glVertex3f(x0 + 150, y1, 0);
        glTexCoord2f(511 / 512.f, 511 / 512.f);
        glVertex3f(x0 + 150, y0, 0);
        glTexCoord2f(1 / 512.f, 511 / 512.f);
        glVertex3f(x0, y0, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    label("titleA + titleB", 160, top - 196, 0.4f);
    delete a;
    delete b;

    // Planets as the station screens show them: lit, textured spheres.
    GLUquadric* q = gluNewQuadric();
    // One quadric serves all seven spheres, generating texture coordinates and smooth normals so
    // each planet map wraps and shades.
    gluQuadricTexture(q, GL_TRUE);
    gluQuadricNormals(q, GLU_SMOOTH);
    for (int i = 0; i < 7; i++) {
        GLTexture* t = rm->getTexture(TEXTURES[i]);
        if (!t) {
            continue;
        }
        // Spheres of radius 48 every 110 units from x 400: planet6 is centred at 400 + 6 * 110 =
        // 1060, and each name sits 75 below its centre.
        float cx = 400 + i * 110, cy = top - 80;
        // Lighting and depth test are on only while the sphere is drawn, so the label and later
        // flat drawing stay unlit and are not hidden by depth.
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        t->bind();
        glColor4f(1, 1, 1, 1);
        glPushMatrix();
        glTranslatef(cx, cy, 0);
        // Each sphere is tilted 50 degrees about x, then turned 30 degrees further about z than
        // the one before, so the seven show different faces.
        glRotatef(50, 1, 0, 0);
        glRotatef(30.0f * i, 0, 0, -1);
        gluSphere(q, 48, 48, 16);
        glPopMatrix();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        char name[32];
        snprintf(name, sizeof(name), "planet%d", i);
        label(name, cx, cy - 75);
        delete t;
    }
    gluDeleteQuadric(q);
}

// Every model of the data set, scaled to fit a cell and turned a little
// so that its depth shows.
static void drawModels(float top)
{
    // Every resource whose name ends in ".model" and is longer than that suffix, with the suffix
    // removed and sorted, so the order does not follow the resource list's.
    std::list<std::string> names;
    Singleton<ResourceManager>::instance()->getResourceList(names);
    std::vector<std::string> models;
    for (const std::string& n : names) {
        const std::string ext = ".model";
        if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0) {
            models.push_back(n.substr(0, n.size() - ext.size()));
        }
    }
    std::sort(models.begin(), models.end());
    const float cell = 120;
    float x = 10, y = top - cell;
    ModelManager* mm = Singleton<ModelManager>::instance();
    for (const std::string& name : models) {
        Model* m = mm->getModel(name);
        // The largest of the three box extents sets the scale, leaving 30 of the 120-unit cell
        // free: an extent of 45 gives s = 90 / 45 = 2.
        float ex = m->bboxMax.x - m->bboxMin.x, ey = m->bboxMax.y - m->bboxMin.y,
              ez = m->bboxMax.z - m->bboxMin.z;
        float extent = std::max(ex, std::max(ey, ez));
        if (x + cell > WIDTH) {
            x = 10;
            y -= cell;
        }
        // A model with a zero-size box is not drawn, which also keeps the scale from dividing by
        // zero; its label gets " (empty)".
        if (extent > 0) {
            float s = (cell - 30) / extent;
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            glEnable(GL_DEPTH_TEST);
            glColor4f(1, 1, 1, 1);
            glPushMatrix();
            glTranslatef(x + cell / 2, y + cell / 2 + 8, 0);
            glRotatef(-35, 1, 0, 0);
            glRotatef(25, 0, 1, 0);
            glScalef(s, s, s);
            // Applied first to the vertices: the box centre moves to the origin, then the scale
            // and the two turns act around it.
            glTranslatef(-(m->bboxMin.x + ex / 2), -(m->bboxMin.y + ey / 2),
                         -(m->bboxMin.z + ez / 2));
            m->draw();
            glPopMatrix();
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_LIGHTING);
        }
        std::string shown = name.compare(0, 7, "models/") == 0 ? name.substr(7) : name;
        label(extent > 0 ? shown : shown + " (empty)", x + cell / 2, y, 0.4f);
        x += cell;
    }
}

// The models at a fixed size, in cells as large as each needs, row by row
// from the top left.
static void drawModelsAt(float pixels, const std::vector<std::string>& wanted)
{
    std::list<std::string> names;
    Singleton<ResourceManager>::instance()->getResourceList(names);
    std::vector<std::string> models;
    const std::string ext = ".model";
    for (const std::string& n : names) {
        if (n.size() <= ext.size() || n.compare(n.size() - ext.size(), ext.size(), ext) != 0) {
            continue;
        }
        const std::string name = n.substr(0, n.size() - ext.size());
        // Names from the command line are compared with the model name minus its first seven
        // characters; an empty list takes every model.
        if (wanted.empty() ||
            std::find(wanted.begin(), wanted.end(), name.substr(7)) != wanted.end()) {
            models.push_back(name);
        }
    }
    std::sort(models.begin(), models.end());
    // A light from the front right, as the battle's lamp stands to a model
    // in the middle of the field.
    GLfloat light[] = {20, 0, 50, 0};
    // A fourth component of 0 makes this a directional light; set under the identity modelview, it
    // replaces main's light for this mode.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    ModelManager* mm = Singleton<ModelManager>::instance();
    float x = 10, top = HEIGHT - 10, rowHeight = 0;
    for (const std::string& name : models) {
        Model* m = mm->getModel(name);
        const float ex = m->bboxMax.x - m->bboxMin.x, ey = m->bboxMax.y - m->bboxMin.y;
        // Cells grow with the model: at 7.68 pixels per unit a 10 x 5 model gets w = max(76.8, 90)
        // + 16 = 106 and h = 38.4 + 30 = 68.4, the extra holding margins and the label.
        const float w = std::max(ex * pixels, 90.0f) + 16, h = ey * pixels + 30;
        // A row breaks only when it already holds a model, so a model wider than the picture
        // starts its row at x 10 instead of leaving an empty row above it; rowHeight keeps the
        // tallest cell of the row.
        if (x + w > WIDTH && x > 10) {
            x = 10;
            top -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, h);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
        glPushMatrix();
        // The centre is floored to a whole pixel, and only x and y are centred, since the model is
        // seen straight from the front.
        glTranslatef(std::floor(x + w / 2), std::floor(top - 8 - ey * pixels / 2), 0);
        glScalef(pixels, pixels, pixels);
        glTranslatef(-(m->bboxMin.x + ex / 2), -(m->bboxMin.y + ey / 2), 0);
        m->draw();
        glPopMatrix();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        label(name.substr(7), x + w / 2, top - h + 4, 0.4f);
        x += w;
    }
}

static bool writePicture(const std::string& file)
{
    // 24-bit pixels with red in the lowest byte, in the same byte order glReadPixels writes for
    // GL_RGB.
    SDL_Surface* shot =
        SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH, HEIGHT, 24, 0x0000ff, 0x00ff00, 0xff0000, 0);
    if (!shot) {
        return false;
    }
    // Rows are read with 4-byte alignment, as SDL pads surface rows; at 1600 * 3 = 4800 bytes a
    // row needs no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, shot->pixels);
    bool ok = PNG(false).Save(shot, file);
    SDL_FreeSurface(shot);
    return ok;
}

int main(int argc, char* argv[])
{
    std::string dataDir = "data", out;
    std::vector<std::string> wanted;
    float pixels = 0;
    bool usage = false;
    // -d and -s take the next argument; one given last without a value falls to the '-' branch and
    // ends in usage. The first plain argument is the output file, the rest are model names.
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-d") == 0 && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (strcmp(argv[i], "-s") == 0 && i + 1 < argc) {
            pixels = static_cast<float>(atof(argv[++i]));
            // atof gives 0 for text that is not a number, so an unreadable size ends in usage just
            // like a non-positive one.
            usage = usage || !(pixels > 0);
        } else if (argv[i][0] == '-') {
            usage = true;
        } else if (out.empty()) {
            out = argv[i];
        } else {
            wanted.push_back(argv[i]);
        }
    }
    // Model names need -s, since only drawModelsAt reads them. Exit codes: 2 for usage, 1 for
    // failure, 0 for success.
    if (usage || out.empty() || (!wanted.empty() && pixels == 0)) {
        fprintf(stderr,
                "usage: contactsheet [-d DATA_DIR] OUT.png\n"
                "       contactsheet -s PIXELS [-d DATA_DIR] OUT.png [MODEL ...]\n");
        return 2;
    }
    struct stat st;
    if (stat(dataDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        fprintf(stderr, "contactsheet: %s is not a data directory\n", dataDir.c_str());
        return 1;
    }
    // SDL_SetVideoMode with SDL_OPENGL creates the window together with the OpenGL context that
    // every drawing call below needs.
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(WIDTH, HEIGHT, 0, SDL_OPENGL)) {
        fprintf(stderr, "contactsheet: no OpenGL window: %s\n", SDL_GetError());
        return 1;
    }
    ResourceManager* resources = Singleton<ResourceManager>::instance();
    resources->addResourceDirectory(dataDir);
    std::list<std::string> names;
    resources->getResourceList(names);
    if (names.empty()) {
        fprintf(stderr, "contactsheet: no data in %s\n", dataDir.c_str());
        // The ResourceManager already exists here, so process state is reset before SDL_Quit, in
        // the same order as the normal exit.
        ProcessState::reset();
        SDL_Quit();
        return 1;
    }

    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y grows upward from the bottom, and depth spans -1000..1000, room for the background at -900
    // and for the models' depth.
    glOrtho(0, WIDTH, 0, HEIGHT, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With colour material, glColor sets the lit surface colour; GL_NORMALIZE keeps normals at
    // unit length under the glScalef used for models.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    GLfloat light[] = {820, 620, 500, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    // Back faces are lit as well as front faces.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);

    labelFont = Singleton<FontManager>::instance()->getResource("bitmaps/arial-small");
    background();
    if (pixels > 0) {
        drawModelsAt(pixels, wanted);
    } else {
        // Sections stack downward: sheets start 10 below the fonts and textures 20 below the last
        // sheet row; the title ends 200 below that row and its label sits at 216, so the models
        // start 222 below it.
        float y = drawFonts();
        y = drawSheets(y - 10);
        drawTextures(y - 20);
        drawModels(y - 222);
    }
    // glFinish waits until all drawing has completed, so glReadPixels reads the finished picture.
    glFinish();

    bool ok = writePicture(out);
    // The reset comes before SDL_Quit whether or not the picture was written.
    ProcessState::reset();
    SDL_Quit();
    if (!ok) {
        fprintf(stderr, "contactsheet: could not write %s\n", out.c_str());
        return 1;
    }
    printf("%s\n", out.c_str());
    return 0;
}
