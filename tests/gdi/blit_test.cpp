// Blocks: every raster operation, the stretch mapping of each axis, AND-combining when
// shrinking, mirroring, clipping and overlapping copies.
#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// A memory context holding a bitmap of w x h pixels given row by row.
struct Picture {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Picture(int w, int h, const std::vector<std::uint32_t>& px) {
        dc = CreateCompatibleDC(HDC());
        bmp = CreateCompatibleBitmap(HDC(), w, h);
        old = SelectObject(dc, bmp);
        Surface& s = *SurfaceOfBitmap(bmp);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.set_pixel(x, y, px[std::size_t(y * w + x)]);
    }
    ~Picture() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
};

// With pattern 0xF0, source 0xCC and destination 0xAA in every byte, each bit position meets
// one of the eight combinations of the truth table, so the result is the table itself.
TEST(RasterOps, AllTwoHundredFiftySix) {
    Picture src(1, 1, {0xCCCCCC});
    Canvas c(1, 1, 0xAAAAAA);
    HBRUSH pattern = CreateSolidBrush(0xF0F0F0);
    SelectObject(c.dc, pattern);
    for (DWORD r = 0; r < 256; ++r) {
        c.surface.set_pixel(0, 0, 0xAAAAAA);
        ASSERT_TRUE(BitBlt(c.dc, 0, 0, 1, 1, src.dc, 0, 0, r << 16)) << r;
        ASSERT_EQ(c.surface.pixel(0, 0), r * 0x010101u) << r;
        c.surface.set_pixel(0, 0, 0xAAAAAA);
        ASSERT_TRUE(StretchBlt(c.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, r << 16)) << r;
        ASSERT_EQ(c.surface.pixel(0, 0), r * 0x010101u) << r;
    }
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
}

TEST(RasterOps, NamedCodesMatchTheirTables) {
    const struct {
        DWORD rop;
        unsigned table;
    } named[] = {{SRCCOPY, 0xCC},    {SRCPAINT, 0xEE},   {SRCAND, 0x88},      {SRCINVERT, 0x66},
                 {SRCERASE, 0x44},   {NOTSRCCOPY, 0x33}, {NOTSRCERASE, 0x11}, {MERGECOPY, 0xC0},
                 {MERGEPAINT, 0xBB}, {PATCOPY, 0xF0},    {PATPAINT, 0xFB},    {PATINVERT, 0x5A},
                 {DSTINVERT, 0x55},  {BLACKNESS, 0x00},  {WHITENESS, 0xFF}};
    Picture src(1, 1, {0xCCCCCC});
    Canvas c(1, 1, 0xAAAAAA);
    HBRUSH pattern = CreateSolidBrush(0xF0F0F0);
    SelectObject(c.dc, pattern);
    for (const auto& n : named) {
        c.surface.set_pixel(0, 0, 0xAAAAAA);
        BitBlt(c.dc, 0, 0, 1, 1, src.dc, 0, 0, n.rop);
        EXPECT_EQ(c.surface.pixel(0, 0), n.table * 0x010101u) << std::hex << n.rop;
    }
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
}

TEST(RasterOps, OperationsWithoutASourceNeedNoSourceContext) {
    Canvas c(3, 1, 0x123456);
    EXPECT_TRUE(BitBlt(c.dc, 0, 0, 2, 1, HDC(), 0, 0, DSTINVERT));
    EXPECT_EQ(c.surface.pixel(0, 0), 0xEDCBA9u);
    EXPECT_EQ(c.surface.pixel(2, 0), 0x123456u);
    EXPECT_TRUE(BitBlt(c.dc, 2, 0, 1, 1, HDC(), 0, 0, PATCOPY)); // the white brush
    EXPECT_EQ(c.surface.pixel(2, 0), white);
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, HDC(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(HDC(), 0, 0, 1, 1, HDC(), 0, 0, BLACKNESS));
}

// Sources that lack one bit each show, after AND-combining, which sources met.
std::vector<std::uint32_t> marked(int n) {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < n; ++i)
        v.push_back(0xFFFFFF & ~(1u << i));
    return v;
}

std::uint32_t meet(std::initializer_list<int> sources) {
    std::uint32_t v = 0xFFFFFF;
    for (int i : sources)
        v &= ~(1u << i);
    return v;
}

std::vector<std::uint32_t> row_of(const Surface& s, int y, int n) {
    std::vector<std::uint32_t> out;
    for (int x = 0; x < n; ++x)
        out.push_back(s.pixel(x, y));
    return out;
}

TEST(StretchBlt, EachAxisEnlargesAndShrinksByTheRule) {
    struct Case {
        int from, to;
        std::vector<std::uint32_t> expected;
    };
    const std::vector<std::uint32_t> s = marked(7);
    const Case cases[] = {
        // Enlarging: destination j takes source floor(((2j + 1) S - 1) / 2D).
        {3, 7, {s[0], s[0], s[1], s[1], s[1], s[2], s[2]}},
        {2, 5, {s[0], s[0], s[0], s[1], s[1]}},
        {4, 4, {s[0], s[1], s[2], s[3]}},
        // Shrinking: source i goes to floor(((2i + 1) D - 1) / 2S); meetings are ANDed.
        {5, 2, {meet({0, 1, 2}), meet({3, 4})}},
        {7, 3, {meet({0, 1}), meet({2, 3, 4}), meet({5, 6})}},
        {3, 1, {meet({0, 1, 2})}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from << " -> " << k.to);
        // Horizontally.
        Picture h(k.from, 1, marked(k.from));
        Canvas ch(k.to, 1, black);
        ASSERT_TRUE(StretchBlt(ch.dc, 0, 0, k.to, 1, h.dc, 0, 0, k.from, 1, SRCCOPY));
        EXPECT_EQ(row_of(ch.surface, 0, k.to), k.expected);
        // Vertically: the same mapping down a column.
        Picture v(1, k.from, marked(k.from));
        Canvas cv(1, k.to, black);
        ASSERT_TRUE(StretchBlt(cv.dc, 0, 0, 1, k.to, v.dc, 0, 0, 1, k.from, SRCCOPY));
        std::vector<std::uint32_t> col;
        for (int y = 0; y < k.to; ++y)
            col.push_back(cv.surface.pixel(0, y));
        EXPECT_EQ(col, k.expected);
    }
}

TEST(StretchBlt, TheAxesCombineIndependently) {
    // 4 x 3 source, shrunk to 2 wide and enlarged to 5 high: pixel (x, y) of the result is the
    // AND of the source columns of x in the source row of y.
    std::vector<std::uint32_t> px(12);
    for (int i = 0; i < 12; ++i)
        px[std::size_t(i)] = 0xFFFFFF & ~(1u << i);
    Picture src(4, 3, px);
    Canvas c(2, 5, black);
    ASSERT_TRUE(StretchBlt(c.dc, 0, 0, 2, 5, src.dc, 0, 0, 4, 3, SRCCOPY));
    // Columns: source 0, 1 -> 0 and 2, 3 -> 1. Rows: destination 0, 1 <- 0; 2 <- 1; 3, 4 <- 2.
    const int row_of_dest[5] = {0, 0, 1, 2, 2};
    for (int y = 0; y < 5; ++y) {
        const int r = row_of_dest[y];
        EXPECT_EQ(c.surface.pixel(0, y), meet({4 * r, 4 * r + 1})) << y;
        EXPECT_EQ(c.surface.pixel(1, y), meet({4 * r + 2, 4 * r + 3})) << y;
    }
}

// A picture shown again at the same size may come from a kept copy; a change to its pixels,
// by any path, must show.
TEST(StretchBlt, ChangedSourcePixelsShowNextTime) {
    Picture src(4, 4, std::vector<std::uint32_t>(16, red));
    Canvas c(2, 2, black);
    ASSERT_TRUE(StretchBlt(c.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.surface.pixel(1, 1), red);
    SetPixel(src.dc, 3, 3, RGB(0, 0, 0));
    ASSERT_TRUE(StretchBlt(c.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.surface.pixel(1, 1), black); // ANDed in
    EXPECT_EQ(c.surface.pixel(0, 0), red);
    HBRUSH white_brush = HBRUSH(GetStockObject(WHITE_BRUSH).value);
    const RECT all{0, 0, 4, 4};
    FillRect(src.dc, &all, white_brush);
    ASSERT_TRUE(StretchBlt(c.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.surface.pixel(1, 1), white);
    // Another picture with the same content and size draws the same.
    Picture twin(4, 4, std::vector<std::uint32_t>(16, navy));
    ASSERT_TRUE(StretchBlt(c.dc, 0, 0, 2, 2, twin.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.surface.pixel(1, 1), navy);
}

TEST(StretchBlt, ANegativeDestinationWidthMirrors) {
    Picture src(3, 1, {red, white, navy});
    Canvas c(5, 1, black);
    // The destination runs from column 4 leftwards: columns 1..3.
    ASSERT_TRUE(StretchBlt(c.dc, 4, 0, -3, 1, src.dc, 0, 0, 3, 1, SRCCOPY));
    EXPECT_EQ(row_of(c.surface, 0, 5),
              (std::vector<std::uint32_t>{black, navy, white, red, black}));
    // Both negative: no mirror, only the rectangles taken from the other edges.
    Canvas d(5, 1, black);
    ASSERT_TRUE(StretchBlt(d.dc, 4, 0, -3, 1, src.dc, 3, 0, -3, 1, SRCCOPY));
    EXPECT_EQ(row_of(d.surface, 0, 5),
              (std::vector<std::uint32_t>{black, red, white, navy, black}));
}

TEST(StretchBlt, ClippedAndOutsideTheSourceLeavesTheDestinationAlone) {
    Picture src(2, 2, {red, red, red, red});
    Canvas c(6, 3, black);
    IntersectClipRect(c.dc, 0, 0, 3, 3);
    // Source rectangle reaching past the bitmap: only the part over the bitmap is drawn.
    ASSERT_TRUE(BitBlt(c.dc, 1, 0, 4, 4, src.dc, -1, 0, SRCCOPY));
    EXPECT_EQ(art(c.surface, {{black, '.'}, {red, 'r'}}), rows({"..r...", "..r...", "......"}));
    EXPECT_TRUE(StretchBlt(c.dc, 0, 0, 0, 3, src.dc, 0, 0, 2, 2, SRCCOPY)); // empty: nothing
    EXPECT_FALSE(StretchBlt(c.dc, 0, 0, 3, 3, src.dc, 0, 0, 0, 2, SRCCOPY));
    EXPECT_FALSE(StretchBlt(c.dc, 0, 0, 2000000000, 3, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(StretchBlt(c.dc, -100000000, -100000000, 100000001, 100000001, src.dc, 0, 0, 2, 2,
                           SRCCOPY));
    EXPECT_EQ(c.surface.pixel(0, 0), red);
}

TEST(BitBlt, OverlappingCopyOnOneSurface) {
    Canvas c(5, 1, black);
    for (int x = 0; x < 5; ++x)
        c.surface.set_pixel(x, 0, std::uint32_t(x + 1));
    ASSERT_TRUE(BitBlt(c.dc, 1, 0, 4, 1, c.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(row_of(c.surface, 0, 5), (std::vector<std::uint32_t>{1, 1, 2, 3, 4}));
    ASSERT_TRUE(BitBlt(c.dc, 0, 0, 4, 1, c.dc, 1, 0, SRCCOPY));
    EXPECT_EQ(row_of(c.surface, 0, 5), (std::vector<std::uint32_t>{1, 2, 3, 4, 4}));
}

// Saving the screen under a pop-up and putting it back restores every pixel.
TEST(BitBlt, SaveAndRestoreAScreenArea) {
    Canvas screen(40, 30);
    Ellipse(screen.dc, 3, 3, 30, 25);
    const Surface before = screen.surface;
    HDC mem = CreateCompatibleDC(screen.dc);
    HBITMAP bmp = CreateCompatibleBitmap(screen.dc, 20, 15);
    HGDIOBJ old = SelectObject(mem, bmp);
    ASSERT_TRUE(BitBlt(mem, 0, 0, 20, 15, screen.dc, 10, 8, SRCCOPY));
    Rectangle(screen.dc, 10, 8, 30, 23);
    ASSERT_TRUE(BitBlt(screen.dc, 10, 8, 20, 15, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.surface.pixels(), before.pixels());
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

} // namespace
