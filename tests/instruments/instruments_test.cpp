// Frames and seven-segment displays, drawn on a software surface and read back pixel by pixel.
//
// Set KULMERA_PNG_DIR to a folder to get the glyph scenes of every size class as PNG files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "image/gif_image.h"
#include "image/gif_table.h"
#include "instruments/display.h"
#include "instruments/my_proc.h"
#include "model/gcvt.h"
#include "model/number_chars.h"
#include "platform/gdi/surface.h"
#include "platform/host/headless/headless_host.h"
#include "platform/win16.h"

namespace {

constexpr std::uint32_t kBlue = 0x000040;  // cell background
constexpr std::uint32_t kGreen = 0x008000; // unlit segment
constexpr std::uint32_t kWhite = 0xFFFFFF; // lit segment, highlight
constexpr std::uint32_t kGrey = 0x808080;  // shadow
constexpr std::uint32_t kLight = 0xC0C0C0; // panel and label background
constexpr std::uint32_t kPaper = 0x123456; // untouched pixels

// A window context on a surface for the length of one test scope.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill) : surface(width, height, fill) {
        dc = CreateSurfaceDC(&surface, {});
    }
    ~Canvas() { DeleteSurfaceDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::uint32_t at(int x, int y) const { return surface.pixel(x, y); }

    Surface surface;
    HDC dc;
};

void write_png_if_asked(const Surface& surface, const std::string& name) {
    const char* dir = std::getenv("KULMERA_PNG_DIR");
    if (!dir || !*dir) return;
#if KULMERA_HAVE_PNG
    const std::string path = std::string(dir) + "/" + name;
    EXPECT_TRUE(surface.write_png(path.c_str())) << path;
#else
    ADD_FAILURE() << "KULMERA_PNG_DIR is set, but this build writes no PNG files";
    (void)surface;
    (void)name;
#endif
}

// Pixel art: one character per pixel, '.' for the colour `dot`, others from the legend.
std::uint32_t art_colour(char c, std::uint32_t dot) {
    switch (c) {
    case 'b':
        return kBlue;
    case 'g':
        return kGreen;
    case 'W':
        return kWhite;
    default:
        return dot;
    }
}

// Every pixel of the surface against the art placed at (left, top); the rest must be `paper`.
void expect_art(const Canvas& c, int left, int top, const std::vector<std::string>& art,
                std::uint32_t paper) {
    for (int y = 0; y < c.surface.height(); ++y)
        for (int x = 0; x < c.surface.width(); ++x) {
            const int ay = y - top;
            const int ax = x - left;
            std::uint32_t want = paper;
            if (ay >= 0 && ay < int(art.size()) && ax >= 0 && ax < int(art[ay].size()))
                want = art_colour(art[ay][ax], kBlue);
            ASSERT_EQ(c.at(x, y), want) << "pixel (" << x << ", " << y << ")";
        }
}

// The cells as text: ' ' blank, '-' minus, 'E', a digit; '.' after the cell that has the point.
char glyph_char(int code) {
    if (code >= 0 && code <= 9) return char('0' + code);
    if (code == kGlyphMinus) return '-';
    if (code == kGlyphE) return 'E';
    return ' ';
}

std::string cells_text(const display& d) {
    std::string text;
    for (int i = 0; i < d.maxDig; ++i) {
        text += glyph_char(d.num[i]);
        if (i == d.pointPos) text += '.';
    }
    return text;
}

// The same read back from the pixels: a segment is lit when its first centre pixel is white.
std::string painted_text(const Surface& s, const display& d) {
    static const struct {
        int code;
        std::uint8_t segments;
    } glyphs[] = {{0, 0x5F}, {1, 0x0C}, {2, 0x76}, {3, 0x7C},  {4, 0x2D},  {5, 0x79}, {6, 0x7B},
                  {7, 0x1C}, {8, 0x7F}, {9, 0x7D}, {-1, 0x20}, {-3, 0x73}, {-2, 0x00}};
    std::string text;
    for (int i = 0; i < d.maxDig; ++i) {
        const dig& g = d.dg[i];
        const int probes[7][2] = {{g.x0, g.y0 + 1}, {g.x0, g.y1 + 1}, {g.x1, g.y0 + 1},
                                  {g.x1, g.y1 + 1}, {g.x0 + 1, g.y0}, {g.x0 + 1, g.y1},
                                  {g.x0 + 1, g.y2}};
        std::uint8_t lit = 0;
        for (int n = 0; n < 7; ++n)
            if (s.pixel(probes[n][0], probes[n][1]) == kWhite) lit = std::uint8_t(lit | (1u << n));
        char ch = '?';
        for (const auto& glyph : glyphs)
            if (glyph.segments == lit) ch = glyph_char(glyph.code);
        text += ch;
        if (s.pixel(g.x1 + 2, g.y2) == kWhite) text += '.';
    }
    return text;
}

// ---- gcvt ------------------------------------------------------------------------------------

TEST(Gcvt, WritesShortestOfFixedAndExponentNotation) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {123.456, 5, "123.46"},
        {0.5, 5, "0.5"},
        {6.67e-11, 5, "6.67e-11"},
        {1234567, 5, "1.2346e+06"},
        {0.00012345, 5, "0.00012345"}, // exponent -4 is still fixed
        {0.000012345, 5, "1.2345e-05"},
        {12345, 5, "12345"},
        {99999.5, 5, "1e+05"}, // rounding carries into the exponent
        {100, 3, "100"},
        {2.0, 3, "2"}, // no bare point
        {-0.25, 3, "-0.25"},
        {1e300, 1, "1e+300"},
        {5.5, 0, "6"}, // fewer than one digit counts as one
    };
    for (const auto& c : cases)
        EXPECT_EQ(gcvt_text(c.value, c.digits), c.text) << c.value << " to " << c.digits;
    EXPECT_EQ(gcvt_text(-std::numeric_limits<double>::max(), 99).size(), 24u); // 17 digits at most
}

// ---- Frames ----------------------------------------------------------------------------------

// Every pixel of a frame on (10, 23, 74, 41): the four edges and nothing else.
void expect_frame(const Canvas& c, std::uint32_t topLeft, std::uint32_t bottomRight) {
    for (int y = 0; y < c.surface.height(); ++y)
        for (int x = 0; x < c.surface.width(); ++x) {
            std::uint32_t want = kPaper;
            if ((x == 10 && y >= 23 && y <= 41) || (y == 23 && x >= 10 && x <= 73)) want = topLeft;
            if ((y == 41 && x >= 11 && x <= 73) || (x == 74 && y >= 25 && y <= 41))
                want = bottomRight;
            ASSERT_EQ(c.at(x, y), want) << "pixel (" << x << ", " << y << ")";
        }
}

TEST(Frames, SunkenFrameIsGreyTopLeftAndWhiteBottomRight) {
    Canvas c(90, 50, kPaper);
    DrawFrameIn(c.dc, 10, 23, 74, 41);
    expect_frame(c, kGrey, kWhite);
    EXPECT_EQ(c.at(74, 23), kPaper);
    EXPECT_EQ(c.at(74, 24), kPaper);
}

TEST(Frames, RaisedFrameTouchesTheSamePixelsWithColoursExchanged) {
    Canvas c(90, 50, kPaper);
    DrawFrameOut(c.dc, 10, 23, 74, 41);
    expect_frame(c, kWhite, kGrey);
}

// Whatever a call creates it deletes, and it gives the context back its own pen and brush.
TEST(Frames, DrawingCallsRestoreTheContextsObjects) {
    Canvas c(120, 70, kPaper);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ oldPen = SelectObject(c.dc, pen);
    HGDIOBJ oldBrush = SelectObject(c.dc, brush);
    DrawFrameIn(c.dc, 1, 1, 20, 20);
    DrawFrameOut(c.dc, 1, 1, 20, 20);
    dig cell;
    cell.init(30, 5, 2);
    cell.draw(c.dc, 8, 1);
    display d;
    d.init(0, 0, 110, 1, 6, "G", "m");
    d.draw(c.dc);
    EXPECT_TRUE(SelectObject(c.dc, oldPen) == pen);
    EXPECT_TRUE(SelectObject(c.dc, oldBrush) == brush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

// ---- dig -------------------------------------------------------------------------------------

TEST(Dig, SizeClassesGiveCellSizeStrokeAndPoint) {
    const struct {
        int sz, szer, w, h, stroke;
    } cases[] = {{1, 5, 11, 15, 1},
                 {2, 6, 14, 19, 2},
                 {3, 8, 18, 25, 3},
                 {4, 11, 23, 33, 3},
                 {5, 14, 28, 41, 5}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "size " << k.sz);
        dig g;
        g.init(2, 3, k.sz);
        EXPECT_EQ(g.szer, k.szer);
        EXPECT_EQ(g.GetW(), k.w);
        EXPECT_EQ(g.GetH(), k.h);
        EXPECT_EQ(g.x0, 2 + k.sz + 1);
        EXPECT_EQ(g.x1, 2 + k.sz + k.szer);
        EXPECT_EQ(g.y0, 3 + k.sz + 1);
        EXPECT_EQ(g.y1, 3 + k.sz + k.szer + 1);
        EXPECT_EQ(g.y2, g.y1 + k.szer);

        Canvas c(40, 50, kPaper);
        g.draw(c.dc, 8, 1);
        // Across the middle of the upper left segment, and down the middle of the top one.
        const int midRow = (g.y0 + g.y1) / 2;
        int across = 0;
        const int midCol = (g.x0 + g.x1) / 2;
        for (int x = 2; x < midCol; ++x)
            across += c.at(x, midRow) == kWhite;
        EXPECT_EQ(across, k.stroke);
        int down = 0;
        for (int y = 3; y < midRow; ++y)
            down += c.at(midCol, y) == kWhite;
        EXPECT_EQ(down, k.stroke);
        // The point: (sz + 1) x (sz + 1) white pixels from (x1 + 2, y2).
        int point = 0;
        for (int y = g.y2 - 1; y <= g.y2 + k.sz + 1; ++y)
            for (int x = g.x1 + 1; x <= g.x1 + k.sz + 3; ++x)
                point += c.at(x, y) == kWhite;
        EXPECT_EQ(point, (k.sz + 1) * (k.sz + 1));
        EXPECT_EQ(c.at(g.x1 + 2, g.y2), kWhite);
        EXPECT_EQ(c.at(g.x1 + k.sz + 2, g.y2 + k.sz), kWhite);
    }
}

// The size-1 cell of the worked example, every pixel: the glyph 2 lit, segments 0 and 3 and the
// point unlit, the cell background around them, the surface outside untouched.
TEST(Dig, SizeOneCellPixelByPixel) {
    Canvas c(17, 19, kPaper);
    dig g;
    g.init(3, 2, 1);
    g.draw(c.dc, 2, 0);
    expect_art(c, 3, 2,
               {
                   "bbbbbbbbbbb",
                   "bbbbbbbbbbb",
                   "bbbWWWbbbbb",
                   "bbgbbbWbbbb",
                   "bbgbbbWbbbb",
                   "bbgbbbWbbbb",
                   "bbgbbbWbbbb",
                   "bbbWWWbbbbb",
                   "bbWbbbgbbbb",
                   "bbWbbbgbbbb",
                   "bbWbbbgbbbb",
                   "bbWbbbgbbbb",
                   "bbbWWWbbggb",
                   "bbbbbbbbggb",
                   "bbbbbbbbbbb",
               },
               kPaper);
}

// Size 2: the first added line of every segment lies on the outer side of the digit (left of
// the left segments, right of the right ones, above the top and middle, below the bottom).
TEST(Dig, SizeTwoSegmentsGrowOutwardsFirst) {
    Canvas c(14, 19, kPaper);
    dig g;
    g.init(0, 0, 2);
    g.draw(c.dc, 8, 1);
    expect_art(c, 0, 0,
               {
                   "bbbbbbbbbbbbbb", "bbbbbbbbbbbbbb", "bbbbbWWbbbbbbb", "bbbbWWWWbbbbbb",
                   "bbbWbbbbWbbbbb", "bbWWbbbbWWbbbb", "bbWWbbbbWWbbbb", "bbWWbbbbWWbbbb",
                   "bbbWbWWbWbbbbb", "bbbbWWWWbbbbbb", "bbbWbbbbWbbbbb", "bbWWbbbbWWbbbb",
                   "bbWWbbbbWWbbbb", "bbWWbbbbWWbbbb", "bbbWbbbbWbbbbb", "bbbbWWWWbbWWWb",
                   "bbbbbWWbbbWWWb", "bbbbbbbbbbWWWb", "bbbbbbbbbbbbbb",
               },
               kPaper);
}

// Size 5: five lines per segment, each one pixel shorter at both ends than the line nearer
// the centre, and a 6 x 6 point.
TEST(Dig, SizeFiveSegmentsHavePointedEnds) {
    Canvas c(28, 41, kPaper);
    dig g;
    g.init(0, 0, 5);
    g.draw(c.dc, 8, 1);
    std::vector<std::string> art(41, std::string(28, 'b'));
    auto paint = [&](int x, int y) { art[y][x] = 'W'; };
    // Centre lines: columns 6 and 19, rows 6, 20 and 34; each segment spans 14 pixels.
    for (int col : {6, 19})
        for (int top : {6, 20})
            for (int d = 0; d <= 2; ++d)
                for (int y = top + 1 + d; y < top + 14 - d; ++y) {
                    paint(col - d, y);
                    paint(col + d, y);
                }
    for (int row : {6, 20, 34})
        for (int d = 0; d <= 2; ++d)
            for (int x = 7 + d; x < 19 - d; ++x) {
                paint(x, row - d);
                paint(x, row + d);
            }
    for (int y = 34; y < 40; ++y)
        for (int x = 21; x < 27; ++x)
            paint(x, y);
    expect_art(c, 0, 0, art, kPaper);
}

TEST(Dig, UnknownCodesAndSegmentsDrawNothingLit) {
    Canvas blank(11, 15, kPaper), other(11, 15, kPaper), belka(11, 15, kPaper);
    dig g;
    g.init(0, 0, 1);
    g.draw(blank.dc, kGlyphBlank, 0);
    g.draw(other.dc, 10, 0);
    EXPECT_EQ(blank.surface.pixels(), other.surface.pixels());
    g.draw(other.dc, -4, 0);
    EXPECT_EQ(blank.surface.pixels(), other.surface.pixels());
    g.belka(belka.dc, 8);
    g.belka(belka.dc, -1);
    EXPECT_EQ(belka.surface.hash(), Surface(11, 15, kPaper).hash());
}

// Every glyph without and with the point, per size class; a change in any pixel changes the
// hash. The codes -3 to 9 run left to right, the bottom row has the point lit.
TEST(Dig, GlyphScenesOfEverySizeClass) {
    const std::uint64_t expected[] = {0x5d968434eb5e152a, 0xdcfa289c372914d6, 0xeb0c93380a9c1df0,
                                      0xc3fdaad0e530985c, 0x314a8043f243b38a};
    for (int sz = 1; sz <= 5; ++sz) {
        dig probe;
        probe.init(0, 0, sz);
        const int w = probe.GetW(), h = probe.GetH();
        Canvas c(13 * (w + 2) + 2, 2 * (h + 2) + 2, kLight);
        for (int dot = 0; dot <= 1; ++dot)
            for (int code = -3; code <= 9; ++code) {
                dig g;
                g.init(2 + (code + 3) * (w + 2), 2 + dot * (h + 2), sz);
                g.draw(c.dc, code, dot);
            }
        write_png_if_asked(c.surface, "glyphs_size" + std::to_string(sz) + ".png");
        char actual[32];
        std::snprintf(actual, sizeof actual, "0x%016llx",
                      static_cast<unsigned long long>(c.surface.hash()));
        EXPECT_EQ(c.surface.hash(), expected[sz - 1]) << "size " << sz << ": actual " << actual;
    }
}

// ---- display::init ---------------------------------------------------------------------------

TEST(DisplayInit, LaysOutSixSizeOneCells) {
    display d;
    d.init(5, 50, 95, 1, 6, "G", "m");
    EXPECT_EQ(d.gn, -1);
    EXPECT_EQ(d.x0, 5);
    EXPECT_EQ(d.y0, 50);
    EXPECT_EQ(d.x1, 95);
    EXPECT_EQ(d.w, 11);
    EXPECT_EQ(d.h, 15);
    EXPECT_EQ(d.x2, 12);
    EXPECT_EQ(d.y2, 70);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.dg[i].x, 12 + 10 * i);
        EXPECT_EQ(d.dg[i].y, 70);
    }
    EXPECT_EQ(d.x3, 72);
    EXPECT_EQ(d.y3, 85);
    EXPECT_EQ(d.y1, 92);
    EXPECT_STREQ(d.name, "G");
    EXPECT_STREQ(d.nom, "m");
    // A fresh display shows a single 0 at the right.
    EXPECT_EQ(cells_text(d), "     0");
    EXPECT_EQ(d.pointPos, -1);
}

TEST(DisplayInit, PictureLabelTakesItsNumberFromTheUnitText) {
    const struct {
        const char* s1;
        const char* s2;
        int gn;
    } cases[] = {{"gif", "12", 12}, {"gif", "3 m", 3},  {"gif", "x", 0},
                 {"GIF", "12", -1}, {"gifs", "12", -1}, {"G", "12", -1}};
    for (const auto& k : cases) {
        display d;
        d.init(5, 5, 95, 1, 6, k.s1, k.s2);
        EXPECT_EQ(d.gn, k.gn) << k.s1 << " " << k.s2;
    }
}

// The label texts are cut to their buffers, never inside a UTF-8 character.
TEST(DisplayInit, CutsLongTextsWholeCharacters) {
    const struct {
        const char* in;
        const char* name; // 29 bytes at most
        const char* nom;  // 9 bytes at most
    } cases[] = {
        {"Prędkość", "Prędkość", "Prędkoś"}, // 'ć' would need bytes 10 and 11
        {"abcdefghijklmnopqrstuvwxyzABCDEF", "abcdefghijklmnopqrstuvwxyzABC", "abcdefghi"},
        {"Przyspieszenie grawitacyjne ż", "Przyspieszenie grawitacyjne ", "Przyspies"},
        {"", "", ""},
    };
    for (const auto& k : cases) {
        display d;
        d.init(5, 5, 95, 1, 6, k.in, k.in);
        EXPECT_STREQ(d.name, k.name);
        EXPECT_STREQ(d.nom, k.nom);
    }
    display d;
    d.init(5, 5, 95, 1, 6, nullptr, nullptr);
    EXPECT_STREQ(d.name, "");
    EXPECT_EQ(d.gn, -1);
}

TEST(DisplayInit, KeepsTheCellCountWithinTheCells) {
    display d;
    d.init(0, 0, 200, 1, 40, "G", "");
    EXPECT_EQ(d.maxDig, display::kMaxCells);
    d.init(0, 0, 200, 1, 0, "G", "");
    EXPECT_EQ(d.maxDig, 1);
    EXPECT_EQ(cells_text(d), "0");
}

// ---- display::set ----------------------------------------------------------------------------

struct SetCase {
    float value;
    int cells;
    const char* shown;
};

// What set shows, from the stored codes and from the painted pixels.
void expect_shows(const SetCase& k) {
    SCOPED_TRACE(testing::Message() << k.value << " on " << k.cells << " cells");
    display d;
    d.init(0, 0, 150, 1, k.cells, "G", "");
    d.set_value(k.value);
    EXPECT_EQ(cells_text(d), k.shown);
    EXPECT_EQ(BitCast<std::uint32_t>(d.war), BitCast<std::uint32_t>(k.value));
    Canvas c(150, 60, kPaper);
    d.draw_cells(c.dc);
    EXPECT_EQ(painted_text(c.surface, d), k.shown);
}

TEST(DisplaySet, SixCellResults) {
    const SetCase cases[] = {
        {123.456f, 6, " 123.46"},
        {-2.5f, 6, "-   2.5"},
        {0.0f, 6, "     0"},
        {6.67e-11f, 6, " 6E-11"},
        {1234567.0f, 6, " 1E 06"},
        {0.00012345f, 6, " 0.0001"},
        // The sign whatever the magnitude; the mantissa cut, not rounded.
        {-6.67e-11f, 6, "-6E-11"},
        {1.99e30f, 6, " 1E 30"},
        {-1.99e30f, 6, "-1E 30"},
        {9.99e-5f, 6, " 9E-05"},
        {99999.0f, 6, " 99999"},
        {99999.5f, 6, " 1E 05"},
        {0.5f, 6, "    0.5"},
        {-0.0f, 6, "     0"},
        {1.0f / 3.0f, 6, "    0.3"}, // 0.33333 is too long: again with one digit
        {2.0f / 3.0f, 6, "    0.7"},
        {-123.456f, 6, "-123.46"},
    };
    for (const auto& k : cases)
        expect_shows(k);
}

TEST(DisplaySet, NumbersThatAreNotFiniteShowBlanks) {
    for (const SetCase& k : {SetCase{std::numeric_limits<float>::quiet_NaN(), 6, "      "},
                             SetCase{-std::numeric_limits<float>::quiet_NaN(), 6, "      "},
                             SetCase{std::numeric_limits<float>::infinity(), 6, "      "},
                             SetCase{-std::numeric_limits<float>::infinity(), 6, "-     "}})
        expect_shows(k);
}

// Fewer cells: the text that does not fit even with one digit shows minus signs; a text that
// would need the sign cell does not fit either (its first character would be lost).
TEST(DisplaySet, TextsThatDoNotFitShowMinusSigns) {
    const SetCase cases[] = {
        {1234567.0f, 4, " ---"},  // 1e+06 with three or one digits alike
        {-1234567.0f, 4, "----"}, // the sign still in cell 0
        {1234567.0f, 5, " ----"}, // 1e+06 would need cell 0
        {0.00012345f, 5, " ----"}, {1234.0f, 4, " ---"},
        {12.5f, 4, " 12.5"},                           // the point shares a cell
        {123.5f, 4, " 124"},       {0.25f, 3, " 0.2"}, // 0.25 is too long, 0.2 fits
        {0.5f, 2, " -"},                               // 0.5 needs two cells beside the sign
        {7.0f, 2, " 7"},           {7.0f, 1, " "},     // one cell is only the sign cell
        {1.0f, 11, "          1"}, {3.14159265f, 11, " 3.141592741"}, // the float's own digits
    };
    for (const auto& k : cases)
        expect_shows(k);
}

// set draws at once on a context of the window, outside painting, and asks for no repaint.
TEST(DisplaySet, PaintsTheCellsOnTheWindowAtOnce) {
    HeadlessHost host;
    host.on_failure = [](const std::string& reason) { ADD_FAILURE() << reason; };
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DisplayTest";
    ASSERT_TRUE(RegisterClass(&wc));
    RECT outer{0, 0, 100, 60};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window =
        CreateWindow("DisplayTest", "", WS_OVERLAPPEDWINDOW, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    ShowWindow(window, SW_SHOWNORMAL);
    host.run_until_idle();

    display d;
    d.init(5, 5, 95, 1, 6, "gif", "99");
    d.set(window, -2.5f);
    EXPECT_EQ(painted_text(host.pixels(), d), "-   2.5");
    d.set(window, 6.67e-11f);
    EXPECT_EQ(painted_text(host.pixels(), d), " 6E-11");
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    DestroyWindow(window);
    UnregisterClass("DisplayTest", nullptr);
}

// ---- display::draw ---------------------------------------------------------------------------

TEST(DisplayDraw, RepaintShowsWhatSetPainted) {
    for (float value : {123.456f, -6.67e-11f, 0.00012345f, 0.0f}) {
        SCOPED_TRACE(value);
        display d;
        d.init(5, 5, 95, 1, 6, "gif", "99"); // a picture slot that holds no picture
        Canvas set(100, 60, kPaper);
        d.set_value(value);
        d.draw_cells(set.dc);
        Canvas repaint(100, 60, kPaper);
        d.draw(repaint.dc);
        for (int y = d.y2; y < d.y3; ++y)
            for (int x = d.x2; x <= d.x3; ++x)
                ASSERT_EQ(repaint.at(x, y), set.at(x, y)) << "pixel (" << x << ", " << y << ")";
        EXPECT_EQ(painted_text(repaint.surface, d), cells_text(d));
    }
}

// The raised outer frame, the sunken one round the cells, and between them nothing when the
// picture slot is empty.
TEST(DisplayDraw, FramesAroundTheCells) {
    display d;
    d.init(5, 5, 95, 1, 6, "gif", "99");
    Canvas c(100, 60, kPaper);
    d.draw(c.dc);
    ASSERT_EQ(d.y1, 47);
    EXPECT_EQ(c.at(5, 5), kWhite);
    EXPECT_EQ(c.at(5, 47), kWhite);
    EXPECT_EQ(c.at(94, 5), kWhite);
    EXPECT_EQ(c.at(95, 5), kPaper);
    EXPECT_EQ(c.at(95, 7), kGrey);
    EXPECT_EQ(c.at(50, 47), kGrey);
    // Sunken frame (x2 - 2, y2 - 2) to (x3 + 2, y3 + 1) = (10, 23) to (74, 41).
    EXPECT_EQ(c.at(10, 23), kGrey);
    EXPECT_EQ(c.at(73, 23), kGrey);
    EXPECT_EQ(c.at(74, 41), kWhite);
    EXPECT_EQ(c.at(74, 23), kPaper);
    EXPECT_EQ(c.at(11, 24), kPaper); // between the frame and the cells
    EXPECT_EQ(c.at(12, 25), kBlue);  // the first cell
    EXPECT_EQ(c.at(72, 39), kBlue);  // the last column of the last cell
    EXPECT_EQ(c.at(73, 39), kPaper);
    EXPECT_EQ(c.at(50, 15), kPaper); // no label
}

// A text label: the name at (x0 + 5, y0 + 3) and the unit at (x3 + 4, y2 + 1), in the
// context's text colour on light grey, which stays the background colour after the call.
TEST(DisplayDraw, TextLabelOnLightGrey) {
    display d;
    d.init(5, 5, 95, 1, 6, "Czas", "h");
    Canvas c(100, 60, kPaper);
    d.draw(c.dc);
    write_png_if_asked(c.surface, "text_label.png");
    EXPECT_EQ(GetBkColor(c.dc), RGB(192, 192, 192));
    auto count = [&](int left, int top, int right, int bottom, std::uint32_t colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += c.at(x, y) == colour;
        return n;
    };
    EXPECT_EQ(c.at(10, 8), kLight);
    EXPECT_GT(count(10, 8, 60, 22, 0x000000), 20); // "Czas" in black
    EXPECT_EQ(count(0, 0, 10, 60, kLight), 0);     // nothing left of the name
    EXPECT_EQ(c.at(76, 26), kLight);
    EXPECT_GT(count(76, 26, 90, 40, 0x000000), 4); // "h"
}

// A picture label: the picture stretched over the inside of the frame, the cells' window over
// it, and no text.
TEST(DisplayDraw, PictureLabelFillsTheInsideOfTheFrame) {
    // GIF89a, 1 x 1, a global table of red and black, the one pixel red.
    static const unsigned char redDot[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01,
                                           0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                           0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    GIFImage picture;
    ASSERT_EQ(picture.read_bytes(redDot), 1);
    Gif[12] = &picture;
    display d;
    d.init(5, 5, 95, 1, 6, "gif", "12");
    Canvas c(100, 60, kPaper);
    d.draw(c.dc);
    Gif[12] = nullptr;

    ASSERT_EQ(d.gn, 12);
    constexpr std::uint32_t kRed = 0xFF0000;
    int red = 0, other = 0;
    for (int y = 7; y <= 44; ++y)
        for (int x = 7; x <= 92; ++x) {
            const bool window = x >= 10 && x <= 74 && y >= 23 && y <= 41;
            if (window) continue;
            (c.at(x, y) == kRed ? red : other) += 1;
        }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(red, 86 * 38 - 65 * 19); // (7, 7) to (92, 44) less the window
    EXPECT_EQ(c.at(6, 6), kPaper);     // the frame's own inside edge stays clear
    EXPECT_EQ(c.at(11, 24), kRed);     // between the sunken frame and the cells
    EXPECT_EQ(painted_text(c.surface, d), "     0");
}

} // namespace
