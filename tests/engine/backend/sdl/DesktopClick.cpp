// Kept apart from the tests: Xlib's macros (None, Bool, True...) clash with names in the engine
// and in GoogleTest.
#include "tests/engine/backend/sdl/DesktopClick.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace deepvein::engine {
namespace {

bool GameWindow(::Window& window) {
    for (Uint32 id = 1; id < 16; ++id) {
        SDL_Window* sdl = SDL_GetWindowFromID(id);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (sdl != nullptr && SDL_GetWindowWMInfo(sdl, &info) == SDL_TRUE &&
            info.subsystem == SDL_SYSWM_X11) {
            window = info.info.x11.window;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ClickToFocus(int x, int y) {
    ::Window window = 0;
    if (!GameWindow(window)) {
        return false;
    }
    ::Display* desktop = XOpenDisplay(nullptr);
    if (desktop == nullptr) {
        return false;
    }
    // Another program's window has the focus...
    const ::Window other =
        XCreateSimpleWindow(desktop, DefaultRootWindow(desktop), 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(desktop, other);
    XSync(desktop, False);
    XSetInputFocus(desktop, other, RevertToPointerRoot, CurrentTime);
    XSync(desktop, False);
    // ...until the player clicks the game's window: it takes the focus, and the click arrives.
    XSetInputFocus(desktop, window, RevertToPointerRoot, CurrentTime);
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.window = window;
    press.xbutton.root = DefaultRootWindow(desktop);
    press.xbutton.x = x;
    press.xbutton.y = y;
    press.xbutton.button = Button1;
    press.xbutton.same_screen = True;
    XSendEvent(desktop, window, True, ButtonPressMask, &press);
    XEvent release = press;
    release.xbutton.type = ButtonRelease;
    XSendEvent(desktop, window, True, ButtonReleaseMask, &release);
    XSync(desktop, False);
    XDestroyWindow(desktop, other);
    XCloseDisplay(desktop);
    return true;
}

}  // namespace deepvein::engine
