/*
 * Opens the display named by DISPLAY, reads its default screen's size and closes it; with no
 * connection both stay 0.
 */
#include "support/ScreenSize.h"

#include <X11/Xlib.h>

ScreenSize screenSize()
{
    ScreenSize size{0, 0};
    Display* display = XOpenDisplay(nullptr);
    if (display != nullptr) {
        const int screen = DefaultScreen(display);
        size.width = DisplayWidth(display, screen);
        size.height = DisplayHeight(display, screen);
        XCloseDisplay(display);
    }
    return size;
}
