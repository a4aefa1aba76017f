// Painting: erasing with the class brush only when asked, the paint context clipped to the
// update region, window contexts that draw at once (a minimised window's too), presenting to the
// host.
#include "tests/user/fixture.h"

namespace {

using Log = std::vector<Logged>;

// These are values as Surface::pixel returns them, with red in the high byte. RGB() puts red in
// the low byte, so they cannot stand in for a COLORREF in a drawing call.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Fills the whole client area white through a window context.
void whiten(HWND w) {
    // White is neither the class brush nor the handler's red, so after this call any blue or red
    // pixel must come from a later paint.
    const HDC dc = GetDC(w);
    RECT all;
    GetClientRect(w, &all);
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &all, white);
    ReleaseDC(w, dc);
}

// The paint handler fills everything it is given red.
void paint_red(HWND, const PAINTSTRUCT& ps) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Far larger than the 40 by 30 windows used here, so the clipping of ps.hdc alone decides
    // which pixels turn red.
    const RECT everything{-1000, -1000, 1000, 1000};
    FillRect(ps.hdc, &everything, red);
    DeleteObject(red);
}

// Number of pixels of `colour` inside and outside `box`.
std::pair<int, int> count(const Surface& s, std::uint32_t colour, const RECT& box) {
    int in = 0, out = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            if (s.pixel(x, y) != colour) continue;
            // Right and bottom are outside, as usual for a RECT: a box from (10, 5) to (20, 12)
            // holds 10 * 7 = 70 pixels.
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            (inside ? in : out)++;
        }
    return {in, out};
}

TEST_F(UserTest, ShowingErasesTheWholeClientAreaWithTheClassBrush) {
    make_shown_window(40, 30);
    pump();
    const auto [in, out] = count(host.pixels(), kSceneBluePixel, RECT{0, 0, 40, 30});
    EXPECT_EQ(in, 40 * 30);
    EXPECT_EQ(out, 0);
}

TEST_F(UserTest, EraseOnlyWhenAskedAndOnlyTheRegion) {
    struct Case {
        const char* name;
        BOOL erase;
        int blue_inside;
    };
    const RECT box{10, 5, 20, 12};
    // The box covers 70 pixels. With erasing asked for they all turn blue; without it the white
    // stays.
    for (const Case c : {Case{"erase", TRUE, 70}, Case{"no erase", FALSE, 0}}) {
        const HWND w = make_shown_window(40, 30);
        pump();
        // Showing the window already painted it blue, which would hide whether the second paint
        // erased anything.
        whiten(w);
        InvalidateRect(w, &box, c.erase);
        pump();
        const auto [in, out] = count(host.pixels(), kSceneBluePixel, box);
        EXPECT_EQ(in, c.blue_inside) << c.name;
        EXPECT_EQ(out, 0) << c.name;
        DestroyWindow(w);
    }
}

TEST_F(UserTest, ThePaintContextIsClippedToTheUpdateRegion) {
    const HWND w = make_shown_window(40, 30);
    pump();
    whiten(w);
    // Set only after the first paint, so that red can come from the invalidated parts alone.
    g_paint_body = paint_red;
    const RECT a{0, 0, 5, 5};
    const RECT b{30, 20, 40, 30};
    const RECT inside_b{32, 22, 35, 25}; // already covered: adds nothing
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    InvalidateRect(w, &inside_b, FALSE);
    RECT bounds;
    // The bounds enclose both rectangles: left comes from a, bottom from b.
    ASSERT_TRUE(GetUpdateRect(w, &bounds, FALSE));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 30);
    pump();
    const Surface& s = host.pixels();
    EXPECT_EQ(count(s, kRed, a).first, 25);
    EXPECT_EQ(count(s, kRed, b).first, 100);
    EXPECT_EQ(count(s, kRed, RECT{0, 0, 40, 30}).first, 125);
    // This point lies within the bounds but in neither rectangle. Clipping to the bounds instead
    // of the region would turn it red.
    EXPECT_EQ(s.pixel(20, 10), kWhite);
}

TEST_F(UserTest, ValidatingPartOfTheRegionLeavesTheRest) {
    const HWND w = make_shown_window(40, 30);
    pump();
    whiten(w);
    g_paint_body = paint_red;
    InvalidateRect(w, nullptr, FALSE);
    const RECT middle{10, 10, 30, 20};
    ValidateRect(w, &middle);
    pump();
    const auto [in, out] = count(host.pixels(), kRed, middle);
    EXPECT_EQ(in, 0);
    // The whole area of 1200 pixels less the 200 validated ones leaves 1000 to paint.
    EXPECT_EQ(out, 40 * 30 - 20 * 10);
}

TEST_F(UserTest, PaintStructDescribesTheRegion) {
    const HWND w = make_shown_window(40, 30);
    pump();
    // Static, so that the lambda can write to it without a capture.
    static PAINTSTRUCT seen;
    g_paint_body = [](HWND, const PAINTSTRUCT& ps) { seen = ps; };
    const RECT r{3, 4, 9, 7};
    InvalidateRect(w, &r, TRUE);
    pump();
    EXPECT_EQ(seen.rcPaint.left, 3);
    EXPECT_EQ(seen.rcPaint.top, 4);
    EXPECT_EQ(seen.rcPaint.right, 9);
    EXPECT_EQ(seen.rcPaint.bottom, 7);
    EXPECT_FALSE(seen.fErase); // erased already, with the class brush
}

TEST_F(UserTest, AWindowContextDrawsAtOnceAndIsPresentedBeforeWaiting) {
    const HWND w = make_shown_window(40, 30);
    pump();
    EXPECT_FALSE(WaitMessageTimeout(1000)); // presents the first paint
    // Read after the wait, since the first paint is still to be presented before it and would be
    // counted below.
    const int before = host.presents();

    const HDC dc = GetDC(w);
    ASSERT_TRUE(dc);
    SetPixel(dc, 7, 8, RGB(255, 0, 0));
    EXPECT_EQ(host.pixels().pixel(7, 8), kRed); // no paint needed
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    EXPECT_EQ(ReleaseDC(w, dc), 0); // released once only

    EXPECT_FALSE(WaitMessageTimeout(1000));
    EXPECT_EQ(host.presents(), before + 1);
    const RECT p = host.last_present();
    // The presented rectangle may be larger than the one pixel drawn but has to contain it.
    EXPECT_TRUE(p.left <= 7 && p.right > 7 && p.top <= 8 && p.bottom > 8);
    // Nothing new: nothing to present.
    EXPECT_FALSE(WaitMessageTimeout(1000));
    EXPECT_EQ(host.presents(), before + 1);
}

TEST_F(UserTest, AMinimisedWindowIsNotPaintedAndItsPixelsComeBackAsDrawn) {
    const HWND w = make_shown_window(40, 30);
    pump();
    host.resize(0, 0, SIZE_MINIMIZED);
    EXPECT_EQ(pump(), (Log{Msg(WM_SIZE, SIZE_MINIMIZED, 0)}));
    RECT r;
    GetClientRect(w, &r);
    EXPECT_TRUE(r.right == 0 && r.bottom == 0) << "an iconic window has no client area";
    // What the program draws meanwhile goes on into its pixels.
    HDC dc = GetDC(w);
    SetPixel(dc, 1, 1, RGB(255, 0, 0));
    ReleaseDC(w, dc);
    EXPECT_EQ(host.pixels().pixel(1, 1), kRed);

    // Restored to the size it had: the pixels are the picture, nothing is painted.
    host.resize(40, 30);
    EXPECT_EQ(pump(), (Log{Msg(WM_SIZE, SIZE_RESTORED, MAKELONG(40, 30))}));
    EXPECT_EQ(host.pixels().pixel(1, 1), kRed);

    // What was invalidated while iconic is painted at the restore, as it was asked for; at
    // another size the whole window is.
    host.resize(0, 0, SIZE_MINIMIZED);
    pump();
    RECT corner{0, 0, 5, 5};
    InvalidateRect(w, &corner, FALSE);
    EXPECT_EQ(pump(), Log{});
    g_paint_body = [](HWND, const PAINTSTRUCT& ps) {
        EXPECT_EQ(ps.rcPaint.right, 5);
        EXPECT_EQ(ps.rcPaint.bottom, 5);
    };
    host.resize(40, 30);
    EXPECT_EQ(pump(), (Log{Msg(WM_SIZE, SIZE_RESTORED, MAKELONG(40, 30)), Msg(WM_PAINT)}));
    g_paint_body = nullptr;
    EXPECT_EQ(host.pixels().pixel(1, 1), kRed);
    host.resize(0, 0, SIZE_MINIMIZED);
    pump();
    host.resize(50, 30);
    EXPECT_EQ(pump(), (Log{Msg(WM_SIZE, SIZE_RESTORED, MAKELONG(50, 30)), Msg(WM_PAINT),
                           Msg(WM_ERASEBKGND)}));
}

} // namespace
