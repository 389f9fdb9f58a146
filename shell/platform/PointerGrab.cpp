#include "shell/platform/PointerGrab.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "foundation/Trace.h"

float PointerGrab::timeout = 3.0f;

static bool quitWaiting()
{
    SDL_Event event;
    SDL_PumpEvents();
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

// Whether the X server would give this window the pointer now: it is
// taken and let go again at once, so that SDL's own grab then succeeds.
// Always true when the window is not an X11 one.
static bool pointerFree()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    info.info.x11.lock_func();
    Display* display = info.info.x11.display;
    Window window = info.info.x11.window;
    int result = XGrabPointer(display, window, True, 0, GrabModeAsync, GrabModeAsync, window, None,
                              CurrentTime);
    if (result == GrabSuccess) {
        XUngrabPointer(display, CurrentTime);
    }
    XSync(display, False);
    info.info.x11.unlock_func();
    return result == GrabSuccess;
}

bool PointerGrab::take(float seconds)
{
    const Uint32 start = SDL_GetTicks();
    while (!pointerFree()) {
        if (quitWaiting()) {
            return false;
        }
        if (SDL_GetTicks() - start >= static_cast<Uint32>(seconds * 1000.0f)) {
            Trace::Log(LOG_WARNING) << "Video: the pointer is held by another program, "
                                       "going on without capturing it"
                                    << std::endl;
            return false;
        }
        SDL_Delay(50);
    }
    SDL_WM_GrabInput(SDL_GRAB_ON);
    return true;
}

bool PointerGrab::hold()
{
    SDL_ShowCursor(0);
    return take(timeout);
}

void PointerGrab::release()
{
    SDL_ShowCursor(1);
    SDL_WM_GrabInput(SDL_GRAB_OFF);
}
