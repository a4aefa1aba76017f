// surface.cpp - the pixel block and its dirty rectangle.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace {

int non_negative(int v) {
    return v < 0 ? 0 : v;
}

} // namespace

// width_ and height_ are declared before pixels_, so both are already clamped when the pixel count
// is computed.
Surface::Surface(int width, int height, std::uint32_t fill)
    : width_(non_negative(width)), height_(non_negative(height)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill & gdi::rgb_mask) {}

std::uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
    return pixels_[std::size_t(y) * width_ + x];
}

void Surface::fill(std::uint32_t rgb) {
    std::fill(pixels_.begin(), pixels_.end(), rgb & gdi::rgb_mask);
    // Stamped here too, because mark_dirty() leaves the stamp alone on a surface without pixels.
    stamp_ = next_stamp();
    mark_dirty({0, 0, width_, height_});
}

void Surface::resize(int width, int height, std::uint32_t fill) {
    width = non_negative(width);
    height = non_negative(height);
    // At an unchanged size the pixels stay and `fill` goes unused.
    if (width != width_ || height != height_) {
        std::vector<std::uint32_t> next(std::size_t(width) * std::size_t(height),
                                        fill & gdi::rgb_mask);
        const int w = std::min(width, width_);
        const int h = std::min(height, height_);
        // width_ must still be the old row length here: going from 4x3 to 6x2 copies 2 rows of 4
        // pixels, from offsets 0 and 4 to 0 and 6.
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * width_, w,
                        next.begin() + std::ptrdiff_t(y) * width);
        pixels_.swap(next);
        width_ = width;
        height_ = height;
    }
    // After shrinking, the old rectangle could reach past the new edges, and the union would keep
    // it.
    dirty_ = {};
    stamp_ = next_stamp();
    mark_dirty({0, 0, width_, height_});
}

void Surface::widen_dirty(const RECT& r) {
    const RECT cut = gdi::rect_intersect(r, {0, 0, width_, height_});
    if (gdi::rect_empty(cut)) return;
    dirty_ = gdi::rect_union(dirty_, cut);
    stamp_ = next_stamp();
}

RECT Surface::take_dirty() {
    const RECT d = dirty_;
    dirty_ = {};
    return d;
}

std::uint64_t Surface::hash() const {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto feed = [&h](std::uint32_t v) {
        // Shifting out the low byte first keeps the hash independent of the machine's byte order.
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ULL;
        }
    };
    // With the size included, 2x3 and 3x2 surfaces holding the same pixel sequence feed different
    // bytes.
    feed(static_cast<std::uint32_t>(width_));
    feed(static_cast<std::uint32_t>(height_));
    for (std::uint32_t p : pixels_)
        feed(p);
    return h;
}
