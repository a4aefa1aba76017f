#include "instruments/my_proc.h"

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);

// LineTo leaves out its end point, so these two polylines meet without overlapping: the first
// covers the left column and the top row up to x1 - 1, the second the bottom row from x0 + 1
// and the right column up to y0 + 2.
void draw_top_left(HDC DC, COLORREF colour, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HPEN old = (HPEN)SelectObject(DC, pen);
    MoveTo(DC, x0, y1);
    LineTo(DC, x0, y0);
    LineTo(DC, x1, y0);
    SelectObject(DC, old);
    DeleteObject(pen);
}

void draw_bottom_right(HDC DC, COLORREF colour, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HPEN old = (HPEN)SelectObject(DC, pen);
    MoveTo(DC, x0 + 1, y1);
    LineTo(DC, x1, y1);
    LineTo(DC, x1, y0 + 1);
    SelectObject(DC, old);
    DeleteObject(pen);
}

} // namespace

void DrawFrameIn(HDC DC, int x0, int y0, int x1, int y1) {
    draw_top_left(DC, kShadow, x0, y0, x1, y1);
    draw_bottom_right(DC, kHighlight, x0, y0, x1, y1);
}

void DrawFrameOut(HDC DC, int x0, int y0, int x1, int y1) {
    // Grey first, as in DrawFrameIn; the edges share no pixel, so the order shows nowhere.
    draw_bottom_right(DC, kShadow, x0, y0, x1, y1);
    draw_top_left(DC, kHighlight, x0, y0, x1, y1);
}
