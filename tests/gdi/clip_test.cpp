// Clipping: the base clip of a paint context, the program's own clip on top of it, and
// SelectClipRgn(dc, NULL) taking away only the program's part.
#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

const std::map<std::uint32_t, char> legend = {{navy, '.'}, {0xFFFFBF, '~'}};

// Inverts every reachable pixel of the surface once.
void invert_all(HDC dc) {
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, -5, -5, 100, 100);
}

TEST(Clip, PaintContextDrawsOnTheUnionOfItsRectanglesOnce) {
    Surface s(8, 5, navy);
    const RECT update[] = {{0, 0, 3, 3}, {2, 1, 6, 4}, {1, 1, 2, 2}, {7, 4, 7, 5}};
    HDC dc = CreateSurfaceDC(&s, update);
    invert_all(dc);
    EXPECT_EQ(art(s, legend), rows({
                                  "~~~.....",
                                  "~~~~~~..",
                                  "~~~~~~..",
                                  "..~~~~..",
                                  "........",
                              }));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 6, 4}));
    DeleteSurfaceDC(dc);
}

TEST(Clip, ProgramClipNarrowsAndSelectClipRgnNullRemovesOnlyIt) {
    Surface s(8, 4, navy);
    const RECT update[] = {{1, 0, 7, 4}};
    HDC dc = CreateSurfaceDC(&s, update);
    EXPECT_EQ(IntersectClipRect(dc, 3, 1, 20, 3), SIMPLEREGION);
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 5, 10), SIMPLEREGION); // narrows again: 3..4 x 1..2
    invert_all(dc);
    EXPECT_EQ(art(s, legend), rows({"........", "...~~...", "...~~...", "........"}));
    EXPECT_EQ(GetPixel(dc, 2, 1), CLR_INVALID);
    EXPECT_EQ(SelectClipRgn(dc, HRGN()), SIMPLEREGION);
    invert_all(dc);
    EXPECT_EQ(art(s, legend), rows({".~~~~~~.", ".~~..~~.", ".~~..~~.", ".~~~~~~."}));
    DeleteSurfaceDC(dc);
}

TEST(Clip, DisjointIntersectionIsEmptyAndARegionCanBeSelected) {
    Canvas c(6, 3);
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    EXPECT_EQ(IntersectClipRect(c.dc, 4, 0, 6, 2), NULLREGION);
    invert_all(c.dc);
    EXPECT_TRUE(changed(c.surface, navy).empty());
    HRGN rgn = CreateRectRgn(5, 2, 4, 0); // corners swapped like the real system
    EXPECT_EQ(SelectClipRgn(c.dc, rgn), SIMPLEREGION);
    invert_all(c.dc);
    EXPECT_EQ(art(c.surface, legend), rows({"....~.", "....~.", "......"}));
    // The context took a copy: deleting the region changes nothing.
    EXPECT_TRUE(DeleteObject(rgn));
    invert_all(c.dc);
    EXPECT_TRUE(changed(c.surface, navy).empty());
    EXPECT_EQ(SelectClipRgn(c.dc, rgn), ERROR); // stale
    EXPECT_EQ(IntersectClipRect(HDC(), 0, 0, 1, 1), ERROR);
}

TEST(Clip, WindowContextFollowsItsSurfaceSize) {
    Surface s(4, 2, navy);
    HDC dc = CreateSurfaceDC(&s, {});
    s.resize(6, 3, navy);
    invert_all(dc);
    EXPECT_EQ(changed(s, navy).size(), 18u);
    DeleteSurfaceDC(dc);
}

} // namespace
