// The GIF reader on hand-made files: the layout of the bitmap, the LZW rules, the header and
// block rules, and the refusals and tolerances of broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gif_builder.h"
#include "image/gif_image.h"

using namespace gif_test;

namespace {

const Bytes kGif89a = {'G', 'I', 'F', '8', '9', 'a'};
const Bytes kTrailer = {0x3B};

std::vector<unsigned char> iota_pixels(std::size_t n, unsigned modulo) {
    std::vector<unsigned char> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<unsigned char>(i % modulo);
    return v;
}

// ---- The bitmap ------------------------------------------------------------------------------

TEST(GifRead, FourBitPictureLayout) {
    const Bytes file = cat({
        kGif89a,
        {4, 0, 2, 0, 0xF3, 0, 0}, // screen 4 x 2; global table of 2^(3+1) = 16 entries
        palette(16),
        {0x2C, 0, 0, 0, 0, 4, 0, 2, 0, 0x00}, // image at (0, 0), 4 x 2, not interlaced
        {4},                                  // minimum code size 4: clear 16, end 17
        sub_blocks(pack({{16, 5},
                         {1, 5},
                         {2, 5},
                         {3, 5},
                         {4, 5}, // clear, top row 1 2 3 4
                         {5, 5},
                         {6, 5},
                         {7, 5},
                         {8, 5},     // bottom row 5 6 7 8
                         {17, 5}})), // end
        kTrailer,
    });
    GIFImage image;
    ASSERT_EQ(image.read_bytes(file), 1);
    const BITMAPINFOHEADER* dib = image.imdata->p_dib;
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biSize, 40u);
    EXPECT_EQ(dib->biWidth, 4);
    EXPECT_EQ(dib->biHeight, 2);
    EXPECT_EQ(dib->biPlanes, 1);
    EXPECT_EQ(dib->biBitCount, 4);
    EXPECT_EQ(dib->biCompression, BI_RGB);
    EXPECT_EQ(dib->biSizeImage, 8u);
    EXPECT_EQ(dib->biClrUsed, 0u);
    EXPECT_EQ(image.imdata->bytes_per_line, 4u);
    EXPECT_EQ(image.numcolors(), 16);
    const auto* colours = reinterpret_cast<const RGBQUAD*>(dib + 1);
    EXPECT_EQ(colours[5].rgbRed, 5);
    EXPECT_EQ(colours[5].rgbGreen, 250);
    EXPECT_EQ(colours[5].rgbBlue, 2);
    EXPECT_EQ(colours[5].rgbReserved, 0);
    // Bottom row first; the left pixel of each pair in the high nibble; two zero bytes of
    // padding per row.
    const auto* rows = reinterpret_cast<const unsigned char*>(colours + 16);
    const unsigned char expected[8] = {0x56, 0x78, 0, 0, 0x12, 0x34, 0, 0};
    EXPECT_EQ(std::memcmp(rows, expected, 8), 0);
    // The block holds exactly header, table and rows.
    EXPECT_EQ(GlobalSize(GlobalHandle(dib)), 40u + 64u + 8u);
    EXPECT_EQ(image.gif_image, nullptr);
    EXPECT_EQ(image.strings, nullptr);
}

// Colour tables of every depth: the bitmap takes the next depth it supports, the file's
// entries come first and the rest of the table is black.
TEST(GifRead, ColourTableDepths) {
    const struct {
        unsigned table_depth;
        int bitmap_depth;
    } cases[] = {{1, 1}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {6, 8}, {7, 8}, {8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table_depth);
        const unsigned entries = 1u << c.table_depth;
        // 3 x 1 pixels: the last entry, 0, the last entry; odd widths leave unused bits.
        const unsigned char last = static_cast<unsigned char>(entries - 1);
        const Picture pic = decode(gif_file(3, 1, c.table_depth, {last, 0, last}));
        ASSERT_EQ(pic.ok, 1);
        EXPECT_EQ(pic.depth, c.bitmap_depth);
        ASSERT_EQ(pic.colours.size(), std::size_t{1} << c.bitmap_depth);
        EXPECT_EQ(pic.bytes_per_line, 4u);
        EXPECT_EQ(pic.index, (std::vector<unsigned char>{last, 0, last}));
        for (unsigned i = 0; i < pic.colours.size(); ++i) {
            const RGBQUAD& q = pic.colours[i];
            if (i < entries) {
                EXPECT_EQ(q.rgbRed, i);
                EXPECT_EQ(q.rgbGreen, 255 - i);
                EXPECT_EQ(q.rgbBlue, i / 2);
            } else {
                EXPECT_EQ(q.rgbRed | q.rgbGreen | q.rgbBlue, 0) << "entry " << i;
            }
        }
    }
}

// Widths that do not fill whole bytes or whole 4-byte rows, at each bitmap depth.
TEST(GifRead, RowPackingAndPadding) {
    for (unsigned depth : {1u, 4u, 8u}) {
        for (unsigned width : {1u, 7u, 8u, 9u, 13u, 33u}) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << " width " << width);
            const unsigned height = 3;
            const auto pixels = iota_pixels(width * height, 1u << depth);
            GIFImage image;
            ASSERT_EQ(image.read_bytes(gif_file(width, height, depth, pixels)), 1);
            const Picture pic = unpack(image);
            EXPECT_EQ(pic.index, pixels);
            const DWORD used = (width * depth + 7) / 8;
            EXPECT_EQ(pic.bytes_per_line, (used + 3) / 4 * 4);
            // Padding bytes and the unused low bits of the last byte are 0.
            const auto* rows = reinterpret_cast<const unsigned char*>(image.imdata->p_dib + 1) +
                               4 * image.numcolors();
            for (unsigned r = 0; r < height; ++r) {
                const unsigned char* row = rows + r * pic.bytes_per_line;
                if ((width * depth) % 8) {
                    EXPECT_EQ(row[used - 1] & ((1u << (8 - (width * depth) % 8)) - 1), 0u);
                }
                for (DWORD b = used; b < pic.bytes_per_line; ++b)
                    EXPECT_EQ(row[b], 0);
            }
        }
    }
}

// Rows of 65535 pixels at 8 bits: 65536 bytes with their padding.
TEST(GifRead, RowsWiderThanSixteenBitsOfBytes) {
    const auto pixels = iota_pixels(65535 * 2, 251);
    const Picture pic = decode(gif_file(65535, 2, 8, pixels));
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.bytes_per_line, 65536u);
    EXPECT_EQ(pic.index, pixels);
}

// ---- Interlace -------------------------------------------------------------------------------

// A picture one pixel wide whose k-th arriving row holds index k: where each row lands.
TEST(GifRead, InterlaceOrder) {
    const struct {
        unsigned height;
        std::vector<unsigned> rows; // picture row of the k-th row to arrive
    } cases[] = {
        {1, {0}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {4, {0, 2, 1, 3}},
        {5, {0, 4, 2, 1, 3}},
        {8, {0, 4, 2, 6, 1, 3, 5, 7}},
        {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        std::vector<Code> codes = {{16, 5}}; // clear; minimum code size 4
        for (unsigned k = 0; k < c.height; ++k)
            codes.push_back({k, 5});
        codes.push_back({17, 5}); // end
        const Bytes file = cat({
            kGif89a,
            screen(1, c.height, 4),
            palette(16),
            image_descriptor(1, c.height, 0x40), // interlaced
            {4},
            sub_blocks(pack(codes)),
            kTrailer,
        });
        const Picture pic = decode(file);
        ASSERT_EQ(pic.ok, 1);
        for (unsigned k = 0; k < c.height; ++k)
            EXPECT_EQ(pic.at(0, c.rows[k]), k);
    }
}

TEST(GifRead, InterlacedPictureMatchesPlainOne) {
    for (unsigned height : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 17u, 31u}) {
        SCOPED_TRACE(height);
        const unsigned width = 5;
        const auto pixels = iota_pixels(width * height, 16);
        const Picture pic =
            decode(gif_file(width, height, 4, interlace(pixels, width, height), 0x40));
        ASSERT_EQ(pic.ok, 1);
        EXPECT_EQ(pic.index, pixels);
    }
}

// add_to_image follows the same order pixel by pixel and drops what lies beyond the picture.
TEST(GifRead, AddToImage) {
    GIFImage image;
    image.iminfo.width = 2;
    image.iminfo.height = 3;
    image.interlaced = 1;
    unsigned char picture[6] = {};
    for (unsigned short v = 1; v <= 8; ++v)
        image.add_to_image(picture, v);
    // Arrival order of rows: 0, 2, 1.
    const unsigned char expected[6] = {1, 2, 5, 6, 3, 4};
    EXPECT_EQ(std::memcmp(picture, expected, 6), 0);
}

// ---- LZW -------------------------------------------------------------------------------------

// A code equal to the next free entry is the previous string followed by its own first index;
// the code width grows as the table reaches 8 entries.
TEST(GifRead, CodeEqualToNextFreeEntry) {
    const Bytes file = cat({
        kGif89a,
        screen(7, 1, 1), // two colours
        palette(2),
        image_descriptor(7, 1),
        {2},                        // clear 4, end 5, first entry 6, codes of 3 bits
        sub_blocks(pack({{4, 3},    // clear
                         {0, 3},    // "0"
                         {1, 3},    // "1"        entry 6 = "0 1"
                         {6, 3},    // "0 1"      entry 7 = "1 0"; 8 entries: 4 bits
                         {8, 4},    // not yet defined: "0 1" + "0"; entry 8 = "0 1 0"
                         {5, 4}})), // end
        kTrailer,
    });
    const Picture pic = decode(file);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{0, 1, 0, 1, 0, 1, 0}));
}

// A clear code in the middle resets the width to the minimum code size + 1, and the code after
// it adds no entry: the code after that, 6, is again the next free entry.
TEST(GifRead, ClearCodeMidStream) {
    const Bytes file = cat({
        kGif89a,
        screen(7, 1, 1),
        palette(2),
        image_descriptor(7, 1),
        {2},
        sub_blocks(pack({{4, 3},    // clear
                         {1, 3},    // "1"
                         {0, 3},    // "0"        entry 6 = "1 0"
                         {6, 3},    // "1 0"      entry 7 = "0 1"; now 4 bits
                         {4, 4},    // clear, 4 bits wide; back to 3 bits
                         {1, 3},    // "1", no entry
                         {6, 3},    // next free entry again: "1 1"
                         {5, 3}})), // end
        kTrailer,
    });
    const Picture pic = decode(file);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{1, 0, 1, 0, 1, 1, 1}));
}

// The width grows a bit each time the table fills up to 12 bits; a table left full keeps its
// entries and 12-bit codes; a clear code then starts afresh.
TEST(GifRead, CodeWidthGrowthAndFullTable) {
    // Pseudo-random indices make nearly every code a new entry, so the table fills quickly.
    std::vector<unsigned char> pixels(200 * 100);
    std::uint32_t seed = 12345;
    for (auto& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<unsigned char>((seed >> 16) & 3);
    }
    for (bool clear_when_full : {false, true}) {
        SCOPED_TRACE(clear_when_full);
        const Bytes file = cat({kGif89a,
                                screen(200, 100, 2),
                                palette(4),
                                image_descriptor(200, 100),
                                {2},
                                sub_blocks(lzw(pixels, 2, clear_when_full)),
                                kTrailer});
        const Picture pic = decode(file);
        ASSERT_EQ(pic.ok, 1);
        EXPECT_EQ(pic.index, pixels);
    }
}

// The longest strings (4091 indices, minimum code size 2) and one of them starting at the
// picture's last pixel.
TEST(GifRead, LongestStringAtTheEnd) {
    // A run of one index sends codes 0, 6, 7, ... 4095, each one index longer than the one
    // before, then 4095 again and again: strings end at 1 + 2 + ... + 4091 = 8370186, then
    // every 4091. The picture, 8186 x 1023 = 8374278 pixels, ends one pixel into the second
    // repeat.
    const std::vector<unsigned char> run(8370186 + 2 * 4091, 1);
    const Bytes file = cat({kGif89a,
                            screen(8186, 1023, 1),
                            palette(2),
                            image_descriptor(8186, 1023),
                            {2},
                            sub_blocks(lzw(run, 2, false)),
                            kTrailer});
    const Picture pic = decode(file);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, std::vector<unsigned char>(8374278, 1));
}

// Tolerated deviations of the code stream.
TEST(GifRead, ToleratedStreams) {
    const struct {
        const char* what;
        std::vector<Code> codes;
        bool terminate; // a zero-size block ends the data
        std::vector<unsigned char> pixels;
    } cases[] = {
        // No clear code at the start: read as if there were one.
        {"no clear", {{1, 3}, {0, 3}, {6, 3}, {5, 4}}, true, {1, 0, 1, 0}},
        // More pixels than the picture holds: the rest is dropped.
        {"extra pixels", {{4, 3}, {1, 3}, {0, 3}, {6, 3}, {6, 4}, {5, 4}}, true, {1, 0, 1, 0}},
        // Fewer: the missing ones are 0.
        {"missing pixels", {{4, 3}, {1, 3}, {1, 3}, {5, 3}}, true, {1, 1, 0, 0}},
        // No end code, the zero-size block ends the data.
        {"no end code", {{4, 3}, {1, 3}, {1, 3}}, true, {1, 1, 0, 0}},
        // The file ends inside the data, but every pixel has arrived.
        {"cut off when complete", {{4, 3}, {1, 3}, {0, 3}, {6, 3}}, false, {1, 0, 1, 0}},
        // Two clear codes in a row.
        {"double clear", {{4, 3}, {4, 3}, {1, 3}, {6, 3}, {0, 3}, {5, 4}}, true, {1, 1, 1, 0}},
        // Codes after the end code are never read, however wrong.
        {"after the end", {{4, 3}, {1, 3}, {1, 3}, {5, 3}, {7, 3}}, true, {1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = cat({kGif89a,
                                screen(4, 1, 1),
                                palette(2),
                                image_descriptor(4, 1),
                                {2},
                                sub_blocks(pack(c.codes), 255, c.terminate),
                                c.terminate ? kTrailer : Bytes{}});
        const Picture pic = decode(file);
        ASSERT_EQ(pic.ok, 1);
        EXPECT_EQ(pic.index, c.pixels);
    }
}

// Refused code streams.
TEST(GifRead, RefusedStreams) {
    const struct {
        const char* what;
        std::vector<Code> codes;
        bool terminate;
    } cases[] = {
        // Code 7 while the next free entry is 6.
        {"code beyond the next free entry", {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, true},
        // The next free entry, with no string before it to repeat.
        {"next free entry first", {{4, 3}, {6, 3}, {5, 3}}, true},
        // Index 2 with a table of two colours (roots go up to 3).
        {"index outside the colour table", {{4, 3}, {2, 3}, {5, 3}}, true},
        // The file ends inside the data before the picture is complete.
        {"cut off", {{4, 3}, {1, 3}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = cat({kGif89a,
                                screen(4, 1, 1),
                                palette(2),
                                image_descriptor(4, 1),
                                {2},
                                sub_blocks(pack(c.codes), 255, c.terminate),
                                c.terminate ? kTrailer : Bytes{}});
        const Picture pic = decode(file);
        EXPECT_EQ(pic.ok, 0);
        EXPECT_FALSE(pic.has_dib);
    }
}

// The minimum code size need not be the colour table's depth: roots are the codes below the
// clear code, each a colour index.
TEST(GifRead, MinimumCodeSizeOtherThanDepth) {
    // 256 colours, minimum code size 2: codes 0 to 3 are the only roots, 4 is clear.
    const Bytes small = cat({kGif89a,
                             screen(3, 1, 8),
                             palette(256),
                             image_descriptor(3, 1),
                             {2},
                             sub_blocks(pack({{4, 3}, {3, 3}, {0, 3}, {2, 3}, {5, 4}})),
                             kTrailer});
    Picture pic = decode(small);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{3, 0, 2}));
    // Two colours, minimum code size 8: roots 0 to 255, of which only 0 and 1 name colours.
    const auto with_root = [&](unsigned root) {
        return cat({kGif89a,
                    screen(2, 1, 1),
                    palette(2),
                    image_descriptor(2, 1),
                    {8},
                    sub_blocks(pack({{256, 9}, {1, 9}, {root, 9}, {257, 9}})),
                    kTrailer});
    };
    pic = decode(with_root(0));
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{1, 0}));
    EXPECT_EQ(decode(with_root(2)).ok, 0);
    EXPECT_EQ(decode(with_root(255)).ok, 0);
}

TEST(GifRead, MinimumCodeSizeLimits) {
    for (unsigned size : {0u, 1u, 2u, 8u, 9u, 12u, 255u}) {
        SCOPED_TRACE(size);
        const unsigned width = size < 12 ? size + 1 : 12;
        const unsigned clear = 1u << (size < 12 ? size : 0);
        const Bytes file = cat({kGif89a,
                                screen(1, 1, 1),
                                palette(2),
                                image_descriptor(1, 1),
                                {static_cast<unsigned char>(size)},
                                sub_blocks(pack({{clear, width}, {1, width}, {clear + 1, width}})),
                                kTrailer});
        EXPECT_EQ(decode(file).ok, size >= 2 && size <= 8 ? 1 : 0);
    }
}

// ---- Header and blocks -----------------------------------------------------------------------

TEST(GifRead, HeaderRule) {
    const struct {
        const char* header;
        int ok;
    } cases[] = {
        {"GIF89a", 1},
        {"GIF87a", 1},
        {"GIFxyz", 1},
        {"gif89a", 1}, // "GIF", or a fourth byte
                       // '8'
        {"ABC8zz", 1},
        {"GIF\0\0\0", 1},
        {"ABC9aa", 0},
        {"GIE7zz", 0},
        {"\0\0\0\0\0\0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Bytes file = gif_file(2, 1, 1, {1, 0});
        std::memcpy(file.data(), c.header, 6);
        EXPECT_EQ(decode(file).ok, c.ok);
    }
}

TEST(GifRead, BlocksBeforeTheImage) {
    const Bytes image = cat({image_descriptor(2, 1),
                             {2},
                             sub_blocks(pack({{4, 3}, {1, 3}, {0, 3}, {5, 3}})),
                             kTrailer});
    const Bytes file = cat({
        kGif89a,
        screen(2, 1, 1),
        palette(2),
        {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0}, // comment, two sub-blocks
        {0x21, 0xF9, 4, 0x01, 0, 0, 0x2C, 0},           // graphic control, 0x2C inside it
        {0x00, 0x3A, 0x99},                             // stray bytes, each passed over alone
        {0x21, 0x01, 0},                                // extension without data
        {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0,
         0}, // application extension
        image,
    });
    const Picture pic = decode(file);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{1, 0}));
}

// The first image is the picture: what follows is never read.
TEST(GifRead, OnlyTheFirstImage) {
    Bytes file = gif_file(2, 1, 1, {1, 0});
    file.pop_back();                                                    // the trailer
    file = cat({file, image_descriptor(2, 1), {2}, {200, 0xFF, 0xFF}}); // a second, broken one
    const Picture pic = decode(file);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{1, 0}));
}

TEST(GifRead, LocalColourTableReplacesGlobal) {
    const Bytes file = cat({
        kGif89a,
        screen(2, 1, 1), // global table: 2 entries
        {1, 1, 1, 2, 2, 2},
        image_descriptor(2, 1, 0x80 | 1), // local table: 2^(1+1) = 4 entries
        {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120},
        {2},
        sub_blocks(pack({{4, 3}, {3, 3}, {2, 3}, {5, 3}})), // indices 3, 2
        kTrailer,
    });
    const Picture pic = decode(file);
    ASSERT_EQ(pic.ok, 1);
    EXPECT_EQ(pic.depth, 4);
    EXPECT_EQ(pic.index, (std::vector<unsigned char>{3, 2}));
    EXPECT_EQ(pic.colours[3].rgbRed, 100);
    EXPECT_EQ(pic.colours[3].rgbGreen, 110);
    EXPECT_EQ(pic.colours[3].rgbBlue, 120);
    EXPECT_EQ(pic.colours[0].rgbRed, 10);
}

TEST(GifRead, RefusedFiles) {
    const Bytes data = sub_blocks(pack({{4, 3}, {1, 3}, {5, 3}}));
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"header only", kGif89a},
        {"trailer before any image", cat({kGif89a, screen(1, 1, 1), palette(2), kTrailer})},
        {"end of file before any image", cat({kGif89a, screen(1, 1, 1), palette(2)})},
        {"short colour table", cat({kGif89a, screen(1, 1, 1), {0, 0, 0}})},
        {"no colour table",
         cat({kGif89a, screen(1, 1, 0), image_descriptor(1, 1), {2}, data, kTrailer})},
        {"zero width",
         cat({kGif89a, screen(1, 1, 1), palette(2), image_descriptor(0, 1), {2}, data, kTrailer})},
        {"zero height",
         cat({kGif89a, screen(1, 1, 1), palette(2), image_descriptor(1, 0), {2}, data, kTrailer})},
        {"more pixels than allowed", cat({kGif89a,
                                          screen(1, 1, 1),
                                          palette(2),
                                          image_descriptor(65535, 65535),
                                          {2},
                                          data,
                                          kTrailer})},
        {"extension cut off", cat({kGif89a, screen(1, 1, 1), palette(2), {0x21, 0xFE, 5, 'a'}})},
        {"short image descriptor", cat({kGif89a, screen(1, 1, 1), palette(2), {0x2C, 0, 0, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture pic = decode(c.file);
        EXPECT_EQ(pic.ok, 0);
        EXPECT_FALSE(pic.has_dib);
    }
}

// Every cut of a sound file is either refused or, once every pixel is there, the whole picture.
TEST(GifRead, EveryTruncation) {
    const auto pixels = iota_pixels(7 * 5, 16);
    const Bytes file = gif_file(7, 5, 4, interlace(pixels, 7, 5), 0x40);
    for (std::size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        const Picture pic = decode(Bytes(file.begin(), file.begin() + n));
        EXPECT_EQ(pic.ok != 0, pic.has_dib);
        if (pic.ok) {
            EXPECT_EQ(pic.index, pixels);
        }
    }
}

// ---- Reading again ---------------------------------------------------------------------------

TEST(GifRead, SecondReadStartsAfresh) {
    GIFImage image;
    const auto first = iota_pixels(3 * 6, 16);
    ASSERT_EQ(image.read_bytes(gif_file(3, 6, 4, interlace(first, 3, 6), 0x40)), 1);
    EXPECT_EQ(unpack(image).index, first);

    const auto second = iota_pixels(5 * 2, 2);
    ASSERT_EQ(image.read_bytes(gif_file(5, 2, 1, second)), 1);
    const Picture pic = unpack(image);
    EXPECT_EQ(pic.depth, 1);
    EXPECT_EQ(pic.index, second);
}

// A refused read leaves the image empty; an image that shared the old payload keeps it.
TEST(GifRead, RefusedSecondReadLeavesImageEmpty) {
    GIFImage image;
    ASSERT_EQ(image.read_bytes(gif_file(2, 1, 1, {1, 0})), 1);
    Image keeper(image);
    EXPECT_EQ(image.read_bytes(Bytes{'G', 'I', 'F', '8', '9', 'a', 0}), 0);
    EXPECT_EQ(image.imdata->p_dib, nullptr);
    EXPECT_EQ(image.imdata->count, 1);
    EXPECT_NE(image.imdata, keeper.imdata);
    EXPECT_EQ(unpack(keeper).index, (std::vector<unsigned char>{1, 0}));
    EXPECT_EQ(keeper.imdata->count, 1);
}

// ---- Files -----------------------------------------------------------------------------------

TEST(GifRead, FromFile) {
    const Bytes bytes = gif_file(3, 2, 4, {1, 2, 3, 4, 5, 6});
    const std::string path = testing::TempDir() + "gif_read_test_from_file.gif";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    GIFImage image;
    EXPECT_EQ(image.read(path.c_str()), 1);
    EXPECT_EQ(unpack(image).index, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
    std::remove(path.c_str());

    EXPECT_EQ(image.read(path.c_str()), 0); // missing now: the picture is given up
    EXPECT_EQ(image.imdata->p_dib, nullptr);
    EXPECT_EQ(image.read(static_cast<const char*>(nullptr)), 0);
}

TEST(GifRead, OtherVirtualOperations) {
    GIFImage image;
    std::ifstream none;
    EXPECT_EQ(image.write("ignored.gif"), 1);
    EXPECT_EQ(image.read(none), 0);
    Image& base = image;
    EXPECT_EQ(base.read("no such file.gif"), 0);
}

} // namespace
