#pragma once

#include <string>

#include "menus/BoundingBox.h"

#include <cstdint>

class GLBitmapCollection;
class GLBitmapFont;
struct Trigger;

// The base of every clickable item of the main menu, the message boxes and
// the station screens. The screen owning a list of items hands them input
// (with its pointer position in Trigger::fx, fy, and only while the pointer
// is inside hitBox), steps them once per real-time step and draws them once
// per frame. posBox.min is where an item draws itself.
//
// Exactly one item of the whole program is highlighted: _active. It is null
// at start, set by activate(), cleared by the destructor of the active item,
// by the owners clearing their lists and by the context switch.
//
// The screen that creates an item owns it; an item never deletes itself.
class Selectable
{
public:
    Selectable(const BoundingBox& box, const std::string& info);
    virtual ~Selectable();

    Selectable(const Selectable&) = delete;
    Selectable& operator=(const Selectable&) = delete;

    virtual void input(const Trigger& t, const bool& isDown);
    virtual void activate();
    // Ends the item's own highlight animation; never changes _active.
    virtual void deactivate();
    virtual void select();
    virtual void update();
    // The help line, while this item is the active one.
    virtual void draw();

    // The activation rule every kind follows: false when this item already
    // is the active one; otherwise the old one is deactivated and this one
    // becomes active.
    bool takeHighlight();

    // Draws entry index of the icon sheet in white, left-anchored or
    // centred; nothing without a sheet or entry.
    static void drawIcon(GLBitmapCollection* icons, uint32_t index, float x, float y, float scaleX,
                         float scaleY, bool centred = false);

    float infoX;  // where the help line stands
    float infoY;
    BoundingBox hitBox;  // tested against the owner's pointer
    BoundingBox posBox;  // min: draw origin; max: drawn extent where known
    std::string info;    // the help line
    GLBitmapFont* font;  // "bitmaps/menuWhite", owned by the font cache; may be null

    static Selectable* _active;
};
