/*
 * Chooses the scales of the velocity and force arrows and composes arrows, names, the mass centre
 * and the corner legend into an OverlayLayer. ChooseScales has to run before compose, which reads
 * the scales from the scene. One rounded value gives both the pixels per unit and the legend's
 * text, so the sample arrow of kLegendLength pixels stands for the amount written beside it.
 * compose fills only the layer's next picture; putting it on the window is left to the caller.
 */
#include "views/overlays.h"

#include "model/invariants.h"
#include "views/view_texts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace views {
namespace {

// Barbs: this long, at this angle either side of the shaft, shorter on a short arrow.
constexpr double kBarbLength = 6;
constexpr double kBarbAngle = 0.5; // radians, about 29 degrees

// The corner's text: a sans face with the superscript digits the legend's powers of ten use.
constexpr int kTextHeight = 14;
constexpr int kCornerMargin = 6;
constexpr int kLineGap = 3;

// Bodies with r below 1 count neither for the scales nor for arrows and names, but the centre of
// mass takes them in.
bool Drawn(const PunktMaterialny& b) {
    return b.r >= 1;
}

// The longest of the drawn bodies' vectors, each given by `of`.
template <class Of>
double Longest(std::span<const PunktMaterialny> bodies, Of of) {
    double longest = 0;
    for (const PunktMaterialny& b : bodies) {
        if (!Drawn(b)) continue;
        const Vec2 v = of(b);
        const double length = std::hypot(v.x, v.y);
        // An infinite vector would otherwise be the longest and leave no length to the others.
        if (std::isfinite(length)) longest = std::max(longest, length);
    }
    return longest;
}

// Pixels per unit under which `longest` is 24 to 60 pixels; the round value of the legend.
void Scale(double longest, double& per_unit, NiceNumber& value) {
    // The value is at least longest / 1.5, which limits the longest arrow to 1.5 legend lengths:
    // for a longest of 30 the value is 20 or more, and 30 / 20 = 1.5.
    value = longest > 0 ? NiceAtLeast(longest / 1.5) : NiceNumber{};
    per_unit = kLegendLength / value.value();
}

Vec2 ForceOf(const ViewFrame& frame, const PunktMaterialny& b) {
    return frame.direction({b.fx, b.fy});
}

// The clamp comes first because converting a number beyond the range of int, about 2.1e9, is
// undefined.
int Round(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9)));
}

} // namespace

ArrowScales ChooseScales(std::span<const PunktMaterialny> bodies, const ViewFrame& frame) {
    ArrowScales s;
    Scale(Longest(bodies, [&](const PunktMaterialny& b) { return frame.velocity(b); }), s.velocity,
          s.velocity_value);
    Scale(Longest(bodies, [&](const PunktMaterialny& b) { return ForceOf(frame, b); }), s.force,
          s.force_value);
    return s;
}

// The result is in pixels, the longest vector times its scale. A kind that is not shown adds
// nothing, so with both off it is 0.
double LongestArrow(std::span<const PunktMaterialny> bodies, const ViewFrame& frame,
                    const ArrowScales& scales, bool velocities, bool forces) {
    double longest = 0;
    if (velocities)
        longest = Longest(bodies, [&](const PunktMaterialny& b) { return frame.velocity(b); }) *
                  scales.velocity;
    if (forces)
        longest = std::max(longest, Longest(bodies, [&](const PunktMaterialny& b) {
                                        return ForceOf(frame, b);
                                    }) * scales.force);
    return longest;
}

Arrow MakeArrow(double x0, double y0, double x1, double y1) {
    Arrow a;
    a.start = {Round(x0), Round(y0)};
    a.tip = {Round(x1), Round(y1)};
    // The direction comes from the rounded ends, so the barbs fit the shaft as it is drawn. A very
    // short vector can round to no length at all, and the test below keeps it from a division by
    // zero.
    const double dx = a.tip.x - a.start.x, dy = a.tip.y - a.start.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        a.barb1 = a.barb2 = a.tip;
        return a;
    }
    // An arrow of 10 pixels gets barbs of 4; from 15 pixels on they have the full 6.
    const double barb = std::min(kBarbLength, 0.4 * length);
    const double ux = dx / length, uy = dy / length;
    // For a shaft from (0, 0) to (20, 0) the barbs reach back 6 * 0.878 = 5.3 pixels and sideways
    // 6 * 0.479 = 2.9, so they start at (15, -3) and (15, 3).
    const double c = std::cos(kBarbAngle), s = std::sin(kBarbAngle);
    // The shaft's direction turned either way, pointing back from the tip.
    a.barb1 = {Round(a.tip.x - barb * (c * ux - s * uy)),
               Round(a.tip.y - barb * (s * ux + c * uy))};
    a.barb2 = {Round(a.tip.x - barb * (c * ux + s * uy)),
               Round(a.tip.y - barb * (-s * ux + c * uy))};
    return a;
}

// One font serves for the object's whole life, so the layer finds its kept texts again by the same
// handle.
OverlayPicture::OverlayPicture()
    : font_(CreateFont(kTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       "DejaVu Sans")) {}

OverlayPicture::~OverlayPicture() {
    DeleteObject(font_);
}

POINT OverlayPicture::NamePlace(int px, int py, int r, int height) {
    // Up and to the right of the picture, where arrows along the axes do not run.
    const int reach = std::max(r, 2);
    // A body at (100, 100) with r = 5 and a text height of 14 has its name at (107, 87). The least
    // reach of 2 keeps the name clear of a tiny body.
    return POINT{px + reach + 2, py - reach - 1 - height / 2};
}

// The layer's lines leave out their end point. All three end at the tip, so one pixel there
// completes them.
void OverlayPicture::arrow(OverlayLayer& layer, const Arrow& a, COLORREF colour) {
    layer.line(a.start.x, a.start.y, a.tip.x, a.tip.y, colour);
    layer.line(a.barb1.x, a.barb1.y, a.tip.x, a.tip.y, colour);
    layer.line(a.barb2.x, a.barb2.y, a.tip.x, a.tip.y, colour);
    layer.pixel(a.tip.x, a.tip.y, colour);
}

void OverlayPicture::compose(OverlayLayer& layer, const OverlayScene& s) {
    layer.clear();
    compose_bodies(layer, s);
    // Drawing replaces what the mask holds, so the corner, coming last, lies over the arrows that
    // cross it.
    compose_corner(layer, s);
}

// The key gathers what compose_corner takes from the scene: label, legend values, colours and
// position. Anything more the corner comes to depend on has to be added here, or equal keys would
// stand for different pictures.
std::string OverlayPicture::CornerKey(const OverlayScene& s) {
    std::string key(s.frame_label);
    if (s.choice.velocities && s.scales.velocity > 0)
        key += "\n" + FormatSpeed(s.scales.velocity_value);
    if (s.choice.forces && s.scales.force > 0) key += "\n" + FormatForce(s.scales.force_value);
    const ColourScheme& k = s.scheme;
    for (COLORREF c : {k.scene, k.velocity, k.force, k.label})
        key += "\n" + std::to_string(c);
    key += "\n" + std::to_string(s.scene.left) + "," + std::to_string(s.scene.top);
    return key;
}

void OverlayPicture::compose_bodies(OverlayLayer& layer, const OverlayScene& s) {
    const ColourScheme& k = s.scheme;
    // The layer XORs its mask onto the window, so it is given the result of Xor and not the
    // scheme's colour itself.
    const COLORREF velocity = k.Xor(k.velocity), force = k.Xor(k.force), label = k.Xor(k.label);

    for (const PunktMaterialny& b : s.bodies) {
        if (!Drawn(b)) continue;
        if (s.choice.velocities && s.scales.velocity > 0) {
            const Vec2 v = s.frame.velocity(b);
            const double dx = v.x * s.scales.velocity, dy = v.y * s.scales.velocity;
            if (std::hypot(dx, dy) >= kShortestArrow)
                arrow(layer, MakeArrow(b.px, b.py, b.px + dx, b.py + dy), velocity);
        }
        if (s.choice.forces && s.scales.force > 0) {
            const Vec2 f = ForceOf(s.frame, b);
            const double dx = f.x * s.scales.force, dy = f.y * s.scales.force;
            if (std::hypot(dx, dy) >= kShortestArrow)
                arrow(layer, MakeArrow(b.px, b.py, b.px + dx, b.py + dy), force);
        }
        if (s.choice.names) {
            const POINT at = NamePlace(b.px, b.py, b.r, kTextHeight);
            layer.text(at.x, at.y, b.name, font_, label);
        }
    }

    if (s.choice.centre && !s.bodies.empty()) {
        const MassCentre c = CentreOfMass(s.bodies);
        std::int16_t cx, cy;
        s.frame.to_screen(c.position.x, c.position.y, cx, cy);
        // With the end point left out, the arm covers cx - 4 to cx + 4, nine pixels with the
        // centre in the middle.
        layer.line(cx - 4, cy, cx + 5, cy, label);
        layer.line(cx, cy - 4, cx, cy + 5, label);
    }
}

void OverlayPicture::compose_corner(OverlayLayer& layer, const OverlayScene& s) {
    const ColourScheme& k = s.scheme;
    const COLORREF velocity = k.Xor(k.velocity), force = k.Xor(k.force), label = k.Xor(k.label);
    // The corner: the frame, then a sample arrow for each kind of arrow shown.
    const int x = s.scene.left + kCornerMargin;
    // y moves down 17 pixels after each entry, so a missing one leaves no gap. With the scene's
    // top at 0 the label is at 6 and the legends at 23 and 40; without a label they start at 6.
    int y = s.scene.top + kCornerMargin;
    if (!s.frame_label.empty()) {
        layer.text(x, y, s.frame_label, font_, label);
        y += kTextHeight + kLineGap;
    }
    const auto legend = [&](const std::string& text, COLORREF colour) {
        const int row = y + kTextHeight / 2;
        arrow(layer, MakeArrow(x, row, x + kLegendLength, row), colour);
        layer.text(x + kLegendLength + 6, y, text, font_, label);
        y += kTextHeight + kLineGap;
    };
    // These are the conditions used in compose_bodies and CornerKey; the three have to agree, or
    // the legend would not match the arrows shown.
    if (s.choice.velocities && s.scales.velocity > 0)
        legend(i18n::format(i18n::tr(texts::kVelocityLegend), FormatSpeed(s.scales.velocity_value)),
               velocity);
    if (s.choice.forces && s.scales.force > 0)
        legend(i18n::format(i18n::tr(texts::kForceLegend), FormatForce(s.scales.force_value)),
               force);
}

} // namespace views
