// shapes.cpp - Rectangle, Ellipse, EllipsePair and FillRect.
//
// Both figures cover the pixels l..r-1 x t..b-1 of their box. The brush fills the inside and
// the pen draws the outline; the two sets are disjoint, so every pixel of the figure goes
// through the mix mode exactly once. With a null pen the brush fills the figure of the box one
// pixel smaller on the right and bottom, as the real system does.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

struct Box {
    long long l, t, r, b;
};

// Swaps inverted corners; false when a coordinate is out of range.
inline bool normalise(long long left, long long top, long long right, long long bottom, Box& box) {
    if (!coord_ok(left) || !coord_ok(top) || !coord_ok(right) || !coord_ok(bottom)) return false;
    box = {std::min(left, right), std::min(top, bottom), std::max(left, right),
           std::max(top, bottom)};
    return true;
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

// Row Y of the figure: the outline is the part of the row beyond the next row outwards, and at
// least the row's end pixels; the inside lies between. Columns are absolute; outline pixels
// are left..in_left-1 and in_right..right-1, the inside in_left..in_right-1. A row that is all
// outline has in_left == in_right == right.
struct RowSplit {
    long long left, right, in_left, in_right;
};

RowSplit split_row(long long cx2, long long b, long long ay, long long xo, long long xo_outer) {
    const long long inner = ay == b ? 0 : std::min(xo, xo_outer + 2);
    const long long left = (cx2 - xo) / 2, right = (cx2 + xo) / 2 + 1;
    if (inner <= 1) return {left, right, right, right};
    return {left, right, (cx2 - inner) / 2 + 1, (cx2 + inner) / 2};
}

// Part of one row of a figure, in pixels from the top-left corner of its box.
struct Span {
    int dy, x0, x1;
};

// An ellipse of w x h pixels as spans, computed once per size: a moving body redraws the same
// ellipse over and over.
struct EllipseShape {
    int height;
    std::vector<Span> outline; // one or two spans a row, rows in order
    std::vector<Span> inside;
    // The outline as offsets from the box's top-left pixel on a surface of this row length,
    // for the common inverting pen (every pixel in turn, no spans to walk).
    long long stride = -1;
    std::vector<std::int32_t> offsets;
    // For a move by (dx, dy) with |dx|, |dy| <= 1, at index (dy + 1) * 3 + dx + 1: the pixels
    // in exactly one of the outline and the outline moved, as offsets from the unmoved box's
    // top-left pixel. Inverting both outlines inverts these and leaves the shared ones.
    struct Moved {
        long long stride = -1;
        std::vector<std::int32_t> offsets;
    };
    std::array<Moved, 9> moved;

    EllipseShape(long long w, long long h) : height(int(h)) {
        const long long a = w - 1, b = h - 1;
        std::vector<long long> half; // xout by |Y| / 2
        for (long long ay = b & 1; ay <= b; ay += 2)
            half.push_back(xout(a, b, ay));
        for (long long y = 0; y < h; ++y) {
            const long long ay = std::llabs(2 * y - b);
            const long long xo = half[std::size_t(ay >> 1)];
            const long long outer = ay == b ? 0 : half[std::size_t((ay + 2) >> 1)];
            const RowSplit r = split_row(a, b, ay, xo, outer);
            const int dy = int(y);
            outline.push_back({dy, int(r.left), int(r.in_left)});
            if (r.in_left < r.in_right) {
                inside.push_back({dy, int(r.in_left), int(r.in_right)});
                outline.push_back({dy, int(r.in_right), int(r.right)});
            }
        }
    }

    // For rows no longer than offset_stride_limit.
    const std::vector<std::int32_t>& offsets_for(long long row_length) {
        if (stride != row_length) {
            stride = row_length;
            offsets.clear();
            for (const Span& sp : outline)
                for (int x = sp.x0; x < sp.x1; ++x)
                    offsets.push_back(static_cast<std::int32_t>(sp.dy * stride + x));
        }
        return offsets;
    }

    // Likewise, for rows no longer than offset_stride_limit. The outlines are compared by row
    // and column, and only the pixels found are turned into offsets.
    const std::vector<std::int32_t>& moved_offsets_for(int dx, int dy, long long row_length) {
        Moved& m = moved[std::size_t((dy + 1) * 3 + dx + 1)];
        if (m.stride == row_length) return m.offsets;
        m.stride = row_length;
        m.offsets.clear();
        std::vector<std::size_t> row_begin(std::size_t(height) + 1, outline.size());
        for (std::size_t i = outline.size(); i-- > 0;)
            row_begin[std::size_t(outline[i].dy)] = i;
        for (int y = std::min(0, dy); y < height + std::max(0, dy); ++y) {
            // A column lies in exactly one outline where an odd number of span ends precede
            // it: between the first and second of the sorted ends, the third and fourth...
            // (unused ends sort last).
            std::array<int, 8> ends;
            ends.fill(std::numeric_limits<int>::max());
            std::size_t n = 0;
            const auto add_row = [&](int row, int shift) {
                if (row < 0 || row >= height) return;
                for (std::size_t i = row_begin[std::size_t(row)];
                     i < row_begin[std::size_t(row) + 1]; ++i) {
                    ends[n++] = outline[i].x0 + shift;
                    ends[n++] = outline[i].x1 + shift;
                }
            };
            add_row(y, 0);
            add_row(y - dy, dx);
            std::sort(ends.begin(), ends.end());
            for (std::size_t k = 0; k + 1 < n; k += 2)
                for (int x = ends[k]; x < ends[k + 1]; ++x)
                    m.offsets.push_back(static_cast<std::int32_t>(y * row_length + x));
        }
        return m.offsets;
    }
};

constexpr long long cached_side_limit = 4096;
// Offsets within a cached box fit 32 bits on rows up to this length.
constexpr long long offset_stride_limit = (1LL << 31) / cached_side_limit - cached_side_limit;

// Inverts the pixels at `offsets` from `origin` (x is the mix's XOR; its AND keeps all bits).
// Four offsets are read before any pixel is written: a pixel store could otherwise alias the
// next offset for the compiler and serialise the loop.
void invert_at(std::uint32_t* origin, const std::vector<std::int32_t>& offsets, std::uint32_t x) {
    const std::int32_t* o = offsets.data();
    const std::size_t n = offsets.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const std::int32_t o0 = o[i], o1 = o[i + 1], o2 = o[i + 2], o3 = o[i + 3];
        origin[o0] ^= x;
        origin[o1] ^= x;
        origin[o2] ^= x;
        origin[o3] ^= x;
    }
    for (; i < n; ++i)
        origin[o[i]] ^= x;
}

EllipseShape& shape_of(long long w, long long h) {
    // The shapes drawn lately, found again without hashing: the loop alternates between the
    // ring sizes of its bodies. Map nodes do not move, so the pointers hold until a clear.
    struct Recent {
        long long key = -1;
        EllipseShape* shape = nullptr;
    };
    static std::unordered_map<long long, EllipseShape> shapes;
    static std::array<Recent, 16> recent;
    const long long key = (w << 32) | h;
    Recent& slot = recent[std::size_t((w + 4 * h) & 15)]; // squares of 16 sizes in a row differ
    if (slot.key == key) return *slot.shape;
    auto it = shapes.find(key);
    if (it == shapes.end()) {
        if (shapes.size() >= 64) {
            shapes.clear();
            recent.fill({});
        }
        it = shapes.emplace(key, EllipseShape(w, h)).first;
    }
    slot = {key, &it->second};
    return it->second;
}

bool box_inside(const Box& box, const RECT& r) {
    return box.l >= r.left && box.t >= r.top && box.r <= r.right && box.b <= r.bottom;
}

void draw_spans(Surface& s, const Region& clip, const Box& box, const std::vector<Span>& spans,
                bool unclipped, Mix m) {
    if (m.is_nop()) return;
    for (const Span& sp : spans) {
        const long long y = box.t + sp.dy;
        if (unclipped)
            mix_run(s.row(int(y)) + box.l + sp.x0, sp.x1 - sp.x0, m);
        else
            mix_span(s, clip, int(y), box.l + sp.x0, box.l + sp.x1, m);
    }
}

// Without a pen the brush takes the outline too.
void draw_ellipse(Surface& s, const Region& clip, const Box& box, const PaintMixes& paint) {
    const long long w = box.r - box.l, h = box.b - box.t;
    const std::optional<Mix>& brush = paint.brush;
    const std::optional<Mix>& edge = paint.pen ? paint.pen : paint.brush;
    if (w <= cached_side_limit && h <= cached_side_limit) {
        EllipseShape& shape = shape_of(w, h);
        const bool unclipped = clip.rects().size() == 1 && box_inside(box, clip.rects()[0]);
        if (brush && !brush->is_nop()) draw_spans(s, clip, box, shape.inside, unclipped, *brush);
        if (!edge || edge->is_nop()) return;
        if (unclipped && edge->a == rgb_mask && s.width() <= offset_stride_limit) {
            invert_at(s.row(int(box.t)) + box.l, shape.offsets_for(s.width()), edge->x);
        } else {
            draw_spans(s, clip, box, shape.outline, unclipped, *edge);
        }
        return;
    }
    // A box too large to keep: its visible rows one by one.
    const long long a = w - 1, b = h - 1;
    const long long cx2 = box.l + box.r - 1; // doubled centre
    const long long cy2 = box.t + box.b - 1;
    const RECT c = clip.bounds();
    const long long y1 = std::min<long long>(box.b, c.bottom);
    for (long long y = std::max<long long>(box.t, c.top); y < y1; ++y) {
        const long long ay = std::llabs(2 * y - cy2);
        const long long xo = xout(a, b, ay);
        const RowSplit r = split_row(cx2, b, ay, xo, ay == b ? 0 : xout(a, b, ay + 2));
        if (brush) mix_span(s, clip, int(y), r.in_left, r.in_right, *brush);
        if (edge) {
            mix_span(s, clip, int(y), r.left, r.in_left, *edge);
            mix_span(s, clip, int(y), r.in_right, r.right, *edge);
        }
    }
}

// The box an Ellipse call draws in: corners in order, and one pixel smaller on the right and
// bottom without a pen. False when a coordinate is out of range.
bool ellipse_box(long long left, long long top, long long right, long long bottom,
                 const PaintMixes& paint, Box& box) {
    if (!normalise(left, top, right, bottom, box)) return false;
    if (!paint.pen) {
        --box.r;
        --box.b;
    }
    return true;
}

// What Ellipse does once its context is found and its box is valid.
void ellipse_call(Dc& d, const PaintMixes& paint, const Box& box) {
    if (box.l >= box.r || box.t >= box.b) return;
    Surface& s = *target_of(d);
    const Region& clip = clip_of(d);
    draw_ellipse(s, clip, box, paint);
    mark_drawn(s, clip, clamp_rect(box.l, box.t, box.r, box.b));
}

// Ellipse in the box and then in the box moved by (dx, dy), when the pen inverts, the inside
// stays as it was, the corners are in order, the move is one pixel or none and both boxes are
// unclipped: the pixels both outlines take are inverted twice, so only the others are touched.
// False, with nothing done, for any other case. The simulation loop moves every ring through
// here, so it checks no more than it must.
bool invert_moved_ring(Dc& d, const PaintMixes& paint, int left, int top, int right, int bottom,
                       int dx, int dy) {
    const std::optional<Mix>& pen = paint.pen;
    if (!pen || pen->a != rgb_mask || (paint.brush && !paint.brush->is_nop())) return false;
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1 || left >= right || top >= bottom) return false;
    // With a pen the boxes are the given ones; in the coordinate range, the moved one as well.
    const long long l = left, t = top, r = right, b = bottom;
    if (!coord_ok(l - 1) || !coord_ok(t - 1) || !coord_ok(r + 1) || !coord_ok(b + 1)) return false;
    const long long w = r - l, h = b - t;
    if (w > cached_side_limit || h > cached_side_limit) return false;
    Surface& s = *target_of(d);
    const Region& clip = clip_of(d);
    if (clip.rects().size() != 1 || s.width() > offset_stride_limit) return false;
    // Both boxes together; inside the clip, it is also what the two calls mark.
    const RECT both{int(std::min(l, l + dx)), int(std::min(t, t + dy)), int(std::max(r, r + dx)),
                    int(std::max(b, b + dy))};
    const RECT& c = clip.rects()[0];
    if (both.left < c.left || both.top < c.top || both.right > c.right || both.bottom > c.bottom)
        return false;
    if (dx != 0 || dy != 0)
        invert_at(s.row(top) + left, shape_of(w, h).moved_offsets_for(dx, dy, s.width()), pen->x);
    s.mark_dirty(both);
    return true;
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
    const PaintMixes& paint = paint_of(*d);
    if (!paint.pen) {
        if (paint.brush) mix_box(s, clip, box.l, box.t, box.r - 1, box.b - 1, *paint.brush);
    } else {
        if (paint.brush) mix_box(s, clip, box.l + 1, box.t + 1, box.r - 1, box.b - 1, *paint.brush);
        const Mix m = *paint.pen;
        mix_box(s, clip, box.l, box.t, box.r, box.t + 1, m);
        if (box.b - 1 > box.t) mix_box(s, clip, box.l, box.b - 1, box.r, box.b, m);
        mix_box(s, clip, box.l, box.t + 1, box.l + 1, box.b - 1, m);
        if (box.r - 1 > box.l) mix_box(s, clip, box.r - 1, box.t + 1, box.r, box.b - 1, m);
    }
    mark_drawn(s, clip, clamp_rect(box.l, box.t, box.r, box.b));
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    Dc* d = dc_of(dc);
    if (!d) return FALSE;
    const PaintMixes& paint = paint_of(*d);
    Box box;
    if (!ellipse_box(left, top, right, bottom, paint, box)) return FALSE;
    ellipse_call(*d, paint, box);
    return TRUE;
}

BOOL EllipsePair(HDC dc, int left, int top, int right, int bottom, int dx, int dy) {
    Dc* d = dc_of(dc);
    if (!d) return FALSE;
    const PaintMixes& paint = paint_of(*d);
    if (invert_moved_ring(*d, paint, left, top, right, bottom, dx, dy)) return TRUE;
    Box first, second;
    const bool first_ok = ellipse_box(left, top, right, bottom, paint, first);
    const bool second_ok = ellipse_box(
        static_cast<long long>(left) + dx, static_cast<long long>(top) + dy,
        static_cast<long long>(right) + dx, static_cast<long long>(bottom) + dy, paint, second);
    if (first_ok) ellipse_call(*d, paint, first);
    if (second_ok) ellipse_call(*d, paint, second);
    return first_ok && second_ok;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    Dc* d = dc_of(dc);
    const BrushData* b = brush_of(brush);
    if (!d || !rect || !b) return 0;
    if (b->null || rect_empty(*rect)) return 1;
    Surface& s = *target_of(*d);
    const Region& clip = clip_of(*d);
    mix_box(s, clip, rect->left, rect->top, rect->right, rect->bottom, copy_mix(b->color));
    mark_drawn(s, clip, *rect);
    return 1;
}
