/*
 * Sets up the menu system for tests in a temporary directory: in-memory fonts and bitmap sheets go
 * into their managers' caches, audio and input are initialised and the game object made. Tests
 * then drive the MenuManager singleton through synthetic key, mouse button and motion triggers,
 * and count sounds by the log lines they leave. menu() loads the menu document lazily on its first
 * call.
 */
#include "support/MenuWorld.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/ActionCallbacks.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "menus/MenuManager.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLBitmapFont.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"

static const char* const ICONS =
    "0 48 0 0 48 48 [Pointer]\n"
    "0 0 102 100 8 8 [ExitOn]\n"
    "0 0 112 100 8 8 [ExitOff]\n"
    "0 0 50 0 48 48 [Checkmark]\n"
    "0 0 0 50 48 48 [CheckmarkOff]\n"
    "0 0 0 100 100 24 [Slider]\n"
    "0 0 50 50 24 32 [DoubleArrow]\n";

static void addFont(const char* name)
{
    std::ostringstream data;
    data << "0 0 0 0 10 20\n";  // the blank
    // 65 glyphs, ten to a row: glyph i sits at x = (i % 10) * 10 and y = (i / 10) * 20, so 'x',
    // index 64, is at (40, 120).
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!.x";
    for (size_t i = 0; i < glyphs.size(); i++) {
        data << "0 0 " << (i % 10) * 10 << " " << (i / 10) * 20 << " 10 20 [" << glyphs[i] << "]\n";
    }
    GLBitmapFont* font = new GLBitmapFont();
    std::istringstream in(data.str());
    font->readData(in, name);
    font->sheetWidth = 256;
    font->buildGlyphTable();
    // The font is handed to the manager's cache under its name; nothing here deletes it.
    Singleton<FontManager>::instance()->cache[name] = font;
}

static void addSheet(const char* name, const std::string& lines)
{
    GLBitmapCollection* sheet = new GLBitmapCollection();
    std::istringstream in(lines);
    sheet->readData(in, name);
    sheet->sheetWidth = 256;
    Singleton<BitmapManager>::instance()->cache[name] = sheet;
}

MenuWorld::MenuWorld(const std::string& menuXml) : dir(true)
{
    // An empty string writes no system/Menu.xml.
    if (!menuXml.empty()) {
        dir.write("system/Menu.xml", menuXml);
    }
    addFont("bitmaps/menuWhite");
    addFont("bitmaps/menuShadow");
    addSheet("bitmaps/menuIcons", ICONS);
    addSheet("bitmaps/menuBoard", "0 0 0 0 256 256 [MenuBoard]\n");

    Config* config = Singleton<Config>::instance();
    config->updateKeyword("audio", new Value(true));
    config->updateKeyword("playMusic", new Value(false));
    EXPECT_TRUE(Singleton<Audio>::instance()->init());
    useGameActions();
    Singleton<Input>::instance()->preinit();
    Singleton<Game>::instance();
    GameState::isAlive = true;
    GameState::frameFractionOther = 0.0f;
}

MenuWorld::~MenuWorld()
{
    ProcessState::reset();
}

MenuManager* MenuWorld::menu()
{
    MenuManager* m = Singleton<MenuManager>::instance();
    if (m->document == nullptr) {
        // The first call loads the menu; later calls return the same manager unchanged.
        EXPECT_TRUE(m->init());
    }
    return m;
}

void MenuWorld::key(int code, bool isDown)
{
    Trigger t;
    t.type = TriggerKey;
    t.data1 = code;
    Singleton<MenuManager>::instance()->input(t, isDown);
}

void MenuWorld::button(int number, bool isDown)
{
    Trigger t;
    t.type = TriggerMouseButton;
    t.data1 = number;
    Singleton<MenuManager>::instance()->input(t, isDown);
}

void MenuWorld::motion(float dx, float dy)
{
    Trigger t;
    t.type = TriggerMotion;
    t.fx = dx;
    t.fy = dy;
    // Motion is always sent as a press.
    Singleton<MenuManager>::instance()->input(t, true);
}

void MenuWorld::pointTo(float x, float y)
{
    MenuManager* m = Singleton<MenuManager>::instance();
    // The distance from the current pointer goes out divided by 10: from (0, 0) to (50, 20) the
    // motion is (5, 2).
    motion((x - m->pointerX) / 10.0f, (y - m->pointerY) / 10.0f);
}

int MenuWorld::played(const LogCapture& log, const std::string& name)
{
    // A quick series of the same sample is summed up in the log.
    Trace::flushRepeats();
    // Each play is counted by the not-found line it logs for the sample, copies summed up by a
    // repeat line included.
    return static_cast<int>(linesLogged(log.text(), "Wav file [sounds/" + name + "] not found."));
}
