// Text: the requested cell, Polish letters, the opaque background box, DrawText's placement,
// extents and the faces that answer a request.
#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// The fonts the program asks for: the data table's Courier and the displays' labels.
HFONT courier(int weight) {
    return CreateFont(18, 12, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH, "Courier");
}
HFONT label_font() {
    return CreateFont(14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEVICE_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
}

// Rows and columns of `s` holding `color`.
RECT extent_of(const Surface& s, std::uint32_t color) {
    RECT r{s.width(), s.height(), -1, -1};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == color) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

std::vector<std::uint32_t> rendering(HFONT font, const char* text) {
    Canvas c(60, 30, navy);
    SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(255, 255, 255));
    TextOut(c.dc, 2, 2, text, -1);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    return c.surface.pixels();
}

TEST(Text, APolishStringFillsTheRequestedCell) {
    Canvas c(360, 40, navy);
    HFONT font = courier(600);
    SelectObject(c.dc, font);
    SetBkColor(c.dc, RGB(192, 192, 192));
    const char* text = "zażółć gęślą jaźń"; // 17 characters
    ASSERT_TRUE(TextOut(c.dc, 5, 10, text, -1));
    const DWORD extent = GetTextExtent(c.dc, text, -1);
    EXPECT_EQ(HIWORD(extent), 18);
    EXPECT_EQ(LOWORD(extent), 17 * 12); // the requested average width, a fixed pitch
    // The opaque box is the cells: 18 rows from the top-left corner given.
    EXPECT_EQ(extent_of(c.surface, grey), (RECT{5, 10, 5 + 17 * 12, 28}));
    // The ink lies in the cells, accents and tails included.
    const RECT ink = extent_of(c.surface, black);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 28);
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 5 + 17 * 12);
    EXPECT_LT(ink.top, 14) << "the accents reach up near the top of the cell";
    EXPECT_GT(ink.bottom, 24) << "the ogonek and the descenders reach down";
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 18);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 18);
    EXPECT_EQ(tm.tmAveCharWidth, 12);
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 0); // fixed pitch
    // Capitals with accents: the real system draws glyphs whole, so an accent may rise above
    // the cell (the box stays the cell).
    Canvas caps(360, 40, navy);
    SelectObject(caps.dc, font);
    SetBkColor(caps.dc, RGB(192, 192, 192));
    TextOut(caps.dc, 5, 10, "ĄĆĘŁŃÓŚŹŻ", -1);
    EXPECT_EQ(extent_of(caps.surface, grey).bottom, 28);
    EXPECT_GE(extent_of(caps.surface, black).top, 8);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(caps.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// Every Polish letter has a glyph of its own: it renders, and not as its base letter.
TEST(Text, EveryPolishLetterHasItsOwnGlyph) {
    HFONT font = courier(400);
    const char* pairs[][2] = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"},
                              {"ó", "o"}, {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"},
                              {"Ć", "C"}, {"Ę", "E"}, {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"},
                              {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
    const std::vector<std::uint32_t> missing = rendering(font, "\xEF\xBF\xBF"); // U+FFFF
    for (const auto& p : pairs) {
        const std::vector<std::uint32_t> letter = rendering(font, p[0]);
        EXPECT_NE(letter, rendering(font, p[1])) << p[0];
        EXPECT_NE(letter, missing) << p[0];
        EXPECT_NE(letter, rendering(font, "")) << p[0];
    }
    EXPECT_NE(rendering(font, "ź"), rendering(font, "ż"));
    DeleteObject(font);
}

TEST(Text, CellHeightsAsRequested) {
    Canvas c(4, 4);
    for (int h : {8, 14, 16, 18, 24, 40}) {
        HFONT f = CreateFont(h, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                             VARIABLE_PITCH | FF_SWISS, nullptr);
        SelectObject(c.dc, f);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc, &tm);
        EXPECT_EQ(tm.tmHeight, h);
        EXPECT_EQ(tm.tmPitchAndFamily & 1, 1) << "a sans face has variable pitch";
        EXPECT_EQ(HIWORD(GetTextExtent(c.dc, "Ąg", -1)), h);
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
    // A negative height is the character height: the cell is taller.
    HFONT em = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, nullptr);
    SelectObject(c.dc, em);
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    EXPECT_GT(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(em);
}

TEST(Text, BoldHasMoreInkThanNormal) {
    HFONT bold = courier(600), normal = courier(400);
    const auto ink = [](const std::vector<std::uint32_t>& px) {
        return std::count(px.begin(), px.end(), white);
    };
    EXPECT_GT(ink(rendering(bold, "Mmm")), ink(rendering(normal, "Mmm")) + 5);
    EXPECT_GT(ink(rendering(label_font(), "G")), 0);
    DeleteObject(bold);
    DeleteObject(normal);
}

TEST(Text, TransparentModeKeepsTheBackgroundAndColoursApply) {
    Canvas c(80, 20, navy);
    HFONT f = label_font();
    SelectObject(c.dc, f);
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextColor(c.dc, RGB(255, 0, 0)), RGB(0, 0, 0));
    TextOut(c.dc, 1, 1, "Ąż", -1);
    for (std::uint32_t p : c.surface.pixels())
        ASSERT_TRUE(p == navy || p == red);
    EXPECT_FALSE(changed(c.surface, navy).empty());
    // count limits the bytes drawn; here "Ą" only.
    Canvas d(80, 20, navy), e(80, 20, navy);
    SelectObject(d.dc, f);
    SelectObject(e.dc, f);
    TextOut(d.dc, 1, 1, "Ąż", 2);
    TextOut(e.dc, 1, 1, "Ą", -1);
    EXPECT_EQ(d.surface.pixels(), e.surface.pixels());
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(e.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    EXPECT_FALSE(TextOut(HDC(), 0, 0, "x", 1));
    EXPECT_FALSE(TextOut(c.dc, 0, 0, nullptr, 3));
    EXPECT_TRUE(TextOut(c.dc, 0, 0, "\xFF\xC3", -1)); // broken UTF-8 draws replacement glyphs
}

TEST(DrawText, SingleLineVerticallyCentredAndLeftAligned) {
    Canvas c(120, 40, navy);
    HFONT f = label_font();
    SelectObject(c.dc, f);
    SetBkColor(c.dc, RGB(192, 192, 192));
    RECT r{10, 5, 110, 35};
    const int h = DrawText(c.dc, "Postęp 50%", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    EXPECT_EQ(h, 14);
    const int w = LOWORD(GetTextExtent(c.dc, "Postęp 50%", -1));
    // The cell box: (30 - 14) / 2 = 8 rows down from the top of the rectangle.
    EXPECT_EQ(extent_of(c.surface, grey), (RECT{10, 13, 10 + w, 27}));
    // Clipped to the rectangle.
    Canvas d(60, 20, navy);
    SelectObject(d.dc, f);
    RECT narrow{0, 0, 10, 20};
    DrawText(d.dc, "WWWWWW", -1, &narrow, DT_SINGLELINE);
    EXPECT_LE(extent_of(d.surface, white).right, 10);
    EXPECT_LE(extent_of(d.surface, black).right, 10);
    RECT calc{0, 0, 0, 0};
    EXPECT_EQ(DrawText(d.dc, "ab\ncd", -1, &calc, DT_CALCRECT), 28);
    EXPECT_EQ(calc.bottom, 28);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

// Whatever text draws, the surface's dirty rectangle covers: glyphs, the opaque box, and the
// underline and strike-out rules, even where a font too small for a descent puts the
// underline below its cell.
TEST(Text, EveryPixelDrawnIsMarkedDirty) {
    struct Case {
        int height;
        BYTE underline, strike_out;
        int bk_mode;
    };
    const Case cases[] = {{1, 1, 0, TRANSPARENT},  {2, 1, 1, TRANSPARENT}, {-2, 1, 0, OPAQUE},
                          {14, 1, 1, TRANSPARENT}, {18, 0, 1, OPAQUE},     {1, 0, 0, OPAQUE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "height " << k.height << ", underline " << int(k.underline)
                     << ", strike-out " << int(k.strike_out) << ", mode " << k.bk_mode);
        Canvas c(60, 30, navy);
        HFONT f = CreateFont(k.height, 0, 0, 0, FW_NORMAL, 0, k.underline, k.strike_out,
                             DEFAULT_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, nullptr);
        SelectObject(c.dc, f);
        SetBkMode(c.dc, k.bk_mode);
        SetTextColor(c.dc, RGB(255, 255, 255));
        c.surface.take_dirty();
        ASSERT_TRUE(TextOut(c.dc, 3, 4, "xaW", -1));
        RECT d = c.surface.take_dirty();
        EXPECT_FALSE(changed(c.surface, navy).empty());
        for (const auto& [x, y] : changed(c.surface, navy))
            EXPECT_TRUE(x >= d.left && x < d.right && y >= d.top && y < d.bottom)
                << x << "," << y << " outside the dirty rectangle";
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
}

TEST(Text, RepeatedRequestsShareOneFace) {
    // The same request twice gives the same glyphs: a cached face, not a second one that
    // could answer differently.
    HFONT a = courier(600), b = courier(600);
    EXPECT_EQ(rendering(a, "Łódź"), rendering(b, "Łódź"));
    DeleteObject(a);
    DeleteObject(b);
}

} // namespace
