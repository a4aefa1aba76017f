// Lines: end point excluded, the minor coordinate rounded to nearest with halves going to the
// smaller coordinate, the current point, clipping and bad coordinates.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

Pixels line_pixels(int x0, int y0, int x1, int y1, int size = 24) {
    Canvas c(size, size, black);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    MoveTo(c.dc, x0, y0);
    EXPECT_TRUE(LineTo(c.dc, x1, y1));
    return changed(c.surface, black);
}

TEST(LineTo, ExactPixelsOfAShallowLine) {
    Canvas c(10, 6, black);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    MoveTo(c.dc, 1, 1);
    LineTo(c.dc, 8, 4);
    EXPECT_EQ(art(c.surface, {{black, '.'}, {white, '#'}}), rows({
                                                                "..........",
                                                                ".##.......",
                                                                "...##.....",
                                                                ".....##...",
                                                                ".......#..",
                                                                "..........",
                                                            }));
}

// In every octant a line with an exact half puts that pixel on the smaller coordinate.
TEST(LineTo, HalvesGoToTheSmallerCoordinateInEveryOctant) {
    struct Case {
        int x1, y1;
        Pixels expected;
    };
    const Case cases[] = {
        {9, 6, {{5, 5}, {6, 5}, {7, 5}, {8, 6}}}, {1, 6, {{5, 5}, {4, 5}, {3, 5}, {2, 6}}},
        {9, 4, {{5, 5}, {6, 5}, {7, 4}, {8, 4}}}, {1, 4, {{5, 5}, {4, 5}, {3, 4}, {2, 4}}},
        {6, 9, {{5, 5}, {5, 6}, {5, 7}, {6, 8}}}, {6, 1, {{5, 5}, {5, 4}, {5, 3}, {6, 2}}},
        {4, 9, {{5, 5}, {5, 6}, {4, 7}, {4, 8}}}, {4, 1, {{5, 5}, {5, 4}, {4, 3}, {4, 2}}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(line_pixels(5, 5, k.x1, k.y1), k.expected) << "to " << k.x1 << "," << k.y1;
}

// Every line from the centre to the points around it: one pixel per step of the major axis,
// the start drawn and the end not, each pixel the nearest to the true line, consecutive
// pixels neighbours, and the reversed line the same but for its end points.
TEST(LineTo, EveryDirectionFollowsTheRoundingRuleBothWays) {
    const int c = 12;
    for (int y1 = c - 9; y1 <= c + 9; ++y1)
        for (int x1 = c - 9; x1 <= c + 9; ++x1) {
            if (x1 == c && y1 == c) continue;
            SCOPED_TRACE(testing::Message() << "to " << x1 << "," << y1);
            const Pixels fwd = line_pixels(c, c, x1, y1);
            const Pixels back = line_pixels(x1, y1, c, c);
            const int dx = x1 - c, dy = y1 - c;
            ASSERT_EQ(int(fwd.size()), std::max(std::abs(dx), std::abs(dy)));
            EXPECT_TRUE(fwd.count({c, c}));
            EXPECT_FALSE(fwd.count({x1, y1}));
            Pixels a = fwd, b = back;
            a.erase({c, c});
            b.erase({x1, y1});
            EXPECT_EQ(a, b);
            EXPECT_TRUE(eight_connected(fwd));
            for (const auto& [x, y] : fwd) {
                // Distance along the minor axis from the true line, in pixels.
                const bool x_major = std::abs(dx) >= std::abs(dy);
                const double t = x_major ? double(x - c) / dx : double(y - c) / dy;
                const double ideal = x_major ? c + t * dy : c + t * dx;
                const double got = x_major ? y : x;
                EXPECT_LT(got - ideal, 0.5); // an exact half never goes to the larger one
                EXPECT_GE(got - ideal, -0.5);
            }
        }
}

TEST(LineTo, ZeroLengthDrawsNothingAndTheCurrentPointFollows) {
    Canvas c(8, 8, black);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    EXPECT_EQ(MoveTo(c.dc, 3, 3), DWORD(0)); // a fresh context starts at (0, 0)
    EXPECT_TRUE(LineTo(c.dc, 3, 3));
    EXPECT_TRUE(changed(c.surface, black).empty());
    EXPECT_TRUE(LineTo(c.dc, 6, 3));
    EXPECT_TRUE(LineTo(c.dc, 6, 6)); // continues from (6, 3), which the first line left out
    EXPECT_EQ(changed(c.surface, black), (Pixels{{3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 4}, {6, 5}}));
    EXPECT_EQ(MoveTo(c.dc, -2, 1), DWORD(MAKELONG(6, 6)));
    EXPECT_EQ(MoveTo(c.dc, 0, 0), DWORD(MAKELONG(WORD(-2), 1)));
}

TEST(LineTo, NullPenOnlyMovesTheCurrentPoint) {
    Canvas c(8, 8, black);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    MoveTo(c.dc, 0, 0);
    EXPECT_TRUE(LineTo(c.dc, 7, 7));
    EXPECT_TRUE(changed(c.surface, black).empty());
    EXPECT_EQ(MoveTo(c.dc, 0, 0), DWORD(MAKELONG(7, 7)));
}

TEST(LineTo, FarEndsAreClippedAndHugeOnesRefused) {
    Canvas c(10, 4, black);
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    MoveTo(c.dc, -1000000, 2);
    EXPECT_TRUE(LineTo(c.dc, 1000000, 2));
    EXPECT_EQ(art(c.surface, {{black, '.'}, {white, '#'}}),
              rows({"..........", "..........", "##########", ".........."}));
    // A steep line through the surface from far above and below.
    Canvas d(5, 5, black);
    SelectObject(d.dc, GetStockObject(WHITE_PEN));
    MoveTo(d.dc, 2, -50000000);
    EXPECT_TRUE(LineTo(d.dc, 2, 50000000));
    EXPECT_EQ(changed(d.surface, black), (Pixels{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    // Coordinates the arithmetic cannot take fail and leave the surface alone.
    MoveTo(d.dc, 0, 0);
    EXPECT_FALSE(LineTo(d.dc, 2000000000, 1));
    EXPECT_FALSE(LineTo(HDC(), 1, 1));
    EXPECT_EQ(changed(d.surface, black).size(), 5u);
}

TEST(SetPixel, IgnoresTheMixModeAndTheClipDecides) {
    Canvas c(4, 4, black);
    SetROP2(c.dc, R2_NOT);
    EXPECT_EQ(SetPixel(c.dc, 1, 1, RGB(255, 255, 0)), RGB(255, 255, 0));
    EXPECT_EQ(c.surface.pixel(1, 1), 0xFFFF00u);
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 255, 0));
    // The all-ones colour is white.
    EXPECT_EQ(SetPixel(c.dc, 2, 2, 0xFFFFFFFF), RGB(255, 255, 255));
    EXPECT_EQ(c.surface.pixel(2, 2), white);
    EXPECT_EQ(SetPixel(c.dc, -1, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, 4, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc, 0, 4), CLR_INVALID);
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    EXPECT_EQ(SetPixel(c.dc, 3, 3, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(c.surface.pixel(3, 3), black);
}

} // namespace
