// PunktMaterialny::data_table on a bare surface: the box, its shadow and separators, the row
// texts, the value format and the magnitudes, and a scene hash of a whole table.
#include "model/punkt_materialny.h"
#include "model/utf8.h"
#include "platform/gdi/surface.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstring>
#include <locale>
#include <string>

namespace {

constexpr std::uint32_t kScene = 0x000040;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kShadow = 0x808080;

// Where the tests put the table's top-left corner on a 300 x 260 scene.
constexpr int kXt = 40;
constexpr int kYt = 30;

// Row tops from the table's top edge, in the order m, x, y, vx, vy, Fx, Fy, v, F.
constexpr int kRowTop[9] = {26, 44, 62, 80, 98, 116, 134, 155, 173};

HFONT ValueFont(int weight) {
    return CreateFont(18, 11, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH, "Courier");
}

PunktMaterialny Body(const char* name, double m, double x, double y, double vx, double vy,
                     double fx, double fy) {
    PunktMaterialny b{};
    b.init(name, m, x, y, vx, vy, 1);
    b.fx = fx;
    b.fy = fy;
    return b;
}

struct Table {
    Surface surface{300, 260, kScene};
    HDC dc;
    explicit Table(PunktMaterialny& b, int xt = kXt, int yt = kYt) {
        dc = CreateSurfaceDC(&surface, {});
        b.data_table(dc, xt, yt);
    }
    ~Table() { DeleteSurfaceDC(dc); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // True when `text`, written in the given weight on the table's grey at (x, y) from the
    // table's corner, is already exactly what stands there: drawing it again changes nothing.
    bool Shows(int x, int y, const std::string& text, int weight) {
        const Surface before = surface;
        HFONT font = ValueFont(weight);
        HGDIOBJ old = SelectObject(dc, font);
        const COLORREF oldBk = SetBkColor(dc, RGB(192, 192, 192));
        TextOut(dc, kXt + x, kYt + y, text.c_str(), static_cast<int>(text.size()));
        SetBkColor(dc, oldBk);
        SelectObject(dc, old);
        DeleteObject(font);
        const bool same = before.pixels() == surface.pixels();
        surface = before;
        return same;
    }
    bool ShowsValue(int row, const std::string& text) {
        return Shows(58, kRowTop[row], text, FW_NORMAL);
    }
};

// A comma for the decimal point, as a Polish locale has it.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Every pixel outside the rectangle that differs from the scene colour.
int ChangedOutside(const Surface& s, const RECT& r) {
    int n = 0;
    for (int y = 0; y < s.height(); y++)
        for (int x = 0; x < s.width(); x++)
            if ((x < r.left || x >= r.right || y < r.top || y >= r.bottom) &&
                s.pixel(x, y) != kScene)
                n++;
    return n;
}

TEST(DataTable, BoxShadowAndSeparatorsStayWithinTheTableAndItsShadow) {
    PunktMaterialny b = Body("WWWWWWWWWWWWWWWWWWWW", 6e24, 1, 2, 3, 4, 5, 6);
    const PunktMaterialny before = b;
    Table t(b);
    const Surface& s = t.surface;
    const int xt = kXt, yt = kYt;
    EXPECT_EQ(ChangedOutside(s, RECT{xt, yt, xt + 195, yt + 205}), 0);
    // The corners that the shadow, offset by 5 pixels, leaves uncovered.
    EXPECT_EQ(s.pixel(xt + 192, yt + 2), kScene);
    EXPECT_EQ(s.pixel(xt + 2, yt + 202), kScene);
    // Shadow to the right and below, across its whole width and height (where no row runs
    // over it).
    EXPECT_EQ(s.pixel(xt + 190, yt + 24), kShadow);
    EXPECT_EQ(s.pixel(xt + 194, yt + 204), kShadow);
    EXPECT_EQ(s.pixel(xt + 5, yt + 204), kShadow);
    // From the outside in, below the rows: black line, white gap, black line, grey.
    const int y = yt + 195;
    EXPECT_EQ(s.pixel(xt, y), kBlack);
    EXPECT_EQ(s.pixel(xt + 1, y), kWhite);
    EXPECT_EQ(s.pixel(xt + 2, y), kBlack);
    EXPECT_EQ(s.pixel(xt + 3, y), kGrey);
    EXPECT_EQ(s.pixel(xt + 186, y), kGrey);
    EXPECT_EQ(s.pixel(xt + 187, y), kBlack);
    EXPECT_EQ(s.pixel(xt + 188, y), kWhite);
    EXPECT_EQ(s.pixel(xt + 189, y), kBlack);
    EXPECT_EQ(s.pixel(xt + 100, yt), kBlack);
    EXPECT_EQ(s.pixel(xt + 100, yt + 1), kWhite);
    EXPECT_EQ(s.pixel(xt + 100, yt + 199), kBlack);
    EXPECT_EQ(s.pixel(xt + 100, yt + 198), kWhite);
    // Separators from column 5 up to, not including, column 185.
    for (int row : {24, 153}) {
        EXPECT_EQ(s.pixel(xt + 4, yt + row), kGrey) << row;
        EXPECT_EQ(s.pixel(xt + 5, yt + row), kBlack) << row;
        EXPECT_EQ(s.pixel(xt + 184, yt + row), kBlack) << row;
        EXPECT_EQ(s.pixel(xt + 185, yt + row), kGrey) << row;
    }
    EXPECT_EQ(std::memcmp(&before, &b, sizeof b), 0) << "the table changed the body";
}

TEST(DataTable, RowTextsStandInFullBesideTheValues) {
    PunktMaterialny b = Body("Ziemia", 6e24, 1, 2, 3, 4, 5, 6);
    Table t(b);
    EXPECT_TRUE(t.Shows(7, 5, "Ziemia", FW_SEMIBOLD));
    const char* const labels[9] = {
        " m =", " x =", " y =", "vx =", "vy =", "Fx =", "Fy =", " v =", " F ="};
    const char* const units[9] = {"kg", "m", "m", "m/s", "m/s", "N", "N", "m/s", "N"};
    // The unit's column: 13 characters of the row font to the right of the label's start.
    HFONT bold = ValueFont(FW_SEMIBOLD);
    HGDIOBJ old = SelectObject(t.dc, bold);
    const int unit_x = 7 + LOWORD(GetTextExtent(t.dc, "             ", 13));
    SelectObject(t.dc, old);
    DeleteObject(bold);
    for (int i = 0; i < 9; i++) {
        EXPECT_TRUE(t.Shows(7, kRowTop[i], labels[i], FW_SEMIBOLD)) << labels[i];
        EXPECT_TRUE(t.Shows(unit_x, kRowTop[i], units[i], FW_SEMIBOLD)) << labels[i];
    }
}

// The frame from the outside in, on all four sides and along its whole length, and the
// shadow to the right: nothing written in the table has painted over them.
void ExpectFrameIntact(const Surface& s) {
    const int l = kXt, t = kYt, r = kXt + 189, b = kYt + 199;
    const std::uint32_t rings[3] = {kBlack, kWhite, kBlack};
    int wrong = 0;
    for (int ring = 0; ring < 3; ring++) {
        const std::uint32_t colour = rings[ring];
        for (int y = t + ring; y <= b - ring; y++)
            wrong += (s.pixel(l + ring, y) != colour) + (s.pixel(r - ring, y) != colour);
        for (int x = l + ring; x <= r - ring; x++)
            wrong += (s.pixel(x, t + ring) != colour) + (s.pixel(x, b - ring) != colour);
    }
    for (int y = kYt + 5; y < kYt + 205; y++)
        for (int x = kXt + 190; x < kXt + 195; x++)
            wrong += s.pixel(x, y) != kShadow;
    EXPECT_EQ(wrong, 0) << "pixels of the frame or the shadow painted over";
}

TEST(DataTable, RowsAndLongNamesStayInsideTheFrame) {
    const char* const names[] = {
        "WWWWWWWWWWWWWWWWWWWW", // twenty wide letters
        "Ziemia Księżyc Marsy", // twenty characters, some of two bytes
        "Księżyc",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The longest values: negative, with three exponent digits.
        PunktMaterialny b =
            Body(name, 2.5e-120, -1.5e-120, -1.5e-120, -3e-120, -4e-120, -2.5e-120, -2.5e-120);
        Table t(b);
        ExpectFrameIntact(t.surface);
        // The name is cut after its last whole character that fits before the frame (at
        // column 187); grey stands after it.
        HFONT bold = ValueFont(FW_SEMIBOLD);
        HGDIOBJ old = SelectObject(t.dc, bold);
        const std::string whole = name;
        std::string shown;
        int end = 7;
        for (std::size_t bytes = 1; bytes <= whole.size(); bytes++) {
            if (bytes < whole.size() && (whole[bytes] & 0xC0) == 0x80) continue; // mid-character
            const int e = 7 + LOWORD(GetTextExtent(t.dc, whole.c_str(), int(bytes)));
            if (e > 187) break;
            shown = whole.substr(0, bytes);
            end = e;
        }
        SelectObject(t.dc, old);
        DeleteObject(bold);
        EXPECT_TRUE(t.Shows(7, 5, shown, FW_SEMIBOLD)) << shown;
        int ink_after = 0;
        for (int y = kYt + 5; y < kYt + 23; y++)
            for (int x = kXt + end; x < kXt + 187; x++)
                ink_after += t.surface.pixel(x, y) != kGrey;
        EXPECT_EQ(ink_after, 0) << "part of a character after \"" << shown << "\"";
        // At least the 16 characters of a row fit.
        if (utf8_length(whole) <= 16) {
            EXPECT_EQ(shown, whole);
        } else {
            EXPECT_GE(utf8_length(shown), 16u);
        }
    }
}

TEST(DataTable, ValuesInScientificNotationWithOneDigitAfterThePoint) {
    struct Case {
        const char* what;
        PunktMaterialny body;
        int row;
        const char* shown;
    };
    const Case cases[] = {
        {"mass", Body("a", 6e24, 0, 0, 0, 0, 0, 0), 0, "6.0e+24"},
        {"two significant digits", Body("a", 7.36e22, 0, 0, 0, 0, 0, 0), 0, "7.4e+22"},
        {"x", Body("a", 1, 1.5e11, 0, 0, 0, 0, 0), 1, "1.5e+11"},
        {"negative y in 8 characters", Body("a", 1, 0, -1.5e11, 0, 0, 0, 0), 2, "-1.5e+11"},
        {"vx at rest", Body("a", 1, 0, 0, 0, 0, 0, 0), 3, "0.0e+00"},
        {"vy at rest", Body("a", 1, 0, 0, 0, 0, 0, 0), 4, "0.0e+00"},
        {"v at rest", Body("a", 1, 0, 0, 0, 0, 0, 0), 7, "0.0e+00"},
        {"small vx", Body("a", 1, 0, 0, 0.0123, 0, 0, 0), 3, "1.2e-02"},
        {"Fx", Body("a", 1, 0, 0, 0, 0, -2.5e20, 0), 5, "-2.5e+20"},
        {"Fy", Body("a", 1, 0, 0, 0, 0, 0, 9.96e5), 6, "1.0e+06"},
        {"v from 3 and 4", Body("a", 1, 0, 0, 3, -4, 0, 0), 7, "5.0e+00"},
        {"F from -3e20 and 4e20", Body("a", 1, 0, 0, 0, 0, -3e20, 4e20), 8, "5.0e+20"},
        {"three exponent digits, not cut", Body("a", 2.5e-120, 0, 0, 0, 0, 0, 0), 0, "2.5e-120"},
    };
    for (Case c : cases) {
        Table t(c.body);
        EXPECT_TRUE(t.ShowsValue(c.row, c.shown)) << c.what << ": not " << c.shown;
    }
    // The check can fail: another value, or the right one a column off, is not what stands.
    PunktMaterialny b = Body("a", 6e24, 0, 0, 0, 0, 0, 0);
    Table t(b);
    EXPECT_FALSE(t.ShowsValue(0, "6.0e+23"));
    EXPECT_FALSE(t.ShowsValue(0, " 6.0e+24"));
    EXPECT_FALSE(t.Shows(58, kRowTop[0], "6.0e+24", FW_SEMIBOLD));
}

TEST(DataTable, ValuesKeepTheirPointUnderALocaleWithADecimalComma) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    PunktMaterialny b = Body("a", 6e24, 0, 0, 0, 0, 0, 0);
    Table t(b);
    std::locale::global(previous);
    EXPECT_TRUE(t.ShowsValue(0, "6.0e+24"));
}

// Drawn in the face that answers the Courier request where the Liberation faces are
// installed; checked by eye (PNG in the test's build folder on failure).
TEST(DataTable, WholeTableMatchesItsSceneHash) {
    PunktMaterialny b = Body("Księżyc", 7.36e22, 3.84e8, -1.5e11, 3, 4, 0, -2.5e20);
    Table t(b);
    constexpr std::uint64_t kGolden = 0x3999b0cf234f58b5ULL;
    const std::uint64_t actual = t.surface.hash();
    if (actual != kGolden) t.surface.write_png(KULMERA_TEST_OUTPUT "/data_table.png");
    EXPECT_EQ(actual, kGolden) << "actual hash 0x" << std::hex << actual;
}

} // namespace
