#pragma once
// The size of the X screen, followed. SDL 2 reads the desktop's size once, when its video starts,
// and tells nothing when the screen is resized (xrandr, a laptop leaving its monitor); a window
// manager resizes a full-screen window itself, but on a bare X server nothing does. This watches
// the screen's root window on a connection of its own.
#include <SDL.h>

#include <memory>

namespace gorb {

class X11ScreenWatch {
public:
    // `display` as XOpenDisplay takes it; null for $DISPLAY. Watching() is false without an X
    // server.
    explicit X11ScreenWatch(const char* display = nullptr);
    ~X11ScreenWatch();
    X11ScreenWatch(const X11ScreenWatch&) = delete;
    X11ScreenWatch& operator=(const X11ScreenWatch&) = delete;

    bool Watching() const;
    // The screen's size now, as last reported.
    int Width() const;
    int Height() const;
    // Reads what the server reported, without waiting: true when the screen changed size since
    // the last call.
    bool Resized();
    // Moves SDL's window (one of SDL's x11 driver) to the screen's corner and gives it width x
    // height; SDL learns the new size from the server. A window manager, where one runs, has the
    // last word.
    void Cover(SDL_Window* window, int width, int height);

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace gorb
