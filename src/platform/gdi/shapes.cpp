// shapes.cpp - Rectangle, Ellipse and FillRect.
//
// Both figures cover the pixels l..r-1 x t..b-1 of their box. The brush fills the inside and
// the pen draws the outline; the two sets are disjoint, so every pixel of the figure goes
// through the mix mode exactly once. With a null pen the brush fills the figure of the box one
// pixel smaller on the right and bottom, as the real system does.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

struct Box {
    long long l, t, r, b;
};

// Swaps inverted corners; false when a coordinate is out of range.
bool normalise(int left, int top, int right, int bottom, Box& box) {
    if (!coord_ok(left) || !coord_ok(top) || !coord_ok(right) || !coord_ok(bottom)) return false;
    box = {std::min(left, right), std::min(top, bottom), std::max(left, right),
           std::max(top, bottom)};
    return true;
}

// Rows of the box that the clip can reach.
void visible_rows(const Box& box, const Region& clip, long long& y0, long long& y1) {
    const RECT c = clip.bounds();
    y0 = std::max<long long>(box.t, c.top);
    y1 = std::min<long long>(box.b, c.bottom);
}

void fill_box(Surface& s, const Region& clip, const Box& box, Mix m) {
    if (box.l >= box.r || m.is_nop()) return;
    long long y0, y1;
    visible_rows(box, clip, y0, y1);
    for (long long y = y0; y < y1; ++y)
        mix_span(s, clip, int(y), box.l, box.r, m);
}

// ---- Ellipse outline -------------------------------------------------------------------------
//
// Coordinates are doubled about the centre of the box, so that the centre of a pixel lies on
// an integer X (or Y) of the parity of A = W - 1 (or B = H - 1) for a box of W x H pixels; the
// ellipse through the centres of the box's outermost pixels is B^2 X^2 + A^2 Y^2 = A^2 B^2.
//
// Row Y (|Y| = ay) covers |X| <= xout(ay), the larger of two roundings of the ellipse:
//   flat: the ellipse's half-width at ay - 1, half a pixel nearer the centre, rounded down;
//         where the outline runs nearly level this is the column-wise nearest pixel;
//   steep: its half-width at ay rounded to the nearest pixel centre;
//         where the outline runs nearly upright this is the row-wise nearest pixel.
// The outline is then every covered pixel with a horizontal or vertical neighbour that is not
// covered: a closed curve of single pixels with no gaps, symmetric in both axes.

__int128 isqrt(__int128 n) {
    if (n <= 0) return 0;
    __int128 x = static_cast<__int128>(std::sqrt(static_cast<long double>(n)));
    while (x * x > n)
        --x;
    while ((x + 1) * (x + 1) <= n)
        ++x;
    return x;
}

long long xout(long long a, long long b, long long ay) {
    if (b == 0) return a;
    if (a == 0) return 0;
    const auto fix = [a](long long x) {
        x = std::min(x, a);
        if ((x - a) & 1) --x;
        return x;
    };
    const __int128 a2 = __int128(a) * a;
    const __int128 b2 = __int128(b) * b;
    const long long yi = std::max(ay - 1, 0LL);
    const long long flat = fix(static_cast<long long>(isqrt(a2 * (b2 - __int128(yi) * yi)) / b));
    const long long steep =
        fix(static_cast<long long>(isqrt(a2 * (b2 - __int128(ay) * ay)) / b) + 1);
    return std::max({flat, steep, a & 1});
}

// xout for every |Y| of a box, in steps of 2 from B % 2, cached for the sizes in use: a moving
// body redraws the same ellipse over and over.
class OutlineCache {
public:
    const std::vector<long long>& get(long long w, long long h) {
        const long long key = (w << 32) | h;
        if (auto it = map_.find(key); it != map_.end()) return it->second;
        if (map_.size() >= 256) map_.clear();
        std::vector<long long> v;
        const long long a = w - 1, b = h - 1;
        for (long long ay = b & 1; ay <= b; ay += 2)
            v.push_back(xout(a, b, ay));
        return map_.emplace(key, std::move(v)).first->second;
    }

private:
    std::unordered_map<long long, std::vector<long long>> map_;
};

constexpr long long cached_height_limit = 4096;

void draw_ellipse(Surface& s, const Region& clip, const Box& box, const Mix* pen,
                  const Mix* brush) {
    const long long w = box.r - box.l, h = box.b - box.t;
    const long long a = w - 1, b = h - 1;
    const long long cx2 = box.l + box.r - 1; // doubled centre
    const long long cy2 = box.t + box.b - 1;
    static OutlineCache cache;
    const std::vector<long long>* table = nullptr;
    if (h <= cached_height_limit && w <= (1LL << 30)) table = &cache.get(w, h);
    const auto half_width = [&](long long ay) {
        return table ? (*table)[std::size_t(ay >> 1)] : xout(a, b, ay);
    };
    long long y0, y1;
    visible_rows(box, clip, y0, y1);
    for (long long y = y0; y < y1; ++y) {
        const long long ay = std::llabs(2 * y - cy2);
        const long long xo = half_width(ay);
        // The outline of this row is the part beyond the next row outwards, at least its end.
        const long long inner = ay == b ? 0 : std::min(xo, half_width(ay + 2) + 2);
        const long long left = (cx2 - xo) / 2, right = (cx2 + xo) / 2 + 1;
        if (inner <= 1) {
            if (pen)
                mix_span(s, clip, int(y), left, right, *pen);
            else if (brush)
                mix_span(s, clip, int(y), left, right, *brush);
            continue;
        }
        const long long in_left = (cx2 - inner) / 2 + 1, in_right = (cx2 + inner) / 2;
        if (brush) mix_span(s, clip, int(y), in_left, in_right, *brush);
        const Mix* edge = pen ? pen : brush;
        if (edge) {
            mix_span(s, clip, int(y), left, in_left, *edge);
            mix_span(s, clip, int(y), in_right, right, *edge);
        }
    }
}

} // namespace

} // namespace gdi

using namespace gdi;

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    Dc* d = dc_of(dc);
    Box box;
    if (!d || !normalise(left, top, right, bottom, box)) return FALSE;
    if (box.l == box.r || box.t == box.b) return TRUE;
    Surface& s = *target_of(*d);
    const Region& clip = clip_of(*d);
    const PenData* pen = pen_of(d->state.pen);
    const BrushData* brush = brush_of(d->state.brush);
    const bool has_pen = pen && !pen->null;
    const bool has_brush = brush && !brush->null;
    if (!has_pen) {
        if (has_brush)
            fill_box(s, clip, {box.l, box.t, box.r - 1, box.b - 1},
                     mix_for(d->state.rop2, brush->color));
    } else {
        if (has_brush)
            fill_box(s, clip, {box.l + 1, box.t + 1, box.r - 1, box.b - 1},
                     mix_for(d->state.rop2, brush->color));
        const Mix m = mix_for(d->state.rop2, pen->color);
        fill_box(s, clip, {box.l, box.t, box.r, box.t + 1}, m);
        if (box.b - 1 > box.t) fill_box(s, clip, {box.l, box.b - 1, box.r, box.b}, m);
        fill_box(s, clip, {box.l, box.t + 1, box.l + 1, box.b - 1}, m);
        if (box.r - 1 > box.l) fill_box(s, clip, {box.r - 1, box.t + 1, box.r, box.b - 1}, m);
    }
    mark_drawn(s, clip, clamp_rect(box.l, box.t, box.r, box.b));
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    Dc* d = dc_of(dc);
    Box box;
    if (!d || !normalise(left, top, right, bottom, box)) return FALSE;
    const PenData* pen = pen_of(d->state.pen);
    const BrushData* brush = brush_of(d->state.brush);
    const bool has_pen = pen && !pen->null;
    const bool has_brush = brush && !brush->null;
    if (!has_pen) {
        --box.r;
        --box.b;
    }
    if (box.l >= box.r || box.t >= box.b) return TRUE;
    Surface& s = *target_of(*d);
    const Region& clip = clip_of(*d);
    Mix pen_mix, brush_mix;
    if (has_pen) pen_mix = mix_for(d->state.rop2, pen->color);
    if (has_brush) brush_mix = mix_for(d->state.rop2, brush->color);
    draw_ellipse(s, clip, box, has_pen ? &pen_mix : nullptr, has_brush ? &brush_mix : nullptr);
    mark_drawn(s, clip, clamp_rect(box.l, box.t, box.r, box.b));
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Dc* d = dc_of(dc);
    const BrushData* b = brush_of(brush);
    if (!d || !rect || !b) return 0;
    if (b->null || rect_empty(*rect)) return 1;
    Surface& s = *target_of(*d);
    const Region& clip = clip_of(*d);
    fill_box(s, clip, {rect->left, rect->top, rect->right, rect->bottom}, copy_mix(b->color));
    mark_drawn(s, clip, *rect);
    return 1;
}
