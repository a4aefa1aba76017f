// overlay_layer.h - pictures laid over the scene without disturbing it: drawn once with the
// inverting raster operation and taken off by drawing them again.
//
// The overlays are drawn in ordinary colours into a mask, a memory bitmap of the window's size
// that is black wherever nothing is drawn; showing it XORs the mask onto the window (BitBlt
// with SRCINVERT), taking it off XORs the same mask again, which gives every pixel back
// exactly, whatever the overlays overlap. Anything that inverts pixels meanwhile (the rings of
// the bodies, the launch arrow) commutes with it; anything that sets pixels (trace dots) must
// be drawn where the layer is off.
//
// Two masks: the one on the window and the next one, composed while the first is shown. A new
// picture is put on tile by tile (16 x 16 pixels): a tile whose mask is the same in both and
// that nobody else is about to draw on stays as it is, so a legend that does not change costs
// nothing, and the window's changed area stays where things move.
//
//   layer.resize(w, h);
//   layer.clear();                          // the next picture: empty
//   layer.line(10, 10, 50, 30, colour);  layer.text(60, 25, "Ziemia", font, colour);
//   layer.show(window_dc, scene);           // on the window
//   ... compose the next one, then:
//   layer.touch(box);                       // where the bodies are about to be drawn
//   layer.prepare(window_dc);               // the tiles that change or are touched are off
//   ... draw the bodies ...
//   layer.finish(window_dc, scene);         // the next picture is on the window
//   layer.hide(window_dc);                  // the window as it was
#pragma once

#include "platform/win16.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

class OverlayLayer {
public:
    OverlayLayer() = default;
    ~OverlayLayer();
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    // Masks of the window's client size, empty; nothing counts as shown.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Whether a picture is on the window now.
    bool shown() const { return shown_; }
    // The window was painted over (erased): nothing of the layer is on it any more.
    void forget();

    // Empties the next picture.
    void clear();
    // Whether the next picture is empty.
    bool empty() const { return next_.tiles.empty(); }

    // Drawing into the next picture, in the colour the pixel is XORed with: a line from
    // (x0, y0) to (x1, y1) without its end point, as LineTo draws it; a single pixel; text with
    // the top-left of its cell at (x, y) in `font` (null: the system font).
    void line(int x0, int y0, int x1, int y1, COLORREF colour);
    void pixel(int x, int y, COLORREF colour);
    void text(int x, int y, std::string_view utf8, HFONT font, COLORREF colour);
    // The size of `utf8` in `font`: width low word, height high word (GetTextExtent).
    DWORD text_extent(std::string_view utf8, HFONT font);

    // The pixels of `r` are about to be drawn on by someone else: prepare takes the picture
    // off there.
    void touch(int left, int top, int right, int bottom);
    // Takes off the window every tile of the shown picture that the next one changes or that
    // is touched. Between prepare and finish the touched pixels are free to draw on.
    void prepare(HDC window);
    // Puts the next picture on the window within `clip` (client pixels) where it is not on it
    // already; it is then the shown one, and the next one is empty. A clip other than the
    // shown picture's takes the whole of that picture off first.
    void finish(HDC window, const RECT& clip);
    // prepare and finish at once.
    void show(HDC window, const RECT& clip) {
        prepare(window);
        finish(window, clip);
    }
    // Takes the shown picture off the window entirely.
    void hide(HDC window);
    // For a picture that stays as it is: lift takes it off the touched tiles, so that they are
    // free to draw on, and lay puts it back there; the next picture is not used.
    void lift(HDC window);
    void lay(HDC window);

private:
    static constexpr int kTile = 16;
    struct Mask {
        HDC dc{};
        HBITMAP bitmap{};
        HGDIOBJ old{};
        std::vector<std::uint8_t> marked; // per tile: something drawn on it
        std::vector<int> tiles;           // the marked tiles, in the order they were marked
        // Per tile: a digest of what was drawn on it, in order. Drawing is deterministic, so
        // two tiles of equal digests hold the same pixels.
        std::vector<std::uint64_t> digest;
    };
    Mask shown_mask_, next_;
    int width_ = 0, height_ = 0;
    int tiles_x_ = 0, tiles_y_ = 0;
    bool shown_ = false;
    RECT shown_clip_{};
    HPEN pen_{}; // the lines' pen, kept while its colour is asked for
    COLORREF pen_colour_ = 0;
    // Texts drawn once with TextOut and kept: a name or a legend is the same picture frame
    // after frame, so it is copied into the mask from here, its ink pixels only.
    struct Stamp {
        std::string text;
        HFONT font;
        COLORREF colour;
        int width = 0, height = 0;
        std::uint64_t digest = 0; // of the text, the font and the colour
        struct Ink {
            std::int16_t x, y; // from the stamp's top-left
            std::uint32_t pixel;
        };
        std::vector<Ink> ink; // the pixels the text sets, row by row
    };
    std::vector<Stamp> stamps_;
    const Stamp& stamp(std::string_view utf8, HFONT font, COLORREF colour);
    // Per tile, for one change of picture: touched by someone else; and what becomes of it:
    // kept on as it is, taken off (or never on) so that the new picture goes on afresh, or left
    // on to be changed into the new one in one pass.
    static constexpr std::uint8_t kKept = 0, kOff = 1, kDelta = 2;
    std::vector<std::uint8_t> touched_, off_;
    std::vector<int> touched_list_; // the touched tiles
    std::vector<int> candidates_;   // the tiles either picture has, row by row

    void release(Mask& m);
    void make(Mask& m);
    // Calls visit(i) for the index of each tile that the box, cut to the layer, meets.
    template <class Visit>
    void for_each_tile(int left, int top, int right, int bottom, Visit&& visit) const;
    // Marks the tiles the box touches as drawn on by the primitive of digest `what`.
    void mark(Mask& m, int left, int top, int right, int bottom, std::uint64_t what);
    void clear(Mask& m);
    // XORs the tiles of `tiles` (row by row, left to right) that `m` has and which(tile)
    // chooses onto `window` within `clip`, in runs of neighbours.
    template <class Which>
    void blit(HDC window, const Mask& m, const std::vector<int>& tiles, const RECT& clip,
              Which which);
};

} // namespace views
