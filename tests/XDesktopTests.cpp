// The display on real desktops, as a player meets it: a high-density X screen, an X screen that
// changes size (Xephyr, which xrandr can resize), and a Wayland compositor with a seat (weston
// nested in an Xvfb). Each test starts its own servers, runs SDL's own driver for them in this
// process, and reads what the screen really shows from the X server underneath. Skipped where
// the servers are not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LeaksIgnored.h"
#include "XServers.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Display.h"
#include "platform/Forms.h"
#include "platform/MessagePump.h"
#include "platform/Screen.h"
// Last: Xlib defines macros (None, Bool, True) that gtest's and the game's own names would meet.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace gorb;
using namespace gorb::testing;

namespace {

class RealDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb here";
        ShutdownDisplay();  // the headless host's video
        // Whoever else started SDL's video in this process (tests that ran before) lets go too.
        while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        UseVirtualClock(false);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    // The servers go last: SDL's connection to them must close first. SDL's Wayland driver
    // makes objects while it quits that nothing frees.
    void TearDown() override {
        primary_.reset();
        dd_.reset();
        {
            LeaksIgnored sdlLeaks;
            ShutdownDisplay();
        }
        if (x_) XCloseDisplay(x_);
        nested_.Stop();
        host_.Stop();
        if (!runtime_.empty()) std::filesystem::remove_all(runtime_);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // SDL's video on `driver`, for the X display `display` (which the test reads pictures from).
    // On a real driver SDL's start leaves behind what libdbus allocates for it.
    void UseDriver(const char* driver, const std::string& display) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        setenv("DISPLAY", display.c_str(), 1);
        x_ = XOpenDisplay(display.c_str());
        ASSERT_NE(x_, nullptr);
        LeaksIgnored sdlLeaks;
        ASSERT_TRUE(DisplayAvailable());
    }

    // The display in the desktop's own mode at 32 bits, with its primary surface. SDL's Wayland
    // driver never frees the decorations (libdecor) of its windows.
    void SetUpDesktopMode() {
        LeaksIgnored sdlLeaks;
        dd_ = DirectDrawCreate("");
        dd_->SetCooperativeLevel(0, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
        dd_->SetDisplayMode(dd_->ModeWidth(), dd_->ModeHeight(), 32);
        SurfaceDesc desc{DDSD_CAPS, DDSCAPS_PRIMARYSURFACE};
        primary_ = dd_->CreateSurface(desc);
    }

    // Pumps messages, as the game's loops do, until done() or five seconds have passed.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            PumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool WindowIs(int32_t w, int32_t h) {
        int32_t ww = 0, wh = 0;
        GetWindowSize(ww, wh);
        return ww == w && wh == h;
    }

    // What the X screen shows, as 0x00RRGGBB pixels.
    std::vector<uint32_t> RootPicture(int& w, int& h) {
        XSync(x_, False);
        XWindowAttributes a{};
        XGetWindowAttributes(x_, DefaultRootWindow(x_), &a);
        w = a.width;
        h = a.height;
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (!image) return {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
        XDestroyImage(image);
        return pixels;
    }

    // The screen surface's pixel at (x, y), as 0x00RRGGBB (a 32-bit mode).
    static uint32_t ScreenPixel(int x, int y) {
        const SDL_Surface* s = GetScreenSurface();
        return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] & 0xFFFFFFu;
    }

    static void Fill(const SDL_Rect& r, uint32_t colour) {
        SDL_Rect area = r;
        SDL_FillRect(GetScreenSurface(), &area, colour);
        MarkScreenChanged(area);
    }

    std::vector<std::pair<std::string, std::string>> saved_;
    ServerProcess host_, nested_;  // an Xvfb, and an X server or compositor inside it
    std::filesystem::path runtime_;  // the compositor's runtime folder
    Display* x_ = nullptr;
    std::shared_ptr<DirectDraw> dd_;
    SurfaceRef primary_;
};

// A 2048 x 1536 screen is seen as 1024 x 768 and shown twice as large, every screen pixel a sharp
// 2 x 2 block; a click the X server delivers lands on the control drawn under the pointer.
TEST_F(RealDesktop, AHighDensityScreenIsSeenHalvedShownDoubledAndClickedWhereThePlayerPoints) {
    const std::string display = StartXvfb(host_, 2048, 1536);
    ASSERT_FALSE(display.empty());
    UseDriver("x11", display);
    EXPECT_EQ(GetDeviceCaps(HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(VERTRES), 768);
    SetUpDesktopMode();
    EXPECT_EQ(primary_->Width(), 1024);

    Form form(FormKind::Screen);
    form.SetBackColor(Rgb{0, 0, 128});
    auto& button = form.Add<CommandButton>();
    button.SetCaption("&Begin");
    button.Move(600, 500, 120, 40);
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return WindowIs(2048, 1536) && LastPresent().Count > 0; }));

    int w = 0, h = 0;
    std::vector<uint32_t> shown;
    const SDL_Rect around{590, 490, 140, 60};
    auto doubled = [&] {
        shown = RootPicture(w, h);
        for (int y = around.y; y < around.y + around.h; ++y)
            for (int x = around.x; x < around.x + around.w; ++x)
                for (int k = 0; k < 4; ++k)
                    if (shown[size_t(2 * y + k / 2) * size_t(w) + size_t(2 * x + k % 2)] != ScreenPixel(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(PumpUntil(doubled));

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = nullptr;
    for (uint32_t id = 1; id < 64 && !window; ++id)
        if (SDL_Window* candidate = SDL_GetWindowFromID(id); candidate && SDL_GetWindowFlags(candidate) & SDL_WINDOW_FULLSCREEN)
            window = candidate;
    ASSERT_TRUE(window && SDL_GetWindowWMInfo(window, &info));
    // The pointer moves over the window, then the button goes down and up there.
    auto click = [&](int x, int y) {
        for (int type : {MotionNotify, ButtonPress, ButtonRelease}) {
            XEvent e{};
            e.type = type;
            e.xbutton.window = info.info.x11.window;
            e.xbutton.root = DefaultRootWindow(x_);
            e.xbutton.x = e.xbutton.x_root = x;
            e.xbutton.y = e.xbutton.y_root = y;
            e.xbutton.button = Button1;
            e.xbutton.same_screen = True;
            XSendEvent(x_, info.info.x11.window, True, PointerMotionMask | ButtonPressMask | ButtonReleaseMask, &e);
        }
        XFlush(x_);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // SDL ignores a click just after focus
    PumpMessages();
    click(2 * 590, 2 * 510);  // left of the button
    click(2 * 719 + 1, 2 * 539 + 1);  // its bottom right pixel
    EXPECT_TRUE(PumpUntil([&] { return clicks > 0; }));
    EXPECT_EQ(clicks, 1);
}

// The X screen changes size under the game, with no window manager to resize anything: the
// window follows, and the same 1024 x 768 screen is shown scaled to fit, averaged when smaller
// (its one-pixel frame stays whole), centred with black bars when the shapes differ.
TEST_F(RealDesktop, TheWindowFollowsAnXScreenThatChangesSize) {
    if (!Installed("/usr/bin/Xephyr") || !Installed("/usr/bin/xrandr")) GTEST_SKIP() << "no Xephyr or xrandr here";
    const std::string host = StartXvfb(host_, 1600, 1200);
    ASSERT_FALSE(host.empty());
    const std::string display = StartXephyr(nested_, host, 1024, 768);
    ASSERT_FALSE(display.empty());
    UseDriver("x11", display);
    SetUpDesktopMode();
    Fill(SDL_Rect{0, 0, 1024, 768}, 0xFFFFFF);
    Fill(SDL_Rect{1, 1, 1022, 766}, 0x404040);
    ASSERT_TRUE(PumpUntil([&] { return LastPresent().Count > 0; }));

    struct Case {
        int w, h;
        Viewport fit;
    } cases[] = {{800, 600, {0, 0, 800, 600}}, {1280, 1024, {0, 32, 1280, 960}}, {1024, 768, {0, 0, 1024, 768}}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string resize = "DISPLAY=" + display + " xrandr -s " + std::to_string(c.w) + "x" + std::to_string(c.h) + " 2>/dev/null";
        ASSERT_EQ(std::system(resize.c_str()), 0);
        ASSERT_TRUE(PumpUntil([&] { return WindowIs(c.w, c.h); }));
        int w = 0, h = 0;
        std::vector<uint32_t> shown;
        auto at = [&](int x, int y) { return shown[size_t(y) * size_t(w) + size_t(x)]; };
        // Every window pixel on the frame's lines is at least half white; inside is the grey.
        auto framed = [&] {
            shown = RootPicture(w, h);
            if (w != c.w || h != c.h) return false;
            const int left = c.fit.X, top = c.fit.Y, right = c.fit.X + c.fit.W - 1, bottom = c.fit.Y + c.fit.H - 1;
            for (int x = left; x <= right; ++x)
                if ((at(x, top) & 0xFF) < 0x80 || (at(x, bottom) & 0xFF) < 0x80) return false;
            for (int y = top; y <= bottom; ++y)
                if ((at(left, y) & 0xFF) < 0x80 || (at(right, y) & 0xFF) < 0x80) return false;
            return at(c.w / 2, c.h / 2) == 0x404040u && (top == 0 || (at(c.w / 2, top - 1) == 0 && at(c.w / 2, bottom + 1) == 0));
        };
        EXPECT_TRUE(PumpUntil(framed));
        EXPECT_EQ(GetDeviceCaps(HORZRES), 1024);
        EXPECT_EQ(GetDeviceCaps(VERTRES), 768);
    }
}

// Natively on a Wayland compositor, where SDL has no window framebuffer: a window of the
// toolkit's own (the splash) shows its picture; the display's window covers the whole output,
// panel included, and after presents of changed rectangles it shows exactly the screen.
TEST_F(RealDesktop, OnWaylandTheWindowCoversTheOutputAndShowsTheScreen) {
    if (!Installed("/usr/bin/weston")) GTEST_SKIP() << "no weston here";
    const std::string host = StartXvfb(host_, 1024, 768);
    ASSERT_FALSE(host.empty());
    // A socket's path must be short: the runtime folder goes under /tmp.
    char folder[] = "/tmp/gorb-wayland-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    runtime_ = folder;
    const std::string socket = "wayland-gorb-test";
    ASSERT_TRUE(StartWeston(nested_, host, 1024, 768, runtime_, socket));
    setenv("XDG_RUNTIME_DIR", folder, 1);
    setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    UseDriver("wayland", host);
    int w = 0, h = 0;
    std::vector<uint32_t> shown;
    // As at the game's start: the splash first, then the display, which takes it off the screen.
    Form splash(FormKind::OwnWindow, 200, 100);
    splash.SetBackColor(Rgb{0x12, 0x34, 0x56});
    {
        LeaksIgnored sdlLeaks;
        splash.Show();
    }
    auto painted = [&] {
        shown = RootPicture(w, h);
        return std::count(shown.begin(), shown.end(), 0x123456u) == 200 * 100;
    };
    EXPECT_TRUE(PumpUntil(painted));
    SetUpDesktopMode();
    SDL_ShowCursor(SDL_DISABLE);  // as in a game: the compositor draws no pointer over the picture
    ASSERT_EQ(primary_->Width(), 1024);
    std::mt19937 rng(11);
    SDL_Rect r{};
    for (int round = 0; round < 40; ++round) {
        // Scattered, then each one partly over the one before: a picture brought up to date is
        // drawn over in part.
        r.x = round < 20 ? int(rng() % 1000) : std::clamp(r.x + int(rng() % 31) - 15, 0, 999);
        r.y = round < 20 ? int(rng() % 740) : std::clamp(r.y + int(rng() % 31) - 15, 0, 739);
        r.w = 1 + int(rng() % 24);
        r.h = 1 + int(rng() % 28);
        Fill(r, rng() & 0xFFFFFF);
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    size_t differ = 0;
    SDL_Rect wrong{};
    auto same = [&] {
        shown = RootPicture(w, h);
        differ = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (shown[size_t(y) * size_t(w) + size_t(x)] != ScreenPixel(x, y) && differ++ == 0) wrong = {x, y, 1, 1};
        return differ == 0;
    };
    EXPECT_TRUE(PumpUntil(same)) << differ << " pixels differ, the first at " << wrong.x << ", " << wrong.y;
}

}  // namespace
