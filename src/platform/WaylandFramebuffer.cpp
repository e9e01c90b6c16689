/*
 * Shows an SDL window's pixels on Wayland through shared-memory buffers attached to the window's
 * own wl_surface. For binds wl_shm on a private event queue. Acquire handles pending releases,
 * frees idle pictures of an old size, and takes a free picture of the window's size or makes one.
 * It then copies into it, from the shown picture, what it lags behind outside the covered
 * rectangle. Show commits it with the changed rectangle as damage, marks it busy until the
 * compositor releases it, and widens every other picture's lag by that rectangle.
 */
#include "platform/WaylandFramebuffer.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <SDL_syswm.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace gorb {

namespace {

// Two pictures take turns (one shown, one drawn); a third is made only while the compositor
// still holds both.
constexpr size_t kMostPictures = 3;

// One window-sized picture: a wl_buffer over a memfd mapping, with an SDL surface over the same
// pixels; behind only grows, as a bounding box of changes, until Acquire catches the picture up.
struct Picture {
    wl_buffer* buffer = nullptr;
    void* pixels = MAP_FAILED;
    size_t bytes = 0;
    SDL_Surface* surface = nullptr;
    bool busy = false;    // attached and not yet released by the compositor
    SDL_Rect behind{};    // window pixels shown since through another picture
};

// The listener's data is the Picture itself; it stays valid because pictures are held by
// unique_ptr, so vector growth never moves them.
void Released(void* data, wl_buffer*) { static_cast<Picture*>(data)->busy = false; }
const wl_buffer_listener kBufferListener{Released};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_shm_interface.name) == 0)
        *static_cast<wl_shm**>(data) = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void GlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{Global, GlobalRemoved};

// Empty rectangles are ignored and an empty target is replaced: into {0,0,0,0} with r {10,10,5,5}
// gives {10,10,5,5}, then r {0,0,2,2} gives {0,0,15,15}.
void Unite(SDL_Rect& into, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (into.w <= 0 || into.h <= 0) into = r;
    else SDL_UnionRect(&into, &r, &into);
}

}  // namespace

struct WaylandFramebuffer::Impl {
    SDL_Window* window = nullptr;
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    // Our objects' events (the releases) come on a queue of our own, which SDL never dispatches.
    wl_event_queue* queue = nullptr;
    wl_shm* shm = nullptr;
    std::vector<std::unique_ptr<Picture>> pictures;
    Picture* shown = nullptr;
    Picture* drawing = nullptr;

    // Handles the releases that arrived, without waiting for any.
    void ReadReleases() {
        while (wl_display_prepare_read_queue(display, queue) != 0) wl_display_dispatch_queue_pending(display, queue);
        // Reading requires a successful prepare, which fails while events already sit on our
        // queue, hence the dispatch loop; a zero-timeout poll reads only when data is waiting, and
        // otherwise the read is cancelled so other readers of the display are not held up.
        pollfd p{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&p, 1, 0) > 0) wl_display_read_events(display);
        else wl_display_cancel_read(display);
        wl_display_dispatch_queue_pending(display, queue);
    }

    // touchWayland is false once the connection is gone; resetting pic to empty turns a later Free
    // into a no-op.
    void Free(Picture& pic, bool touchWayland) {
        if (pic.surface) SDL_FreeSurface(pic.surface);
        if (pic.buffer && touchWayland) wl_buffer_destroy(pic.buffer);
        if (pic.pixels != MAP_FAILED) munmap(pic.pixels, pic.bytes);
        pic = Picture{};
    }

    // XRGB8888 takes four bytes a pixel: 800x600 gives a stride of 3200 and 1,920,000 bytes,
    // viewed by SDL as RGB888, the same 32-bit layout.
    Picture* Make(int w, int h) {
        auto pic = std::make_unique<Picture>();
        const int stride = w * 4;
        pic->bytes = size_t(stride) * size_t(h);
        const int fd = memfd_create("gorbulant-window", MFD_CLOEXEC);
        if (fd < 0) return nullptr;
        if (ftruncate(fd, off_t(pic->bytes)) == 0)
            pic->pixels = mmap(nullptr, pic->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (pic->pixels != MAP_FAILED) {
            wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(pic->bytes));
            pic->buffer = wl_shm_pool_create_buffer(pool, 0, w, h, stride, WL_SHM_FORMAT_XRGB8888);
            wl_shm_pool_destroy(pool);  // the buffer keeps the memory
            wl_buffer_add_listener(pic->buffer, &kBufferListener, pic.get());
            pic->surface = SDL_CreateRGBSurfaceWithFormatFrom(pic->pixels, w, h, 32, stride, SDL_PIXELFORMAT_RGB888);
        }
        // The mapping and the compositor's pool outlive the descriptor, so it is closed on every
        // path.
        close(fd);
        // Reached when memfd, ftruncate, mmap or surface creation failed; whatever was made is
        // released.
        if (!pic->surface) {
            Free(*pic, true);
            return nullptr;
        }
        pictures.push_back(std::move(pic));
        return pictures.back().get();
    }

    // Brings the part of r outside covered up to date: the bands above and below covered, and
    // beside it.
    void CopyFromShownExcept(Picture& to, const SDL_Rect& r, const SDL_Rect& covered) {
        // For r {0,0,100,100} and covered {10,20,50,30}: top {0,0,100,20}, bottom {0,50,100,50},
        // left {0,20,10,30}, right {60,20,40,30}.
        SDL_Rect c{};
        if (!SDL_IntersectRect(&r, &covered, &c)) return CopyFromShown(to, r);
        CopyFromShown(to, SDL_Rect{r.x, r.y, r.w, c.y - r.y});
        CopyFromShown(to, SDL_Rect{r.x, c.y + c.h, r.w, r.y + r.h - (c.y + c.h)});
        CopyFromShown(to, SDL_Rect{r.x, c.y, c.x - r.x, c.h});
        CopyFromShown(to, SDL_Rect{c.x + c.w, c.y, r.x + r.w - (c.x + c.w), c.h});
    }

    // Copies row by row at four bytes a pixel; both pictures have the window's size because
    // Acquire drops shown when the size changes.
    void CopyFromShown(Picture& to, const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        const SDL_Surface* from = shown->surface;
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(static_cast<uint8_t*>(to.surface->pixels) + int64_t(y) * to.surface->pitch + r.x * 4,
                        static_cast<const uint8_t*>(from->pixels) + int64_t(y) * from->pitch + r.x * 4, size_t(r.w) * 4);
    }
};

WaylandFramebuffer::WaylandFramebuffer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The registry is made through a wrapper set to our queue, so its global events arrive there and
// the roundtrip on that queue waits for all of them rather than for SDL's queue.
std::unique_ptr<WaylandFramebuffer> WaylandFramebuffer::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->display = info.info.wl.display;
    impl->surface = info.info.wl.surface;
    impl->queue = wl_display_create_queue(impl->display);
    if (!impl->queue) return nullptr;
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(impl->display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), impl->queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &impl->shm);
    wl_display_roundtrip_queue(impl->display, impl->queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    if (!impl->shm) {
        wl_event_queue_destroy(impl->queue);
        return nullptr;
    }
    return std::unique_ptr<WaylandFramebuffer>(new WaylandFramebuffer(std::move(impl)));
}

// After Abandon impl_ is null and nothing is touched.
WaylandFramebuffer::~WaylandFramebuffer() {
    if (!impl_) return;
    for (auto& pic : impl_->pictures) impl_->Free(*pic, true);
    if (impl_->shm) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(impl_->shm));
    if (impl_->queue) wl_event_queue_destroy(impl_->queue);
}

void WaylandFramebuffer::Abandon() {
    for (auto& pic : impl_->pictures) impl_->Free(*pic, false);
    impl_.reset();
}

// covered defaults to empty, which never intersects, so then the whole lagging rectangle is
// copied.
SDL_Surface* WaylandFramebuffer::Acquire(const SDL_Rect& covered) {
    Impl& m = *impl_;
    m.ReadReleases();
    int w = 0, h = 0;
    SDL_GetWindowSize(m.window, &w, &h);
    if (w <= 0 || h <= 0) return nullptr;
    // Pictures of another size are of no more use once the compositor has let go of them.
    if (m.shown && (m.shown->surface->w != w || m.shown->surface->h != h)) m.shown = nullptr;
    // Busy pictures of the old size stay until released; idle ones go.
    std::erase_if(m.pictures, [&](const std::unique_ptr<Picture>& pic) {
        if (pic->busy || (pic->surface->w == w && pic->surface->h == h)) return false;
        m.Free(*pic, true);
        return true;
    });
    Picture* pic = nullptr;
    for (auto& p : m.pictures)
        if (!p->busy && p->surface->w == w && p->surface->h == h) {
            pic = p.get();
            break;
        }
    if (!pic && m.pictures.size() < kMostPictures) {
        pic = m.Make(w, h);
        // A new picture lags behind everything shown so far at this size.
        if (pic && m.shown) pic->behind = SDL_Rect{0, 0, w, h};
    }
    // Null when all three pictures are busy or making one failed.
    if (!pic) return nullptr;
    // What the caller draws over anyway is not copied: in a game that redraws its play area
    // every frame, that is nearly all of what lags behind.
    if (m.shown && m.shown != pic) m.CopyFromShownExcept(*pic, pic->behind, covered);
    pic->behind = SDL_Rect{};
    m.drawing = pic;
    return pic->surface;
}

// damage_buffer exists from wl_surface version 4; older surfaces get surface-coordinate damage.
bool WaylandFramebuffer::Show(const SDL_Rect& changed) {
    Impl& m = *impl_;
    Picture* pic = m.drawing;
    if (!pic) return false;
    m.drawing = nullptr;
    wl_surface_attach(m.surface, pic->buffer, 0, 0);
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(m.surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
        wl_surface_damage_buffer(m.surface, changed.x, changed.y, changed.w, changed.h);
    else
        wl_surface_damage(m.surface, changed.x, changed.y, changed.w, changed.h);
    wl_surface_commit(m.surface);
    pic->busy = true;
    for (auto& other : m.pictures)
        if (other.get() != pic) Unite(other->behind, changed);
    m.shown = pic;
    // EAGAIN means the socket was full; the rest is sent later, so it is not a failure.
    return wl_display_flush(m.display) >= 0 || errno == EAGAIN;
}

SDL_Surface* WaylandFramebuffer::Shown() const { return impl_ && impl_->shown ? impl_->shown->surface : nullptr; }

WindowCanvas::WindowCanvas(SDL_Window* window) : window_(window) {
    // Only when SDL's own window surface fails does Wayland shared memory take over.
    if (window_ && !SDL_GetWindowSurface(window_)) wayland_ = WaylandFramebuffer::For(window_);
}

WindowCanvas::~WindowCanvas() = default;

SDL_Surface* WindowCanvas::Surface() {
    if (!wayland_) return window_ ? SDL_GetWindowSurface(window_) : nullptr;
    // Acquires once per frame; repeated calls return the same picture until Show, and stay null
    // while every picture is busy.
    if (!drawing_) drawing_ = wayland_->Acquire();
    return drawing_;
}

void WindowCanvas::Show() {
    if (!wayland_) {
        if (window_) SDL_UpdateWindowSurface(window_);
        return;
    }
    if (!drawing_) return;
    // The canvas is drawn whole, so the whole picture is damage.
    wayland_->Show(SDL_Rect{0, 0, drawing_->w, drawing_->h});
    drawing_ = nullptr;
}

}  // namespace gorb
