// my_proc.h - the one-pixel 3-D outlines of the instrument panel and its displays.
//
// Both corners are inclusive. Every edge is one pixel wide; the pixels (x1, y0) and (x1, y0 + 1)
// are left untouched (the right edge starts two rows below the top):
//
//   edge     pixels                           DrawFrameIn   DrawFrameOut
//   left     column x0, rows y0 .. y1         grey          white
//   top      row y0, columns x0 .. x1 - 1     grey          white
//   bottom   row y1, columns x0 + 1 .. x1 - 1 white         grey
//   right    column x1, rows y0 + 2 .. y1     white         grey
//
// Grey is RGB(128, 128, 128), white RGB(255, 255, 255). The pens are created and deleted within
// the call, so the context keeps its pen; its current point moves.
#pragma once

#include "platform/win16.h"

// A sunken outline: shadow on the left and top, highlight on the bottom and right.
void DrawFrameIn(HDC DC, int x0, int y0, int x1, int y1);
// A raised outline: highlight on the left and top, shadow on the bottom and right.
void DrawFrameOut(HDC DC, int x0, int y0, int x1, int y1);
