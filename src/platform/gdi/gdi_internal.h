// gdi_internal.h - what the files of the drawing surface share: colours, the mix-mode table,
// regions, the object and context tables, and the span kernels every figure ends in.
//
//   colours      COLORREF <-> pixel, 24 significant bits
//   arithmetic   integer division rounded down and up
//   Mix          D = (D & a) ^ x, from an R2_* code and a colour
//   Region       a set of pixels as disjoint rectangles (clips, update regions)
//   handles      slot and generation in one value, for objects and contexts alike
//   objects      pens, brushes, fonts, bitmaps, palettes, regions behind checked handles
//   contexts     the state of a device context and its effective clip
//   kernels      span and pixel writers that honour the clip
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gdi/wingdi.h"

namespace gdi {

// ---- Colours ---------------------------------------------------------------------------------

inline constexpr std::uint32_t rgb_mask = 0x00FFFFFF;

// COLORREF is 0x00BBGGRR, a pixel 0x00RRGGBB. The top byte of a COLORREF (palette-index
// flags on the real system) is dropped, so the all-ones value is white.
constexpr std::uint32_t to_pixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF to_colorref(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// ---- Arithmetic ------------------------------------------------------------------------------

// floor(a / b) and ceil(a / b) for b > 0, whatever the sign of a.
constexpr long long floor_div(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
constexpr long long ceil_div(long long a, long long b) {
    return -floor_div(-a, b);
}

// ---- Mix modes -------------------------------------------------------------------------------

// Every mix mode writes D = (D & a) ^ x, with a and x built from the pen or brush colour P.
struct Mix {
    std::uint32_t a = 0;
    std::uint32_t x = 0;
    bool is_nop() const { return a == rgb_mask && x == 0; }
};

// The mix for R2_* code `rop2` (1..16) and colour `p`; a bad code counts as R2_COPYPEN.
Mix mix_for(int rop2, std::uint32_t p);
inline Mix copy_mix(std::uint32_t p) {
    return {0, p & rgb_mask};
}

inline std::uint32_t apply(std::uint32_t d, Mix m) {
    return (d & m.a) ^ m.x;
}

// ---- Regions ---------------------------------------------------------------------------------

constexpr bool rect_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
constexpr RECT rect_intersect(const RECT& a, const RECT& b) {
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return rect_empty(r) ? RECT{} : r;
}
RECT rect_union(const RECT& a, const RECT& b); // bounding box; empty rectangles count as none

// A set of pixels held as disjoint, non-empty rectangles.
class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);
    // The union of `rects`, which may overlap or be empty.
    static Region union_of(std::span<const RECT> rects);

    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    RECT bounds() const { return bounds_; }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(long long x, long long y) const {
        for (const RECT& r : rects_)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    }

    void intersect(const RECT& r);
    Region intersected(const Region& other) const;

private:
    void add_disjoint(const RECT& r);
    std::vector<RECT> rects_;
    RECT bounds_{};
};

// ---- Handles ---------------------------------------------------------------------------------
//
// Objects and contexts live in slots of their own tables. A handle's value is
// (generation << 20) | (slot + 1); releasing a slot moves its generation on, so an old handle to
// it no longer matches and every call given it fails.

inline constexpr std::uint32_t handle_index_bits = 20;
inline constexpr std::size_t handle_slot_limit = (std::size_t(1) << handle_index_bits) - 1;

constexpr std::uint32_t handle_value(std::uint16_t generation, std::size_t slot) {
    return (std::uint32_t(generation) << handle_index_bits) | std::uint32_t(slot + 1);
}
// The slot a handle value names, or handle_slot_limit for the null handle.
constexpr std::size_t handle_slot(std::uint32_t value) {
    const std::uint32_t low = value & handle_slot_limit;
    return low == 0 ? handle_slot_limit : low - 1;
}
constexpr std::uint16_t handle_generation(std::uint32_t value) {
    return static_cast<std::uint16_t>(value >> handle_index_bits);
}
// The generation a slot takes when it is released: 12 bits, never 0.
constexpr std::uint16_t next_generation(std::uint16_t g) {
    const auto next = static_cast<std::uint16_t>((g + 1) & 0xFFF);
    return next == 0 ? 1 : next;
}

// ---- Objects ---------------------------------------------------------------------------------

enum class Kind : std::uint8_t { none, pen, brush, font, bitmap, palette, region };

struct PenData {
    bool null = false; // PS_NULL: draws nothing
    std::uint32_t color = 0;
};

struct BrushData {
    bool null = false; // NULL_BRUSH: fills nothing
    std::uint32_t color = 0;
};

struct RealizedFont; // text.cpp

struct FontData {
    int height = 0;
    int width = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    BYTE pitch_and_family = 0;
    std::string face;
    std::shared_ptr<RealizedFont> realized; // found on first use
};

struct BitmapData {
    std::unique_ptr<Surface> surface;
    // The colour table of the DIB the bitmap was made from (1, 4, 8 bits), so that GetDIBits
    // gives the same indices back; empty otherwise.
    std::vector<RGBQUAD> dib_colors;
};

struct PaletteData {
    std::vector<PALETTEENTRY> entries;
};

struct RegionData {
    Region region;
};

// The checked object behind a handle, or null when the handle is null, stale or of another
// kind.
PenData* pen_of(HGDIOBJ h);
BrushData* brush_of(HGDIOBJ h);
FontData* font_of(HGDIOBJ h);
BitmapData* bitmap_of(HGDIOBJ h);
PaletteData* palette_of(HGDIOBJ h);
RegionData* region_of(HGDIOBJ h);
Kind kind_of(HGDIOBJ h);
bool is_stock(HGDIOBJ h);

// Selection bookkeeping: an object selected into a context cannot be deleted.
void add_selection(HGDIOBJ h);
void remove_selection(HGDIOBJ h);

HGDIOBJ stock_object(int which); // GetStockObject without the range check's failure
HBITMAP stock_bitmap();          // the 1 x 1 bitmap of a fresh memory context

HBITMAP new_bitmap(std::unique_ptr<Surface> surface, std::vector<RGBQUAD> dib_colors = {});

// Figures, sizes and positions beyond this magnitude make a call fail: the arithmetic of
// every primitive stays exact in 64 bits (128 for the ellipse).
inline constexpr long long coord_limit = 1 << 27;
constexpr bool coord_ok(long long v) {
    return v >= -coord_limit && v <= coord_limit;
}
// The largest side of a bitmap, and the largest number of pixels in one.
inline constexpr int bitmap_side_limit = 1 << 15;
inline constexpr long long bitmap_pixel_limit = 1LL << 28;

// ---- Contexts --------------------------------------------------------------------------------

struct DcState {
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap; // memory contexts only
    HPALETTE palette;
    int rop2 = R2_COPYPEN;
    std::uint32_t text_color = 0x000000;
    std::uint32_t bk_color = 0xFFFFFF;
    int bk_mode = OPAQUE;
    POINT position;
    std::optional<Region> clip; // the program's own clip, on top of the base clip
};

// A context's pen and brush as mixes in its mix mode; empty for a null pen or brush, or for a
// handle that names no such object.
struct PaintMixes {
    std::optional<Mix> pen, brush;
};

// The colours of the selected pen and brush are looked up once per selection: an object cannot
// change or be deleted while it is selected. The mixes are made again when the mix mode changes.
struct PaintCache {
    bool colors_valid = false;               // cleared by SelectObject of a pen or brush
    std::optional<std::uint32_t> pen, brush; // empty: null or not a pen (brush)
    int rop2 = 0;                            // the mode `mixes` are for; 0 for none yet
    PaintMixes mixes;
};

struct Dc {
    enum class Type : std::uint8_t { none, surface, memory };
    Type type = Type::none;
    std::uint16_t generation = 0;
    Surface* surface = nullptr; // surface contexts; memory contexts draw on state.bitmap's
    std::optional<Region> base; // surface contexts: the paint clip
    DcState state;
    std::vector<DcState> saved;

    // The effective clip: surface bounds, base clip and program clip; rebuilt when any changes.
    bool clip_valid = false;
    const Surface* clip_surface = nullptr;
    int clip_width = -1;
    int clip_height = -1;
    Region clip;

    // The selected pen and brush as mixes, kept between calls; see paint_of().
    PaintCache paint;
};

// The context looked up last, so that a run of calls on one context (the simulation loop's)
// skips the table; released contexts clear it.
struct LastDc {
    std::uint32_t value = 0;
    Dc* dc = nullptr;
};
inline LastDc last_dc;

Dc* dc_lookup(HDC h);
// The context behind a handle, or null.
inline Dc* dc_of(HDC h) {
    if (h.value == last_dc.value && h.value != 0) return last_dc.dc;
    return dc_lookup(h);
}
Surface* memory_target_of(Dc& dc);
// The surface it draws on (never null for a valid context).
inline Surface* target_of(Dc& dc) {
    return dc.type == Dc::Type::surface ? dc.surface : memory_target_of(dc);
}
const Region& rebuild_clip(Dc& dc);
// Surface bounds, base clip and program clip, intersected.
inline const Region& clip_of(Dc& dc) {
    const Surface* s = target_of(dc);
    if (dc.clip_valid && dc.clip_surface == s && dc.clip_width == s->width() &&
        dc.clip_height == s->height())
        return dc.clip;
    return rebuild_clip(dc);
}
inline void invalidate_clip(Dc& dc) {
    dc.clip_valid = false;
}
const PaintMixes& resolve_paint(Dc& dc);
// The context's pen and brush as mixes in its current mix mode.
inline const PaintMixes& paint_of(Dc& dc) {
    if (dc.paint.colors_valid && dc.paint.rop2 == dc.state.rop2) return dc.paint.mixes;
    return resolve_paint(dc);
}

// ---- Kernels ---------------------------------------------------------------------------------

// Calls f(a, b) for each run a..b-1 of the pixels x0..x1-1 of row y that lies inside one
// rectangle of the clip; the runs are disjoint, as the clip's rectangles are.
template <class F>
void for_each_clipped_run(const Region& clip, long long y, long long x0, long long x1, F&& f) {
    for (const RECT& r : clip.rects()) {
        if (y < r.top || y >= r.bottom) continue;
        const long long a = std::max<long long>(x0, r.left);
        const long long b = std::min<long long>(x1, r.right);
        if (a < b) f(a, b);
    }
}

// Mixes n pixels from p, unclipped.
void mix_run(std::uint32_t* p, long long n, Mix m);
// Mixes the pixels x0..x1-1 of row y, cut to the clip. Rows outside the clip are ignored.
void mix_span(Surface& s, const Region& clip, int y, long long x0, long long x1, Mix m);
// Mixes the pixels l..r-1 x t..b-1, cut to the clip.
void mix_box(Surface& s, const Region& clip, long long l, long long t, long long r, long long b,
             Mix m);
// Mixes one pixel when it lies inside the clip.
void mix_pixel(Surface& s, const Region& clip, long long x, long long y, Mix m);
// Marks `r` cut to the clip dirty.
inline void mark_drawn(Surface& s, const Region& clip, const RECT& r) {
    s.mark_dirty(rect_intersect(r, clip.bounds()));
}
// A rectangle from 64-bit edges, cut to what an int can hold (for marking).
inline RECT clamp_rect(long long l, long long t, long long r, long long b) {
    const auto c = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
    };
    return {c(l), c(t), c(r), c(b)};
}

} // namespace gdi
