// Rectangles, ellipses and FillRect: which pixels the pen and the brush take, and how the
// mix mode meets each pixel once.
#include <cmath>

#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// Keys are 0xRRGGBB values as the surface holds them. Tests that produce other colours, such as
// inverted navy or red, pass a map of their own to art.
const std::map<std::uint32_t, char> legend = {{navy, '.'}, {black, '#'}, {white, 'o'}};

// A canvas with the fresh context's black pen and white brush.
std::string draw(int w, int h, BOOL (*figure)(HDC, int, int, int, int), RECT box) {
    // Each call paints on a new canvas, so two results can be compared directly. The figure's
    // return value is checked here too, which means that the empty boxes below must draw nothing
    // and still report success.
    Canvas c(w, h);
    EXPECT_TRUE(figure(c.dc, box.left, box.top, box.right, box.bottom));
    return art(c.surface, legend);
}

TEST(Rectangle, OutlinesAndFillsLeftTopToRightBottomExcluded) {
    // Columns 1 to 5 and rows 1 to 4 are taken; column 6 and row 5 stay background. The pen uses
    // the border, which leaves 3 x 2 pixels for the brush.
    EXPECT_EQ(draw(8, 6, Rectangle, {1, 1, 6, 5}), rows({
                                                       "........",
                                                       ".#####..",
                                                       ".#ooo#..",
                                                       ".#ooo#..",
                                                       ".#####..",
                                                       "........",
                                                   }));
}

TEST(Rectangle, InvertedCornersAreSwapped) {
    // Both axes are reversed here, only the horizontal one in the next check. The excluded edge
    // goes with the larger coordinate, not with the argument named right: column 6 stays
    // background either way.
    EXPECT_EQ(draw(8, 6, Rectangle, {6, 5, 1, 1}), draw(8, 6, Rectangle, {1, 1, 6, 5}));
    EXPECT_EQ(draw(8, 6, Rectangle, {6, 1, 1, 5}), draw(8, 6, Rectangle, {1, 1, 6, 5}));
}

TEST(Rectangle, ThinAndEmptyBoxes) {
    // Zero width, then zero height: nothing is drawn. A box one or two pixels wide has no room
    // between its edges, so it is all pen and shows no 'o'.
    EXPECT_EQ(draw(5, 4, Rectangle, {1, 1, 1, 3}), rows({".....", ".....", ".....", "....."}));
    EXPECT_EQ(draw(5, 4, Rectangle, {1, 1, 4, 1}), rows({".....", ".....", ".....", "....."}));
    EXPECT_EQ(draw(5, 4, Rectangle, {1, 1, 2, 4}), rows({".....", ".#...", ".#...", ".#..."}));
    EXPECT_EQ(draw(5, 4, Rectangle, {1, 1, 3, 3}), rows({".....", ".##..", ".##..", "....."}));
}

TEST(Rectangle, NullPenFillsOnePixelLessOnTheRightAndBottom) {
    Canvas c(7, 5);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    // With a pen this box would cover columns 1 to 5 and rows 1 to 3. Without one the brush stops
    // at column 4 and row 2.
    Rectangle(c.dc, 1, 1, 6, 4);
    EXPECT_EQ(art(c.surface, legend),
              rows({".......", ".oooo..", ".oooo..", ".......", "......."}));
}

TEST(Rectangle, NullBrushDrawsTheOutlineOnly) {
    Canvas c(6, 5);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 0, 0, 5, 4);
    EXPECT_EQ(art(c.surface, legend), rows({"#####.", "#...#.", "#...#.", "#####.", "......"}));
}

// Under XOR each pixel of the figure flips once: corners are not drawn twice, and the same
// figure drawn again restores the surface.
TEST(Rectangle, EveryPixelMeetsTheMixModeOnce) {
    Canvas c(8, 6);
    const std::uint64_t before = c.surface.hash();
    // R2_NOT inverts the destination and ignores the pen and brush colours, so outline and inside
    // both turn 0x000040 into 0xFFFFBF. A pixel visited twice would be navy again and show as '.'.
    SetROP2(c.dc, R2_NOT);
    Rectangle(c.dc, 1, 1, 7, 5);
    EXPECT_EQ(art(c.surface, {{navy, '.'}, {0xFFFFBF, '~'}}), rows({
                                                                  "........",
                                                                  ".~~~~~~.",
                                                                  ".~~~~~~.",
                                                                  ".~~~~~~.",
                                                                  ".~~~~~~.",
                                                                  "........",
                                                              }));
    Rectangle(c.dc, 1, 1, 7, 5);
    EXPECT_EQ(c.surface.hash(), before);
}

TEST(Ellipse, SmallBoxesExactly) {
    // Two pixels in either direction leave no inside, so the 2 x 2 and 8 x 2 boxes are solid pen.
    // The 3 x 3 box is the smallest here with a brush pixel.
    EXPECT_EQ(draw(4, 4, Ellipse, {1, 1, 3, 3}), rows({"....", ".##.", ".##.", "...."}));
    EXPECT_EQ(draw(5, 5, Ellipse, {1, 1, 4, 4}),
              rows({".....", "..#..", ".#o#.", "..#..", "....."}));
    EXPECT_EQ(draw(7, 7, Ellipse, {1, 1, 6, 6}), rows({
                                                     ".......",
                                                     "..###..",
                                                     ".#ooo#.",
                                                     ".#ooo#.",
                                                     ".#ooo#.",
                                                     "..###..",
                                                     ".......",
                                                 }));
    EXPECT_EQ(draw(9, 7, Ellipse, {1, 1, 8, 6}), rows({
                                                     ".........",
                                                     "...###...",
                                                     ".##ooo##.",
                                                     ".#ooooo#.",
                                                     ".##ooo##.",
                                                     "...###...",
                                                     ".........",
                                                 }));
    EXPECT_EQ(draw(10, 4, Ellipse, {1, 1, 9, 3}), rows({
                                                      "..........",
                                                      ".########.",
                                                      ".########.",
                                                      "..........",
                                                  }));
}

// For every box of 2 x 2 to 31 x 31 pixels: the outline fills its box exactly, is symmetric in
// both axes and a closed curve without gaps; the brush takes exactly the pixels between the
// outline in each row; under R2_NOTXORPEN the black pen inverts the outline, the white brush
// leaves the inside, and a second identical call restores every pixel.
TEST(Ellipse, EveryBoxUpTo31) {
    for (int h = 2; h <= 31; ++h)
        for (int w = 2; w <= 31; ++w) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            // A margin of two pixels on each side lets the bounds check below see outline pixels
            // that stray outside the box.
            Canvas c(w + 4, h + 4);
            Ellipse(c.dc, 2, 2, 2 + w, 2 + h);
            Pixels outline, inside;
            for (int y = 0; y < h + 4; ++y)
                for (int x = 0; x < w + 4; ++x) {
                    if (c.surface.pixel(x, y) == black) outline.insert({x, y});
                    if (c.surface.pixel(x, y) == white) inside.insert({x, y});
                }
            // The start values lie beyond any canvas coordinate, which is at most 34, so the first
            // outline pixel replaces them. An empty outline would leave them in place and fail the
            // comparison with the box.
            int l = 1000, t = 1000, r = -1, b = -1;
            for (const auto& [x, y] : outline) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
                // The box spans columns 2 to w + 1, so x mirrors to w + 3 - x: for w = 5, column 2
                // pairs with column 6. Rows work the same way with h.
                ASSERT_TRUE(outline.count({w + 3 - x, y})) << x << "," << y;
                ASSERT_TRUE(outline.count({x, h + 3 - y})) << x << "," << y;
            }
            // The extremes are inclusive pixels while a RECT excludes its right and bottom, hence
            // the + 1.
            EXPECT_EQ((RECT{l, t, r + 1, b + 1}), (RECT{2, 2, 2 + w, 2 + h}));
            EXPECT_TRUE(eight_connected(outline));
            for (int y = 2; y < 2 + h; ++y) {
                // In a row without outline pixels these values make the first loop below empty and
                // put every column outside the span, so no brush pixel is accepted there.
                int first = 1000, last = -1;
                for (int x = 0; x < w + 4; ++x)
                    if (outline.count({x, y})) first = std::min(first, x), last = std::max(last, x);
                for (int x = first + 1; x < last; ++x)
                    EXPECT_TRUE(outline.count({x, y}) || inside.count({x, y})) << x << "," << y;
                for (int x = 0; x < w + 4; ++x)
                    if (x < first || x > last) {
                        EXPECT_FALSE(inside.count({x, y}));
                    }
            }
            if (w == h) {
                // Round: every outline pixel within half a pixel of the true circle.
                const double centre = 2 + (w - 1) / 2.0, radius = (w - 1) / 2.0;
                for (const auto& [x, y] : outline)
                    EXPECT_LE(std::abs(std::hypot(x - centre, y - centre) - radius), 0.5);
            }

            Canvas ring(w + 4, h + 4);
            const Surface before = ring.surface;
            // The result is NOT (destination XOR source). Black gives the inverted destination,
            // 0xFFFFBF on navy; white gives the destination back. The outline found on the first
            // canvas thus predicts every pixel of this one.
            SetROP2(ring.dc, R2_NOTXORPEN);
            Ellipse(ring.dc, 2, 2, 2 + w, 2 + h);
            for (int y = 0; y < h + 4; ++y)
                for (int x = 0; x < w + 4; ++x)
                    ASSERT_EQ(ring.surface.pixel(x, y),
                              outline.count({x, y}) ? 0xFFFFBFu : before.pixel(x, y));
            Ellipse(ring.dc, 2, 2, 2 + w, 2 + h);
            ASSERT_EQ(ring.surface.pixels(), before.pixels());
        }
}

TEST(Ellipse, NullPenFillsTheBoxOnePixelSmaller) {
    Canvas c(9, 8);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Ellipse(c.dc, 1, 1, 8, 7);
    Canvas d(9, 8);
    // A white pen makes outline and inside one colour, so this canvas shows the full shape of a 6
    // x 5 ellipse. The 7 x 6 box without a pen must match it.
    SelectObject(d.dc, GetStockObject(WHITE_PEN));
    Ellipse(d.dc, 1, 1, 7, 6);
    EXPECT_EQ(art(c.surface, legend), art(d.surface, legend));
}

TEST(Ellipse, HugeAndDegenerateBoxes) {
    Canvas c(20, 10);
    // A circle far larger than the surface: only its inside shows.
    EXPECT_TRUE(Ellipse(c.dc, -100000000, -100000000, 100000000, 100000000));
    // All 200 pixels must be white: the surface lies near the centre and the outline far outside
    // it. Squares of such a radius reach 10^16, well past 32 bits.
    EXPECT_EQ(changed(c.surface, white).size(), 0u);
    // This width, 2000000010, still fits a 32-bit int, yet the call must refuse it, while the
    // 200000000 wide box above is accepted.
    EXPECT_FALSE(Ellipse(c.dc, -2000000000, 0, 10, 10));
    // The first canvas is all white by now, so the small boxes get a new one. The picture below
    // covers both calls: column 1 must stay background.
    Canvas d(6, 6);
    EXPECT_TRUE(Ellipse(d.dc, 1, 1, 1, 5)); // empty: nothing
    EXPECT_TRUE(Ellipse(d.dc, 4, 1, 5, 5)); // one column wide: a line
    EXPECT_EQ(art(d.surface, legend),
              rows({"......", "....#.", "....#.", "....#.", "....#.", "......"}));
    EXPECT_FALSE(Ellipse(HDC(), 0, 0, 4, 4));
}

// A body of size 15 moving one pixel right on the scene: erase the old ring, draw the new.
TEST(Ellipse, MovingARingLeavesOnlyTheNewOne) {
    Canvas moved(40, 40), fresh(40, 40);
    SetROP2(moved.dc, R2_NOTXORPEN);
    SetROP2(fresh.dc, R2_NOTXORPEN);
    Ellipse(moved.dc, 5, 5, 35, 35);
    // The same box in the same mode undoes the first ring. The shifted ring overlaps it, so any
    // pixel left over here would show up as a difference from the fresh canvas.
    Ellipse(moved.dc, 5, 5, 35, 35);
    Ellipse(moved.dc, 6, 5, 36, 35);
    Ellipse(fresh.dc, 6, 5, 36, 35);
    EXPECT_EQ(moved.surface.pixels(), fresh.surface.pixels());
}

TEST(FillRect, FillsWhateverTheMixModeAndTheSelectedBrush) {
    Canvas c(6, 4);
    // R2_NOP would leave the destination as it is, and the red brush is never selected into the
    // context. The fill must depend on neither.
    SetROP2(c.dc, R2_NOP);
    HBRUSH red_brush = CreateSolidBrush(RGB(255, 0, 0));
    const RECT r{1, 1, 4, 3};
    EXPECT_NE(FillRect(c.dc, &r, red_brush), 0);
    EXPECT_EQ(art(c.surface, {{navy, '.'}, {red, 'r'}}),
              rows({"......", ".rrr..", ".rrr..", "......"}));
    const RECT inverted{4, 3, 1, 1};
    EXPECT_NE(FillRect(c.dc, &inverted, HBRUSH(GetStockObject(WHITE_BRUSH).value)), 0);
    // The reversed corners span the same 3 x 2 pixels as r, so the count of pixels that differ
    // from navy stays at six.
    EXPECT_EQ(changed(c.surface, navy).size(), 6u);
    EXPECT_EQ(FillRect(c.dc, nullptr, red_brush), 0);
    EXPECT_TRUE(DeleteObject(red_brush));
    // The variable still holds the old handle value after the deletion; the call has to notice
    // that and return 0.
    EXPECT_EQ(FillRect(c.dc, &r, red_brush), 0); // stale
}

} // namespace
