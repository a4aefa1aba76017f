// EllipsePair against the two Ellipse calls it stands for: the same pixels, the same dirty
// rectangle and the same result, over sizes, moves, mix modes, pens, brushes and clips.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// Pixels that differ from their neighbours in every bit pattern, so that a pixel mixed once
// too often or too seldom shows whatever the mix.
void fill_pattern(Surface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.row(y)[x] =
                (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u &
                0xFFFFFF;
}

enum class Paint { fresh, null_pen, null_brush, red_pen, red_pen_null_brush };
enum class Place { inside, narrow, top_left_edge, bottom_right_edge, program_clip, two_rect_clip };

// A surface and a context set up for one case, the box's top-left corner chosen for it.
struct Scene {
    Surface surface;
    HDC dc{};
    int x = 0, y = 0;

    Scene(int w, int h, Place place, int rop2, Paint paint, HPEN red) {
        const bool narrow = place == Place::narrow;
        const int sw = narrow ? w + 2 : w + 8, sh = narrow ? h + 2 : h + 8;
        surface = Surface(sw, sh);
        fill_pattern(surface);
        surface.take_dirty();
        // The box is split across two clip rectangles at its middle row and column.
        const RECT two[] = {{0, 0, sw, 4 + h / 2}, {0, 4 + h / 2, 4 + w / 2, sh}};
        dc = place == Place::two_rect_clip ? CreateSurfaceDC(&surface, two)
                                           : CreateSurfaceDC(&surface, {});
        x = y = narrow ? 1 : 4;
        if (place == Place::top_left_edge) x = -w / 2, y = -h / 2;
        if (place == Place::bottom_right_edge) x = sw - w / 2, y = sh - h / 2;
        // Exactly the unmoved box: any move crosses the clip on some side.
        if (place == Place::program_clip) IntersectClipRect(dc, 4, 4, 4 + w + 1, 4 + h + 1);
        SetROP2(dc, rop2);
        if (paint == Paint::null_pen) SelectObject(dc, GetStockObject(NULL_PEN));
        if (paint == Paint::null_brush || paint == Paint::red_pen_null_brush)
            SelectObject(dc, GetStockObject(NULL_BRUSH));
        if (paint == Paint::red_pen || paint == Paint::red_pen_null_brush) SelectObject(dc, red);
    }
    ~Scene() { DeleteSurfaceDC(dc); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

int saturate(long long v) {
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// EllipsePair on `a` and the two Ellipse calls on `b`; the moved box's coordinates saturate
// to the int range, where Ellipse fails as it does beyond the coordinate limit.
void expect_same(Scene& a, Scene& b, RECT box, int dx, int dy) {
    const BOOL pair = EllipsePair(a.dc, box.left, box.top, box.right, box.bottom, dx, dy);
    const BOOL first = Ellipse(b.dc, box.left, box.top, box.right, box.bottom);
    const BOOL second = Ellipse(b.dc, saturate(1LL * box.left + dx), saturate(1LL * box.top + dy),
                                saturate(1LL * box.right + dx), saturate(1LL * box.bottom + dy));
    EXPECT_EQ(pair, first && second);
    EXPECT_EQ(a.surface.dirty(), b.surface.dirty());
    EXPECT_TRUE(a.surface.pixels() == b.surface.pixels());
}

TEST(EllipsePair, DrawsWhatTwoEllipseCallsDraw) {
    struct Size {
        int w, h;
    };
    std::vector<Size> sizes;
    for (int r = 1; r <= 16; ++r)
        sizes.push_back({2 * r, 2 * r});
    for (Size s : {Size{1, 1}, Size{1, 6}, Size{5, 1}, Size{2, 1}, Size{2, 7}, Size{7, 3},
                   Size{4, 11}, Size{31, 10}})
        sizes.push_back(s);
    const int modes[] = {R2_NOTXORPEN, R2_XORPEN, R2_NOT, R2_COPYPEN, R2_MERGEPEN};
    const Paint paints[] = {Paint::fresh, Paint::null_pen, Paint::null_brush, Paint::red_pen,
                            Paint::red_pen_null_brush};
    const Place places[] = {Place::inside,        Place::narrow,
                            Place::top_left_edge, Place::bottom_right_edge,
                            Place::program_clip,  Place::two_rect_clip};
    HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 30, 90));
    for (const Size size : sizes)
        for (const int rop2 : modes)
            for (const Paint paint : paints)
                for (const Place place : places)
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx) {
                            SCOPED_TRACE(testing::Message()
                                         << size.w << " x " << size.h << " rop2 " << rop2
                                         << " paint " << int(paint) << " place " << int(place)
                                         << " move " << dx << "," << dy);
                            Scene a(size.w, size.h, place, rop2, paint, red);
                            Scene b(size.w, size.h, place, rop2, paint, red);
                            const RECT box{a.x, a.y, a.x + size.w, a.y + size.h};
                            expect_same(a, b, box, dx, dy);
                            // The corners given the other way round name the same box.
                            expect_same(a, b, {box.right, box.bottom, box.left, box.top}, dx, dy);
                            if (HasFailure()) return;
                        }
    EXPECT_TRUE(DeleteObject(red));
}

// A box or its moved copy out of range fails as its own call would, and the other is drawn.
TEST(EllipsePair, FailsWhenEitherCallWould) {
    constexpr int limit = 1 << 27;
    const struct {
        RECT box;
        int dx, dy;
    } cases[] = {
        {{limit - 10, 2, limit, 12}, 1, 0},     // the moved box's right edge past the limit
        {{-limit - 1, 2, 10, 12}, 1, 1},        // only the moved box is valid: a huge ellipse
        {{2, 2, 12, 12}, INT_MAX, 0},           // a move past the int range
        {{2, 2, 12, 12}, 0, INT_MIN},           // likewise upwards
        {{-limit - 5, 0, 0, 5}, -1, 0},         // neither valid
        {{2, 2, 12, 12}, 2 * limit, 2 * limit}, // moved far outside and out of range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.left << " move " << c.dx << "," << c.dy);
        Scene a(12, 12, Place::inside, R2_NOTXORPEN, Paint::fresh, HPEN());
        Scene b(12, 12, Place::inside, R2_NOTXORPEN, Paint::fresh, HPEN());
        expect_same(a, b, c.box, c.dx, c.dy);
    }
    EXPECT_FALSE(EllipsePair(HDC(), 0, 0, 4, 4, 1, 0));
}

// The ring of the simulation loop moved round a closed path one pixel at a time on a
// scene-sized surface leaves the surface as it was once the ring is taken away.
TEST(EllipsePair, RingMovedRoundAPathAndRemovedRestoresTheScene) {
    Surface s(632, 434);
    fill_pattern(s);
    const std::vector<std::uint32_t> before = s.pixels();
    const RECT scene[] = {{0, 0, 632, 434}};
    HDC dc = CreateSurfaceDC(&s, scene);
    IntersectClipRect(dc, 103, 0, 632, 434);
    SetROP2(dc, R2_NOTXORPEN);
    const int r = 15;
    int x = 200, y = 200;
    Ellipse(dc, x - r, y - r, x + r, y + r);
    const int moves[][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto& m : moves)
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(EllipsePair(dc, x - r, y - r, x + r, y + r, m[0], m[1]));
            x += m[0];
            y += m[1];
        }
    Ellipse(dc, x - r, y - r, x + r, y + r);
    EXPECT_TRUE(s.pixels() == before);
    DeleteSurfaceDC(dc);
}

} // namespace
