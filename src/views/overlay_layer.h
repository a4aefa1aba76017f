// overlay_layer.h - pictures laid over the scene without disturbing it: drawn once with the
// inverting raster operation and taken off by drawing them again.
//
// The overlays are drawn in ordinary colours into a mask, a memory bitmap of the window's size
// that is black wherever nothing is drawn; showing the layer XORs the mask onto the window
// (BitBlt with SRCINVERT), hiding it XORs the same mask again, which gives every pixel back
// exactly, whatever the overlays overlap. Anything that inverts pixels meanwhile (the rings of
// the bodies, the launch arrow) commutes with it; anything that sets pixels (trace dots) must
// be drawn while the layer is hidden. Only the tiles of the mask that something was drawn on
// are blitted.
//
//   layer.resize(w, h);
//   layer.clear();
//   layer.line(10, 10, 50, 30, colour);  layer.text(60, 25, "Ziemia", font, colour);
//   layer.show(window_dc, scene);        // ... later:
//   layer.hide(window_dc);               // the window as it was
#pragma once

#include "platform/win16.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace views {

class OverlayLayer {
public:
    OverlayLayer() = default;
    ~OverlayLayer();
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    // A mask of the window's client size, empty; the layer counts as not shown.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Whether the layer is on the window now.
    bool shown() const { return shown_; }
    // The window was painted over (erased): nothing of the layer is on it any more.
    void forget() { shown_ = false; }

    // Empties the mask. Only while the layer is not shown: hide() needs the mask it showed.
    void clear();
    // Whether anything is drawn in the mask.
    bool empty() const { return marked_count_ == 0; }

    // Drawing into the mask, in the colour the pixel is XORed with: a line from (x0, y0) to
    // (x1, y1) without its end point, as LineTo draws it; a single pixel; text with the top-left
    // of its cell at (x, y) in `font` (null: the system font). Only while not shown.
    void line(int x0, int y0, int x1, int y1, COLORREF colour);
    void pixel(int x, int y, COLORREF colour);
    void text(int x, int y, std::string_view utf8, HFONT font, COLORREF colour);
    // The size of `utf8` in `font`: width low word, height high word (GetTextExtent).
    DWORD text_extent(std::string_view utf8, HFONT font);

    // XORs the mask onto `window` within `clip` (client pixels); remembers the clip for hide.
    // Nothing when already shown.
    void show(HDC window, const RECT& clip);
    // XORs it again within the same clip. Nothing when not shown.
    void hide(HDC window);

private:
    static constexpr int kTile = 16;
    HDC mask_dc_{};
    HBITMAP mask_{};
    HGDIOBJ old_bitmap_{};
    int width_ = 0, height_ = 0;
    int tiles_x_ = 0, tiles_y_ = 0;
    std::vector<std::uint8_t> marked_; // tiles_x_ * tiles_y_: something drawn on the tile
    int marked_count_ = 0;
    bool shown_ = false;
    RECT shown_clip_{};

    void release();
    void mark(int left, int top, int right, int bottom);
    // Blits the marked tiles within `clip`, row by row in runs, with `rop`.
    void blit(HDC window, const RECT& clip, DWORD rop);
};

} // namespace views
