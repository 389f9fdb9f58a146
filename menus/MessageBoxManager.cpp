/*
 * Drives one reusable box in two modes. setup fills in the title, the wrapped text and one or two
 * ActionSelectable buttons. file turns the same box into the saved-game slot browser by setting
 * type 1 and replacing the lines with one per slot from getSlotInfo. When browsing to save,
 * messageBoxClick starts description editing, key collects characters into editText, and Return
 * writes them into the slot's line, where getSlotName finds them. The buttons get input only when
 * no description is being edited.
 */
#include "menus/MessageBoxManager.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <istream>

#include "foundation/Config.h"
#include "foundation/RegularFile.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/SaveTokens.h"
#include "galaxy/SavedGame.h"
#include "menus/ActionSelectable.h"
#include "menus/Gauge.h"
#include "menus/ScreenArt.h"
#include "menus/ScreenPointer.h"
#include "menus/SelectableFactory.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

// SDL modifier bits the box acts on.
enum BoxModifier
{
    // The left and right shift bits of SDL's key modifier mask.
    SHIFT_BITS = 1 | 2,
};

static GLBitmapFont* boxFont()
{
    return Singleton<FontManager>::instance()->getResource("bitmaps/menuWhite");
}

// Width of a text at the box's text scale; 0 without a font.
static float textWidth(GLBitmapFont* font, std::string const& s)
{
    return font != nullptr ? font->GetWidth(s.c_str(), MessageBoxManager::TEXT_SCALE) : 0.0f;
}

// A browser line as the word wrap would make it from a slot's text that
// fits: the text and one blank.
static std::string slotLine(std::string const& info)
{
    return info + " ";
}

std::string getSlotInfo(int slot)
{
    RegularFile file;
    std::string why;
    // Only a readable saved game goes on to the description; every result other than the two
    // unreadable ones counts as empty.
    switch (openSavedGame(slot, file, why)) {
    case SlotFile::SavedGame:
        break;
    case SlotFile::Unreadable:
    case SlotFile::NotAFile:
        // Something is there that no save may replace: not an empty slot.
        Trace::Log(LOG_ERROR) << "Saved game " << why << std::endl;
        return MessageBoxManager::UNREADABLE_SLOT;
    default:
        return MessageBoxManager::EMPTY_SLOT;
    }
    // Only the start of the description is read: the browser shows at most
    // the longest one that can be typed, whatever the file holds.
    std::istream& in = file.stream();
    // At most 256 bytes are read; gcount tells how many arrived, so a short file yields a shorter
    // block.
    char start[256];
    in.read(start, sizeof(start));
    const std::string block(start, static_cast<size_t>(in.gcount()));
    const char* const blanks = " \t\n\r\v\f";
    size_t first = block.find_first_not_of(blanks);
    // An empty or all-blank file gives an empty text, not EMPTY SLOT.
    if (first == std::string::npos) {
        return "";
    }
    // The description is the first run without blanks: in "\nAlpha 12" it starts at 1 and the next
    // blank is at 6, so length is 5 and "Alpha" is kept, cut to at most 51 characters.
    size_t length = block.find_first_of(blanks, first);
    length = (length == std::string::npos ? block.size() : length) - first;
    const size_t most = MessageBoxManager::MAX_DESCRIPTION;
    return addspaces(block.substr(first, std::min(length, most)));
}

MessageBoxManager::MessageBoxManager()
    : type(0),
      saving(false),
      editing(false),
      slot(1),
      pointerIcon(GLBitmapCollection::NOT_FOUND),
      boardIcon(GLBitmapCollection::NOT_FOUND),
      mouseX(200.0f),
      mouseY(650.0f)
{
}

MessageBoxManager::~MessageBoxManager()
{
    clearSelectables();
    SelectableFactory::cleanup();
}

bool MessageBoxManager::init()
{
    Trace::Log(LOG_INFO) << "MessageBoxManager::init()" << std::endl;
    return ScreenArt::loadBoard(boardIcon) && ScreenArt::loadPointer(pointerIcon);
}

void MessageBoxManager::addButton(std::string const& label, std::string const& action, float x)
{
    BoundingBox box{Point2D{x, 100.0f}, Point2D{0.0f, 0.0f}};
    buttons.add(new ActionSelectable(box, action, label, "", 1.8f));
}

void MessageBoxManager::setup(std::string const& newTitle, std::string const& newText,
                              std::string const& button1Text, std::string const& button1Action,
                              std::string const& button2Text, std::string const& button2Action)
{
    // Ends any editing first, which also turns SDL's Unicode key translation off.
    if (editing) {
        endEditing();
    }
    title = newTitle;
    text = newText;
    type = 0;
    clearSelectables();

    // Two buttons sit at x 300 and 700; a lone one is centred at 500.
    bool two = !button2Text.empty();
    addButton(button1Text, button1Action, two ? 300.0f : 500.0f);
    if (two) {
        addButton(button2Text, button2Action, 700.0f);
    }

    GLBitmapFont* font = boxFont();
    lines = wrap(text, WRAP_WIDTH, [font](std::string const& s) { return textWidth(font, s); });
}

void MessageBoxManager::file(bool save)
{
    saving = save;
    slot = 1;
    // Each slot's file is read once (an unreadable one logs once).
    std::vector<std::string> infos;
    std::string list;
    for (int n = 1; n <= SLOTS; n++) {
        infos.push_back(getSlotInfo(n));
        list += infos.back() + "\n";
    }
    if (save) {
        setup("SAVE GAME", list, "SAVE", "SaveGameSlot", "CANCEL", "PlanetMenu");
    } else {
        setup("LOAD GAME", list, "LOAD", "LoadGameSlot", "CANCEL", "MainMenu");
    }
    // Set after setup, because setup resets type to 0.
    type = 1;
    // One line per slot, wrapped or not.
    lines.clear();
    for (const std::string& info : infos) {
        lines.push_back(slotLine(info));
    }
}

std::string MessageBoxManager::getSlotName() const
{
    size_t i = static_cast<size_t>(slot - 1);
    return i < lines.size() ? lines[i] : std::string();
}

bool MessageBoxManager::update()
{
    buttons.update();
    return true;
}

int MessageBoxManager::slotAt(float y)
{
    // Bands are 40 units high from 160 up, with slot 9 lowest. A y of 500 gives 9 - int(340/40) =
    // 9 - 8 = 1, and 470 gives 9 - 7 = 2; 520 would give 0 and is clamped to 1.
    int n = SLOTS - static_cast<int>((y - 160.0f) / 40.0f);
    return std::min(std::max(n, 1), SLOTS);
}

char MessageBoxManager::descriptionChar(int symbol, int modifiers)
{
    // Accepts space, comma, hyphen, period, the digits, colon (the character after '9') and
    // lower-case letters.
    bool accepted = symbol == ' ' || symbol == ',' || symbol == '-' || symbol == '.' ||
                    (symbol >= '0' && symbol <= ':') || (symbol >= 'a' && symbol <= 'z');
    if (!accepted) {
        return 0;
    }
    // With either shift key, letters become upper case; the other accepted characters stay as they
    // are.
    if ((modifiers & SHIFT_BITS) != 0 && symbol >= 'a' && symbol <= 'z') {
        return static_cast<char>(symbol - 'a' + 'A');
    }
    return static_cast<char>(symbol);
}

void MessageBoxManager::endEditing()
{
    SDL_EnableUNICODE(0);
    editing = false;
}

void MessageBoxManager::key(const Trigger& t)
{
    if (ScreenPointer::snapshot(t)) {
        return;
    }
    switch (t.data1) {
    case Keys::KEY_RETURN:
        // Return keeps the typed text as the selected slot's line; both Return and Escape end
        // editing even when none was under way.
        if (editing && slot >= 1 && static_cast<size_t>(slot) <= lines.size()) {
            lines[static_cast<size_t>(slot - 1)] = editText;
        }
        endEditing();
        return;
    case Keys::KEY_ESCAPE:
        endEditing();
        return;
    case Keys::KEY_BACKSPACE:
    case Keys::KEY_DELETE:
        if (!editText.empty()) {
            editText.erase(editText.size() - 1);
        }
        return;
    default:
        break;
    }
    if (editing && editText.size() < MAX_DESCRIPTION) {
        char c = descriptionChar(t.data1, t.data2);
        if (c != 0) {
            editText += c;
        }
    }
}

void MessageBoxManager::messageBoxClick()
{
    if (type != 1 || editing) {
        return;
    }
    // Clicks outside the browser area, 200..800 by 160..520, leave the selection alone.
    if (mouseX < 200.0f || mouseX > 800.0f || mouseY < 160.0f || mouseY > 520.0f) {
        return;
    }
    int chosen = slotAt(mouseY);
    int previous = slot;
    slot = chosen;
    if (!saving) {
        return;
    }
    // Leaving a slot restores its line from the file, so a description typed there but not saved
    // is dropped.
    if (chosen != previous && static_cast<size_t>(previous) <= lines.size()) {
        lines[static_cast<size_t>(previous - 1)] = slotLine(getSlotInfo(previous));
    }
    SDL_EnableUNICODE(1);
    editing = true;
    // Editing starts from the shown line minus its trailing blanks; "EMPTY SLOT " gives "EMPTY
    // SLOT".
    editText = getSlotName();
    size_t last = editText.find_last_not_of(" \n\t");
    editText.erase(last == std::string::npos ? 0 : last + 1);
}

void MessageBoxManager::input(const Trigger& t, const bool& isDown)
{
    if (isDown) {
        switch (t.type) {
        case TriggerKey:
            key(t);
            break;
        case TriggerMouseButton:
            messageBoxClick();
            break;
        case TriggerMotion:
            ScreenPointer::follow(t, mouseX, mouseY);
            break;
        default:
            break;
        }
    }
    // While editing, the buttons get nothing, so typed keys and clicks cannot trigger them.
    if (!editing) {
        buttons.input(t, isDown, mouseX, mouseY);
    }
}

static void outline(float x0, float y0, float x1, float y1)
{
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void MessageBoxManager::drawLines(GLBitmapFont* font)
{
    const bool browser = type == 1;
    // Browser lines start at 480, so slot i's band starts at 480 - 40(i-1) and is 40 high,
    // matching slotAt; plain text starts at 440.
    float y = browser ? 480.0f : 440.0f;
    for (size_t i = 0; i < lines.size(); i++, y -= 40.0f) {
        const bool selected = browser && static_cast<int>(i) + 1 == slot;
        const std::string& shown = selected && editing ? editText : lines[i];
        if (browser) {
            const float bottom = 480.0f - 40.0f * static_cast<float>(i);
            if (selected) {
                glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
                setMinLineSize(2.0f);
                outline(200.0f, bottom, 800.0f, bottom + 40.0f);
            } else if (!editing && mouseX >= 200.0f && mouseX <= 800.0f && mouseY >= bottom &&
                       mouseY <= bottom + 40.0f) {
                glColor4f(1.0f, 1.0f, 0.0f, 0.7f);
                setMinLineSize(1.0f);
                outline(200.0f, bottom, 800.0f, bottom + 40.0f);
            }
        }
        // A slot line that would not fit the band is drawn narrower.
        float scale = TEXT_SCALE;
        float w = textWidth(font, shown);
        if (browser && w > WRAP_WIDTH) {
            scale *= WRAP_WIDTH / w;
        }
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        font->DrawString(shown.c_str(), 502.0f, y - 2.0f, scale, TEXT_SCALE,
                         GLBitmapFont::AlignCenter);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        font->DrawString(shown.c_str(), 500.0f, y, scale, TEXT_SCALE, GLBitmapFont::AlignCenter);
        if (selected && editing) {
            font->DrawString("Description:", 203.0f, y, TEXT_SCALE, TEXT_SCALE,
                             GLBitmapFont::AlignLeft);
            // The cursor is a block 10 wide just past the right end of the centred text, half the
            // text's width from the centre at 500.
            float cw = font->GetWidth(shown.c_str(), scale);
            glBegin(GL_QUADS);
            glVertex2f(503.0f + cw / 2.0f, y + 7.0f);
            glVertex2f(513.0f + cw / 2.0f, y + 7.0f);
            glVertex2f(513.0f + cw / 2.0f, y + 22.0f);
            glVertex2f(503.0f + cw / 2.0f, y + 22.0f);
            glEnd();
        }
    }
}

void MessageBoxManager::draw()
{
    ScreenArt::drawBoard(boardIcon);

    GLBitmapFont* font = boxFont();
    if (font != nullptr) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        font->DrawString(title.c_str(), 500.0f, 600.0f, 1.4f, 1.4f, GLBitmapFont::AlignCenter);
        drawLines(font);
    }

    buttons.draw();

    if (!editing) {
        ScreenPointer::draw(pointerIcon, mouseX, mouseY);
    }
}
