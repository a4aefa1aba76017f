// The overlays pixel by pixel: arrows against the state, names beside their bodies, the cross
// at the centre of mass, the corner's legend; and the held-back drawing of the bodies, which
// leaves the very pixels that drawing at once leaves, traces and all.
#include "views/deferred_drawing.h"
#include "views/overlays.h"

#include "gdi_test.h"
#include "model/simulation.h"
#include "test_systems.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace gdi_test;
using namespace views;

constexpr int kW = 400, kH = 300;
const RECT kScene{103, 0, kW, kH};

class OverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkalaX = SkalaY = 1e-5;
        ShiftX = 250;
        ShiftY = 150;
        StalaG = 6.67e-11;
        DT = 1;
        layer.resize(kW, kH);
    }
    OverlayLayer layer;
    OverlayPicture picture;
    ViewFrame frame;
};

using test_model::body;

// A colour as the surface holds it: 0x00RRGGBB.
std::uint32_t Pixel(COLORREF c) {
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// The pixels that differ between two surfaces.
Pixels Difference(const Surface& a, const Surface& b) {
    Pixels out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) out.insert({x, y});
    return out;
}

RECT Bounds(const Pixels& p) {
    RECT r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (auto [x, y] : p) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
    return r;
}

TEST_F(OverlaysTest, ArrowsPointAlongTheStateAndScaleWithIt) {
    // The start-up system with its first forces: the Moon moves down the screen, pulled left;
    // the two force arrows 128 pixels apart do not meet.
    SkalaX = SkalaY = 2e-5;
    std::vector<PunktMaterialny> pm = {body("Ziemia", 6e24, 0, 0, 0, 0, 10),
                                       body("Księżyc", 1000, 6.4e6, 0, 0, 8000, 1)};
    compute_forces(pm);
    frame.place(pm);
    const ArrowScales scales = ChooseScales(pm, frame);
    // 8000 m/s is the fastest: the round value 10 km/s takes the legend's 40 pixels.
    EXPECT_EQ(FormatSpeed(scales.velocity_value), "10 km/s");
    EXPECT_DOUBLE_EQ(scales.velocity, 40.0 / 10000);
    EXPECT_EQ(FormatForce(scales.force_value), "10 kN"); // 9.77 kN on either body

    for (bool forces : {false, true}) {
        SCOPED_TRACE(forces ? "forces" : "velocities");
        OverlayChoice choice;
        (forces ? choice.forces : choice.velocities) = true;
        Canvas c(kW, kH);
        picture.compose(layer, {pm, frame, choice, scales, DarkScheme(), kScene, ""});
        layer.show(c.dc, kScene);
        const Pixels drawn = changed(c.surface, navy);
        const PunktMaterialny& moon = pm[1];
        if (!forces) {
            // Down the screen, 8000 * 0.004 = 32 pixels: the shaft's column below the Moon.
            for (int y = moon.py; y <= moon.py + 32; ++y)
                EXPECT_TRUE(drawn.count({moon.px, y})) << y;
            EXPECT_FALSE(drawn.count({moon.px, moon.py + 34}));
            EXPECT_EQ(c.surface.pixel(moon.px, moon.py + 10), Pixel(DarkScheme().velocity));
            // The Earth at rest has no velocity arrow.
            EXPECT_FALSE(drawn.count({pm[0].px + 3, pm[0].py}));
        } else {
            // Both forces are 9.77 kN, 39 pixels, towards each other.
            const int length = static_cast<int>(std::lround(9770.5 * scales.force));
            EXPECT_EQ(length, 39);
            EXPECT_TRUE(drawn.count({moon.px - length, moon.py}));
            EXPECT_TRUE(drawn.count({moon.px - 1, moon.py}));
            EXPECT_FALSE(drawn.count({moon.px - length - 1, moon.py}));
            EXPECT_TRUE(drawn.count({pm[0].px + length, pm[0].py}));
            EXPECT_FALSE(drawn.count({pm[0].px + length + 1, pm[0].py}));
            EXPECT_EQ(c.surface.pixel(moon.px - 20, moon.py), Pixel(DarkScheme().force));
            // The barbs open back from the tip: pixels above and below, right of it.
            EXPECT_TRUE(drawn.count({moon.px - length + 4, moon.py - 2}) ||
                        drawn.count({moon.px - length + 5, moon.py - 2}));
            EXPECT_TRUE(drawn.count({moon.px - length + 4, moon.py + 2}) ||
                        drawn.count({moon.px - length + 5, moon.py + 2}));
        }
        // The legend's sample arrow in the corner: 40 pixels from the margin.
        const int row = kScene.top + 6 + 7;
        EXPECT_TRUE(drawn.count({kScene.left + 6, row}));
        EXPECT_TRUE(drawn.count({kScene.left + 6 + kLegendLength, row}));
        EXPECT_FALSE(drawn.count({kScene.left + 6 + kLegendLength + 1, row}));
        layer.hide(c.dc);
        EXPECT_EQ(changed(c.surface, navy), Pixels{});
    }
}

TEST_F(OverlaysTest, ArrowGeometry) {
    // Pointing right: the barbs lie left of the tip, one above, one below, mirror images.
    const Arrow right = MakeArrow(10, 20, 50, 20);
    EXPECT_EQ(right.tip.x, 50);
    EXPECT_EQ(right.tip.y, 20);
    EXPECT_LT(right.barb1.x, 50);
    EXPECT_EQ(right.barb1.x, right.barb2.x);
    EXPECT_EQ(right.barb1.y - 20, 20 - right.barb2.y);
    EXPECT_NE(right.barb1.y, 20);
    // Pointing up-left: the barbs lie down-right of the tip.
    const Arrow up = MakeArrow(50, 50, 20, 20);
    EXPECT_GT(up.barb1.x + up.barb2.x, 2 * 20);
    EXPECT_GT(up.barb1.y + up.barb2.y, 2 * 20);
    // A short arrow has short barbs; a point has none.
    const Arrow short_one = MakeArrow(10, 10, 13, 10);
    EXPECT_GE(short_one.barb1.x, 11);
    const Arrow point = MakeArrow(10, 10, 10, 10);
    EXPECT_EQ(point.barb1.x, 10);
}

TEST_F(OverlaysTest, NamesBesideTheirBodiesAndTheCrossAtTheCentreOfMass) {
    std::vector<PunktMaterialny> pm = {body("Ziemia", 3e24, -5e6, 0, 0, 0, 10),
                                       body("Księżyc", 1e24, 5e6, 4e6, 0, 0, 1),
                                       body("niewidoczny", 1e24, 0, -9e6, 0, 0, 0)};
    frame.place(pm);
    OverlayChoice choice;
    choice.names = true;
    Canvas c(kW, kH);
    picture.compose(layer, {pm, frame, choice, ChooseScales(pm, frame), DarkScheme(), kScene, ""});
    layer.show(c.dc, kScene);
    const Pixels drawn = changed(c.surface, navy);
    for (int i = 0; i < 2; ++i) {
        const PunktMaterialny& b = pm[i];
        const DWORD extent = layer.text_extent(b.name, picture.font());
        const POINT at = OverlayPicture::NamePlace(b.px, b.py, b.r, HIWORD(extent));
        EXPECT_GT(at.x, b.px + std::max<int>(b.r, 1)) << b.name; // right of the picture
        Pixels ink;
        for (auto p : drawn)
            if (p.first >= at.x - 2 && p.first < at.x + LOWORD(extent) + 2 &&
                p.second >= at.y - 2 && p.second < at.y + HIWORD(extent) + 2)
                ink.insert(p);
        const RECT box = Bounds(ink);
        EXPECT_GE(ink.size(), 20u) << b.name;
        // The ink spans the text's width, up and to the right of the picture, next to it.
        const int reach = std::max<int>(b.r, 2);
        EXPECT_GT(box.right - box.left, LOWORD(extent) * 3 / 4) << b.name;
        EXPECT_GT(box.left, b.px + reach) << b.name;
        EXPECT_LE(box.left, b.px + reach + 4) << b.name;
        EXPECT_LT(box.top, b.py - reach) << b.name;
        EXPECT_GE(box.bottom, b.py - reach - 4) << b.name;
        EXPECT_LE(box.bottom, b.py + 5) << b.name; // descenders of a small body's name
    }
    // A body that is not drawn gets no name; nothing else was drawn.
    std::size_t near_bodies = 0;
    for (auto [x, y] : drawn)
        if (std::abs(y - pm[0].py) < 24 || std::abs(y - pm[1].py) < 24) ++near_bodies;
    EXPECT_EQ(near_bodies, drawn.size());
    layer.hide(c.dc);

    // The cross: the centre of mass is at (-5e6 * 3 + 5e6) / 5 ... in pixels at the
    // frame's transform.
    choice = {};
    choice.centre = true;
    picture.compose(layer, {pm, frame, choice, {}, DarkScheme(), kScene, ""});
    layer.show(c.dc, kScene);
    const MassCentre mc = CentreOfMass(pm);
    const int cx = screen_x(mc.position.x), cy = screen_y(mc.position.y);
    Pixels cross;
    for (int d = -4; d <= 4; ++d) {
        cross.insert({cx + d, cy});
        cross.insert({cx, cy + d});
    }
    EXPECT_EQ(changed(c.surface, navy), cross);
    EXPECT_EQ(c.surface.pixel(cx, cy), Pixel(DarkScheme().label));
    layer.hide(c.dc);
    EXPECT_EQ(changed(c.surface, navy), Pixels{});
}

TEST_F(OverlaysTest, TheCornerStatesTheFrameInTheLightSchemeToo) {
    std::vector<PunktMaterialny> pm = {body("Ziemia", 6e24, 0, 0, 0, 0, 10)};
    frame.place(pm);
    Canvas c(kW, kH, 0xFFFFFF);
    OverlayChoice choice;
    choice.centre = true;
    picture.compose(layer, {pm, frame, choice, {}, LightScheme(), kScene, "Śledzony: Ziemia"});
    layer.show(c.dc, kScene);
    const Pixels drawn = changed(c.surface, 0xFFFFFF);
    Pixels corner;
    for (auto p : drawn)
        if (p.second < 30) corner.insert(p);
    EXPECT_GE(corner.size(), 40u);
    EXPECT_GE(Bounds(corner).left, kScene.left + 4);
    // Black on white: the label colour of the light scheme.
    EXPECT_EQ(c.surface.pixel(ShiftX, ShiftY), 0x000000u);
}

// A body's incremental drawing as the program does it: a trace dot where it was, its ring
// moved under the inverting pen.
void Draw(HDC dc, PunktMaterialny& b) {
    if (b.px == b.pxo && b.py == b.pyo) return;
    if (b.Trace) SetPixel(dc, b.pxo, b.pyo, RGB(255, 255, 255));
    const int old = SetROP2(dc, R2_NOTXORPEN);
    Ellipse(dc, b.pxo - b.r, b.pyo - b.r, b.pxo + b.r, b.pyo + b.r);
    Ellipse(dc, b.px - b.r, b.py - b.r, b.px + b.r, b.py + b.r);
    SetROP2(dc, old);
    b.pxo = b.px;
    b.pyo = b.py;
}

TEST_F(OverlaysTest, HeldBackDrawingLeavesThePixelsOfDrawingAtOnce) {
    // Two runs of the start-up system with traces: one draws every step at once, the other
    // holds the drawing back while all overlays are shown and replays it every 40 steps.
    std::vector<PunktMaterialny> at_once = {body("Ziemia", 6e24, 0, 0, 0, 0, 10),
                                            body("Księżyc", 1000, 6.4e6, 0, 0, 8000, 5)};
    for (auto& b : at_once)
        b.Trace = 1;
    std::vector<PunktMaterialny> held = at_once;
    Canvas plain(kW, kH), overlaid(kW, kH);
    OverlayChoice all{true, true, true, true};
    DeferredDrawing record;
    const auto show = [&] {
        frame.place(held);
        picture.compose(layer, {held, frame, all, ChooseScales(held, frame), DarkScheme(), kScene,
                                "Śledzony: środek masy"});
        layer.show(overlaid.dc, kScene);
        record.begin(held);
    };
    const auto flush = [&] {
        layer.hide(overlaid.dc);
        record.replay(held, [&](PunktMaterialny& b) { Draw(overlaid.dc, b); });
    };
    show();
    for (int step = 1; step <= 3000; ++step) {
        compute_forces(at_once);
        for (std::uint64_t moved = move_and_place_all(at_once, DT); moved; moved &= moved - 1)
            Draw(plain.dc, at_once[std::countr_zero(moved)]);
        compute_forces(held);
        record.add(held, move_and_place_all(held, DT));
        if (step % 40 == 0 || record.full()) {
            flush();
            show();
        }
    }
    flush();
    EXPECT_EQ(Difference(plain.surface, overlaid.surface), Pixels{});
    // The traces are there: a dot for every pixel the Moon has left.
    std::size_t dots = 0;
    for (std::uint32_t p : plain.surface.pixels())
        dots += p == 0xFFFFFFu;
    EXPECT_GT(dots, 150u);
    // The bodies' state is the same bits either way.
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i].x, at_once[i].x);
        EXPECT_EQ(held[i].vy, at_once[i].vy);
        EXPECT_EQ(held[i].px, at_once[i].px);
        EXPECT_EQ(held[i].pxo, at_once[i].pxo);
    }
}

} // namespace
