// The overlay layer: shown and hidden again the scene is as it was, whatever lay beneath and
// whatever the overlays overlap; inverting drawing meanwhile commutes with it; the clip holds.
#include "views/overlay_layer.h"

#include "gdi_test.h"

#include <gtest/gtest.h>

namespace {

using namespace gdi_test;
using views::OverlayLayer;

// A scene with traces, a ring and text on it, the scene's background elsewhere.
void DrawScene(HDC dc) {
    for (int x = 10; x < 150; x += 3)
        SetPixel(dc, x, 40 + x / 10, RGB(255, 255, 255));
    const int old = SetROP2(dc, R2_NOTXORPEN);
    Ellipse(dc, 60, 20, 80, 40);
    SetROP2(dc, old);
    SetPixel(dc, 5, 5, RGB(255, 0, 0));
}

void Compose(OverlayLayer& layer) {
    layer.clear();
    layer.line(20, 30, 140, 60, RGB(0, 255, 64));
    layer.line(20, 60, 140, 30, RGB(255, 255, 255)); // crosses the first
    layer.pixel(70, 30, RGB(255, 0, 0));
    layer.text(30, 70, "Księżyc", HFONT(), RGB(255, 255, 255));
}

TEST(OverlayLayer, ShownAndHiddenLeavesEveryPixel) {
    Canvas c(160, 100);
    DrawScene(c.dc);
    const Surface before = c.surface;
    OverlayLayer layer;
    layer.resize(160, 100);
    Compose(layer);
    EXPECT_FALSE(layer.empty());
    const RECT all{0, 0, 160, 100};
    layer.show(c.dc, all);
    EXPECT_TRUE(layer.shown());
    EXPECT_NE(c.surface.hash(), before.hash());
    // The first line's pixels are the scene XOR its colour; where nothing was drawn, unchanged.
    EXPECT_EQ(c.surface.pixel(20, 30), navy ^ 0x00FF40u);
    EXPECT_EQ(c.surface.pixel(5, 5), 0xFF0000u);
    // Where the two lines cross the pixel shows one of them, not the two cancelling out.
    const std::uint32_t crossing = c.surface.pixel(80, 45);
    EXPECT_TRUE(crossing == (navy ^ 0x00FF40u) || crossing == (navy ^ 0xFFFFFFu))
        << std::hex << crossing;
    layer.hide(c.dc);
    EXPECT_FALSE(layer.shown());
    EXPECT_EQ(c.surface.pixels(), before.pixels());
    layer.hide(c.dc); // nor a second hide
    EXPECT_EQ(c.surface.pixels(), before.pixels());
}

TEST(OverlayLayer, RingsMovedMeanwhileCommute) {
    // A ring drawn, moved and drawn again while the layer is shown, then the layer hidden:
    // the same pixels as the ring's moves alone.
    const auto rings = [](HDC dc) {
        const int old = SetROP2(dc, R2_NOTXORPEN);
        Ellipse(dc, 30, 25, 60, 55);
        Ellipse(dc, 30, 25, 60, 55);
        Ellipse(dc, 33, 27, 63, 57);
        SetROP2(dc, old);
    };
    Canvas plain(160, 100), overlaid(160, 100);
    DrawScene(plain.dc);
    DrawScene(overlaid.dc);
    rings(plain.dc);
    OverlayLayer layer;
    layer.resize(160, 100);
    Compose(layer);
    layer.show(overlaid.dc, RECT{0, 0, 160, 100});
    rings(overlaid.dc);
    layer.hide(overlaid.dc);
    EXPECT_EQ(overlaid.surface.pixels(), plain.surface.pixels());
}

TEST(OverlayLayer, KeepsToTheClip) {
    Canvas c(160, 100);
    DrawScene(c.dc);
    const Surface before = c.surface;
    OverlayLayer layer;
    layer.resize(160, 100);
    Compose(layer);
    const RECT scene{103, 0, 160, 100};
    layer.show(c.dc, scene);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 103; ++x)
            ASSERT_EQ(c.surface.pixel(x, y), before.pixel(x, y)) << x << "," << y;
    EXPECT_NE(c.surface.pixel(130, 57), before.pixel(130, 57));
    // Shown again under a wider clip, the picture comes off under the old one first.
    Compose(layer);
    layer.show(c.dc, RECT{0, 0, 160, 100});
    EXPECT_NE(c.surface.pixel(20, 30), before.pixel(20, 30));
    layer.hide(c.dc);
    EXPECT_EQ(c.surface.pixels(), before.pixels());
}

TEST(OverlayLayer, ANewPictureChangesOnlyWhatDiffers) {
    Canvas c(160, 100), fresh(160, 100);
    DrawScene(c.dc);
    DrawScene(fresh.dc);
    const Surface before = c.surface;
    OverlayLayer layer, other;
    layer.resize(160, 100);
    other.resize(160, 100);
    const RECT all{0, 0, 160, 100};
    Compose(layer);
    layer.show(c.dc, all);
    // The same picture again: not a pixel is drawn.
    c.surface.take_dirty();
    Compose(layer);
    layer.show(c.dc, all);
    EXPECT_EQ(c.surface.dirty(), (RECT{0, 0, 0, 0}));
    // Another picture: the window shows it alone, as a fresh window showing only it does, and
    // only its tiles and the old one's that differ were drawn.
    const auto second = [](OverlayLayer& l) {
        Compose(l);
        l.line(100, 90, 150, 90, RGB(255, 255, 255));
    };
    second(layer);
    layer.show(c.dc, all);
    second(other);
    other.show(fresh.dc, all);
    EXPECT_EQ(c.surface.pixels(), fresh.surface.pixels());
    EXPECT_EQ(c.surface.take_dirty(), (RECT{96, 80, 160, 96}));
    // An empty picture takes the old one off.
    layer.clear();
    layer.show(c.dc, all);
    EXPECT_FALSE(layer.shown());
    EXPECT_EQ(c.surface.pixels(), before.pixels());
}

TEST(OverlayLayer, TouchedPixelsAreFreeToDrawOnBetweenPrepareAndFinish) {
    Canvas c(160, 100);
    DrawScene(c.dc);
    OverlayLayer layer;
    layer.resize(160, 100);
    const RECT all{0, 0, 160, 100};
    Compose(layer);
    layer.show(c.dc, all);
    // A trace dot under the first line while the same picture goes on again.
    Compose(layer);
    layer.touch(39, 34, 42, 37);
    layer.prepare(c.dc);
    EXPECT_EQ(c.surface.pixel(40, 35), navy); // the line is off there
    SetPixel(c.dc, 40, 35, RGB(255, 255, 255));
    layer.finish(c.dc, all);
    EXPECT_EQ(c.surface.pixel(40, 35), 0xFFFFFFu ^ 0x00FF40u);
    layer.hide(c.dc);
    EXPECT_EQ(c.surface.pixel(40, 35), 0xFFFFFFu);
    // The window was erased: the layer forgets it, and a hide draws nothing.
    Compose(layer);
    layer.show(c.dc, all);
    c.surface.fill(navy);
    layer.forget();
    EXPECT_FALSE(layer.shown());
    layer.hide(c.dc);
    EXPECT_EQ(changed(c.surface, navy), Pixels{});
}

} // namespace
