// data_table.cpp - a body's data table: name, mass, position, velocity, force, magnitudes.
//
// The table is drawn straight onto a window context, over the scene; the caller saves and
// restores what lies beneath. It reads the body and changes nothing in it.
#include "model/punkt_materialny.h"
#include "model/utf8.h"

#include "platform/win16.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr COLORREF kShadowGrey = RGB(128, 128, 128);
constexpr COLORREF kPanelGrey = RGB(192, 192, 192);

// Left column of the row texts and of the values, from the table's left edge.
constexpr int kLabelX = 7;
constexpr int kValueX = 58;
// The grey inside of the inner panel, from the table's corner, right and bottom excluded: text
// stays within it, so the frame around it is never painted over.
constexpr RECT kInside = {3, 3, 187, 197};

// Both fonts ask for an 18-pixel cell and an 11-pixel character of a fixed-pitch Courier: the
// 16 characters of a row then end at xt+183, inside the frame (12 pixels, the width the
// table's layout was first drawn with, would run them to xt+199, over the frame and shadow).
HFONT TableFont(int weight) {
    return CreateFont(18, 11, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH, "Courier");
}

// How many bytes of the UTF-8 `text`, cut after a whole character, fit in `width` pixels of
// the context's font.
int FittingBytes(HDC dc, std::string_view text, int width) {
    for (std::size_t chars = utf8_length(text); chars > 0; --chars) {
        const std::string_view head = utf8_prefix(text, chars);
        const int n = static_cast<int>(head.size());
        if (LOWORD(GetTextExtent(dc, head.data(), n)) <= width) return n;
    }
    return 0;
}

struct Row {
    int top;          // from the table's top edge
    const char* text; // four-character label, nine blanks for the value, three-character unit
};

// The seven values, then the two magnitudes below the lower separator.
constexpr Row kRows[9] = {
    {26, " m =         kg "},  {44, " x =         m  "},  {62, " y =         m  "},
    {80, "vx =         m/s"},  {98, "vy =         m/s"},  {116, "Fx =         N  "},
    {134, "Fy =         N  "}, {155, " v =         m/s"}, {173, " F =         N  "},
};

} // namespace

void PunktMaterialny::data_table(HDC DC, int xt, int yt) {
    // Values in scientific notation, one digit after the point, right-aligned in 7 characters
    // and never cut: 6.0e+24, 0.0e+00, -1.5e+11 (8). The classic locale keeps the point a
    // point whatever locale the program runs under.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::scientific, std::ios::floatfield);
    out.setf(std::ios::showpoint);
    out.precision(1);

    HBRUSH shadowBrush = CreateSolidBrush(kShadowGrey);
    HPEN shadowPen = CreatePen(PS_SOLID, 1, kShadowGrey);
    HGDIOBJ oldBrush = SelectObject(DC, shadowBrush);
    HGDIOBJ oldPen = SelectObject(DC, shadowPen);
    Rectangle(DC, xt + 5, yt + 5, xt + 195, yt + 205);
    SelectObject(DC, oldPen);
    SelectObject(DC, oldBrush);
    DeleteObject(shadowPen);
    DeleteObject(shadowBrush);

    // The context's own pen and brush: a black line, and a white gap inside it once the
    // grey panel is drawn one pixel further in.
    Rectangle(DC, xt, yt, xt + 190, yt + 200);

    HBRUSH panelBrush = CreateSolidBrush(kPanelGrey);
    oldBrush = SelectObject(DC, panelBrush);
    Rectangle(DC, xt + 2, yt + 2, xt + 188, yt + 198);
    SelectObject(DC, oldBrush);
    DeleteObject(panelBrush);

    const COLORREF oldBk = SetBkColor(DC, kPanelGrey);

    // Text never reaches the frame, nor leaves the area the caller saves and restores, whatever
    // face answers the request. A name too long for the box ends at its last whole character
    // that fits.
    const int saved = SaveDC(DC);
    IntersectClipRect(DC, xt + kInside.left, yt + kInside.top, xt + kInside.right,
                      yt + kInside.bottom);

    // The row texts in full first: the values are written over their blank middle part, so
    // labels and units stay visible on either side.
    HFONT bold = TableFont(FW_SEMIBOLD);
    HGDIOBJ oldFont = SelectObject(DC, bold);
    TextOut(DC, xt + kLabelX, yt + 5, name, FittingBytes(DC, name, kInside.right - kLabelX));
    for (const Row& row : kRows)
        TextOut(DC, xt + kLabelX, yt + row.top, row.text, static_cast<int>(std::strlen(row.text)));
    SelectObject(DC, oldFont);
    DeleteObject(bold);

    const double values[9] = {
        m, x, y, vx, vy, fx, fy, std::sqrt(vx * vx + vy * vy), std::sqrt(fx * fx + fy * fy),
    };
    HFONT normal = TableFont(FW_NORMAL);
    oldFont = SelectObject(DC, normal);
    for (int i = 0; i < 9; i++) {
        out.str(std::string());
        out.width(7);
        out << values[i];
        const std::string text = out.str();
        TextOut(DC, xt + kValueX, yt + kRows[i].top, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(DC, oldFont);
    DeleteObject(normal);
    RestoreDC(DC, saved);

    // The name alone at the top, the two magnitudes in a section of their own at the bottom.
    MoveTo(DC, xt + 5, yt + 24);
    LineTo(DC, xt + 185, yt + 24);
    MoveTo(DC, xt + 5, yt + 153);
    LineTo(DC, xt + 185, yt + 153);

    SetBkColor(DC, oldBk);
}
