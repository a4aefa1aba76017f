// Larger compositions, each drawn and compared by hash with the value it had when it was
// checked by eye. A failing case prints its actual hash and writes its PNG beside the tests.
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// The raised frame of the instrument panel: white left and top, grey bottom and right.
void frame_out(HDC dc, int x0, int y0, int x1, int y1) {
    // Two pens draw four sides. LineTo leaves out its end point, so for (1, 1, 98, 148) white
    // covers x 1 to 97 of the top row, and grey climbs the right side only to y 3, which leaves
    // (98, 1) and (98, 2) as they were.
    HPEN white_pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN grey_pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, white_pen);
    MoveTo(dc, x0, y1);
    LineTo(dc, x0, y0);
    LineTo(dc, x1, y0);
    SelectObject(dc, grey_pen);
    MoveTo(dc, x0 + 1, y1);
    LineTo(dc, x1, y1);
    LineTo(dc, x1, y0 + 1);
    // A selected pen cannot be deleted, so the caller's pen goes back first.
    SelectObject(dc, old);
    DeleteObject(white_pen);
    DeleteObject(grey_pen);
}

// The rectangle excludes its right and bottom edges: its outline lies on columns 0 and 99 and rows
// 0 and 149, and the outer frame fits just inside it.
void panel(HDC dc) {
    HBRUSH b = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ old = SelectObject(dc, b);
    Rectangle(dc, 0, 0, 100, 150);
    SelectObject(dc, old);
    DeleteObject(b);
    frame_out(dc, 1, 1, 98, 148);
    frame_out(dc, 5, 5, 95, 47);
}

// A small star is 5 pixels; a big one adds the 4 diagonals and longer arms, 17 pixels in a 7 x 7
// box.
void star(HDC dc, int x, int y, bool big) {
    const COLORREF yellow = RGB(255, 255, 0);
    const int plus[][2] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int more[][2] = {{1, 1},  {-1, 1}, {-1, -1}, {1, -1}, {2, 0},  {0, 2},
                           {-2, 0}, {0, -2}, {3, 0},   {0, 3},  {-3, 0}, {0, -3}};
    for (const auto& p : plus)
        SetPixel(dc, x + p[0], y + p[1], yellow);
    if (big)
        for (const auto& p : more)
            SetPixel(dc, x + p[0], y + p[1], yellow);
}

// Bodies of several sizes moving along a curve, each step erasing the old ring.
void orbits(HDC dc) {
    // This mode gives NOT (pen XOR screen). A black outline inverts what it covers and a white
    // interior leaves it alone, so the same ellipse drawn twice restores the picture.
    SetROP2(dc, R2_NOTXORPEN);
    for (int r : {2, 5, 9, 15}) {
        // -100 means there is no ring to erase yet. The last ring of each size is not erased and
        // stays in the scene.
        int ox = -100, oy = -100;
        for (int step = 0; step < 40; ++step) {
            const int x = 105 + step * 2, y = 10 + (step * step) / 25 + r * 4;
            if (ox != -100) Ellipse(dc, ox - r, oy - r, ox + r, oy + r);
            Ellipse(dc, x - r, y - r, x + r, y + r);
            if (step % 3 == 0) SetPixel(dc, x, y, RGB(255, 255, 255));
            ox = x, oy = y;
        }
    }
    SetROP2(dc, R2_COPYPEN);
}

// A 27 x 27 picture of 8 bits with a palette of 256 colours, shown shrunk and enlarged.
void pictures(HDC dc) {
    // The colour table must follow the header directly, as the cast to BITMAPINFO below relies on
    // it.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD table[256];
    } info{};
    info.h = {40, 27, 27, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    // RGBQUAD runs blue, green, red: entry 10 is blue 10, green 245, red 70.
    for (int i = 0; i < 256; ++i)
        info.table[i] = {BYTE(i), BYTE(255 - i), BYTE((i * 7) & 255), 0};
    // Rows of a DIB are padded to 4 bytes, so 27 pixels take 28. The positive height makes the
    // first row the bottom one.
    std::vector<BYTE> bits(28 * 27);
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 27; ++x)
            bits[std::size_t(y * 28 + x)] = BYTE((x * 9 + y * 5) ^ (x * y));
    HBITMAP bmp = CreateDIBitmap(dc, &info.h, CBM_INIT, bits.data(),
                                 reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    StretchBlt(dc, 10, 60, 16, 16, mem, 0, 0, 27, 27, SRCCOPY);
    StretchBlt(dc, 30, 60, 40, 40, mem, 0, 0, 27, 27, SRCCOPY);
    StretchBlt(dc, 10, 105, 27, 27, mem, 0, 0, 27, 27, SRCINVERT);
    StretchBlt(dc, 75, 60, 20, 80, mem, 0, 0, 27, 27, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

// The barbs start 5 pixels behind the tip, on the tail's side: from 150 to 120 they begin at x
// 125. Only the last line draws the tip pixel, so an inverting mode flips it once per arrow.
void arrow(HDC dc, int sx, int ex, int ey) {
    const int d = ex > sx ? -5 : 5;
    MoveTo(dc, sx, ey);
    LineTo(dc, ex, ey);
    MoveTo(dc, ex + d, ey - 5);
    LineTo(dc, ex, ey);
    LineTo(dc, ex + d, ey + 5);
}

// The name labels a failure and also names the PNG file, so it must suit a file name.
struct Scene {
    const char* name;
    std::uint64_t hash;
    std::function<void(Surface&)> draw;
};

const Scene scenes[] = {
    {"panel_and_stars", 0x9562bcb304d8d58bULL,
     [](Surface& s) {
         HDC dc = CreateSurfaceDC(&s, {});
         panel(dc);
         // The remainders keep the centres at x 100 to 199 and y 0 to 149, right of the panel.
         // Star 3 lands on (111, 9).
         for (int i = 0; i < 30; ++i)
             star(dc, 100 + (i * 37) % 100, (i * 53) % 150, i % 4 == 0);
         DeleteSurfaceDC(dc);
     }},
    {"orbits_clipped_to_the_scene", 0x8fe9da369fd63786ULL,
     [](Surface& s) {
         const RECT update[] = {{0, 0, 200, 90}, {60, 80, 170, 150}};
         HDC dc = CreateSurfaceDC(&s, update);
         panel(dc);
         // The largest ring starts at x 105 - 15 = 90, over the panel; this clip cuts it at 103.
         IntersectClipRect(dc, 103, 0, 200, 150);
         orbits(dc);
         SelectClipRgn(dc, HRGN());
         DeleteSurfaceDC(dc);
     }},
    {"stretched_pictures", 0x54c4584824d8d368ULL,
     [](Surface& s) {
         HDC dc = CreateSurfaceDC(&s, {});
         panel(dc);
         pictures(dc);
         DeleteSurfaceDC(dc);
     }},
    {"launch_arrows_and_markers", 0x3fe5b4e64998a61bULL,
     [](Surface& s) {
         HDC dc = CreateSurfaceDC(&s, {});
         Ellipse(dc, 145, 71, 155, 81);
         Ellipse(dc, 147, 10, 153, 15);
         SetROP2(dc, R2_NOTXORPEN);
         // The loop begins by erasing an arrow at (-100, -100), so one must be drawn there first.
         // Afterwards only the last arrow remains, with its tip at (183, 41).
         arrow(dc, 150, -100, -100);
         int ox = -100, oy = -100;
         for (int x = 120; x < 190; x += 7) {
             arrow(dc, 150, ox, oy);
             arrow(dc, 150, x, 40 + x % 13);
             ox = x, oy = 40 + x % 13;
         }
         MoveTo(dc, 110, 140);
         LineTo(dc, 195, 95);
         LineTo(dc, 105, 100);
         DeleteSurfaceDC(dc);
     }},
};

TEST(Scenes, HashesAsChecked) {
    for (const Scene& scene : scenes) {
        Surface s(200, 150, navy);
        scene.draw(s);
        const std::uint64_t h = s.hash();
        // A mismatch does not stop the loop, so one run reports every differing scene.
        EXPECT_EQ(h, scene.hash) << scene.name << ": actual 0x" << std::hex << h;
#if KULMERA_HAVE_PNG
        if (h != scene.hash)
            s.write_png((std::string(KULMERA_TEST_OUTPUT) + "/" + scene.name + ".png").c_str());
#endif
    }
}

} // namespace
