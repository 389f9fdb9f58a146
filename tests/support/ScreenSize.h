#pragma once

// The size of the X server's default screen, asked of the server itself
// (DISPLAY), for tests whose sizes are counted from the screen the display
// measures; 0 by 0 when no server answers.
struct ScreenSize
{
    int width;
    int height;
};

ScreenSize screenSize();
