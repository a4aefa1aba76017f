#include "views/overlay_layer.h"

#include <algorithm>
#include <cstdlib>

namespace views {

OverlayLayer::~OverlayLayer() {
    release();
}

void OverlayLayer::release() {
    if (mask_dc_) {
        SelectObject(mask_dc_, old_bitmap_);
        DeleteDC(mask_dc_);
    }
    if (mask_) DeleteObject(mask_);
    mask_dc_ = HDC();
    mask_ = HBITMAP();
    old_bitmap_ = HGDIOBJ();
}

void OverlayLayer::resize(int width, int height) {
    release();
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    tiles_x_ = (width_ + kTile - 1) / kTile;
    tiles_y_ = (height_ + kTile - 1) / kTile;
    marked_.assign(std::size_t(tiles_x_) * tiles_y_, 0);
    marked_count_ = 0;
    shown_ = false;
    if (width_ == 0 || height_ == 0) return;
    mask_dc_ = CreateCompatibleDC(HDC());
    mask_ = CreateCompatibleBitmap(HDC(), width_, height_); // black: changes nothing
    old_bitmap_ = SelectObject(mask_dc_, mask_);
}

void OverlayLayer::mark(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    for (int ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty)
        for (int tx = left / kTile; tx <= (right - 1) / kTile; ++tx) {
            std::uint8_t& m = marked_[std::size_t(ty) * tiles_x_ + tx];
            if (!m) ++marked_count_;
            m = 1;
        }
}

void OverlayLayer::clear() {
    if (!mask_dc_ || shown_ || marked_count_ == 0) return;
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    for (int ty = 0; ty < tiles_y_; ++ty)
        for (int tx = 0; tx < tiles_x_; ++tx) {
            std::uint8_t& m = marked_[std::size_t(ty) * tiles_x_ + tx];
            if (!m) continue;
            const RECT r{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
            FillRect(mask_dc_, &r, black);
            m = 0;
        }
    marked_count_ = 0;
}

void OverlayLayer::line(int x0, int y0, int x1, int y1, COLORREF colour) {
    if (!mask_dc_ || shown_) return;
    // A line far outside the window (an arrow of a runaway body) would cost its whole length.
    constexpr int kFar = 1 << 14;
    if (std::abs(x0) > kFar || std::abs(y0) > kFar || std::abs(x1) > kFar || std::abs(y1) > kFar)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(mask_dc_, pen);
    MoveTo(mask_dc_, x0, y0);
    LineTo(mask_dc_, x1, y1);
    SelectObject(mask_dc_, old);
    DeleteObject(pen);
    mark(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
}

void OverlayLayer::pixel(int x, int y, COLORREF colour) {
    if (!mask_dc_ || shown_) return;
    SetPixel(mask_dc_, x, y, colour);
    mark(x, y, x + 1, y + 1);
}

DWORD OverlayLayer::text_extent(std::string_view utf8, HFONT font) {
    if (!mask_dc_) return 0;
    HGDIOBJ old = SelectObject(mask_dc_, font ? font : GetStockObject(SYSTEM_FONT));
    const DWORD extent = GetTextExtent(mask_dc_, utf8.data(), static_cast<int>(utf8.size()));
    SelectObject(mask_dc_, old);
    return extent;
}

void OverlayLayer::text(int x, int y, std::string_view utf8, HFONT font, COLORREF colour) {
    if (!mask_dc_ || shown_ || utf8.empty()) return;
    HGDIOBJ old = SelectObject(mask_dc_, font ? font : GetStockObject(SYSTEM_FONT));
    SetBkMode(mask_dc_, TRANSPARENT);
    SetTextColor(mask_dc_, colour);
    const int count = static_cast<int>(utf8.size());
    TextOut(mask_dc_, x, y, utf8.data(), count);
    const DWORD extent = GetTextExtent(mask_dc_, utf8.data(), count);
    SelectObject(mask_dc_, old);
    // Glyphs may reach a little beyond their cells (italics, accents): a pixel of slack.
    mark(x - 2, y - 2, x + LOWORD(extent) + 2, y + HIWORD(extent) + 2);
}

void OverlayLayer::blit(HDC window, const RECT& clip, DWORD rop) {
    const int left = std::max<int>(clip.left, 0), right = std::min<int>(clip.right, width_);
    const int top = std::max<int>(clip.top, 0), bottom = std::min<int>(clip.bottom, height_);
    if (left >= right || top >= bottom) return;
    for (int ty = top / kTile; ty <= (bottom - 1) / kTile; ++ty) {
        const int y0 = std::max(ty * kTile, top), y1 = std::min((ty + 1) * kTile, bottom);
        int tx = left / kTile;
        const int last = (right - 1) / kTile;
        while (tx <= last) {
            if (!marked_[std::size_t(ty) * tiles_x_ + tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx <= last && marked_[std::size_t(ty) * tiles_x_ + tx])
                ++tx;
            const int x0 = std::max(start * kTile, left), x1 = std::min(tx * kTile, right);
            BitBlt(window, x0, y0, x1 - x0, y1 - y0, mask_dc_, x0, y0, rop);
        }
    }
}

void OverlayLayer::show(HDC window, const RECT& clip) {
    if (shown_ || !mask_dc_) return;
    shown_ = true;
    shown_clip_ = clip;
    if (marked_count_ > 0) blit(window, clip, SRCINVERT);
}

void OverlayLayer::hide(HDC window) {
    if (!shown_) return;
    shown_ = false;
    if (marked_count_ > 0) blit(window, shown_clip_, SRCINVERT);
}

} // namespace views
