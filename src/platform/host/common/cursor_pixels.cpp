// cursor_pixels.cpp - cursors and icons as 32-bit pixels.
#include "platform/host/common/cursor_pixels.h"

#include <algorithm>
#include <cstddef>

namespace kulmera::host {

namespace {

// What the screen does under one cursor pixel: screen = (screen AND a) XOR x.
enum class CursorPixel { Transparent, Black, White, Inverted };

// Coordinates outside the image read as Transparent, so callers may probe past an edge unchecked.
// Masks shorter than width x height are tolerated: a missing AND entry counts as 1 and a missing
// XOR entry as 0, which together also give Transparent.
CursorPixel PixelAt(const CursorImage& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return CursorPixel::Transparent;
    const std::size_t i = std::size_t(y) * std::size_t(c.width) + std::size_t(x);
    const bool a = i < c.and_mask.size() ? c.and_mask[i] != 0 : true;
    const bool xr = i < c.xor_mask.size() ? c.xor_mask[i] != 0 : false;
    if (a) return xr ? CursorPixel::Inverted : CursorPixel::Transparent;
    return xr ? CursorPixel::White : CursorPixel::Black;
}

// The centre pixel is skipped. Corner pixels need no special case because PixelAt answers for
// positions off the image.
bool TouchesInverted(const CursorImage& c, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && PixelAt(c, x + dx, y + dy) == CursorPixel::Inverted) return true;
    return false;
}

} // namespace

std::vector<std::uint32_t> CursorArgb(const CursorImage& cursor) {
    // Clamped before the conversion to size_t, where a negative size would wrap to a huge
    // allocation.
    const int w = std::max(cursor.width, 0), h = std::max(cursor.height, 0);
    std::vector<std::uint32_t> argb(std::size_t(w) * std::size_t(h), kArgbTransparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = argb[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            switch (PixelAt(cursor, x, y)) {
            case CursorPixel::Black:
            case CursorPixel::Inverted:
                p = kArgbBlack;
                break;
            case CursorPixel::White:
                p = kArgbWhite;
                break;
            case CursorPixel::Transparent:
                // The outline is decided from the masks, not from argb, so pixels already written
                // cannot affect it and the scan order does not matter.
                p = TouchesInverted(cursor, x, y) ? kArgbWhite : kArgbTransparent;
                break;
            }
        }
    return argb;
}

std::vector<std::uint32_t> IconArgb(const IconImage& icon) {
    const int w = std::max(icon.width, 0), h = std::max(icon.height, 0);
    std::vector<std::uint32_t> argb(std::size_t(w) * std::size_t(h), kArgbTransparent);
    // Pixels beyond the end of icon.pixels keep the transparent fill.
    for (std::size_t i = 0; i < argb.size() && i < icon.pixels.size(); ++i) {
        // A transparency list that is too short leaves the remaining pixels opaque.
        if (i < icon.transparent.size() && icon.transparent[i]) continue;
        // The source's top byte is discarded and alpha forced to 255: 0x00123456 becomes
        // 0xFF123456.
        argb[i] = 0xFF000000u | (icon.pixels[i] & 0x00FFFFFFu);
    }
    return argb;
}

} // namespace kulmera::host
