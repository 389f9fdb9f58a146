/*
 * Offers a list of screen modes, shown one at a time after a label and before a check mark. The
 * constructor builds the list from the "resolutions" keyword, merges in SDL's full-screen modes,
 * and shows the configured size if it is listed. The list always holds at least one entry, and
 * current always indexes it. Clicks on the text step current through the list, skipping modes that
 * are not 4:3 unless they are allowed. A click on the check mark writes the shown mode to "width"
 * and "height", and draw reads these back to tick the mark.
 */
#include "menus/ResolutionSelectable.h"

#include <SDL.h>

#include <cstdio>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Tokenizer.h"
#include "foundation/Value.h"
#include "menus/SelectableFactory.h"
#include "render/FontManager.h"
#include "shell/platform/Trigger.h"

const char* const ResolutionSelectable::DEFAULT_RESOLUTIONS =
    "1600x1200,1280x960,1152x864,1024x768,800x600,640x480,512x384";

// A mouse-button trigger with this data1 steps backwards; every other click steps forwards.
static const int WHEEL_UP = 4;

// The configured size, 640 by 480 when it is not set.
static void configuredSize(int& w, int& h)
{
    w = 640;
    h = 480;
    Config* config = Singleton<Config>::instance();
    config->getInteger("width", w);
    config->getInteger("height", h);
}

// An integer test, widened so that 4 * height cannot overflow. For 1024x768, 4 * 768 / 3 = 1024, a
// match; for 1280x1024 it gives 1365, no match.
static bool isFourByThree(const ResolutionSelectable::Resolution& r)
{
    return static_cast<long long>(r.width) == 4LL * r.height / 3;
}

ResolutionSelectable::ResolutionSelectable(const BoundingBox& box, const std::string& text,
                                           const std::string& info)
    : TextOnlySelectable(box, text, info, false, 0.7f, 1.0f, 1.0f, 1.0f), current(0)
{
    valueShadowFont = Singleton<FontManager>::instance()->getResource("bitmaps/menuShadow");
    checkIndex = iconIndex("Checkmark");
    uncheckIndex = iconIndex("CheckmarkOff");

    int w, h;
    configuredSize(w, h);
    Config* config = Singleton<Config>::instance();
    std::string list;
    if (!config->getString("resolutions", list)) {
        list = DEFAULT_RESOLUTIONS;
        config->updateKeyword("resolutions", new Value(list));
    }
    Tokenizer tokens(list, ",");
    for (int i = 0; i < MAX_CONFIGURED; i++) {
        std::string token = tokens.next();
        if (token.empty()) {
            break;
        }
        Tokenizer sides(token, "x");
        int width = SelectableFactory::leadingInteger(sides.next());
        int height = SelectableFactory::leadingInteger(sides.next());
        resolutions.push_back(Resolution{width, height, token});
    }
    // A 0 by 0 placeholder keeps current a valid index when the keyword yields nothing, and the
    // check mark never stores it.
    if (resolutions.empty()) {
        resolutions.push_back(Resolution{0, 0, ""});
    }
    // Set before the SDL modes go in, so that their insertions can move it along with its entry.
    current = resolutions.size() - 1;

    addFullscreenResolutions();
    // The last entry of the configured size wins; without one, the last configured entry stays
    // shown.
    for (size_t i = 0; i < resolutions.size(); i++) {
        if (resolutions[i].width == w && resolutions[i].height == h) {
            current = i;
        }
    }

    textWidth_ = textWidth(text, size);
    // The label's width plus 165 units holds the value and the check mark; the check box is the
    // mark's right half, 30 units high.
    float r = posBox.min.x + textWidth_ + 165.0f;
    posBox.max = Point2D{r, posBox.min.y + textHeight(size)};
    hitBox = posBox;
    checkBox = BoundingBox{Point2D{r - iconWidth(checkIndex) / 2.0f, posBox.min.y},
                           Point2D{r, posBox.min.y + 30.0f}};
}

void ResolutionSelectable::addFullscreenResolutions()
{
    // SDL can only list modes once a window exists.
    if (SDL_GetVideoSurface() == nullptr) {
        return;
    }
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
    // SDL gives null when there are no modes and -1 when any size is allowed; in either case
    // nothing is added.
    if (modes == nullptr || modes == reinterpret_cast<SDL_Rect**>(-1)) {
        return;
    }
    std::vector<std::pair<int, int>> list;
    for (SDL_Rect** m = modes; *m != nullptr; m++) {
        list.emplace_back((*m)->w, (*m)->h);
    }
    addModes(list);
}

void ResolutionSelectable::addModes(const std::vector<std::pair<int, int>>& modes)
{
    for (const auto& mode : modes) {
        int width = mode.first, height = mode.second;
        bool listed = false;
        size_t at = 0;
        // The scan relies on a list ordered by falling width: it stops at the first narrower
        // entry, so duplicates are found only among wider or equal ones. With 1024x768 and 800x600
        // listed, 1024x600 stops at index 1 and is inserted there.
        for (; at < resolutions.size() && resolutions[at].width >= width; at++) {
            if (resolutions[at].width == width && resolutions[at].height == height) {
                listed = true;
                break;
            }
        }
        if (listed) {
            continue;
        }
        char text[32];
        snprintf(text, sizeof(text), "%dx%d", width, height);
        // Inserting before the shown entry moves it one place on.
        if (at <= current && current < resolutions.size()) {
            current++;
        }
        resolutions.insert(resolutions.begin() + static_cast<long>(at),
                           Resolution{width, height, text});
    }
}

void ResolutionSelectable::step(bool backwards)
{
    bool anyAspect = false;
    Singleton<Config>::instance()->getBoolean("allowAnyAspectRatio", anyAspect);
    size_t n = resolutions.size();
    // One full pass at most: a list without an acceptable mode ends where
    // it began.
    for (size_t tries = 0; tries < n; tries++) {
        // Wraps both ways: with 3 modes, stepping backwards from 0 goes to 2.
        current = backwards ? (current + n - 1) % n : (current + 1) % n;
        if (anyAspect || isFourByThree(resolutions[current])) {
            return;
        }
    }
}

void ResolutionSelectable::input(const Trigger& t, const bool& isDown)
{
    // Releases are ignored; motion over the item highlights it.
    if (!isDown) {
        return;
    }
    if (t.type == TriggerMotion) {
        activate();
        return;
    }
    if (t.type != TriggerMouseButton) {
        return;
    }
    if (checkBox.contains(t.fx, t.fy)) {
        const Resolution& r = resolutions[current];
        // The placeholder is never written to the config.
        if (r.width != 0 || r.height != 0) {
            Config* config = Singleton<Config>::instance();
            config->updateKeyword("width", new Value(r.width));
            config->updateKeyword("height", new Value(r.height));
        }
        return;
    }
    step(t.data1 == WHEEL_UP);
}

void ResolutionSelectable::draw()
{
    TextOnlySelectable::draw();
    const Resolution& shown = resolutions[current];
    drawValue(valueShadowFont, shown.text, posBox.min.x + textWidth_);
    int w, h;
    configuredSize(w, h);
    bool inUse = shown.width == w && shown.height == h;
    drawIcon(icons, inUse ? checkIndex : uncheckIndex, checkBox.min.x, posBox.min.y + 2.0f, 0.5f,
             0.5f);
}
