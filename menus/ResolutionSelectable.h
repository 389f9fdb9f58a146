#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menus/TextOnlySelectable.h"

// Chooses the screen size: shows its label, the chosen mode ("1024x768")
// and a check mark, ticked while the shown mode is the one in use. A click
// on the text steps through the modes of the keyword "resolutions" and
// SDL's full-screen modes (4:3 ones only, unless "allowAnyAspectRatio");
// the wheel turned up steps back. A click on the check mark stores the
// shown mode in "width" and "height", which the display applies.
class ResolutionSelectable : public TextOnlySelectable
{
public:
    struct Resolution
    {
        int width;
        int height;
        std::string text;
    };

    // The modes offered when the keyword "resolutions" is missing; then
    // they are stored in it.
    static const char* const DEFAULT_RESOLUTIONS;
    // At most this many modes are taken from the keyword.
    static const int MAX_CONFIGURED = 19;

    ResolutionSelectable(const BoundingBox& box, const std::string& text, const std::string& info);

    // SDL's full-screen OpenGL modes, through addModes.
    void addFullscreenResolutions();
    // Inserts each mode not yet listed before the first narrower entry.
    void addModes(const std::vector<std::pair<int, int>>& modes);
    // Moves current to the next acceptable mode (backwards: the previous);
    // after one full pass without one it stays where it began.
    void step(bool backwards);

    void input(const Trigger& t, const bool& isDown) override;
    void draw() override;

    GLBitmapFont* valueShadowFont;  // "bitmaps/menuShadow", owned by the font cache
    BoundingBox checkBox;           // the apply box at the right end
    uint32_t checkIndex;
    uint32_t uncheckIndex;
    std::vector<Resolution> resolutions;
    size_t current;  // the shown mode

private:
    float textWidth_;  // the label's width, where the value starts
};
