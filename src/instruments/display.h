// display.h - imitation seven-segment LED displays of the instrument panel.
//
//   dig      one digit cell: its segment geometry for a size class, and one glyph drawn on it
//   display  a labelled row of cells in a raised frame; turns a float into glyphs and draws
//
//   display d;
//   d.init(5, 5, 95, 1, 6, "gif", "0");   // frame from (5, 5) to column 95, six size-1 cells
//   d.set(hwnd, 6.67e-11f);               // shows " 6E-11" at once on a window context
//   d.draw(paintDC);                      // inside painting: frame, label and the last value
//
// Both are plain values without heap storage. Pens, brushes and fonts are created and deleted
// within each call; nothing outlives it. Coordinates are client pixels, y downwards.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// Glyph codes of a cell besides the digits 0 to 9. Any other code shows a blank cell too.
inline constexpr int kGlyphMinus = -1;
inline constexpr int kGlyphBlank = -2;
inline constexpr int kGlyphE = -3;

// Segment numbers for dig::belka:
//   0 upper left, 1 lower left, 2 upper right, 3 lower right (vertical),
//   4 top, 5 middle, 6 bottom (horizontal), 7 the decimal point (a filled square).
class dig {
public:
    std::int16_t x, y;       // top-left corner of the cell
    std::int16_t w, h;       // size of the cell, pixels
    std::int16_t sz;         // size class 1 to 5, which is also the stroke thickness control
    std::int16_t szer;       // segment length: 5, 6, 8, 11, 14 for the size classes 1 to 5
    std::int16_t x0, x1;     // columns of the left and of the right vertical segments
    std::int16_t y0, y1, y2; // rows of the top, middle and bottom horizontal segments

    // Places the cell at (xx, yy) with size class `size` and derives the rest. A class below 1
    // counts as 1 and above 5 as 5 (no other class has a segment length).
    void init(int xx, int yy, int size);
    // Draws segment n (0 to 7) with the pen and brush selected into DC; other n draw nothing.
    void belka(HDC DC, int n) const;
    // Draws the whole cell: dark blue background, all segments unlit (dark green), then the
    // segments of glyph code n and, when dot is non-zero, the decimal point lit (white).
    void draw(HDC DC, int n, int dot) const;

    int GetW() const { return w; }
    int GetH() const { return h; }
};

class display {
public:
    static constexpr int kMaxCells = 11;

    int x0, y0;         // top-left corner of the raised outer frame
    int x1, y1;         // bottom-right corner of the outer frame (x1 given, y1 derived)
    int x2, y2;         // left edge of the first cell, top of all cells
    int x3, y3;         // right end and bottom of the row of cells
    int pointPos;       // cell that carries the decimal point, -1 for none
    int num[kMaxCells]; // glyph code of each cell, 0 = leftmost = the sign cell
    int maxDig;         // number of cells, 1 to 11
    int w, h;           // size of one cell
    int gn;             // label picture slot in Gif, -1 for a text label
    float war;          // the last value given to set
    int First;          // not used
    dig dg[kMaxCells];  // the cells; neighbours overlap by one column
    char name[30];      // label text, NUL-terminated UTF-8
    char nom[10];       // unit text, or the label picture's slot number as decimal text

    // Sets up a display whose frame starts at (xx, yy) and ends at column xx1, with md cells of
    // size class sz. s1 == "gif" makes the label picture number atol(s2); otherwise s1 is the
    // label text and s2 the unit. md is kept within 1 to 11; s1 and s2 are cut to what name and
    // nom hold (29 and 9 bytes, never inside a character); a null text counts as empty. The
    // display then shows a single 0 in its last cell.
    void init(int xx, int yy, int xx1, int sz, int md, const char* s1, const char* s2);
    // Shows f: set_value(f), then draw_cells on a context of hwnd got with GetDC and given
    // back with ReleaseDC. Paints the cells only, so it may come before the first draw.
    void set(HWND hwnd, float f);
    // Draws everything on DC (a paint context): the raised frame, the label, the sunken frame
    // and the cells of the last value. A text label (gn < 0) leaves the text background colour
    // light grey; a picture label stretches Gif[gn] over the inside of the frame, and an empty
    // or missing slot shows no label. Changes no field.
    void draw(HDC DC) const;

    // The glyphs of f without drawing: gcvt's text of |f| with maxDig - 1 digits, the mantissa
    // of an exponent text cut to its first digit, right-aligned, the point lit on the digit
    // before it, cell 0 the sign. A text that does not fit (in maxDig - 1 cells beside the
    // sign, even with one digit) shows minus signs. Sets war, num and pointPos.
    void set_value(float f);
    // Draws every cell with its stored glyph and point on DC.
    void draw_cells(HDC DC) const;
};
