// overlays.h - what the teacher's view lays over the scene: an arrow of each body's velocity
// and of the force on it, the bodies' names, a cross at the centre of mass, and in the scene's
// corner the frame and a legend of the arrows' lengths.
//
//   ArrowScales scales = ChooseScales(bodies, frame);
//   OverlayPicture picture;
//   picture.compose(layer, {bodies, frame, choice, scales, DarkScheme(), scene, "Śledzony:
//   Ziemia"}); layer.show(dc, scene);
//
// Each overlay is drawn for the bodies that are drawn (size 1 or more), from the screen
// position where the body's picture is to stand (px, py).
#pragma once

#include "model/punkt_materialny.h"
#include "platform/win16.h"
#include "views/colour_scheme.h"
#include "views/overlay_layer.h"
#include "views/units.h"
#include "views/view_frame.h"

#include <span>
#include <string>
#include <string_view>

namespace views {

struct OverlayChoice {
    bool velocities = false; // "Wektory prędkości"
    bool forces = false;     // "Wektory sił"
    bool names = false;      // "Nazwy ciał"
    bool centre = false;     // "Środek masy"
    bool any() const { return velocities || forces || names || centre; }
    friend bool operator==(const OverlayChoice&, const OverlayChoice&) = default;
};

// The arrows' scales: pixels per m/s and per newton, and the round value whose arrow the
// legend shows kLegendLength pixels long. 0: not chosen yet.
struct ArrowScales {
    double velocity = 0;
    NiceNumber velocity_value;
    double force = 0;
    NiceNumber force_value;
};

// Length of the legend's sample arrows, pixels.
inline constexpr int kLegendLength = 40;
// Arrows shorter than this many pixels are left out: they would be a blot on the body.
inline constexpr double kShortestArrow = 2;

// Scales under which the longest velocity arrow (in the frame) and the longest force arrow
// of the drawn bodies are 24 to 60 pixels, so that the legend's 40 pixels name a round value.
// A system at rest or without forces gets 40 pixels per unit.
ArrowScales ChooseScales(std::span<const PunktMaterialny> bodies, const ViewFrame& frame);
// The length in pixels of the longest arrow under `scales` (velocities, forces or both).
double LongestArrow(std::span<const PunktMaterialny> bodies, const ViewFrame& frame,
                    const ArrowScales& scales, bool velocities, bool forces);

// An arrow from (x0, y0) to its tip (x1, y1), rounded to pixels, with two barbs opening back
// from the tip; the shaft, the barbs and the tip are drawn, each pixel once.
struct Arrow {
    POINT start, tip, barb1, barb2;
};
Arrow MakeArrow(double x0, double y0, double x1, double y1);

struct OverlayScene {
    std::span<const PunktMaterialny> bodies;
    const ViewFrame& frame;
    const OverlayChoice& choice;
    const ArrowScales& scales;
    const ColourScheme& scheme;
    RECT scene;                   // where the overlays may be drawn (client pixels)
    std::string_view frame_label; // the corner's first line; empty: none
};

class OverlayPicture {
public:
    OverlayPicture();
    ~OverlayPicture();
    OverlayPicture(const OverlayPicture&) = delete;
    OverlayPicture& operator=(const OverlayPicture&) = delete;

    // Empties the next picture of `layer` and draws the overlays of `s` into it.
    void compose(OverlayLayer& layer, const OverlayScene& s);
    // The two parts of it, each drawn into the next picture as it stands: what goes with the
    // bodies (arrows, names, the cross), and the corner (the frame, the legends).
    void compose_bodies(OverlayLayer& layer, const OverlayScene& s);
    void compose_corner(OverlayLayer& layer, const OverlayScene& s);
    // What the corner shows: equal keys, equal corners.
    static std::string CornerKey(const OverlayScene& s);

    // Where the name of a body at (px, py) of drawing size r goes: the top-left corner of its
    // text, up and to the right of the picture, for a text `height` pixels high.
    static POINT NamePlace(int px, int py, int r, int height);

    HFONT font() const { return font_; }

private:
    HFONT font_;
    void arrow(OverlayLayer& layer, const Arrow& a, COLORREF colour);
};

} // namespace views
