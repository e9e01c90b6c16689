#pragma once
// The window framebuffer that SDL 2 lacks on Wayland. There SDL_GetWindowSurface fails, and the
// only way SDL offers to show pixels is a renderer, which on a desktop without a graphics card is
// OpenGL in software: it draws the whole window for every picture and costs more than the whole
// game. This gives the window what SDL's X11 driver has: window-sized pictures in memory shared
// with the compositor (wl_shm), attached to the window's own surface, with only the changed
// rectangle handed over as damage. SDL still owns the surface, its role and its events.
#include <SDL.h>

#include <memory>

namespace gorb {

class WaylandFramebuffer {
public:
    // For a window of SDL's Wayland driver; null on any other driver, or when the compositor
    // offers no shared memory.
    static std::unique_ptr<WaylandFramebuffer> For(SDL_Window* window);
    ~WaylandFramebuffer();
    WaylandFramebuffer(const WaylandFramebuffer&) = delete;
    WaylandFramebuffer& operator=(const WaylandFramebuffer&) = delete;

    // A window-sized X-8-8-8 picture to draw into, holding what the window showed last (black
    // where nothing was shown yet at this size), except inside the window rectangle covered,
    // which the caller draws over whole. Null while the compositor still reads every picture
    // there is: try again at the next present.
    SDL_Surface* Acquire(const SDL_Rect& covered = SDL_Rect{});
    // Shows the picture Acquire gave, of which only the window rectangle changed differs from
    // what the window showed.
    bool Show(const SDL_Rect& changed);
    // The picture the window shows (null before the first Show at the window's size).
    SDL_Surface* Shown() const;

    // SDL's video was quit underneath: the Wayland objects went with its connection. Only the
    // memory of the pictures is given back; nothing of Wayland is touched any more.
    void Abandon();

private:
    struct Impl;
    explicit WaylandFramebuffer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The picture of a small window of the toolkit's own (the splash, a message box of its own),
// drawn whole each time: SDL's window framebuffer, or on Wayland one of shared memory.
class WindowCanvas {
public:
    explicit WindowCanvas(SDL_Window* window);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // The window-sized picture to draw into, holding what was shown; null when there is none.
    SDL_Surface* Surface();
    // Shows the picture in the window.
    void Show();

private:
    SDL_Window* window_;
    std::unique_ptr<WaylandFramebuffer> wayland_;
    SDL_Surface* drawing_ = nullptr;  // the Wayland picture acquired and not yet shown
};

}  // namespace gorb
