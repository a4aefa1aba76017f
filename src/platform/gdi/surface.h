// surface.h - the pixels behind every device context, and the contexts that draw on them.
//
// A Surface is a block of 32-bit pixels 0x00RRGGBB (the top byte is always 0), row-major and
// top-down, as the window services and the hosts see the window's client area. Memory bitmaps
// (CreateCompatibleBitmap, CreateDIBitmap) are Surfaces too, so blits between window and memory
// contexts work alike. Every drawing call widens the surface's dirty rectangle by what it may
// have changed; the host presents only that and clears it with take_dirty().
//
//   Surface s(632, 434, 0x000040);
//   HDC dc = CreateSurfaceDC(&s, {});            // a window context on the whole surface
//   Ellipse(dc, 10, 10, 40, 40);
//   DeleteSurfaceDC(dc);
//   RECT changed = s.take_dirty();               // {10, 10, 40, 40}
//
// Nothing here is thread-safe: the drawing surface lives on the user-interface thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/win16_base.h"

class Surface {
public:
    Surface() = default;
    // A surface of width x height pixels of colour `fill`; a negative size counts as 0.
    Surface(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // All pixels, row-major, top-down, width() per row (no padding).
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
    // Writable row y (0 <= y < height()); the caller marks what it changes with mark_dirty().
    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * width_; }

    // The pixel at (x, y), or 0xFFFFFFFF outside the surface (never a real 0x00RRGGBB value).
    std::uint32_t pixel(int x, int y) const;
    // Sets one pixel (the top byte is dropped) and marks it dirty; ignored outside the surface.
    // Inline: SetPixel draws the loop's trace dots through it.
    void set_pixel(int x, int y, std::uint32_t rgb) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[std::size_t(y) * width_ + x] = rgb & 0x00FFFFFF;
        mark_dirty({x, y, x + 1, y + 1});
    }
    // Fills the whole surface and marks it all dirty.
    void fill(std::uint32_t rgb);

    // New size; the overlap keeps its pixels, new area gets `fill`. Marks the whole surface
    // dirty (the host must present all of it again). A negative size counts as 0.
    void resize(int width, int height, std::uint32_t fill = 0);

    // Widens the dirty rectangle by `r`, cut to the surface; an empty `r` changes nothing.
    void mark_dirty(const RECT& r) {
        // Most marks of a running scene fall inside what is already dirty.
        if (r.left < r.right && r.top < r.bottom && r.left >= dirty_.left && r.top >= dirty_.top &&
            r.right <= dirty_.right && r.bottom <= dirty_.bottom) {
            stamp_ = next_stamp();
            return;
        }
        widen_dirty(r);
    }
    // The bounding rectangle of everything changed since the last call (empty: {0,0,0,0}),
    // and starts afresh.
    RECT take_dirty();
    // The same without clearing it.
    RECT dirty() const { return dirty_; }

    // A value that changes whenever the pixels may have changed (mark_dirty, fill, resize) and
    // that no other surface's content has: equal stamps mean equal pixels. Caches of derived
    // pictures key on it.
    std::uint64_t stamp() const { return stamp_; }

    // FNV-1a 64 over width, height and the pixels (little-endian), for scene tests.
    std::uint64_t hash() const;

#if KULMERA_HAVE_PNG
    // The pixels as an 8-bit RGB PNG in `out`; false (and errno) when that fails. A program
    // writes the bytes to its file as it replaces any other file.
    bool encode_png(std::string& out) const;
    // Writes an 8-bit RGB PNG (for tests and screenshots); false (and no partial file left
    // behind) when that fails.
    bool write_png(const char* path) const;
#endif

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    RECT dirty_{};
    std::uint64_t stamp_ = next_stamp();
    void widen_dirty(const RECT& r);
    inline static std::uint64_t last_stamp_ = 0;
    static std::uint64_t next_stamp() {
        return ++last_stamp_;
    }
};

// A window or paint context drawing on `surface`, which must outlive it. An empty `base_clip`
// gives a window context on the whole surface; otherwise drawing is limited to the union of
// the rectangles (a paint context clipped to the update region; they may overlap). The
// program's own clip (IntersectClipRect, SelectClipRgn) lies on top of the base clip, and
// SelectClipRgn(dc, nullptr) removes only the program's part. Fresh state: black 1-pixel pen,
// white brush, system font, black text on a white opaque background, R2_COPYPEN, current point
// (0, 0). Null for a null surface.
HDC CreateSurfaceDC(Surface* surface, std::span<const RECT> base_clip);
// Releases a context from CreateSurfaceDC. Objects selected into it become unselected (and so
// deletable); nothing is restored. FALSE for a bad handle or a memory context.
BOOL DeleteSurfaceDC(HDC dc);
// The surface a context draws on (for a memory context: its selected bitmap's); null for a bad
// handle.
Surface* SurfaceOfDC(HDC dc);
// The surface of a bitmap object; null for a bad handle.
Surface* SurfaceOfBitmap(HBITMAP bitmap);
