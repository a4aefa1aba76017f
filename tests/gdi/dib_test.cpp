// Device-independent bitmaps: rows of 1, 4, 8, 16, 24 and 32 bits, bottom-up and top-down, padded
// to 4 bytes, colours from the table; GetDIBits back; bad headers refused.
#include <cstring>

#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// A packed DIB: header, colour table, rows.
struct Dib {
    // Header, colour table and rows lie in one run of bytes because header() and info() both point
    // at its start and the table is looked for right behind the header. Anything that resizes the
    // vector can invalidate pointers taken earlier.
    std::vector<BYTE> block;
    // Rows are appended exactly as given, neither padded nor reordered, so the caller supplies the
    // padding and the storage order. A clr_used of 0 means, in this format, a full table for the
    // bit depth.
    Dib(int w, int h, int bits, std::vector<std::uint32_t> colors,
        const std::vector<std::vector<BYTE>>& rows_in_storage_order, DWORD clr_used = 0) {
        BITMAPINFOHEADER hdr{};
        hdr.biSize = sizeof hdr;
        hdr.biWidth = w;
        hdr.biHeight = h;
        hdr.biPlanes = 1;
        hdr.biBitCount = WORD(bits);
        hdr.biCompression = BI_RGB;
        hdr.biClrUsed = clr_used;
        block.resize(sizeof hdr);
        std::memcpy(block.data(), &hdr, sizeof hdr);
        for (std::uint32_t c : colors) {
            // Colours are 0xRRGGBB here and B, G, R, 0 in the table: 0xFF0000 becomes the bytes 0,
            // 0, 255, 0.
            const RGBQUAD q{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
            const auto* p = reinterpret_cast<const BYTE*>(&q);
            block.insert(block.end(), p, p + sizeof q);
        }
        // Taken after the table and before the rows: with two colours it is 40 + 2 * 4 = 48.
        bits_offset = block.size();
        for (const auto& r : rows_in_storage_order)
            block.insert(block.end(), r.begin(), r.end());
    }
    // An offset and not a pointer, so it still holds in a copy of the Dib and after the block has
    // been reallocated.
    std::size_t bits_offset;
    const BITMAPINFOHEADER* header() const {
        return reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(block.data()); }
    const void* bits() const { return block.data() + bits_offset; }
    // The caller owns the bitmap and deletes it. A null context will do because DIB_RGB_COLORS
    // takes the colours from the table, not from a palette.
    HBITMAP make(HDC dc = HDC()) const {
        return CreateDIBitmap(dc, header(), CBM_INIT, bits(), info(), DIB_RGB_COLORS);
    }
};

// Gives the top row first, whatever the storage order, so the pictures of bottom-up bitmaps list
// their rows the other way round from the data.
std::string picture(HBITMAP bmp, const std::map<std::uint32_t, char>& legend) {
    return art(*SurfaceOfBitmap(bmp), legend);
}

// Letters for the expected pictures. Inside the Dib constructor the same name means the colour
// table.
const std::map<std::uint32_t, char> colors = {{black, '#'},    {white, '.'},    {red, 'r'},
                                              {0x00FF00, 'g'}, {0x0000FF, 'b'}, {navy, 'n'}};

// The highest bit is the leftmost pixel, and a set bit picks entry 1, red. The bottom row 11000000
// 01 therefore reads "rr.......r".
TEST(CreateDIBitmap, OneBitRowsBottomUpPaddedToFourBytes) {
    // 10 pixels a row: 2 bytes of bits and 2 of padding (garbage that must not show).
    const Dib dib(10, 2, 1, {white, red},
                  {{0b11000000, 0b01000000, 0xFF, 0xFF},   // bottom row
                   {0b10101010, 0b10000000, 0xFF, 0xFF}}); // top row
    HBITMAP bmp = dib.make();
    ASSERT_TRUE(bmp);
    EXPECT_EQ(picture(bmp, colors), rows({"r.r.r.r.r.", "rr.......r"}));
    DeleteObject(bmp);
}

TEST(CreateDIBitmap, FourAndEightBitsWithTheirTables) {
    // The high half of a byte is the left pixel: 0x12, 0x30 gives indices 1, 2, 3, the bottom row
    // "rgb". The last half byte is beyond the width.
    const Dib four(3, 2, 4, {black, red, 0x00FF00, 0x0000FF},
                   {{0x12, 0x30, 0, 0}, {0x01, 0x20, 0, 0}}, 4);
    HBITMAP b4 = four.make();
    ASSERT_TRUE(b4);
    EXPECT_EQ(picture(b4, colors), rows({"#rg", "rgb"}));
    // Index 5 lies past a table of 3 entries: black.
    const Dib eight(5, 1, 8, {navy, white, red}, {{0, 1, 2, 5, 1, 0, 0, 0}}, 3);
    // Five one-byte pixels are padded to 8 bytes; indices 0, 1, 2, 5, 1 read as "n.r#.".
    HBITMAP b8 = eight.make();
    ASSERT_TRUE(b8);
    EXPECT_EQ(picture(b8, colors), rows({"n.r#."}));
    DeleteObject(b4);
    DeleteObject(b8);
}

TEST(CreateDIBitmap, TwentyFourBitsAndTopDownRows) {
    // Pixels stored B, G, R; two pixels are 6 bytes, padded to 8.
    Dib dib(2, 2, 24, {},
            {{0, 0, 255, 255, 255, 255, 9, 9}, // first stored row
             {255, 0, 0, 0, 255, 0, 9, 9}});   // second
    HBITMAP up = dib.make();
    EXPECT_EQ(picture(up, colors), rows({"bg", "r."}));
    // A negative height marks the rows as stored top-down. Nothing else in the block changes, so
    // the same bytes must give the same picture with its two rows swapped.
    BITMAPINFOHEADER hdr = *dib.header();
    hdr.biHeight = -2;
    std::memcpy(dib.block.data(), &hdr, sizeof hdr);
    HBITMAP down = dib.make();
    EXPECT_EQ(picture(down, colors), rows({"r.", "bg"}));
    DeleteObject(up);
    DeleteObject(down);
}

// The direct depths: 16 bits as 5-5-5 (little-endian, the top bit unused), 32 as B, G, R and a
// byte that must not show.
TEST(CreateDIBitmap, SixteenAndThirtyTwoBits) {
    struct Case {
        int bits;
        std::vector<BYTE> row;
        const char* expected;
    };
    // The 16-bit words are 0x7C00, 0x03E0, 0x801F and 0x7FFF. The third has the unused top bit set
    // and must still be plain blue. A full 5-bit channel, 31, must widen to 255; a bare shift by
    // three would give 248 and miss the legend.
    const Case cases[] = {
        {16, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80, 0xFF, 0x7F}, "rgb."},
        {32, {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9}, "rgb."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bits);
        const Dib dib(4, 1, k.bits, {}, {k.row});
        HBITMAP bmp = dib.make();
        ASSERT_TRUE(bmp);
        EXPECT_EQ(picture(bmp, colors), rows({k.expected}));
        DeleteObject(bmp);
    }
}

TEST(CreateDIBitmap, RefusesWhatItCannotRead) {
    Dib dib(2, 1, 8, {black, white}, {{0, 1, 0, 0}});
    // Each call changes one header field in a fresh copy, so a refusal can be put down to that
    // field and the shared dib stays intact for the checks after it.
    const auto with = [&dib](auto change) {
        Dib d = dib;
        BITMAPINFOHEADER h = *d.header();
        change(h);
        std::memcpy(d.block.data(), &h, sizeof h);
        return CreateDIBitmap(HDC(), d.header(), CBM_INIT, d.bits(), d.info(), DIB_RGB_COLORS);
    };
    EXPECT_FALSE(with([](BITMAPINFOHEADER& h) { h.biBitCount = 3; }));
    EXPECT_FALSE(with([](BITMAPINFOHEADER& h) { h.biCompression = 1; }));
    EXPECT_FALSE(with([](BITMAPINFOHEADER& h) { h.biWidth = 0; }));
    // Only the height has a meaning for its sign; a negative width is an error.
    EXPECT_FALSE(with([](BITMAPINFOHEADER& h) { h.biWidth = -4; }));
    EXPECT_FALSE(with([](BITMAPINFOHEADER& h) { h.biHeight = 1 << 20; }));
    EXPECT_FALSE(with([](BITMAPINFOHEADER& h) { h.biSize = 12; }));
    // CBM_INIT says that there are bits to read, so null bits are refused with it.
    EXPECT_FALSE(
        CreateDIBitmap(HDC(), dib.header(), CBM_INIT, nullptr, dib.info(), DIB_RGB_COLORS));
    EXPECT_FALSE(CreateDIBitmap(HDC(), nullptr, CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS));
    // A null context is accepted elsewhere in this test, but a non-null handle that names no
    // context is not.
    EXPECT_FALSE(
        CreateDIBitmap(HDC(0x5), dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS));
    // Without CBM_INIT the bitmap is made, black, and the bits are not read.
    HBITMAP blank = CreateDIBitmap(HDC(), dib.header(), 0, nullptr, nullptr, DIB_RGB_COLORS);
    // The header alone gives the size, 2 x 1, so the missing colour information does not matter
    // either.
    ASSERT_TRUE(blank);
    EXPECT_EQ(picture(blank, colors), rows({"##"}));
    DeleteObject(blank);
}

TEST(CreateDIBitmap, PaletteIndicesThroughTheSelectedPalette) {
    // LOGPALETTE declares room for one entry; the second lies directly behind it in memory, where
    // CreatePalette looks for it because the count is 2. Entry 0 is red and entry 1 blue.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } lp{{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
    HPALETTE pal = CreatePalette(&lp.head);
    Canvas c(1, 1);
    HPALETTE old = SelectPalette(c.dc, pal, FALSE);
    // The colour table holds WORD indices into the palette: 1, 0.
    Dib dib(2, 1, 1, {}, {{0b10000000, 0, 0, 0}}, 2);
    const WORD indices[2] = {1, 0};
    // The indices go right after the 40-byte header, where the colour table belongs. They take 4
    // bytes, so bits_offset must move from 40 to 44 or bits() would point at the indices.
    dib.block.insert(dib.block.begin() + 40, reinterpret_cast<const BYTE*>(indices),
                     reinterpret_cast<const BYTE*>(indices) + 4);
    dib.bits_offset += 4;
    HBITMAP bmp =
        CreateDIBitmap(c.dc, dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_PAL_COLORS);
    ASSERT_TRUE(bmp);
    // The first pixel's bit is 1: table entry 1 holds palette index 0, red. The second is 0: entry
    // 0 holds index 1, blue.
    EXPECT_EQ(picture(bmp, colors), rows({"rb"}));
    // The old palette goes back first so that pal is no longer selected when it is deleted.
    SelectPalette(c.dc, old, FALSE);
    DeleteObject(bmp);
    DeleteObject(pal);
}

TEST(GetDIBits, GivesTheIndicesAndRowsBack) {
    const Dib dib(3, 2, 8, {navy, white, red}, {{2, 1, 0, 0}, {0, 0, 1, 0}}, 3);
    HBITMAP bmp = dib.make();
    Canvas c(1, 1);
    // Header only.
    struct {
        // GetDIBits writes the colour table behind the header, so the struct reserves the 256
        // entries that 8 bits can need.
        BITMAPINFOHEADER h;
        RGBQUAD table[256];
    } out{};
    out.h.biSize = sizeof out.h;
    // With no buffer and a bit count of 0 only the header is filled in, and the result is 1 for
    // success, not a number of lines.
    EXPECT_EQ(
        GetDIBits(c.dc, bmp, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS),
        1);
    EXPECT_EQ(out.h.biWidth, 3);
    EXPECT_EQ(out.h.biHeight, 2);
    // The same format as went in.
    out.h.biBitCount = 8;
    // The filler is not zero, so the zeros expected in the padding must really have been written.
    std::vector<BYTE> bits(8, 0xEE);
    EXPECT_EQ(GetDIBits(c.dc, bmp, 0, 2, bits.data(), reinterpret_cast<BITMAPINFO*>(&out),
                        DIB_RGB_COLORS),
              2);
    EXPECT_EQ(bits, (std::vector<BYTE>{2, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(out.h.biClrUsed, 3u);
    EXPECT_EQ(out.table[2].rgbRed, 255);
    // 24 bits, one scan line from the second: the top row of the picture.
    out.h.biBitCount = 24;
    std::vector<BYTE> rgb(12, 0xEE);
    EXPECT_EQ(
        GetDIBits(c.dc, bmp, 1, 5, rgb.data(), reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS),
        1);
    // Navy, navy, white as B, G, R make 9 bytes, padded with zeros to 12.
    EXPECT_EQ(rgb, (std::vector<BYTE>{0x40, 0, 0, 0x40, 0, 0, 255, 255, 255, 0, 0, 0}));
    EXPECT_EQ(GetDIBits(c.dc, HBITMAP(), 0, 1, rgb.data(), reinterpret_cast<BITMAPINFO*>(&out),
                        DIB_RGB_COLORS),
              0);
    DeleteObject(bmp);
}

} // namespace
