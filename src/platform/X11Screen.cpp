/*
 * Follows the X root window's size on a connection of its own, separate from SDL's. The
 * constructor opens that connection, subscribes to the root's structure events and records its
 * current size. Resized then drains the queued events into that size, and Cover resizes SDL's X11
 * window through the same connection. All state lives in Watch, which stays null without an X
 * server.
 */
#include "platform/X11Screen.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace gorb {

struct X11ScreenWatch::Watch {
    Display* dpy = nullptr;
    int width = 0, height = 0;
};

X11ScreenWatch::X11ScreenWatch(const char* display) {
    Display* dpy = XOpenDisplay(display);
    // With no display, watch_ stays null, so the accessors return 0, Resized returns false and
    // Cover does nothing.
    if (!dpy) return;
    watch_ = std::make_unique<Watch>();
    watch_->dpy = dpy;
    // Listening first, then asking: a resize in between is not missed.
    XSelectInput(dpy, DefaultRootWindow(dpy), StructureNotifyMask);
    XWindowAttributes a{};
    XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &a);
    watch_->width = a.width;
    watch_->height = a.height;
}

X11ScreenWatch::~X11ScreenWatch() {
    if (watch_) XCloseDisplay(watch_->dpy);
}

bool X11ScreenWatch::Watching() const { return watch_ != nullptr; }
int X11ScreenWatch::Width() const { return watch_ ? watch_->width : 0; }
int X11ScreenWatch::Height() const { return watch_ ? watch_->height : 0; }

bool X11ScreenWatch::Resized() {
    if (!watch_) return false;
    bool resized = false;
    // Drains the whole queue without blocking. Several resizes in one call leave the last size and
    // report true once.
    while (XPending(watch_->dpy) > 0) {
        XEvent e;
        XNextEvent(watch_->dpy, &e);
        if (e.type != ConfigureNotify || e.xconfigure.window != DefaultRootWindow(watch_->dpy)) continue;
        if (e.xconfigure.width == watch_->width && e.xconfigure.height == watch_->height) continue;
        watch_->width = e.xconfigure.width;
        watch_->height = e.xconfigure.height;
        resized = true;
    }
    return resized;
}

void X11ScreenWatch::Cover(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL_GetWindowWMInfo needs info.version filled first, which is why SDL_VERSION comes before
    // it.
    if (!watch_ || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XMoveResizeWindow(watch_->dpy, info.info.x11.window, 0, 0, unsigned(width), unsigned(height));
    // Flushes at once, because nothing else sends this connection's requests until the next
    // XPending.
    XFlush(watch_->dpy);
}

}  // namespace gorb
