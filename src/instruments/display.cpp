#include "instruments/display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "image/gif_table.h"
#include "instruments/my_proc.h"
#include "model/gcvt.h"
#include "model/utf8.h"

// Section index: colours and glyphs - dig - display::init - display::set - display::draw

namespace {

constexpr COLORREF kCellBackground = RGB(0, 0, 64);
constexpr COLORREF kSegmentOff = RGB(0, 128, 0);
constexpr COLORREF kSegmentOn = RGB(255, 255, 255);
constexpr COLORREF kLabelBackground = RGB(192, 192, 192);

constexpr int kPointSegment = 7;

// Lit segments of each glyph, bit n for segment n; index = code + 3 for the codes -3 to 9.
constexpr std::uint8_t seg(std::initializer_list<int> lit) {
    std::uint8_t bits = 0;
    for (int n : lit)
        bits = std::uint8_t(bits | (1u << n));
    return bits;
}
constexpr std::uint8_t kGlyphs[] = {
    seg({0, 1, 4, 5, 6}),       // -3 E
    0,                          // -2 blank
    seg({5}),                   // -1 minus
    seg({0, 1, 2, 3, 4, 6}),    // 0
    seg({2, 3}),                // 1
    seg({1, 2, 4, 5, 6}),       // 2
    seg({2, 3, 4, 5, 6}),       // 3
    seg({0, 2, 3, 5}),          // 4
    seg({0, 3, 4, 5, 6}),       // 5
    seg({0, 1, 3, 4, 5, 6}),    // 6
    seg({2, 3, 4}),             // 7
    seg({0, 1, 2, 3, 4, 5, 6}), // 8
    seg({0, 2, 3, 4, 5, 6}),    // 9
};

std::uint8_t glyph_segments(int code) {
    if (code < kGlyphE || code > 9) return 0;
    return kGlyphs[code - kGlyphE];
}

// Segment length of each size class 1 to 5.
constexpr int kSzer[] = {5, 6, 8, 11, 14};

void line(HDC DC, int xa, int ya, int xb, int yb) {
    MoveTo(DC, xa, ya);
    LineTo(DC, xb, yb);
}

// Runs `paint` with a one-pixel pen and a solid brush of `colour` selected into DC; then the
// context's own pen and brush are selected again and the two are deleted.
template <class Paint>
void in_colour(HDC DC, COLORREF colour, Paint paint) {
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ oldPen = SelectObject(DC, pen);
    const HGDIOBJ oldBrush = SelectObject(DC, brush);
    paint();
    SelectObject(DC, oldPen);
    SelectObject(DC, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Copies `src` into `dst` of `size` bytes, NUL-terminated: at most size - 1 bytes, cut before a
// character that does not fit whole. A null `src` gives an empty text.
void copy_cut(char* dst, std::size_t size, const char* src) {
    const std::string_view kept = utf8_prefix_bytes(src ? src : "", size - 1);
    if (!kept.empty()) std::memcpy(dst, kept.data(), kept.size());
    dst[kept.size()] = '\0';
}

// The leading decimal integer of `text`, as atol reads it, kept within the range of int.
int leading_int(const char* text) {
    if (!text) return 0;
    const long value = std::strtol(text, nullptr, 10);
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

// ---- dig ---------------------------------------------------------------------------------------

void dig::init(int xx, int yy, int size) {
    const int s = std::clamp(size, 1, 5);
    x = std::int16_t(xx);
    y = std::int16_t(yy);
    sz = std::int16_t(s);
    szer = std::int16_t(kSzer[s - 1]);
    x0 = std::int16_t(xx + s + 1);
    x1 = std::int16_t(xx + s + szer);
    y0 = std::int16_t(yy + s + 1);
    y1 = std::int16_t(yy + s + szer + 1);
    y2 = std::int16_t(y1 + szer);
    w = std::int16_t(2 * s + szer + 4);
    h = std::int16_t(2 * s + 2 * szer + 3);
}

// A segment is a bundle of one-pixel lines, each one pixel shorter at both ends than the line
// nearer the centre, so the segments get pointed ends. Classes 3 and 4 share a stroke of three
// pixels; class 5 adds a fourth and fifth line.
void dig::belka(HDC DC, int n) const {
    if (n >= 0 && n <= 3) {
        const int c = (n < 2) ? x0 : x1;
        const int ya = (n % 2 == 0) ? y0 : y1;
        const int yb = (n % 2 == 0) ? y1 : y2;
        const int outer = (n < 2) ? -1 : 1;
        line(DC, c, ya + 1, c, yb);
        if (sz > 1) line(DC, c + outer, ya + 2, c + outer, yb - 1);
        if (sz > 2) line(DC, c - outer, ya + 2, c - outer, yb - 1);
        if (sz > 4) {
            line(DC, c - 2, ya + 3, c - 2, yb - 2);
            line(DC, c + 2, ya + 3, c + 2, yb - 2);
        }
    } else if (n >= 4 && n <= 6) {
        const int r = (n == 4) ? y0 : (n == 5) ? y1 : y2;
        // The first thickening row lies outside the digit for the top and bottom segments.
        const int first = (n == 6) ? 1 : -1;
        line(DC, x0 + 1, r, x1, r);
        if (sz > 1) line(DC, x0 + 2, r + first, x1 - 1, r + first);
        if (sz > 2) line(DC, x0 + 2, r - first, x1 - 1, r - first);
        if (sz > 4) {
            line(DC, x0 + 3, r - 2, x1 - 2, r - 2);
            line(DC, x0 + 3, r + 2, x1 - 2, r + 2);
        }
    } else if (n == kPointSegment) {
        // (sz + 1) x (sz + 1) pixels whose top-left pixel is (x1 + 2, y2).
        Rectangle(DC, x1 + 2, y2, x1 + sz + 3, y2 + sz + 1);
    }
}

void dig::draw(HDC DC, int n, int dot) const {
    in_colour(DC, kCellBackground, [&] { Rectangle(DC, x, y, x + w, y + h); });
    in_colour(DC, kSegmentOff, [&] {
        for (int i = 0; i <= kPointSegment; ++i)
            belka(DC, i);
    });
    in_colour(DC, kSegmentOn, [&] {
        const std::uint8_t lit = glyph_segments(n);
        for (int i = 0; i < kPointSegment; ++i)
            if (lit & (1u << i)) belka(DC, i);
        if (dot) belka(DC, kPointSegment);
    });
}

// ---- display::init -----------------------------------------------------------------------------

void display::init(int xx, int yy, int xx1, int sz, int md, const char* s1, const char* s2) {
    gn = -1;
    if (s1 && std::strcmp(s1, "gif") == 0) gn = leading_int(s2);
    x0 = xx;
    y0 = yy;
    x1 = xx1;
    maxDig = std::clamp(md, 1, kMaxCells);
    dg[0].init(0, 0, sz);
    w = dg[0].GetW();
    h = dg[0].GetH();
    x2 = x0 + 7;
    y2 = y0 + 20;
    // Each cell starts on the last column of its left neighbour, which it covers when drawn.
    for (int i = 0; i < maxDig; ++i) {
        dg[i].init(x2 + i * (w - 1), y2, sz);
        num[i] = kGlyphBlank;
    }
    num[maxDig - 1] = 0;
    x3 = x2 + maxDig * (w - 1);
    y3 = y2 + h;
    y1 = y3 + 7;
    copy_cut(name, sizeof name, s1);
    copy_cut(nom, sizeof nom, s2);
    pointPos = -1;
}

// ---- display::set ------------------------------------------------------------------------------

void display::set_value(float f) {
    const int D = maxDig;
    war = f;
    const double magnitude = std::fabs(double(f));
    std::string text = gcvt_text(magnitude, D - 1);
    // An exponent text keeps only its first mantissa digit, cut, not rounded: 6.67e-11 -> 6e-11.
    if (const auto e = text.find('e'); e != std::string::npos)
        text = text.substr(0, 1) + text.substr(e);
    if (int(text.size()) > D) text = gcvt_text(magnitude, 1);
    pointPos = -1;

    // The point shares the cell of the digit before it; every other character takes a cell,
    // and cell 0 is kept for the sign. A text that would need cell 0 too does not fit: shown,
    // its first character would be lost under the sign.
    const bool hasPoint = text.find('.') != std::string::npos;
    const int cellsNeeded = int(text.size()) - (hasPoint ? 1 : 0);
    if (cellsNeeded > D - 1) {
        for (int i = 0; i < D; ++i)
            num[i] = kGlyphMinus;
    } else {
        // Right-aligned from the last character back; past the point everything lands one cell
        // further right, so the digit before the point overwrites the point's cell.
        const int len = int(text.size());
        int s = 0;
        for (int i = 0; i < D; ++i) {
            const int cell = D - 1 - i + s;
            if (i < len) {
                const char c = text[std::size_t(len - 1 - i)];
                // Characters other than digits, 'e' and '-' (the point, the exponent's '+',
                // the letters of "nan" and "inf") give codes that show a blank.
                num[cell] = c - '0';
                if (c == '.') {
                    pointPos = D - 1 - i;
                    s = 1;
                }
                if (c == 'e') num[cell] = kGlyphE;
                if (c == '-') num[cell] = kGlyphMinus;
            } else {
                num[cell] = kGlyphBlank;
            }
        }
    }
    // Not-a-number compares false here, so it shows no minus.
    num[0] = (f < 0) ? kGlyphMinus : kGlyphBlank;
}

void display::draw_cells(HDC DC) const {
    for (int i = 0; i < maxDig; ++i)
        dg[i].draw(DC, num[i], i == pointPos);
}

void display::set(HWND hwnd, float f) {
    set_value(f);
    HDC DC = GetDC(hwnd);
    if (!DC) return;
    draw_cells(DC);
    ReleaseDC(hwnd, DC);
}

// ---- display::draw -----------------------------------------------------------------------------

void display::draw(HDC DC) const {
    DrawFrameOut(DC, x0, y0, x1, y1);
    if (gn < 0) {
        HFONT font =
            CreateFont(14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEVICE_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
        HFONT oldFont = (HFONT)SelectObject(DC, font);
        SetBkColor(DC, kLabelBackground);
        TextOut(DC, x0 + 5, y0 + 3, name, int(std::strlen(name)));
        TextOut(DC, x3 + 4, y2 + 1, nom, int(std::strlen(nom)));
        SelectObject(DC, oldFont);
        DeleteObject(font);
    } else if (gn < int(std::size(Gif)) && Gif[gn] && x1 - x0 > 4 && y1 - y0 > 4) {
        // Stretched over the whole inside of the frame; the cells' window is drawn over it. An
        // empty inside is skipped, since show takes a size of 0 for the picture's own size.
        Gif[gn]->show(DC, 0, 0, x0 + 2, y0 + 2, x1 - x0 - 4, y1 - y0 - 4, SRCCOPY);
    }
    DrawFrameIn(DC, x2 - 2, y2 - 2, x3 + 2, y3 + 1);
    draw_cells(DC);
}
