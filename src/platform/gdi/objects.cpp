// objects.cpp - pens, brushes, fonts, bitmaps, palettes and regions behind checked handles.
//
//   the table       slots, generations, the free list
//   stock objects   GetStockObject
//   creation        CreatePen, CreateSolidBrush, CreateFont, CreatePalette, CreateRectRgn
//   selection       SelectObject, SelectPalette, RealizePalette, DeleteObject, GetObject
#include <algorithm>
#include <cstring>
#include <deque>
#include <variant>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

// ---- The table -------------------------------------------------------------------------------

struct Slot {
    // Kind::none marks a free slot. add and DeleteObject change kind and data together, so the
    // kind tells which alternative of data is held.
    Kind kind = Kind::none;
    // This is the generation the slot's next or current handle carries. It starts at 1 and
    // next_generation skips 0, so the upper bits of an issued handle are never all zero.
    std::uint16_t generation = 1;
    bool stock = false;
    int selected = 0; // how many contexts have it selected
    std::variant<std::monostate, PenData, BrushData, FontData, BitmapData, PaletteData, RegionData>
        data;
};

struct Table {
    std::vector<Slot> slots;
    std::deque<std::uint32_t> free; // oldest first, so a slot's generations run slowly
    // Indexed directly by the GetStockObject code, hence the size of the highest code plus one.
    HGDIOBJ stock[SYSTEM_FIXED_FONT + 1];
    HBITMAP stock_bitmap;
    Table();
};

// Stores data in a free slot, or in a new one when none is free, and returns its handle. Growing
// the vector can move every slot, so a Slot* or a pointer from pen_of, bitmap_of and the like must
// not be held across a call that creates an object.
template <class T>
HGDIOBJ add(Table& t, Kind kind, T data, bool stock = false) {
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.front();
        t.free.pop_front();
    } else {
        // Slot numbers stop at handle_slot_limit - 1 because handles store slot + 1 in 20 bits:
        // the last slot, 1048574, becomes 1048575, which still fits. A full table makes the
        // creating call return null.
        if (t.slots.size() >= handle_slot_limit) return nullptr;
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.kind = kind;
    s.stock = stock;
    s.selected = 0;
    s.data = std::move(data);
    // The generation is read, not changed, here; DeleteObject has already moved it on for a reused
    // slot. Slot 0 at generation 1 gives 0x00100001.
    return HGDIOBJ(handle_value(s.generation, index));
}

Table& table();

Slot* slot_of(HGDIOBJ h) {
    Table& t = table();
    const std::size_t index = handle_slot(h.value);
    // The null handle needs no test of its own: handle_slot turns it into handle_slot_limit, and
    // the table never holds more slots than that, so it fails this bounds check.
    if (index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    // The generation rejects handles to an earlier object in the slot. The kind test is needed as
    // well, since a freed slot already carries the generation of its next handle, which nobody has
    // been given yet.
    if (s.kind == Kind::none || s.generation != handle_generation(h.value)) return nullptr;
    return &s;
}

// T must be the alternative that belongs to kind; a mismatched pair gives null from get_if rather
// than a wrongly typed pointer.
template <class T>
T* data_of(HGDIOBJ h, Kind kind) {
    Slot* s = slot_of(h);
    if (!s || s->kind != kind) return nullptr;
    return std::get_if<T>(&s->data);
}

FontData system_font(int height, BYTE pitch_and_family, int weight) {
    FontData f;
    f.height = height;
    f.weight = weight;
    f.pitch_and_family = pitch_and_family;
    return f;
}

// The twenty static colours every palette device keeps.
constexpr PALETTEENTRY default_palette_entries[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Everything here goes through add(*this, ...) and not table(), because the static inside table()
// is still being initialised while this constructor runs and entering it again is undefined. The
// objects are marked stock, so DeleteObject refuses them.
Table::Table() {
    slots.reserve(256);
    const auto brush = [this](std::uint32_t c, bool null = false) {
        return add(*this, Kind::brush, BrushData{null, c}, true);
    };
    const auto pen = [this](std::uint32_t c, bool null = false) {
        return add(*this, Kind::pen, PenData{null, c}, true);
    };
    const auto font = [this](FontData f) { return add(*this, Kind::font, std::move(f), true); };
    stock[WHITE_BRUSH] = brush(0xFFFFFF);
    stock[LTGRAY_BRUSH] = brush(0xC0C0C0);
    stock[GRAY_BRUSH] = brush(0x808080);
    stock[DKGRAY_BRUSH] = brush(0x404040);
    stock[BLACK_BRUSH] = brush(0x000000);
    stock[NULL_BRUSH] = brush(0, true);
    stock[WHITE_PEN] = pen(0xFFFFFF);
    stock[BLACK_PEN] = pen(0x000000);
    stock[NULL_PEN] = pen(0, true);
    // No object has this code, so stock_object(9) passes its range check and still returns null.
    stock[9] = nullptr;
    stock[OEM_FIXED_FONT] = font(system_font(12, FIXED_PITCH | FF_MODERN, FW_NORMAL));
    stock[ANSI_FIXED_FONT] = font(system_font(12, FIXED_PITCH | FF_MODERN, FW_NORMAL));
    stock[ANSI_VAR_FONT] = font(system_font(12, VARIABLE_PITCH | FF_SWISS, FW_NORMAL));
    stock[SYSTEM_FONT] = font(system_font(16, VARIABLE_PITCH | FF_SWISS, FW_BOLD));
    stock[DEVICE_DEFAULT_FONT] = font(system_font(16, VARIABLE_PITCH | FF_SWISS, FW_BOLD));
    PaletteData pal;
    pal.entries.assign(std::begin(default_palette_entries), std::end(default_palette_entries));
    stock[DEFAULT_PALETTE] = add(*this, Kind::palette, std::move(pal), true);
    stock[SYSTEM_FIXED_FONT] = font(system_font(16, FIXED_PITCH | FF_MODERN, FW_BOLD));
    BitmapData one;
    one.surface = std::make_unique<Surface>(1, 1, 0x000000);
    stock_bitmap = HBITMAP(add(*this, Kind::bitmap, std::move(one), true));
}

// The table is built on first use, so the stock objects exist before any lookup or creation can
// reach it, whatever the order in which other files' globals are initialised.
Table& table() {
    static Table t;
    return t;
}

} // namespace

// ---- Lookups ---------------------------------------------------------------------------------

PenData* pen_of(HGDIOBJ h) {
    return data_of<PenData>(h, Kind::pen);
}
BrushData* brush_of(HGDIOBJ h) {
    return data_of<BrushData>(h, Kind::brush);
}
FontData* font_of(HGDIOBJ h) {
    return data_of<FontData>(h, Kind::font);
}
BitmapData* bitmap_of(HGDIOBJ h) {
    return data_of<BitmapData>(h, Kind::bitmap);
}
PaletteData* palette_of(HGDIOBJ h) {
    return data_of<PaletteData>(h, Kind::palette);
}
RegionData* region_of(HGDIOBJ h) {
    return data_of<RegionData>(h, Kind::region);
}

Kind kind_of(HGDIOBJ h) {
    const Slot* s = slot_of(h);
    return s ? s->kind : Kind::none;
}

bool is_stock(HGDIOBJ h) {
    const Slot* s = slot_of(h);
    return s && s->stock;
}

// Calls must be paired with remove_selection, since the count is what keeps DeleteObject away from
// an object in use. A null or stale handle is ignored.
void add_selection(HGDIOBJ h) {
    if (Slot* s = slot_of(h)) ++s->selected;
}

void remove_selection(HGDIOBJ h) {
    if (Slot* s = slot_of(h); s && s->selected > 0) --s->selected;
}

HGDIOBJ stock_object(int which) {
    if (which < 0 || which > SYSTEM_FIXED_FONT) return nullptr;
    return table().stock[which];
}

HBITMAP stock_bitmap() {
    return table().stock_bitmap;
}

// Takes ownership of the surface. If the table is full the result is null and the surface is
// destroyed with the local BitmapData.
HBITMAP new_bitmap(std::unique_ptr<Surface> surface, std::vector<RGBQUAD> dib_colors) {
    BitmapData b;
    b.surface = std::move(surface);
    b.dib_colors = std::move(dib_colors);
    return HBITMAP(add(table(), Kind::bitmap, std::move(b)));
}

} // namespace gdi

using namespace gdi;

// ---- Creation --------------------------------------------------------------------------------

HPEN CreatePen(int style, int /*width: every pen is one pixel wide*/, COLORREF color) {
    // Beyond this check the style only decides whether the pen is null: PS_DASH and PS_SOLID of
    // one colour give identical PenData.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    return HPEN(add(table(), Kind::pen, PenData{style == PS_NULL, to_pixel(color)}));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    // The colour is stored in pixel order, so a COLORREF of 0x000000FF, pure red, is kept as
    // 0x00FF0000.
    return HBRUSH(add(table(), Kind::brush, BrushData{false, to_pixel(color)}));
}

// Text always runs level, and every face is read through Unicode, so escapement, orientation
// and the character set change nothing.
HFONT CreateFont(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE /*charSet*/,
                 BYTE /*outputPrecision*/, BYTE /*clipPrecision*/,
                 BYTE /*quality: glyphs are always monochrome*/, BYTE pitchAndFamily,
                 const char* face) {
    FontData f;
    f.height = height;
    f.width = width;
    f.weight = std::clamp(weight, 0, 1000);
    f.italic = italic != 0;
    f.underline = underline != 0;
    f.strike_out = strikeOut != 0;
    f.pitch_and_family = pitchAndFamily;
    // At most 255 characters are read, so a longer name is cut and a terminator is not needed
    // within that length. A null face leaves the name empty.
    if (face) f.face.assign(face, strnlen(face, 255));
    return HFONT(add(table(), Kind::font, std::move(f)));
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palNumEntries == 0) return nullptr;
    // The entries run on past the declared one-element array, as the structure is used.
    PaletteData p;
    p.entries.resize(palette->palNumEntries);
    // The copy starts from a byte offset so that it can run past the declared array. The caller
    // must supply palNumEntries entries in memory, as the count is the only bound.
    const auto* first = reinterpret_cast<const BYTE*>(palette) + offsetof(LOGPALETTE, palPalEntry);
    std::memcpy(p.entries.data(), first, p.entries.size() * sizeof(PALETTEENTRY));
    return HPALETTE(add(table(), Kind::palette, std::move(p)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Corners may come in either order: (10, 10, 2, 5) becomes left 2, top 5, right 10, bottom 10.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return HRGN(add(table(), Kind::region, RegionData{Region(RECT{left, top, right, bottom})}));
}

HGDIOBJ GetStockObject(int object) {
    return stock_object(object);
}

// ---- Selection and deletion ------------------------------------------------------------------

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Dc* d = dc_of(dc);
    if (!d) return nullptr;
    DcState& st = d->state;
    // Exchanges a handle in the state and moves the selection counts with it. Reselecting the
    // current object changes no count, so one context contributes at most one to it, and the old
    // handle is returned either way.
    const auto swap_in = [](auto& field, HGDIOBJ next) {
        HGDIOBJ old = field;
        if (!(old == next)) {
            add_selection(next);
            remove_selection(old);
            field = std::remove_reference_t<decltype(field)>(next.value);
        }
        return old;
    };
    switch (kind_of(object)) {
    case Kind::pen:
        // Without this, paint_of would go on returning the mixes of the previous pen, since it
        // otherwise compares only the mix mode.
        d->paint.colors_valid = false;
        return swap_in(st.pen, object);
    case Kind::brush:
        d->paint.colors_valid = false;
        return swap_in(st.brush, object);
    case Kind::font:
        return swap_in(st.font, object);
    case Kind::bitmap: {
        if (d->type != Dc::Type::memory) return nullptr;
        // Only a memory context's current bitmap counts as selected, so a bitmap selected
        // anywhere else lives in another context; the shared 1 x 1 default may be in all.
        const Slot* next = slot_of(object);
        // With a bitmap held by context A its count is 1, so selecting it into B fails, while
        // selecting it into A again passes the first test. next cannot be null here, as kind_of
        // has just found the slot.
        if (!(st.bitmap == object) && !next->stock && next->selected > 0) return nullptr;
        // The effective clip includes the surface bounds, which change with the bitmap, so it has
        // to be rebuilt before the next drawing.
        invalidate_clip(*d);
        return swap_in(st.bitmap, object);
    }
    case Kind::region:
        // The real system answers with the clip's complexity in place of a handle.
        return HGDIOBJ(static_cast<std::uint32_t>(SelectClipRgn(dc, HRGN(object.value))));
    case Kind::palette: // SelectPalette's business
    case Kind::none:
        return nullptr;
    }
    return nullptr;
}

// Fails for null, stale, stock and selected objects. Otherwise the data is destroyed at once,
// including a bitmap's surface, so pointers obtained earlier from the lookups dangle.
BOOL DeleteObject(HGDIOBJ object) {
    Slot* s = slot_of(object);
    if (!s || s->stock || s->selected > 0) return FALSE;
    s->kind = Kind::none;
    s->data = std::monostate{};
    // Moving the generation on is what makes remaining copies of the handle fail. After 0x00100012
    // is deleted, the same slot is next handed out as 0x00200012; generation 0xFFF is followed by
    // 1.
    s->generation = next_generation(s->generation);
    table().free.push_back(static_cast<std::uint32_t>(handle_slot(object.value)));
    return TRUE;
}

// Answers for bitmaps and palettes only; other kinds and bad handles give 0. A null out asks for
// the size needed.
int GetObject(HGDIOBJ object, int bytes, void* out) {
    if (BitmapData* b = bitmap_of(object)) {
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->surface->width();
        bm.bmHeight = b->surface->height();
        // Rows are described as 32-bit pixels even for a bitmap made from a DIB with a colour
        // table, so a width of 3 reports 12 bytes.
        bm.bmWidthBytes = b->surface->width() * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        bm.bmBits = nullptr;
        if (!out) return int(sizeof bm);
        // A short buffer gets the leading part of the structure, and a negative size copies
        // nothing. The palette count below is instead all or nothing.
        const int n = std::clamp(bytes, 0, int(sizeof bm));
        std::memcpy(out, &bm, std::size_t(n));
        return n;
    }
    if (PaletteData* p = palette_of(object)) {
        const WORD count = static_cast<WORD>(p->entries.size());
        if (!out) return int(sizeof count);
        if (bytes < int(sizeof count)) return 0;
        std::memcpy(out, &count, sizeof count);
        return int(sizeof count);
    }
    return 0;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
    Dc* d = dc_of(dc);
    // A null, stale or non-palette handle leaves the current palette selected.
    if (!d || !palette_of(palette)) return nullptr;
    HPALETTE old = d->state.palette;
    if (!(old == palette)) {
        add_selection(palette);
        remove_selection(old);
        // The paint cache stays valid, because pens and brushes hold direct colours and not
        // palette indices.
        d->state.palette = palette;
    }
    return old;
}

UINT RealizePalette(HDC dc) {
    // The surface has direct colour: every entry keeps its exact colour, none is remapped.
    // The answer is the count the real system gives for a palette it could map completely.
    Dc* d = dc_of(dc);
    if (!d) return 0;
    // The default palette counts as having nothing to map, so it gives 0 although it has 20
    // entries; a program's own palette of 236 entries gives 236.
    if (d->state.palette == HPALETTE(stock_object(DEFAULT_PALETTE).value)) return 0;
    const PaletteData* p = palette_of(d->state.palette);
    return p ? static_cast<UINT>(p->entries.size()) : 0;
}
