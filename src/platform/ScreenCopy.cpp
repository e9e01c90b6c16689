#include "platform/ScreenCopy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace gorb {

namespace {

// Along one axis: the first viewport pixel whose nearest screen pixel is i or a later one.
int FirstShowing(int64_t i, int64_t viewport, int64_t screen) { return int((i * viewport + screen - 1) / screen); }

// Along one axis, the screen pixels [First, End) that viewport pixel j shows: the nearest one
// when the viewport is at least as large as the screen, else all that fall into it.
struct Span {
    int First = 0, End = 0;
};
Span Shown(int64_t j, int64_t viewport, int64_t screen) {
    const int first = int(j * screen / viewport);
    return {first, viewport >= screen ? first + 1 : int((j + 1) * screen / viewport)};
}

// Along one axis, the viewport pixels [first, last) that show any of screen pixels [a, b).
void ShowingRange(int64_t a, int64_t b, int64_t viewport, int64_t screen, int& first, int& last) {
    // Scaled down, the viewport pixel whose span holds a starts at or before a.
    first = viewport >= screen ? FirstShowing(a, viewport, screen) : FirstShowing(a + 1, viewport, screen) - 1;
    last = FirstShowing(b, viewport, screen);
}

uint32_t Expand565(uint32_t v) {
    uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// One window row from one screen row: out[i] = the 0x00RRGGBB of the screen pixel cols[i].
void ConvertRow(const SDL_Surface* s, const uint8_t* row, const int32_t* cols, int n, const uint32_t* palette,
                uint32_t* out) {
    switch (s->format->BytesPerPixel) {
        case 1:
            for (int i = 0; i < n; ++i) out[i] = palette[row[cols[i]]];
            break;
        case 2: {
            const uint16_t* r = reinterpret_cast<const uint16_t*>(row);
            for (int i = 0; i < n; ++i) out[i] = Expand565(r[cols[i]]);
            break;
        }
        default: {
            const uint32_t* r = reinterpret_cast<const uint32_t*>(row);
            for (int i = 0; i < n; ++i) out[i] = r[cols[i]] & 0xFFFFFFu;
            break;
        }
    }
}

struct SurfaceLock {
    SDL_Surface* s;
    explicit SurfaceLock(SDL_Surface* surface) : s(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0 ? surface : nullptr) {}
    ~SurfaceLock() {
        if (s) SDL_UnlockSurface(s);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
};

// Where the rows of the copy go: 0x00RRGGBB pixels are written straight into a 32-bit window, or
// converted into the window's own format.
struct WindowRows {
    SDL_Surface* win;
    uint32_t format;
    bool direct;      // X-8-8-8 or A-8-8-8-8: written as they are
    uint32_t opaque;  // the alpha bits an A-8-8-8-8 window needs
    int bpp;
    std::vector<uint32_t> converted;  // a row in X-8-8-8, for the other formats

    WindowRows(SDL_Surface* w, int n)
        : win(w), format(w->format->format),
          direct(format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888),
          opaque(format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u), bpp(w->format->BytesPerPixel),
          converted(direct ? 0 : size_t(n)) {}

    uint8_t* At(int x, int y) const { return static_cast<uint8_t*>(win->pixels) + int64_t(y) * win->pitch + int64_t(x) * bpp; }
    // The buffer to fill with a row's 0x00RRGGBB pixels, then Put.
    uint32_t* Row(uint8_t* out) { return direct ? reinterpret_cast<uint32_t*>(out) : converted.data(); }
    void Put(uint8_t* out, uint32_t* row, int n) {
        if (direct) {
            if (opaque)
                for (int i = 0; i < n; ++i) row[i] |= opaque;
            return;
        }
        SDL_ConvertPixels(n, 1, SDL_PIXELFORMAT_RGB888, row, n * 4, format, out, win->pitch);
    }
};

// Scaled up (or not scaled): each window pixel is its nearest screen pixel.
void CopyNearest(const SDL_Surface* s, WindowRows& w, const SDL_Rect& dst, const SDL_Rect& viewport,
                 const uint32_t* palette) {
    const int n = dst.w;
    std::vector<int32_t> cols(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) cols[size_t(i)] = Shown(dst.x - viewport.x + i, viewport.w, s->w).First;
    const uint8_t* sp = static_cast<const uint8_t*>(s->pixels);
    const bool sameRowsAndFormat = w.direct && !w.opaque && s->format->BytesPerPixel == 4 && viewport.w == s->w;
    int lastSrcRow = -1;
    const uint8_t* lastRow = nullptr;
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        const int srcRow = Shown(y - viewport.y, viewport.h, s->h).First;
        uint8_t* out = w.At(dst.x, y);
        if (srcRow == lastSrcRow) {
            // A taller viewport shows a screen row on several window rows: copy the one made.
            std::memcpy(out, lastRow, size_t(n) * size_t(w.bpp));
            continue;
        }
        const uint8_t* in = sp + int64_t(srcRow) * s->pitch;
        if (sameRowsAndFormat) {
            const uint32_t* r = reinterpret_cast<const uint32_t*>(in) + cols[0];
            uint32_t* o = reinterpret_cast<uint32_t*>(out);
            for (int i = 0; i < n; ++i) o[i] = r[i] & 0xFFFFFFu;
        } else {
            uint32_t* row = w.Row(out);
            ConvertRow(s, in, cols.data(), n, palette, row);
            w.Put(out, row, n);
        }
        lastSrcRow = srcRow;
        lastRow = out;
    }
}

// Exactly twice as large, as a high-density desktop shows its logical one: each screen pixel
// becomes a 2 x 2 block, written as one pair on each of two rows, with no lookups.
void CopyDoubled(const SDL_Surface* s, WindowRows& w, const SDL_Rect& dst, const SDL_Rect& viewport) {
    const int sx = (dst.x - viewport.x) / 2, sy = (dst.y - viewport.y) / 2, n = dst.w / 2;
    for (int row = 0; row < dst.h / 2; ++row) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                               int64_t(sy + row) * s->pitch) + sx;
        uint8_t* top = w.At(dst.x, dst.y + 2 * row);
        uint8_t* bottom = top + w.win->pitch;
        for (int i = 0; i < n; ++i) {
            const uint64_t v = in[i] & 0xFFFFFFu;
            const uint64_t pair = v | (v << 32);
            std::memcpy(top + 8 * i, &pair, 8);
            std::memcpy(bottom + 8 * i, &pair, 8);
        }
    }
}

// Scaled down: each window pixel is the rounded average of the screen pixels that fall into it.
void CopyAveraged(const SDL_Surface* s, WindowRows& w, const SDL_Rect& dst, const SDL_Rect& viewport,
                  const uint32_t* palette) {
    const int n = dst.w;
    std::vector<Span> cols(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) cols[size_t(i)] = Shown(dst.x - viewport.x + i, viewport.w, s->w);
    const int c0 = cols.front().First, width = cols.back().End - c0;
    std::vector<int32_t> srcCols(static_cast<size_t>(width));
    std::iota(srcCols.begin(), srcCols.end(), c0);
    std::vector<uint32_t> in(static_cast<size_t>(width));
    std::vector<uint32_t> sums(size_t(n) * 3);
    const uint8_t* sp = static_cast<const uint8_t*>(s->pixels);
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
        const Span rows = Shown(y - viewport.y, viewport.h, s->h);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int r = rows.First; r < rows.End; ++r) {
            ConvertRow(s, sp + int64_t(r) * s->pitch, srcCols.data(), width, palette, in.data());
            for (size_t i = 0; i < size_t(n); ++i) {
                uint32_t* sum = &sums[i * 3];
                for (int c = cols[i].First; c < cols[i].End; ++c) {
                    const uint32_t v = in[size_t(c - c0)];
                    sum[0] += (v >> 16) & 255u;
                    sum[1] += (v >> 8) & 255u;
                    sum[2] += v & 255u;
                }
            }
        }
        uint8_t* out = w.At(dst.x, y);
        uint32_t* row = w.Row(out);
        for (size_t i = 0; i < size_t(n); ++i) {
            const uint32_t count = uint32_t(cols[i].End - cols[i].First) * uint32_t(rows.End - rows.First);
            const uint32_t* sum = &sums[i * 3];
            auto mean = [count](uint32_t total) { return (total + count / 2) / count; };
            row[i] = (mean(sum[0]) << 16) | (mean(sum[1]) << 8) | mean(sum[2]);
        }
        w.Put(out, row, n);
    }
}

}  // namespace

SDL_Rect WindowRectOf(const SDL_Rect& area, int screenW, int screenH, const SDL_Rect& viewport) {
    if (area.w <= 0 || area.h <= 0 || screenW <= 0 || screenH <= 0 || viewport.w <= 0 || viewport.h <= 0) return {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ShowingRange(area.x, area.x + area.w, viewport.w, screenW, x0, x1);
    ShowingRange(area.y, area.y + area.h, viewport.h, screenH, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return SDL_Rect{viewport.x + x0, viewport.y + y0, x1 - x0, y1 - y0};
}

SDL_Rect CopyScreenRect(SDL_Surface* s, const SDL_Rect& area, SDL_Surface* win, const SDL_Rect& viewport) {
    const SDL_Rect all{0, 0, s->w, s->h};
    SDL_Rect src{};
    if (!SDL_IntersectRect(&area, &all, &src)) return {};
    SDL_Rect dst = WindowRectOf(src, s->w, s->h, viewport);
    const SDL_Rect winAll{0, 0, win->w, win->h};
    if (dst.w <= 0 || !SDL_IntersectRect(&dst, &winAll, &dst)) return {};

    std::array<uint32_t, 256> palette{};
    if (const SDL_Palette* pal = s->format->palette)
        for (int i = 0; i < pal->ncolors && i < 256; ++i)
            palette[size_t(i)] = (uint32_t(pal->colors[i].r) << 16) | (uint32_t(pal->colors[i].g) << 8) | pal->colors[i].b;

    SurfaceLock lockScreen(s), lockWindow(win);
    WindowRows rows(win, dst.w);
    const bool doubled = rows.direct && !rows.opaque && s->format->BytesPerPixel == 4 && viewport.w == 2 * s->w &&
                         viewport.h == 2 * s->h && ((dst.x - viewport.x) | (dst.y - viewport.y) | dst.w | dst.h) % 2 == 0;
    if (doubled) CopyDoubled(s, rows, dst, viewport);
    else if (viewport.w >= s->w && viewport.h >= s->h) CopyNearest(s, rows, dst, viewport, palette.data());
    else CopyAveraged(s, rows, dst, viewport, palette.data());
    return dst;
}

}  // namespace gorb
