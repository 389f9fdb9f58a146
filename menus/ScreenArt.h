#pragma once

#include <cstdint>

class GLBitmapCollection;

// The art of the pointer screens, from the bitmap cache: the board sheet
// "bitmaps/menuBoard" and the icon sheet "bitmaps/menuIcons" with the
// pointer. Each screen loads the two it needs in its own order.
class ScreenArt
{
public:
    // The index of "MenuBoard" into index; without the sheet logs
    // "Unable to load menuBoard." and gives false, index untouched.
    static bool loadBoard(uint32_t& index);
    // The index of "Pointer" into index; without the sheet logs
    // "Unable to load menuIcons." and gives false, index untouched.
    static bool loadPointer(uint32_t& index);

    // The sheets as the cache has them now; null when they do not load.
    static GLBitmapCollection* board();
    static GLBitmapCollection* icons();

    // The board behind a screen's items, at 70% white.
    static void drawBoard(uint32_t index);
};
