// PunktMaterialny::draw on a bare surface: rings and the smallest bodies' dots that erase
// themselves exactly, trace dots, and bodies that have not moved by a whole pixel.
#include "app/mainwnd.h"
#include "model/simulation.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kScene = 0x000040;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A 200 x 100 scene at one metre per pixel with the origin at the top-left corner, so a
// body's world position is its pixel.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShiftX = 0;
        ShiftY = 0;
        SkalaX = SkalaY = 1;
    }

    struct Scene {
        Surface surface{200, 100, kScene};
        HDC dc;
        Scene() { dc = CreateSurfaceDC(&surface, {}); }
        ~Scene() { DeleteSurfaceDC(dc); }
    };

    static PunktMaterialny Body(double x, double y, int r, int trace) {
        PunktMaterialny b{};
        b.init("b", 1, x, y, 0, 0, r);
        b.Trace = static_cast<std::int16_t>(trace);
        return b;
    }

    // Puts `b` at (x, y) with its screen position, as the loop's move does.
    static void Place(PunktMaterialny& b, double x, double y) {
        b.x = x;
        b.y = y;
        screen_position(x, y, b.px, b.py);
    }

    // Draws `b` at x = from, from + 1, ..., to (row y), as the loop would.
    static void Walk(PunktMaterialny& b, HDC dc, int from, int to, double y) {
        for (int x = from; x <= to; x++) {
            Place(b, x, y);
            b.draw(dc);
        }
    }

    // Every pixel that differs between two scenes, as (x, y) pairs, for a readable failure.
    static std::vector<std::pair<int, int>> Diff(const Surface& a, const Surface& b) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < a.height(); y++)
            for (int x = 0; x < a.width(); x++)
                if (a.pixel(x, y) != b.pixel(x, y)) out.emplace_back(x, y);
        return out;
    }
};

TEST_F(DrawTest, RingMovingAcrossTheSceneLeavesNoResidue) {
    Scene moved, once;
    PunktMaterialny b = Body(0, 0, 15, 0);
    Walk(b, moved.dc, 30, 170, 50);
    PunktMaterialny fresh = Body(170, 50, 15, 0);
    fresh.draw(once.dc);
    EXPECT_TRUE(Diff(moved.surface, once.surface).empty());
    EXPECT_EQ(b.pxo, 170);
    EXPECT_EQ(b.pyo, 50);
    // The ring inverts the scene under its outline and leaves its inside as it was.
    EXPECT_EQ(once.surface.pixel(155, 50), ~kScene & 0xFFFFFF);
    EXPECT_EQ(once.surface.pixel(170, 50), kScene);
}

TEST_F(DrawTest, RingWithTraceLeavesOneWhiteDotPerFormerCentre) {
    Scene moved, expected;
    PunktMaterialny b = Body(0, 0, 15, 1);
    Walk(b, moved.dc, 30, 170, 50);
    // The dots of the former centres, then the last ring drawn once over them.
    for (int x = 30; x < 170; x++)
        expected.surface.set_pixel(x, 50, kWhite);
    PunktMaterialny fresh = Body(170, 50, 15, 0);
    fresh.draw(expected.dc);
    EXPECT_TRUE(Diff(moved.surface, expected.surface).empty());
}

TEST_F(DrawTest, OverlappingRingsRestoreEachOtherWhenOneMovesOn) {
    Scene crossed, alone;
    PunktMaterialny still = Body(100, 50, 10, 0);
    PunktMaterialny moving = Body(0, 0, 10, 0);
    still.draw(crossed.dc);
    Walk(moving, crossed.dc, 60, 140, 55);
    // Mid-way they overlapped and inverted each other's pixels; now each shows alone.
    PunktMaterialny still2 = Body(100, 50, 10, 0), moving2 = Body(140, 55, 10, 0);
    still2.draw(alone.dc);
    moving2.draw(alone.dc);
    EXPECT_TRUE(Diff(crossed.surface, alone.surface).empty());
}

TEST_F(DrawTest, TheSmallestBodiesAreALightDotThatLeavesATrailOnlyWithItsTrace) {
    for (int r : {1, 0, -3}) {
        for (int trace : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "size " << r << ", trace " << trace);
            Scene s, expected;
            SetROP2(s.dc, R2_XORPEN);
            PunktMaterialny b = Body(0, 0, r, trace);
            Walk(b, s.dc, 30, 40, 50);
            EXPECT_EQ(GetROP2(s.dc), R2_XORPEN); // the mix mode given back
            // With a trace, a white dot on every former top-left pixel; the body itself a
            // 2 x 2 dot of inverted pixels, light on the dark scene; nothing else.
            if (trace)
                for (int x = 30; x < 40; x++)
                    expected.surface.set_pixel(x, 50, kWhite);
            for (int y = 50; y <= 51; y++)
                for (int x = 40; x <= 41; x++)
                    expected.surface.set_pixel(x, y, ~kScene & 0xFFFFFF);
            EXPECT_TRUE(Diff(s.surface, expected.surface).empty());
            EXPECT_EQ(b.pxo, 40);
        }
    }
}

// A body with a trace and a small one at its centre moving along with it (the Earth and its
// Moon at a scale where they share a pixel): the trace comes out whole, white, although each
// dot was set under the small body's inverted dot, in either order of drawing.
TEST_F(DrawTest, ATraceLeftUnderASmallBodysDotComesOutWhite) {
    for (const bool moon_first : {false, true}) {
        SCOPED_TRACE(moon_first);
        Scene moved, expected;
        PunktMaterialny bodies[2] = {Body(0, 0, 5, 1), Body(0, 0, 0, 0)};
        PunktMaterialny& earth = bodies[0];
        PunktMaterialny& moon = bodies[1];
        for (int x = 30; x <= 60; x++) {
            Place(earth, x, 50);
            Place(moon, x, 50);
            if (moon_first) moon.draw(moved.dc, bodies);
            earth.draw(moved.dc, bodies);
            if (!moon_first) moon.draw(moved.dc, bodies);
        }
        for (int x = 30; x < 60; x++)
            expected.surface.set_pixel(x, 50, kWhite);
        PunktMaterialny fresh[2] = {Body(60, 50, 5, 0), Body(60, 50, 0, 0)};
        fresh[0].draw(expected.dc);
        fresh[1].draw(expected.dc);
        EXPECT_TRUE(Diff(moved.surface, expected.surface).empty());
    }
}

TEST_F(DrawTest, LessThanAPixelOfMovementDrawsNothing) {
    for (int r : {1, 5}) {
        SCOPED_TRACE(r);
        Scene s;
        PunktMaterialny b = Body(30.2, 50.1, r, 1);
        b.draw(s.dc);
        const std::uint64_t before = s.surface.hash();
        Place(b, 30.9, 50.8);
        b.draw(s.dc);
        EXPECT_EQ(s.surface.hash(), before); // no redraw, and no trace dot
    }
}

} // namespace
