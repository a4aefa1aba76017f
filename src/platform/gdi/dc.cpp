// dc.cpp - device contexts: the table, the three kinds, their state and their clip.
//
//   the table        slots and generations, as for objects
//   kinds            surface contexts (window and paint), memory contexts
//   state            SaveDC, RestoreDC, mix mode, colours, background mode
//   clipping         IntersectClipRect, SelectClipRgn, GetClipBox, the effective clip
#include <algorithm>
#include <deque>
#include <utility>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

// A slot, once added, stays in the vector for good; deletion resets its Dc and queues the index in
// `free`. The queue is first in, first out, so the slot freed longest ago is reused first, which
// puts off the moment its generations repeat.
struct DcTable {
    std::vector<std::unique_ptr<Dc>> slots;
    std::deque<std::uint32_t> free;
};

DcTable& dc_table() {
    static DcTable t;
    return t;
}

// The bitmap is left at its default here; CreateCompatibleDC fills it in before the context enters
// the table.
DcState fresh_state() {
    DcState st;
    st.pen = HPEN(stock_object(BLACK_PEN).value);
    st.brush = HBRUSH(stock_object(WHITE_BRUSH).value);
    st.font = HFONT(stock_object(SYSTEM_FONT).value);
    st.palette = HPALETTE(stock_object(DEFAULT_PALETTE).value);
    return st;
}

void select_all(const DcState& st) {
    add_selection(st.pen);
    add_selection(st.brush);
    add_selection(st.font);
    add_selection(st.palette);
    add_selection(st.bitmap);
}

void unselect_all(const DcState& st) {
    remove_selection(st.pen);
    remove_selection(st.brush);
    remove_selection(st.font);
    remove_selection(st.palette);
    remove_selection(st.bitmap);
}

// Takes ownership of the context and gives it a slot. With the table full the context is destroyed
// and null comes back; its objects are counted as selected only after that point, so nothing has
// to be undone.
HDC add_dc(std::unique_ptr<Dc> dc) {
    DcTable& t = dc_table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.front();
        t.free.pop_front();
        // The old Dc in a freed slot carries the generation remove_dc advanced, so it must be read
        // before the move replaces that Dc.
        dc->generation = t.slots[index]->generation;
        t.slots[index] = std::move(dc);
    } else {
        if (t.slots.size() >= handle_slot_limit) return nullptr;
        index = static_cast<std::uint32_t>(t.slots.size());
        dc->generation = 1;
        t.slots.push_back(std::move(dc));
    }
    Dc& d = *t.slots[index];
    select_all(d.state);
    return HDC(handle_value(d.generation, index));
}

// The type must match, so DeleteDC cannot remove a surface context nor DeleteSurfaceDC a memory
// one.
BOOL remove_dc(HDC h, Dc::Type type) {
    Dc* d = dc_of(h);
    if (!d || d->type != type) return FALSE;
    // The selections are released while the state still names them; the reset below wipes the
    // handles along with the saved states.
    unselect_all(d->state);
    if (last_dc.dc == d) last_dc = {};
    const std::uint16_t generation = next_generation(d->generation);
    *d = Dc{};
    d->generation = generation;
    dc_table().free.push_back(static_cast<std::uint32_t>(handle_slot(h.value)));
    return TRUE;
}

} // namespace

// A handle is good only while its slot is in use and the generations agree. If slot 5 was handed
// out at generation 1 and then deleted, the slot has moved on and the old handle fails, even after
// slot 5 is reused. Only a successful lookup is remembered in `last_dc`.
Dc* dc_lookup(HDC h) {
    DcTable& t = dc_table();
    const std::size_t index = handle_slot(h.value);
    if (index >= t.slots.size()) return nullptr;
    Dc& d = *t.slots[index];
    if (d.type == Dc::Type::none || d.generation != handle_generation(h.value)) return nullptr;
    last_dc = {h.value, &d};
    return &d;
}

// Falls back to the stock bitmap's surface when the selected handle no longer resolves.
Surface* memory_target_of(Dc& dc) {
    if (BitmapData* b = bitmap_of(dc.state.bitmap)) return b->surface.get();
    return bitmap_of(stock_bitmap())->surface.get();
}

// Pen and brush colours are looked up only when `colors_valid` is unset, but the mixes are worked
// out on every call from the current mode. That is why SetROP2 can store its mode without
// invalidating anything. A null pen or brush leaves its colour empty and its mix at the default.
const PaintMixes& resolve_paint(Dc& dc) {
    PaintCache& c = dc.paint;
    if (!c.colors_valid) {
        c.pen.reset();
        c.brush.reset();
        if (const PenData* pen = pen_of(dc.state.pen); pen && !pen->null) c.pen = pen->color;
        if (const BrushData* brush = brush_of(dc.state.brush); brush && !brush->null)
            c.brush = brush->color;
        c.colors_valid = true;
    }
    c.rop2 = dc.state.rop2;
    c.mixes = {};
    if (c.pen) c.mixes.pen = mix_for(c.rop2, *c.pen);
    if (c.brush) c.mixes.brush = mix_for(c.rop2, *c.brush);
    return c.mixes;
}

// The effective clip is the surface bounds cut by the base region, if any, and by the selected
// clip, if any. On a 100 x 80 surface without a base, a clip of {10, 10, 200, 50} gives {10, 10,
// 100, 50}. The surface and size are recorded as what the result was computed for.
const Region& rebuild_clip(Dc& dc) {
    const Surface* s = target_of(dc);
    Region r(RECT{0, 0, s->width(), s->height()});
    if (dc.base) r = dc.base->intersected(r);
    if (dc.state.clip) r = r.intersected(*dc.state.clip);
    dc.clip = std::move(r);
    dc.clip_valid = true;
    dc.clip_surface = s;
    dc.clip_width = s->width();
    dc.clip_height = s->height();
    return dc.clip;
}

} // namespace gdi

using namespace gdi;

// ---- Kinds -----------------------------------------------------------------------------------

HDC CreateSurfaceDC(Surface* surface, std::span<const RECT> base_clip) {
    if (!surface) return nullptr;
    auto dc = std::make_unique<Dc>();
    dc->type = Dc::Type::surface;
    // Only the pointer is kept and nothing here frees it, so the surface must outlive the context.
    dc->surface = surface;
    // An empty span leaves `base` unset, which means the whole surface and not an empty clip.
    if (!base_clip.empty()) dc->base = Region::union_of(base_clip);
    dc->state = fresh_state();
    return add_dc(std::move(dc));
}

BOOL DeleteSurfaceDC(HDC dc) {
    return remove_dc(dc, Dc::Type::surface);
}

Surface* SurfaceOfDC(HDC dc) {
    Dc* d = dc_of(dc);
    return d ? target_of(*d) : nullptr;
}

Surface* SurfaceOfBitmap(HBITMAP bitmap) {
    BitmapData* b = bitmap_of(bitmap);
    return b ? b->surface.get() : nullptr;
}

// The given context is only checked for validity; none of its settings are copied. Null is
// accepted.
HDC CreateCompatibleDC(HDC dc) {
    if (dc && !dc_of(dc)) return nullptr;
    auto mem = std::make_unique<Dc>();
    mem->type = Dc::Type::memory;
    mem->state = fresh_state();
    mem->state.bitmap = stock_bitmap();
    return add_dc(std::move(mem));
}

// Contexts of the window services are theirs to release (ReleaseDC, EndPaint).
BOOL DeleteDC(HDC dc) {
    return remove_dc(dc, Dc::Type::memory);
}

// ---- State -----------------------------------------------------------------------------------

int SaveDC(HDC dc) {
    Dc* d = dc_of(dc);
    if (!d) return 0;
    d->saved.push_back(d->state);
    // The new depth doubles as the level RestoreDC accepts to return to this state.
    return static_cast<int>(d->saved.size());
}

// Saved states do not hold their objects: an object deleted since SaveDC is simply not
// selected back, and the one selected now stays.
BOOL RestoreDC(HDC dc, int saved) {
    Dc* d = dc_of(dc);
    if (!d || saved == 0) return FALSE;
    const int levels = static_cast<int>(d->saved.size());
    // Negative values count back from the newest. With 3 states saved, -1 gives level 3 and -3
    // gives level 1; -4 gives 0 and is refused.
    const int level = saved < 0 ? levels + saved + 1 : saved;
    if (level < 1 || level > levels) return FALSE;
    // Copied out first, because the resize drops this level together with all those above it.
    DcState st = d->saved[std::size_t(level - 1)];
    d->saved.resize(std::size_t(level - 1));
    // Objects go back through the select calls, not by assignment, so that a handle that no longer
    // resolves can be turned down; plain values are assigned directly.
    SelectObject(dc, st.pen);
    SelectObject(dc, st.brush);
    SelectObject(dc, st.font);
    if (d->type == Dc::Type::memory) SelectObject(dc, st.bitmap);
    SelectPalette(dc, st.palette, FALSE);
    d->state.rop2 = st.rop2;
    d->state.text_color = st.text_color;
    d->state.bk_color = st.bk_color;
    d->state.bk_mode = st.bk_mode;
    d->state.position = st.position;
    d->state.clip = std::move(st.clip);
    invalidate_clip(*d);
    return TRUE;
}

int SetROP2(HDC dc, int mode) {
    Dc* d = dc_of(dc);
    // 0 is free to signal failure, since the valid modes start at R2_BLACK, which is 1.
    if (!d || mode < R2_BLACK || mode > R2_WHITE) return 0;
    return std::exchange(d->state.rop2, mode);
}

int GetROP2(HDC dc) {
    Dc* d = dc_of(dc);
    return d ? d->state.rop2 : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    Dc* d = dc_of(dc);
    if (!d) return CLR_INVALID;
    // Colours are held in pixel form and converted on the way in and out.
    return to_colorref(std::exchange(d->state.text_color, to_pixel(color)));
}

COLORREF GetTextColor(HDC dc) {
    Dc* d = dc_of(dc);
    return d ? to_colorref(d->state.text_color) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    Dc* d = dc_of(dc);
    if (!d) return CLR_INVALID;
    return to_colorref(std::exchange(d->state.bk_color, to_pixel(color)));
}

COLORREF GetBkColor(HDC dc) {
    Dc* d = dc_of(dc);
    return d ? to_colorref(d->state.bk_color) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    Dc* d = dc_of(dc);
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(d->state.bk_mode, mode);
}

int GetBkMode(HDC dc) {
    Dc* d = dc_of(dc);
    return d ? d->state.bk_mode : 0;
}

// ---- Clipping --------------------------------------------------------------------------------

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    Dc* d = dc_of(dc);
    if (!d) return ERROR;
    // Corners may come in either order: left 50 and right 20 become 20 and 50.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const RECT r{left, top, right, bottom};
    if (d->state.clip)
        d->state.clip->intersect(r);
    else
        d->state.clip = Region(r);
    invalidate_clip(*d);
    // Describes the selected clip alone, before the surface bounds and base are applied.
    return d->state.clip->complexity();
}

int SelectClipRgn(HDC dc, HRGN region) {
    Dc* d = dc_of(dc);
    if (!d) return ERROR;
    if (!region) {
        d->state.clip.reset();
    } else {
        const RegionData* r = region_of(region);
        // A bad region handle returns before the current clip is touched.
        if (!r) return ERROR;
        d->state.clip = r->region;
    }
    invalidate_clip(*d);
    // clip_of runs after the invalidation, so the result describes the new effective clip.
    return clip_of(*d).complexity();
}

int GetClipBox(HDC dc, RECT* rect) {
    Dc* d = dc_of(dc);
    if (!d || !rect) return ERROR;
    const Region& clip = clip_of(*d);
    *rect = clip.bounds();
    return clip.complexity();
}
