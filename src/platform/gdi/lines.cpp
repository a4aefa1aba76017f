// lines.cpp - the current point, LineTo, and single pixels.
//
// A line from A to B sets, for every step of the major axis from A up to but not including B,
// the pixel whose minor coordinate is nearest to the true line, an exact half going to the
// smaller coordinate. The rule does not depend on the direction, so A->B and B->A set the
// same pixels but for their excluded end points.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

// The minor coordinate offset at step k of n (n > 0) for a total minor change of `delta`:
// k * delta / n rounded to nearest, halves down, that is ceil(k * delta / n - 1/2).
long long minor_at(long long k, long long delta, long long n) {
    return ceil_div(2 * k * delta - n, 2 * n);
}

void draw_line(Surface& s, const Region& clip, long long x0, long long y0, long long x1,
               long long y1, Mix m) {
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const long long n = x_major ? std::llabs(dx) : std::llabs(dy);
    const long long major0 = x_major ? x0 : y0;
    const long long step = (x_major ? dx : dy) > 0 ? 1 : -1;
    const long long minor0 = x_major ? y0 : x0;
    const long long delta = x_major ? dy : dx;
    const RECT b = clip.bounds();
    const long long lo = x_major ? b.left : b.top; // visible major range lo..hi-1
    const long long hi = x_major ? b.right : b.bottom;
    // Steps k in [0, n) whose major coordinate major0 + k * step lies in [lo, hi).
    long long k0, k1;
    if (step > 0) {
        k0 = std::max(0LL, lo - major0);
        k1 = std::min(n, hi - major0);
    } else {
        k0 = std::max(0LL, major0 - hi + 1);
        k1 = std::min(n, major0 - lo + 1);
    }
    for (long long k = k0; k < k1; ++k) {
        const long long major = major0 + k * step;
        const long long minor = minor0 + minor_at(k, delta, n);
        if (x_major)
            mix_pixel(s, clip, major, minor, m);
        else
            mix_pixel(s, clip, minor, major, m);
    }
    mark_drawn(
        s, clip,
        clamp_rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1));
}

} // namespace

} // namespace gdi

using namespace gdi;

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    Dc* d = dc_of(dc);
    if (!d) return FALSE;
    const POINT old = std::exchange(d->state.position, POINT{x, y});
    if (previous) *previous = old;
    return TRUE;
}

DWORD MoveTo(HDC dc, int x, int y) {
    POINT old;
    if (!MoveToEx(dc, x, y, &old)) return 0;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL LineTo(HDC dc, int x, int y) {
    Dc* d = dc_of(dc);
    if (!d || !coord_ok(x) || !coord_ok(y)) return FALSE;
    const POINT from = std::exchange(d->state.position, POINT{x, y});
    if (!coord_ok(from.x) || !coord_ok(from.y)) return FALSE;
    const std::optional<Mix>& pen = paint_of(*d).pen;
    if (!pen || (from.x == x && from.y == y)) return TRUE;
    draw_line(*target_of(*d), clip_of(*d), from.x, from.y, x, y, *pen);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    Dc* d = dc_of(dc);
    if (!d) return CLR_INVALID;
    if (!clip_of(*d).contains(x, y)) return CLR_INVALID;
    const std::uint32_t p = to_pixel(color);
    target_of(*d)->set_pixel(x, y, p);
    return to_colorref(p);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    Dc* d = dc_of(dc);
    if (!d) return CLR_INVALID;
    if (!clip_of(*d).contains(x, y)) return CLR_INVALID;
    return to_colorref(target_of(*d)->row(y)[x]);
}
