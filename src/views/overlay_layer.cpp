/*
 * Keeps two XOR masks in step with the window by means of records per tile. Drawing calls put
 * pixels into next_ and fold a digest of their arguments into the tiles they meet; prepare
 * compares the digests and writes a verdict for each tile into off_, and finish acts on the
 * verdicts and swaps the masks. So next_ must not change between prepare and finish. A mask
 * blitted once too often or too seldom leaves marks on the window, which is why shown_ and
 * shown_clip_ record what is on it.
 */
#include "views/overlay_layer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/surface.h"

namespace views {
namespace {

// A digest of a few numbers (a splitmix64 step each).
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // The running digest enters the sum before the scrambling, so order counts as well as values.
    // The same primitives drawn in another order may make a tile look changed, which costs a blit
    // and nothing more.
    std::uint64_t z = h + 0x9E3779B97F4A7C15ull + v;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Digest(std::initializer_list<std::int64_t> values) {
    std::uint64_t h = 0;
    for (std::int64_t v : values)
        h = Mix(h, static_cast<std::uint64_t>(v));
    return h;
}

} // namespace

OverlayLayer::~OverlayLayer() {
    // The masks go before the pen, because their DCs may still have it selected; release puts a
    // stock pen in its place.
    release(shown_mask_);
    release(next_);
    if (pen_) DeleteObject(pen_);
}

void OverlayLayer::release(Mask& m) {
    if (m.dc) {
        SelectObject(m.dc, GetStockObject(BLACK_PEN));
        SelectObject(m.dc, m.old);
        DeleteDC(m.dc);
    }
    if (m.bitmap) DeleteObject(m.bitmap);
    m = Mask{};
}

void OverlayLayer::make(Mask& m) {
    release(m);
    m.tiles.clear();
    m.marked.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    m.digest.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    // A layer without area keeps null handles; the drawing calls test next_.dc for this and
    // return.
    if (width_ == 0 || height_ == 0) return;
    m.dc = CreateCompatibleDC(HDC());
    m.bitmap = CreateCompatibleBitmap(HDC(), width_, height_); // black: changes nothing
    m.old = SelectObject(m.dc, m.bitmap);
}

void OverlayLayer::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounded up, so that a partial tile at the edge counts: 100 pixels give (100 + 15) / 16 = 7
    // tiles, the last of them 4 pixels wide.
    tiles_x_ = (width_ + kTile - 1) / kTile;
    tiles_y_ = (height_ + kTile - 1) / kTile;
    make(shown_mask_);
    make(next_);
    touched_.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    touched_list_.clear();
    off_.assign(std::size_t(tiles_x_) * tiles_y_, kOff);
    // The window is not touched here. With the old mask gone its picture can no longer be XORed
    // off, so a caller that needs it off must call hide before resizing.
    shown_ = false;
}

void OverlayLayer::forget() {
    // Nothing is blitted: the picture is already gone from the window, and another XOR would draw
    // it again.
    shown_ = false;
    clear(shown_mask_);
}

template <class Visit>
void OverlayLayer::for_each_tile(int left, int top, int right, int bottom, Visit&& visit) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    // Right and bottom are exclusive, hence the - 1: a box from 0 to 16 meets column 0 only, a box
    // from 0 to 17 columns 0 and 1.
    for (int ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty)
        for (int tx = left / kTile; tx <= (right - 1) / kTile; ++tx)
            visit(ty * tiles_x_ + tx);
}

// A tile enters the list once, at its first mark, but every further primitive still goes into its
// digest. The box decides, not the ink, so a slanting line also marks tiles it does not cross;
// they stay black there and change nothing on the window.
void OverlayLayer::mark(Mask& m, int left, int top, int right, int bottom, std::uint64_t what) {
    for_each_tile(left, top, right, bottom, [&](int i) {
        if (!m.marked[i]) {
            m.marked[i] = 1;
            m.tiles.push_back(i);
        }
        m.digest[i] = Mix(m.digest[i], what);
    });
}

void OverlayLayer::clear(Mask& m) {
    if (!m.dc) return;
    // The mask is the layer's own memory bitmap: its marked tiles are set black in place.
    Surface* s = SurfaceOfDC(m.dc);
    // Ink lies in marked tiles only, so the work follows the size of the picture and not that of
    // the window.
    for (const int i : m.tiles) {
        const int x0 = i % tiles_x_ * kTile, x1 = std::min(width_, x0 + kTile);
        const int y0 = i / tiles_x_ * kTile, y1 = std::min(height_, y0 + kTile);
        for (int y = y0; y < y1; ++y)
            std::fill(s->row(y) + x0, s->row(y) + x1, 0u);
        m.marked[i] = 0;
        m.digest[i] = 0;
    }
    m.tiles.clear();
}

void OverlayLayer::clear() {
    clear(next_);
}

void OverlayLayer::line(int x0, int y0, int x1, int y1, COLORREF colour) {
    if (!next_.dc) return;
    // A line far outside the window (an arrow of a runaway body) would cost its whole length.
    constexpr int kFar = 1 << 14;
    // One end further out than 16384 pixels drops the whole line.
    if (std::abs(x0) > kFar || std::abs(y0) > kFar || std::abs(x1) > kFar || std::abs(y1) > kFar)
        return;
    if (!pen_ || pen_colour_ != colour) {
        // The masks change places in finish, so either DC may hold the old pen; both let go of it
        // before it is deleted.
        SelectObject(next_.dc, GetStockObject(BLACK_PEN));
        SelectObject(shown_mask_.dc, GetStockObject(BLACK_PEN));
        if (pen_) DeleteObject(pen_);
        pen_ = CreatePen(PS_SOLID, 1, colour);
        pen_colour_ = colour;
    }
    SelectObject(next_.dc, pen_);
    MoveTo(next_.dc, x0, y0);
    LineTo(next_.dc, x1, y1);
    // The added 1 keeps the box of a horizontal or vertical line from being empty. The leading 1
    // in the digest tells a line from a pixel (2) and a text (3) with the same numbers.
    mark(next_, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1,
         Digest({1, x0, y0, x1, y1, colour}));
}

void OverlayLayer::pixel(int x, int y, COLORREF colour) {
    if (!next_.dc) return;
    SetPixel(next_.dc, x, y, colour);
    mark(next_, x, y, x + 1, y + 1, Digest({2, x, y, colour}));
}

DWORD OverlayLayer::text_extent(std::string_view utf8, HFONT font) {
    if (!next_.dc) return 0;
    HGDIOBJ old = SelectObject(next_.dc, font ? font : GetStockObject(SYSTEM_FONT));
    const DWORD extent = GetTextExtent(next_.dc, utf8.data(), static_cast<int>(utf8.size()));
    SelectObject(next_.dc, old);
    return extent;
}

// The reference holds only until the next call, which may clear the vector or move its elements.
// Fonts are compared by handle, so a handle has to go on meaning the same font while its stamps
// are kept.
const OverlayLayer::Stamp& OverlayLayer::stamp(std::string_view utf8, HFONT font, COLORREF colour) {
    for (const Stamp& s : stamps_)
        if (s.font == font && s.colour == colour && s.text == utf8) return s;
    // A few names and legends at a time; a long session's renamed bodies are let go.
    constexpr std::size_t kMaxStamps = 64;
    if (stamps_.size() == kMaxStamps) stamps_.clear();
    Stamp s;
    s.text = std::string(utf8);
    s.font = font;
    s.colour = colour;
    s.digest = Digest({std::int64_t(std::hash<std::string_view>{}(utf8)), font.value, colour});
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ old_font = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    const int count = static_cast<int>(utf8.size());
    const DWORD extent = GetTextExtent(dc, utf8.data(), count);
    // Glyphs may reach a little beyond their cells (italics, accents): two pixels of slack.
    constexpr int kSlack = 2;
    s.width = LOWORD(extent) + 2 * kSlack;
    s.height = HIWORD(extent) + 2 * kSlack;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, s.width, s.height); // black
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOut(dc, kSlack, kSlack, utf8.data(), count);
    const Surface* drawn = SurfaceOfDC(dc);
    // Black is no ink: copied into the mask, it would wipe out lines already drawn under the
    // text's cell.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (const std::uint32_t p = drawn->row(y)[x])
                s.ink.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p});
    SelectObject(dc, old_bitmap);
    SelectObject(dc, old_font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    stamps_.push_back(std::move(s));
    return stamps_.back();
}

void OverlayLayer::text(int x, int y, std::string_view utf8, HFONT font, COLORREF colour) {
    if (!next_.dc || utf8.empty()) return;
    const Stamp& s = stamp(utf8, font, colour);
    // The stamp's top-left lies two pixels up and left of the text's cell.
    const int left = x - 2, top = y - 2;
    Surface* mask = SurfaceOfDC(next_.dc);
    // This writes straight into the bitmap's memory without GDI's clipping, so each pixel is
    // tested against the mask's bounds.
    for (const Stamp::Ink& i : s.ink) {
        const int xx = left + i.x, yy = top + i.y;
        if (xx >= 0 && yy >= 0 && xx < width_ && yy < height_) mask->row(yy)[xx] = i.pixel;
    }
    mark(next_, left, top, left + s.width, top + s.height,
         Digest({3, x, y, std::int64_t(s.digest)}));
}

void OverlayLayer::touch(int left, int top, int right, int bottom) {
    for_each_tile(left, top, right, bottom, [&](int i) {
        if (!touched_[i]) touched_list_.push_back(i);
        touched_[i] = 1;
    });
}

template <class Which>
void OverlayLayer::blit(HDC window, const Mask& m, const std::vector<int>& tiles, const RECT& clip,
                        Which which) {
    const int left = std::max<int>(clip.left, 0), right = std::min<int>(clip.right, width_);
    const int top = std::max<int>(clip.top, 0), bottom = std::min<int>(clip.bottom, height_);
    if (left >= right || top >= bottom) return;
    const auto on = [&](int i) { return m.marked[i] && which(i); };
    // `tiles` runs row by row, left to right: a run is a row's neighbouring tiles to blit.
    for (std::size_t k = 0; k < tiles.size();) {
        const int first = tiles[k];
        if (!on(first)) {
            ++k;
            continue;
        }
        int last = first;
        // With 7 tiles in a row, the tiles 5, 6 and 7 make two runs: (6 + 1) % 7 is 0, so 6 ends
        // its row and 7 starts a run of its own.
        for (++k;
             k < tiles.size() && tiles[k] == last + 1 && (last + 1) % tiles_x_ != 0 && on(tiles[k]);
             ++k)
            last = tiles[k];
        const int ty = first / tiles_x_;
        const int x0 = std::max(first % tiles_x_ * kTile, left);
        const int x1 = std::min((last % tiles_x_ + 1) * kTile, right);
        const int y0 = std::max(ty * kTile, top), y1 = std::min((ty + 1) * kTile, bottom);
        if (x0 < x1 && y0 < y1) BitBlt(window, x0, y0, x1 - x0, y1 - y0, m.dc, x0, y0, SRCINVERT);
    }
}

void OverlayLayer::prepare(HDC window) {
    // The tiles either picture has, in order.
    candidates_ = shown_ ? shown_mask_.tiles : std::vector<int>();
    candidates_.insert(candidates_.end(), next_.tiles.begin(), next_.tiles.end());
    // Tiles were listed in the order of drawing, while blit needs them row by row to find its
    // runs. Duplicates must go as well: a tile blitted twice would cancel itself out.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    for (const int i : candidates_) {
        const bool before = shown_ && shown_mask_.marked[i], after = next_.marked[i];
        // A touched tile comes off even if both pictures agree on it, because others will set
        // pixels there. Of the untouched tiles in both pictures, equal digests stay on and
        // different ones become kDelta. A tile found in one picture only is kOff, and blit passes
        // over it for the mask that has not marked it.
        if (!before || touched_[i])
            off_[i] = kOff;
        else if (after && shown_mask_.digest[i] == next_.digest[i])
            off_[i] = kKept;
        else
            off_[i] = after ? kDelta : kOff;
    }
    if (shown_)
        blit(window, shown_mask_, candidates_, shown_clip_, [&](int i) { return off_[i] == kOff; });
}

void OverlayLayer::finish(HDC window, const RECT& clip) {
    if (shown_ && (clip.left != shown_clip_.left || clip.top != shown_clip_.top ||
                   clip.right != shown_clip_.right || clip.bottom != shown_clip_.bottom)) {
        // Kept and changing tiles are still on under the old clip: off with them too.
        blit(window, shown_mask_, candidates_, shown_clip_, [&](int i) { return off_[i] != kOff; });
        // Nothing of the old picture is left on the window now, so the new one goes on whole under
        // the new clip.
        for (const int i : candidates_)
            off_[i] = kOff;
    }
    // A tile that changes and that nobody draws on goes from the old picture to the new one in
    // one pass: XORed with the difference of the two masks, made in the old one.
    Surface* before = SurfaceOfDC(shown_mask_.dc);
    const Surface* after = SurfaceOfDC(next_.dc);
    bool deltas = false;
    for (const int i : candidates_) {
        if (off_[i] != kDelta) continue;
        deltas = true;
        const int x0 = i % tiles_x_ * kTile, x1 = std::min(width_, x0 + kTile);
        const int y0 = i / tiles_x_ * kTile, y1 = std::min(height_, y0 + kTile);
        // The window holds W ^ old, and XORing it with old ^ new leaves W ^ new. For old 0x0F and
        // new 0x3C the difference is 0x33, and 0x0F ^ 0x33 is 0x3C.
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* d = before->row(y);
            const std::uint32_t* n = after->row(y);
            for (int x = x0; x < x1; ++x)
                d[x] ^= n[x];
        }
    }
    if (deltas)
        blit(window, shown_mask_, candidates_, clip, [&](int i) { return off_[i] == kDelta; });
    blit(window, next_, candidates_, clip, [&](int i) { return off_[i] == kOff; });
    std::swap(shown_mask_, next_);
    shown_ = !shown_mask_.tiles.empty();
    shown_clip_ = clip;
    for (const int i : touched_list_)
        touched_[i] = 0;
    touched_list_.clear();
    // After the swap this is the old picture's mask. Its delta tiles now hold differences, but
    // they were marked in it, so they are blackened with the rest.
    clear(next_);
}

void OverlayLayer::lift(HDC window) {
    if (!shown_ || touched_list_.empty()) return;
    // lay goes through the list in the order left here, so no tile may be touched between the two
    // calls: it would be put on without having been taken off.
    std::sort(touched_list_.begin(), touched_list_.end());
    blit(window, shown_mask_, touched_list_, shown_clip_, [](int) { return true; });
}

void OverlayLayer::lay(HDC window) {
    if (shown_) blit(window, shown_mask_, touched_list_, shown_clip_, [](int) { return true; });
    for (const int i : touched_list_)
        touched_[i] = 0;
    touched_list_.clear();
}

void OverlayLayer::hide(HDC window) {
    if (!shown_) return;
    std::vector<int> tiles = shown_mask_.tiles;
    std::sort(tiles.begin(), tiles.end());
    // The blit must come before the clear, since the mask is the only record of what has to be
    // XORed off.
    blit(window, shown_mask_, tiles, shown_clip_, [](int) { return true; });
    shown_ = false;
    clear(shown_mask_);
}

} // namespace views
