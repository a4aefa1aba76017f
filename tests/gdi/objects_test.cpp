// Objects and contexts: fresh state, selection, deletion, stale handles, memory contexts,
// SaveDC and RestoreDC, palettes.
#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// Draws a one-pixel line and a 3 x 3 rectangle and reports the pen and the brush colours.
std::pair<std::uint32_t, std::uint32_t> pen_and_brush(HDC dc, Surface& s) {
    MoveTo(dc, 0, 0);
    LineTo(dc, 1, 0);
    Rectangle(dc, 0, 1, 3, 4);
    return {s.pixel(0, 0), s.pixel(1, 2)};
}

TEST(Contexts, FreshStateOfEveryKind) {
    Canvas c(4, 4);
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(black, white));
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);

    HDC mem = CreateCompatibleDC(c.dc);
    ASSERT_TRUE(mem);
    // A fresh memory context holds a 1 x 1 bitmap.
    EXPECT_EQ(SurfaceOfDC(mem)->width(), 1);
    HBITMAP bmp = CreateCompatibleBitmap(c.dc, 4, 4);
    HGDIOBJ old = SelectObject(mem, bmp);
    EXPECT_TRUE(old);
    Surface* s = SurfaceOfDC(mem);
    ASSERT_EQ(s, SurfaceOfBitmap(bmp));
    EXPECT_EQ(s->pixel(3, 3), black);
    EXPECT_EQ(pen_and_brush(mem, *s), std::make_pair(black, white));
    EXPECT_EQ(GetROP2(mem), R2_COPYPEN);
    // The bitmap is selected: it cannot go before the context releases it.
    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_TRUE(SelectObject(mem, old) == bmp);
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteDC(mem));
    EXPECT_EQ(SurfaceOfDC(mem), nullptr);
}

TEST(Objects, SelectReturnsTheReplacedObjectAndDeleteOfASelectedOneFails) {
    Canvas c(4, 4);
    HPEN red_pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH grey_brush = CreateSolidBrush(RGB(192, 192, 192));
    const HGDIOBJ old_pen = SelectObject(c.dc, red_pen);
    const HGDIOBJ old_brush = SelectObject(c.dc, grey_brush);
    EXPECT_TRUE(old_pen == GetStockObject(BLACK_PEN));
    EXPECT_TRUE(old_brush == GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(SelectObject(c.dc, red_pen) == red_pen); // selecting it again answers itself
    EXPECT_FALSE(DeleteObject(red_pen));
    EXPECT_FALSE(DeleteObject(grey_brush));
    // Nothing changed: the context still draws with both.
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(red, grey));
    EXPECT_TRUE(SelectObject(c.dc, old_pen) == red_pen);
    EXPECT_TRUE(SelectObject(c.dc, old_brush) == grey_brush);
    EXPECT_TRUE(DeleteObject(red_pen));
    EXPECT_TRUE(DeleteObject(grey_brush));
    // Stale handles fail everywhere and change nothing.
    EXPECT_FALSE(DeleteObject(red_pen));
    EXPECT_FALSE(SelectObject(c.dc, red_pen));
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(black, white));
    // A new object does not take over a deleted one's handle.
    HPEN next = CreatePen(PS_SOLID, 1, 0);
    EXPECT_FALSE(next == red_pen);
    EXPECT_TRUE(DeleteObject(next));
}

// A context keeps what it resolved between calls: every change of pen, brush or mix mode, and
// RestoreDC, must show in the next figure, and a released context's handle must not reach the
// context that takes its slot.
TEST(Contexts, DrawingFollowsEveryChangeOfState) {
    Canvas c(4, 4);
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(black, white));
    const int level = SaveDC(c.dc);
    HPEN red_pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(c.dc, red_pen);
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(red, white));
    SelectObject(c.dc, GetStockObject(LTGRAY_BRUSH));
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(red, grey));
    SetROP2(c.dc, R2_NOTCOPYPEN);
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(~red & white, ~grey & white));
    EXPECT_TRUE(RestoreDC(c.dc, level));
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(black, white));
    EXPECT_TRUE(DeleteObject(red_pen));

    Surface first(4, 4, navy), second(4, 4, navy);
    HDC old_dc = CreateSurfaceDC(&first, {});
    EXPECT_TRUE(Rectangle(old_dc, 0, 0, 2, 2));
    EXPECT_TRUE(DeleteSurfaceDC(old_dc));
    HDC next_dc = CreateSurfaceDC(&second, {});
    EXPECT_FALSE(Rectangle(old_dc, 0, 0, 4, 4));
    EXPECT_FALSE(SetROP2(old_dc, R2_WHITE));
    EXPECT_EQ(second.pixel(3, 3), navy);
    EXPECT_EQ(GetROP2(next_dc), R2_COPYPEN);
    EXPECT_TRUE(DeleteSurfaceDC(next_dc));
}

TEST(Objects, DeletingAContextReleasesItsObjects) {
    Surface s(2, 2);
    HDC dc = CreateSurfaceDC(&s, {});
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(dc, b);
    EXPECT_FALSE(DeleteObject(b));
    EXPECT_TRUE(DeleteSurfaceDC(dc));
    EXPECT_FALSE(DeleteSurfaceDC(dc));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(CreateSurfaceDC(nullptr, {}), HDC());
}

TEST(Objects, StockObjects) {
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                  WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE}) {
        EXPECT_TRUE(GetStockObject(i)) << i;
        EXPECT_FALSE(DeleteObject(GetStockObject(i))) << i;
        EXPECT_TRUE(GetStockObject(i) == GetStockObject(i));
    }
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(-1));
    EXPECT_FALSE(GetStockObject(100));
    Canvas c(4, 4);
    SelectObject(c.dc, GetStockObject(LTGRAY_BRUSH));
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(white, grey));
}

TEST(Objects, BadCreationsAndWrongKinds) {
    EXPECT_FALSE(CreatePen(7, 1, 0));
    EXPECT_FALSE(CreatePen(-1, 1, 0));
    Canvas c(2, 2);
    EXPECT_FALSE(CreateCompatibleBitmap(c.dc, -1, 5));
    EXPECT_FALSE(CreateCompatibleBitmap(c.dc, 100000, 100000));
    HBITMAP tiny = CreateCompatibleBitmap(c.dc, 0, 7);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(SurfaceOfBitmap(tiny)->width(), 1);
    // A bitmap goes into a memory context only.
    EXPECT_FALSE(SelectObject(c.dc, tiny));
    EXPECT_TRUE(DeleteObject(tiny));
    EXPECT_FALSE(SelectObject(HDC(), GetStockObject(BLACK_PEN)));
    EXPECT_FALSE(SelectObject(c.dc, HGDIOBJ()));
    EXPECT_FALSE(CreateCompatibleDC(HDC(0x7FFFF)));
    HDC screen_mem = CreateCompatibleDC(HDC());
    EXPECT_TRUE(screen_mem);
    EXPECT_FALSE(DeleteSurfaceDC(screen_mem)); // not a surface context
    EXPECT_FALSE(DeleteDC(c.dc));              // not a memory context
    EXPECT_TRUE(DeleteDC(screen_mem));
}

TEST(Objects, ABitmapLivesInOneMemoryContextAtATime) {
    HDC a = CreateCompatibleDC(HDC()), b = CreateCompatibleDC(HDC());
    HBITMAP bmp = CreateCompatibleBitmap(HDC(), 3, 3);
    EXPECT_TRUE(SelectObject(a, bmp));
    EXPECT_FALSE(SelectObject(b, bmp));
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_TRUE(SelectObject(b, bmp)); // free again once its context is gone
    EXPECT_TRUE(DeleteDC(b));
    EXPECT_TRUE(DeleteObject(bmp));
}

// A memory context holds one bitmap: the one it held before is free for another context as
// soon as it selects a new one, and selecting its own bitmap again answers that bitmap.
TEST(Objects, ABitmapIsFreeOnceItsContextSelectsAnother) {
    HDC a = CreateCompatibleDC(HDC()), b = CreateCompatibleDC(HDC());
    HBITMAP first = CreateCompatibleBitmap(HDC(), 3, 3),
            second = CreateCompatibleBitmap(HDC(), 2, 2);
    const HGDIOBJ fresh_a = SelectObject(a, first);
    const HGDIOBJ fresh_b = SelectObject(b, second);
    EXPECT_TRUE(SelectObject(a, first) == first);
    EXPECT_FALSE(SelectObject(a, second));
    EXPECT_TRUE(SelectObject(b, fresh_b) == second); // b gives up its bitmap ...
    EXPECT_TRUE(SelectObject(a, second) == first);   // ... which a takes
    EXPECT_TRUE(SelectObject(b, first) == fresh_b);  // and a's old one goes to b
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_FALSE(DeleteObject(second));
    EXPECT_TRUE(SelectObject(a, fresh_a) == second);
    EXPECT_TRUE(SelectObject(b, fresh_b) == first);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_TRUE(DeleteDC(b));
}

TEST(Contexts, SaveAndRestore) {
    Canvas c(4, 4);
    const int level = SaveDC(c.dc);
    EXPECT_EQ(level, 1);
    SetROP2(c.dc, R2_NOT);
    SetBkColor(c.dc, RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(c.dc, pen);
    IntersectClipRect(c.dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(c.dc), 2);
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetROP2(c.dc), R2_NOT);
    EXPECT_TRUE(RestoreDC(c.dc, level));
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
    EXPECT_EQ(pen_and_brush(c.dc, c.surface), std::make_pair(black, white)); // clip gone too
    EXPECT_FALSE(RestoreDC(c.dc, 1));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(Palettes, KeepTheirContracts) {
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[2];
    } lp{{0x300, 3, {{255, 0, 0, 0}}}, {{0, 255, 0, 0}, {0, 0, 255, 0}}};
    HPALETTE pal = CreatePalette(&lp.head);
    ASSERT_TRUE(pal);
    WORD count = 0;
    EXPECT_EQ(GetObject(pal, sizeof count, &count), 2);
    EXPECT_EQ(count, 3);
    Canvas c(2, 2);
    EXPECT_EQ(RealizePalette(c.dc), 0u); // the default palette maps nothing new
    const HPALETTE old = SelectPalette(c.dc, pal, FALSE);
    EXPECT_TRUE(old == GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(c.dc), 3u);
    EXPECT_FALSE(DeleteObject(pal));
    EXPECT_TRUE(SelectPalette(c.dc, old, FALSE) == pal);
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_FALSE(SelectPalette(c.dc, pal, FALSE));
    EXPECT_FALSE(SelectObject(c.dc, GetStockObject(DEFAULT_PALETTE))); // SelectPalette's job
    lp.head.palNumEntries = 0;
    EXPECT_FALSE(CreatePalette(&lp.head));
    EXPECT_FALSE(CreatePalette(nullptr));
    EXPECT_EQ(RealizePalette(HDC()), 0u);
}

} // namespace

// Every call given a null or a released context fails with its failure value and no crash.
TEST(Contexts, EveryCallRefusesABadContext) {
    Surface s(4, 4);
    HDC released = CreateSurfaceDC(&s, {});
    DeleteSurfaceDC(released);
    HBITMAP bmp = CreateCompatibleBitmap(HDC(), 2, 2);
    RECT r{0, 0, 2, 2};
    TEXTMETRIC tm;
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BYTE bits[4] = {};
    for (HDC bad : {HDC(), released}) {
        EXPECT_FALSE(SelectObject(bad, GetStockObject(BLACK_PEN)));
        EXPECT_EQ(MoveTo(bad, 1, 1), 0u);
        EXPECT_FALSE(LineTo(bad, 2, 2));
        EXPECT_FALSE(Rectangle(bad, 0, 0, 2, 2));
        EXPECT_FALSE(Ellipse(bad, 0, 0, 2, 2));
        EXPECT_EQ(FillRect(bad, &r, HBRUSH(GetStockObject(WHITE_BRUSH).value)), 0);
        EXPECT_EQ(SetPixel(bad, 0, 0, 0), CLR_INVALID);
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetROP2(bad, R2_NOT), 0);
        EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(SetBkColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(bad, OPAQUE), 0);
        EXPECT_EQ(IntersectClipRect(bad, 0, 0, 1, 1), ERROR);
        EXPECT_EQ(SelectClipRgn(bad, HRGN()), ERROR);
        EXPECT_EQ(GetClipBox(bad, &r), ERROR);
        EXPECT_FALSE(BitBlt(bad, 0, 0, 1, 1, bad, 0, 0, SRCCOPY));
        EXPECT_FALSE(StretchBlt(bad, 0, 0, 1, 1, bad, 0, 0, 1, 1, SRCCOPY));
        EXPECT_FALSE(TextOut(bad, 0, 0, "x", 1));
        EXPECT_EQ(DrawText(bad, "x", 1, &r, DT_SINGLELINE), 0);
        EXPECT_EQ(GetTextExtent(bad, "x", 1), 0u);
        EXPECT_FALSE(GetTextMetrics(bad, &tm));
        EXPECT_EQ(SaveDC(bad), 0);
        EXPECT_FALSE(RestoreDC(bad, -1));
        EXPECT_FALSE(SelectPalette(bad, HPALETTE(GetStockObject(DEFAULT_PALETTE).value), FALSE));
        EXPECT_EQ(SurfaceOfDC(bad), nullptr);
        EXPECT_EQ(
            GetDIBits(bad, bmp, 0, 1, bits, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS), 0);
        EXPECT_FALSE(DeleteDC(bad));
        EXPECT_FALSE(DeleteSurfaceDC(bad));
    }
    EXPECT_FALSE(CreateCompatibleDC(released));
    EXPECT_FALSE(CreateCompatibleBitmap(released, 2, 2));
    EXPECT_TRUE(DeleteObject(bmp));
}
