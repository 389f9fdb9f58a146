#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/SelectableList.h"
#include "shell/Screen.h"

class GLBitmapFont;

// The message box of the context ContextMessageBox: a title, a word-wrapped
// text and one or two buttons, each carrying the name of a menu action.
// Callers set it up, then switch to ContextMessageBox.
//
// The same box is the saved-game slot browser: one line per slot file
// with its description; the pointer picks a slot and, when saving, a
// description can be typed for it (Return keeps it, Escape drops it).
//
// Singleton<MessageBoxManager>: created on first use, deleted at shut-down.
class MessageBoxManager : public Screen
{
public:
    static constexpr int SLOTS = 9;
    // Longest description that can be typed, and the most the browser
    // shows of one.
    static const size_t MAX_DESCRIPTION = 51;
    // The browser's text for a slot that holds no saved game.
    static constexpr const char* EMPTY_SLOT = "EMPTY SLOT";
    // ... and for one whose name is there but cannot be read as a file.
    static constexpr const char* UNREADABLE_SLOT = "UNREADABLE SLOT";
    // Widest line of the box at the text scale.
    static constexpr float WRAP_WIDTH = 630.0f;
    static constexpr float TEXT_SCALE = 0.65f;

    MessageBoxManager();
    ~MessageBoxManager() override;

    MessageBoxManager(const MessageBoxManager&) = delete;
    MessageBoxManager& operator=(const MessageBoxManager&) = delete;

    // Takes the board and pointer sprites; false (logged) without them.
    bool init();

    // A plain box; empty texts for the second button give one button.
    void setup(std::string const& title, std::string const& text, std::string const& button1Text,
               std::string const& button1Action, std::string const& button2Text,
               std::string const& button2Action);
    // The slot browser, for saving (true) or loading, slot 1 selected.
    void file(bool save);

    int getSlot() const { return slot; }
    // The selected slot's line as shown: the typed description after
    // Return, else the listed one with its trailing blank.
    std::string getSlotName() const;

    bool update();
    void draw() override;
    // The screen's step: update.
    void step() override { update(); }
    void input(const Trigger& t, const bool& isDown) override;
    // The browser's click: picks the slot under the pointer and, when
    // saving, starts editing its description.
    void messageBoxClick();
    void clearSelectables() { buttons.clear(); }

    // The lines text makes when wrapped at width units, words measured with
    // width(word): every line ends with a blank, an empty text line is
    // one blank, a word wider than the limit stands alone.
    template <typename Width>
    static std::vector<std::string> wrap(std::string const& text, float width, Width measure);
    // The first slot of the browser lines' band that holds y.
    static int slotAt(float y);
    // The character a key adds to a description, or 0 for none.
    static char descriptionChar(int symbol, int modifiers);

    SelectableList buttons;
    int type;      // 0 message box, 1 slot browser
    bool saving;   // the browser saves (false: loads)
    bool editing;  // a description is being typed for the selected slot
    std::string editText;
    int slot;  // selected slot, 1..9
    uint32_t pointerIcon;
    uint32_t boardIcon;
    float mouseX, mouseY;
    std::string title;
    std::string text;  // as given, before wrapping
    // The drawn lines; in the browser exactly one per slot, so a long
    // description never shifts the slot a line stands for.
    std::vector<std::string> lines;

private:
    void addButton(std::string const& label, std::string const& action, float x);
    void drawLines(GLBitmapFont* font);
    void key(const Trigger& t);
    void endEditing();
};

// The browser's text for one slot: the saved game's description (its
// first MAX_DESCRIPTION characters), "EMPTY SLOT" when the file is
// missing or no saved game, "UNREADABLE SLOT" (logged) when something is
// there that cannot be read: a file without permission, a folder, a FIFO,
// a device.
std::string getSlotInfo(int slot);

template <typename Width>
std::vector<std::string> MessageBoxManager::wrap(std::string const& text, float width,
                                                 Width measure)
{
    std::vector<std::string> out;
    const float space = measure(" ");
    std::string line;
    float w = 0.0f;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of(" \n", pos);
        bool newline = false;
        std::string word;
        if (end == std::string::npos) {
            word = text.substr(pos);
            pos = text.size();
        } else {
            word = text.substr(pos, end - pos);
            newline = text[end] == '\n';
            pos = end + 1;
        }
        float ww = measure(word);
        if (ww + w > width) {
            out.push_back(line);
            line.clear();
            w = 0.0f;
        }
        line += word + " ";
        w += ww + space;
        if (newline) {
            out.push_back(line);
            line.clear();
            w = 0.0f;
        }
    }
    if (!line.empty()) {
        out.push_back(line);
    }
    return out;
}
