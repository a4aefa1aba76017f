#include "views/overlay_layer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/gdi/surface.h"

namespace views {

OverlayLayer::~OverlayLayer() {
    release(shown_mask_);
    release(next_);
}

void OverlayLayer::release(Mask& m) {
    if (m.dc) {
        SelectObject(m.dc, m.old);
        DeleteDC(m.dc);
    }
    if (m.bitmap) DeleteObject(m.bitmap);
    m = Mask{};
}

void OverlayLayer::make(Mask& m) {
    release(m);
    m.marked.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    if (width_ == 0 || height_ == 0) return;
    m.dc = CreateCompatibleDC(HDC());
    m.bitmap = CreateCompatibleBitmap(HDC(), width_, height_); // black: changes nothing
    m.old = SelectObject(m.dc, m.bitmap);
}

void OverlayLayer::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    tiles_x_ = (width_ + kTile - 1) / kTile;
    tiles_y_ = (height_ + kTile - 1) / kTile;
    make(shown_mask_);
    make(next_);
    touched_.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    off_.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    shown_ = false;
}

void OverlayLayer::forget() {
    shown_ = false;
    clear(shown_mask_);
}

void OverlayLayer::mark(Mask& m, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    for (int ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty)
        for (int tx = left / kTile; tx <= (right - 1) / kTile; ++tx) {
            std::uint8_t& t = m.marked[std::size_t(ty) * tiles_x_ + tx];
            if (!t) ++m.marked_count;
            t = 1;
        }
}

void OverlayLayer::clear(Mask& m) {
    if (!m.dc || m.marked_count == 0) return;
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    for (int ty = 0; ty < tiles_y_; ++ty)
        for (int tx = 0; tx < tiles_x_; ++tx) {
            std::uint8_t& t = m.marked[std::size_t(ty) * tiles_x_ + tx];
            if (!t) continue;
            const RECT r{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
            FillRect(m.dc, &r, black);
            t = 0;
        }
    m.marked_count = 0;
}

void OverlayLayer::clear() {
    clear(next_);
}

void OverlayLayer::line(int x0, int y0, int x1, int y1, COLORREF colour) {
    if (!next_.dc) return;
    // A line far outside the window (an arrow of a runaway body) would cost its whole length.
    constexpr int kFar = 1 << 14;
    if (std::abs(x0) > kFar || std::abs(y0) > kFar || std::abs(x1) > kFar || std::abs(y1) > kFar)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(next_.dc, pen);
    MoveTo(next_.dc, x0, y0);
    LineTo(next_.dc, x1, y1);
    SelectObject(next_.dc, old);
    DeleteObject(pen);
    mark(next_, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
}

void OverlayLayer::pixel(int x, int y, COLORREF colour) {
    if (!next_.dc) return;
    SetPixel(next_.dc, x, y, colour);
    mark(next_, x, y, x + 1, y + 1);
}

DWORD OverlayLayer::text_extent(std::string_view utf8, HFONT font) {
    if (!next_.dc) return 0;
    HGDIOBJ old = SelectObject(next_.dc, font ? font : GetStockObject(SYSTEM_FONT));
    const DWORD extent = GetTextExtent(next_.dc, utf8.data(), static_cast<int>(utf8.size()));
    SelectObject(next_.dc, old);
    return extent;
}

void OverlayLayer::text(int x, int y, std::string_view utf8, HFONT font, COLORREF colour) {
    if (!next_.dc || utf8.empty()) return;
    HGDIOBJ old = SelectObject(next_.dc, font ? font : GetStockObject(SYSTEM_FONT));
    SetBkMode(next_.dc, TRANSPARENT);
    SetTextColor(next_.dc, colour);
    const int count = static_cast<int>(utf8.size());
    TextOut(next_.dc, x, y, utf8.data(), count);
    const DWORD extent = GetTextExtent(next_.dc, utf8.data(), count);
    SelectObject(next_.dc, old);
    // Glyphs may reach a little beyond their cells (italics, accents): a pixel of slack.
    mark(next_, x - 2, y - 2, x + LOWORD(extent) + 2, y + HIWORD(extent) + 2);
}

void OverlayLayer::touch(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    for (int ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty)
        for (int tx = left / kTile; tx <= (right - 1) / kTile; ++tx)
            touched_[std::size_t(ty) * tiles_x_ + tx] = 1;
}

bool OverlayLayer::same_tile(int tx, int ty) const {
    const std::size_t t = std::size_t(ty) * tiles_x_ + tx;
    if (shown_mask_.marked[t] != next_.marked[t]) return false;
    if (!next_.marked[t]) return true;
    const Surface* a = SurfaceOfDC(shown_mask_.dc);
    const Surface* b = SurfaceOfDC(next_.dc);
    const int x0 = tx * kTile, x1 = std::min(width_, x0 + kTile);
    const int y1 = std::min(height_, (ty + 1) * kTile);
    for (int y = ty * kTile; y < y1; ++y)
        if (std::memcmp(a->row(y) + x0, b->row(y) + x0, std::size_t(x1 - x0) * 4) != 0)
            return false;
    return true;
}

template <class Which>
void OverlayLayer::blit(HDC window, const Mask& m, const RECT& clip, Which which) {
    const int left = std::max<int>(clip.left, 0), right = std::min<int>(clip.right, width_);
    const int top = std::max<int>(clip.top, 0), bottom = std::min<int>(clip.bottom, height_);
    if (left >= right || top >= bottom || m.marked_count == 0) return;
    for (int ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty) {
        const int y0 = std::max(ty * kTile, top), y1 = std::min((ty + 1) * kTile, bottom);
        int tx = left / kTile;
        const int last = (right - 1) / kTile;
        const auto on = [&](int x) {
            return m.marked[std::size_t(ty) * tiles_x_ + x] && which(x, ty);
        };
        while (tx <= last) {
            if (!on(tx)) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx <= last && on(tx))
                ++tx;
            const int x0 = std::max(start * kTile, left), x1 = std::min(tx * kTile, right);
            BitBlt(window, x0, y0, x1 - x0, y1 - y0, m.dc, x0, y0, SRCINVERT);
        }
    }
}

void OverlayLayer::prepare(HDC window) {
    std::fill(off_.begin(), off_.end(), 1);
    if (!shown_) return;
    for (int ty = 0; ty < tiles_y_; ++ty)
        for (int tx = 0; tx < tiles_x_; ++tx) {
            const std::size_t t = std::size_t(ty) * tiles_x_ + tx;
            off_[t] = touched_[t] || !same_tile(tx, ty);
        }
    blit(window, shown_mask_, shown_clip_,
         [&](int tx, int ty) { return off_[std::size_t(ty) * tiles_x_ + tx] != 0; });
}

void OverlayLayer::finish(HDC window, const RECT& clip) {
    if (shown_ && (clip.left != shown_clip_.left || clip.top != shown_clip_.top ||
                   clip.right != shown_clip_.right || clip.bottom != shown_clip_.bottom)) {
        // Kept tiles are still on under the old clip: off with them too.
        blit(window, shown_mask_, shown_clip_,
             [&](int tx, int ty) { return off_[std::size_t(ty) * tiles_x_ + tx] == 0; });
        std::fill(off_.begin(), off_.end(), 1);
    }
    blit(window, next_, clip,
         [&](int tx, int ty) { return off_[std::size_t(ty) * tiles_x_ + tx] != 0; });
    std::swap(shown_mask_, next_);
    shown_ = shown_mask_.marked_count > 0;
    shown_clip_ = clip;
    std::fill(touched_.begin(), touched_.end(), 0);
    clear(next_);
}

void OverlayLayer::hide(HDC window) {
    if (!shown_) return;
    blit(window, shown_mask_, shown_clip_, [](int, int) { return true; });
    shown_ = false;
    clear(shown_mask_);
}

} // namespace views
