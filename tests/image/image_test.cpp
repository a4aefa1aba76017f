// Image: drawing through the drawing surface (whole picture, colours from the table, scaled,
// combined by the raster operation), the palette and DDB kept, the colour count, and the
// shared payload.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "gif_builder.h"
#include "image/gif_image.h"
#include "image/gif_table.h"
#include "platform/gdi/surface.h"

using namespace gif_test;

namespace {

// Checks pictures by drawing them on an in-memory surface and reading the pixels back. Most tests
// build a picture first, either by decoding a GIF assembled in memory or by hanging a hand-made
// DIB on an empty Image. They then call show on a Canvas and compare the pixels, the return value
// and the handles left in imdata. The first successful show creates the DDB that the rectangle
// constructor and DDBtoDIB depend on, so tests of those call show beforehand. The last tests
// follow the payload's holder count through copying, assignment and deletion.
constexpr std::uint32_t kNavy = 0x000040;

// A surface with a window context on all of it.
struct Canvas {
    // The context is created on this surface. The destructor body runs before the members are
    // destroyed, so the context goes while its surface still exists.
    Surface surface;
    HDC dc;
    Canvas(int w, int h, std::uint32_t fill = kNavy) : surface(w, h, fill) {
        dc = CreateSurfaceDC(&surface, {});
    }
    ~Canvas() { DeleteSurfaceDC(dc); }
    // A copy would hold the same dc, and both destructors would delete it.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // One character a pixel: the digit of the colour's index in `colours`, '.' for the
    // background, '?' for anything else.
    std::string art(const std::vector<std::uint32_t>& colours) const {
        std::string out;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                const std::uint32_t p = surface.pixel(x, y);
                char c = p == kNavy ? '.' : '?';
                // The search does not stop at a match, so with repeated colours the last index
                // wins. A listed colour also overrides the '.' of the background.
                for (std::size_t i = 0; i < colours.size(); ++i)
                    if (colours[i] == p) c = static_cast<char>('0' + i);
                out += c;
            }
            out += '\n';
        }
        return out;
    }
};

std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines)
        out += std::string(l) + '\n';
    return out;
}

// A GIF whose colour table is `colours` (0x00RRGGBB), padded to 2^depth with grey.
Bytes gif_with(unsigned width, unsigned height, const std::vector<std::uint32_t>& colours,
               const std::vector<unsigned char>& pixels) {
    // Finds the smallest depth whose table holds all the colours, and at least 1. Four colours
    // give depth 2 and no padding; five would give depth 3 and three grey entries.
    unsigned depth = 1;
    while ((1u << depth) < colours.size())
        ++depth;
    Bytes table;
    for (unsigned i = 0; i < (1u << depth); ++i) {
        const std::uint32_t c = i < colours.size() ? colours[i] : 0x808080;
        table.insert(table.end(),
                     {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                      static_cast<unsigned char>(c)});
    }
    // GIF's LZW data needs a minimum code size of 2 even for a two-colour table, so depth 1 is
    // raised here.
    const unsigned code_size = depth < 2 ? 2 : depth;
    return cat({{'G', 'I', 'F', '8', '9', 'a'},
                screen(width, height, depth),
                table,
                image_descriptor(width, height),
                {static_cast<unsigned char>(code_size)},
                sub_blocks(lzw(pixels, code_size)),
                {0x3B}});
}

const std::vector<std::uint32_t> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// 3 x 2 pixels:  0 1 2
//                3 3 0
void read_small(GIFImage& image) {
    // A failed ASSERT leaves only this helper; the calling test goes on with whatever the image
    // then holds.
    ASSERT_EQ(image.read_bytes(gif_with(3, 2, kColours, {0, 1, 2, 3, 3, 0})), 1);
}

// Attaches a packed DIB made here: header, `table` colours, rows as given (bottom first).
void attach(Image& image, int width, int height, int bits, DWORD clr_used, int table,
            const std::vector<unsigned char>& rows_bytes, DWORD stride) {
    // A packed DIB is one block: the 40-byte header, 4 bytes per table entry, then the rows. Two
    // entries and one 4-byte row make 52 bytes.
    const std::size_t bytes = 40 + 4 * std::size_t(table) + rows_bytes.size();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(bytes));
    // The block stays locked on return, because p_dib keeps pointing into it.
    auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *dib = {40, width, height, 1, WORD(bits), BI_RGB, DWORD(rows_bytes.size()), 0, 0, clr_used, 0};
    auto* colours = reinterpret_cast<RGBQUAD*>(dib + 1);
    // RGBQUAD is stored blue, green, red, so entry i is red 255 with green 40 * i. Entry 1 reads
    // back as 0xFF2800. From entry 7 on the green wraps: 280 becomes 24.
    for (int i = 0; i < table; ++i)
        colours[i] = {0, BYTE(40 * i), 255, 0};
    // The rows start straight after `table` entries, whatever clr_used says, so callers must pass
    // two values that agree.
    std::memcpy(colours + table, rows_bytes.data(), rows_bytes.size());
    image.imdata->p_dib = dib;
    image.imdata->bytes_per_line = stride;
}

TEST(ImageShow, OwnSizeWhenWidthAndHeightAreZero) {
    GIFImage image;
    read_small(image);
    Canvas c(7, 4);
    // The position is (2, 1) and the size 0 x 0, so the 3 x 2 picture covers columns 2 to 4 of
    // rows 1 and 2.
    EXPECT_NE(image.show(c.dc, 0, 0, 2, 1, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(c.art(kColours), rows({".......", //
                                     "..012..", "..330..", "......."}));
}

TEST(ImageShow, StretchedIntoTheRectangle) {
    GIFImage image;
    read_small(image);
    Canvas c(8, 5);
    // Going from 3 x 2 to 6 x 4 doubles both directions, so each source pixel becomes a 2 x 2
    // block.
    EXPECT_NE(image.show(c.dc, 0, 0, 1, 1, 6, 4, SRCCOPY), 0);
    EXPECT_EQ(c.art(kColours), rows({"........", //
                                     ".001122.", ".001122.", ".333300.", ".333300."}));
    // Only a zero width stands for the picture's own: the height stays as given.
    Canvas d(5, 5);
    EXPECT_NE(image.show(d.dc, 0, 0, 1, 0, 0, 4, SRCCOPY), 0);
    EXPECT_EQ(d.art(kColours), rows({".012.", ".012.", ".330.", ".330.", "....."}));
}

// The panel picture's square: whatever the picture's size, it fills 80 x 80 at (10, 330).
TEST(ImageShow, PanelSquare) {
    // The sizes cover enlarging, an exact fit, halving and an odd size. At 37 the quadrants are
    // unequal, 18 and 19 pixels, and the scale is not a whole number.
    for (unsigned size : {40u, 80u, 160u, 37u}) {
        SCOPED_TRACE(size);
        // Four quadrants of colours 0 to 3.
        std::vector<unsigned char> pixels(size * size);
        for (unsigned y = 0; y < size; ++y)
            for (unsigned x = 0; x < size; ++x)
                pixels[y * size + x] =
                    static_cast<unsigned char>((y >= size / 2) * 2 + (x >= size / 2));
        GIFImage image;
        ASSERT_EQ(image.read_bytes(gif_with(size, size, kColours, pixels)), 1);
        Canvas c(100, 420);
        EXPECT_NE(image.show(c.dc, 0, 0, 10, 330, 80, 80, SRCCOPY), 0);
        // Four probes lie one pixel outside the square and must stay navy. The four after them are
        // its corners: the last column is 10 + 80 - 1 = 89 and the last row 330 + 80 - 1 = 409.
        EXPECT_EQ(c.surface.pixel(9, 330), kNavy);
        EXPECT_EQ(c.surface.pixel(90, 409), kNavy);
        EXPECT_EQ(c.surface.pixel(10, 410), kNavy);
        EXPECT_EQ(c.surface.pixel(10, 329), kNavy);
        EXPECT_EQ(c.surface.pixel(10, 330), kColours[0]);
        EXPECT_EQ(c.surface.pixel(89, 330), kColours[1]);
        EXPECT_EQ(c.surface.pixel(10, 409), kColours[2]);
        EXPECT_EQ(c.surface.pixel(89, 409), kColours[3]);
        // These points are 20 and 60 pixels into the square, well clear of the quadrant boundary
        // near 40, so rounding in the scaling cannot change them.
        EXPECT_EQ(c.surface.pixel(30, 350), kColours[0]);
        EXPECT_EQ(c.surface.pixel(70, 390), kColours[3]);
    }
}

TEST(ImageShow, RasterOperation) {
    GIFImage image;
    read_small(image);
    // The white start makes the operation visible: a plain copy would leave red and white here
    // instead of cyan and black.
    Canvas c(3, 2, 0xFFFFFF);
    EXPECT_NE(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCINVERT), 0);
    EXPECT_EQ(c.surface.pixel(0, 0), 0x00FFFFu); // white ^ red
    EXPECT_EQ(c.surface.pixel(0, 1), 0x000000u); // white ^ white
}

TEST(ImageShow, NothingWithoutAPicture) {
    GIFImage image;
    EXPECT_EQ(image.read_bytes(Bytes{'n', 'o'}), 0);
    Canvas c(4, 4);
    // The hash stands for the whole surface, so a single stray pixel from either failed show would
    // be noticed.
    const std::uint64_t before = c.surface.hash();
    EXPECT_EQ(image.show(c.dc, 0, 0, 0, 0, 80, 80, SRCCOPY), 0);
    EXPECT_EQ(Image().show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(c.surface.hash(), before);
    EXPECT_FALSE(image.imdata->hpal);
    EXPECT_FALSE(image.imdata->hbm_ddb);
}

TEST(ImageShow, NothingWhenTheBitmapCannotBeMade) {
    Image image;
    // Eight entries are the full table for 3 bits, so the block is consistent and only the depth
    // is unusual.
    attach(image, 2, 1, 3, 0, 8, {0, 0, 0, 0}, 4); // 3 bits per pixel: no bitmap takes it
    Canvas c(4, 4);
    EXPECT_EQ(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    EXPECT_FALSE(image.imdata->hbm_ddb);
}

// Palette and DDB are built by the first show and kept; later shows use them, on any context.
// The palette is selected only while the DDB is made.
TEST(ImageShow, PaletteAndBitmapBuiltOnce) {
    GIFImage image;
    read_small(image);
    Canvas c(3, 2), d(6, 4);
    // The handles are read only after a show has succeeded, since before that there is nothing to
    // compare with later.
    ASSERT_NE(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    const HPALETTE pal = image.imdata->hpal;
    const HBITMAP ddb = image.imdata->hbm_ddb;
    ASSERT_TRUE(pal);
    ASSERT_TRUE(ddb);
    WORD entries = 0;
    // For a palette, GetObject delivers the number of entries as one WORD.
    EXPECT_EQ(GetObject(pal, sizeof entries, &entries), int(sizeof entries));
    EXPECT_EQ(entries, 16); // the 4-bit bitmap's table
    const auto stock = HPALETTE(GetStockObject(DEFAULT_PALETTE));
    // SelectPalette returns the palette it replaces. Getting the stock one back shows that show
    // did not leave its own selected in the context.
    EXPECT_EQ(SelectPalette(c.dc, stock, FALSE), stock);

    ASSERT_NE(image.show(d.dc, 0, 0, 0, 0, 6, 4, SRCCOPY), 0);
    EXPECT_EQ(image.imdata->hpal, pal);
    EXPECT_EQ(image.imdata->hbm_ddb, ddb);
    // At twice the size, (5, 3) comes from source pixel (2, 1), which has index 0.
    EXPECT_EQ(d.surface.pixel(5, 3), kColours[0]);
}

TEST(ImageColours, Numcolors) {
    const struct {
        int bits;
        DWORD clr_used;
        int expected;
    } cases[] = {{1, 0, 2}, {4, 0, 16}, {4, 5, 5}, {8, 0, 256}, {8, 3, 3}, {24, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bits << " bits, biClrUsed " << k.clr_used);
        Image image;
        // Mirrors the expected rule: a non-zero biClrUsed is the count, otherwise it is 2^bits up
        // to 8 bits, and none above that.
        const int table = k.clr_used ? int(k.clr_used) : (k.bits <= 8 ? 1 << k.bits : 0);
        attach(image, 1, 1, k.bits, k.clr_used, table, {0, 0, 0, 0}, 4);
        EXPECT_EQ(image.numcolors(), k.expected);
    }
    EXPECT_EQ(Image().numcolors(), 0);
}

// A 24-bit picture has no colour table: no palette, but it shows.
TEST(ImageColours, DirectColourShowsWithoutPalette) {
    Image image;
    // Two pixels take 6 bytes; the last two zeros pad the row to the 8-byte stride.
    attach(image, 2, 1, 24, 0, 0, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0}, 8); // B, G, R
    Canvas c(2, 1);
    EXPECT_NE(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    EXPECT_FALSE(image.imdata->hpal);
    EXPECT_EQ(c.surface.pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(c.surface.pixel(1, 0), 0x0000FFu);
    EXPECT_EQ(image.make_palette(), 0);
}

// biClrUsed shortens the table: the rows follow the entries it counts.
TEST(ImageColours, ShortTable) {
    Image image;
    // The row lies at offset 40 + 2 * 4 = 48. Assuming a full table of 256 entries would look for
    // it at 1064, beyond the end of the block.
    attach(image, 2, 1, 8, 2, 2, {1, 0, 0, 0}, 4);
    Canvas c(2, 1);
    EXPECT_NE(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(c.surface.pixel(0, 0), 0xFF2800u); // entry 1: red 255, green 40
    EXPECT_EQ(c.surface.pixel(1, 0), 0xFF0000u); // entry 0
}

// ---- Operations the program does not call ----------------------------------------------------

TEST(ImageRectangle, CopiesPartOfTheBitmap) {
    GIFImage image;
    read_small(image);
    Canvas c(3, 2);
    // The part is copied from the source's DDB, not from its DIB, so before the first show the
    // result is empty.
    EXPECT_EQ(Image(c.dc, &image, 0, 0, 0, 0).imdata->hbm_ddb, HBITMAP()); // no DDB yet
    ASSERT_NE(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);

    const struct {
        int x, y;
        unsigned w, h;
        int width, height;
        const char* art;
    } cases[] = {
        {1, 0, 2, 0, 2, 2, "12\n30\n"},     // a height of 0: the picture's
        {-5, -1, 0, 0, 3, 2, "012\n330\n"}, // negative corner: 0
        {2, 1, 10, 10, 1, 1, "0\n"},        // cut to the picture
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.art);
        Image part(c.dc, &image, k.x, k.y, k.w, k.h);
        // Unlike a copied Image, a part has a payload of its own, holding a bitmap but no DIB. The
        // show below therefore draws from the bitmap alone.
        EXPECT_NE(part.imdata, image.imdata);
        EXPECT_EQ(part.imdata->p_dib, nullptr);
        EXPECT_EQ(part.imdata->w, k.width);
        EXPECT_EQ(part.imdata->h, k.height);
        EXPECT_EQ(part.width(), k.width);
        Canvas d(k.width, k.height);
        EXPECT_NE(part.show(d.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
        EXPECT_EQ(d.art(kColours), k.art);
    }
    // Column 3 is the first one past the 3-pixel width, so nothing remains after cutting and no
    // bitmap is made.
    Image outside(c.dc, &image, 3, 0, 1, 1);
    EXPECT_FALSE(outside.imdata->hbm_ddb);
    Canvas e(1, 1);
    EXPECT_EQ(outside.show(e.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
}

TEST(ImageDDBtoDIB, BuildsTheDibFromTheBitmap) {
    GIFImage image;
    read_small(image);
    EXPECT_EQ(image.DDBtoDIB(), 0); // it has a DIB
    Canvas c(3, 2);
    ASSERT_NE(image.show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    // The part holds 1 2 over 3 0 and has only a DDB, which is the state DDBtoDIB requires.
    Image part(c.dc, &image, 1, 0, 2, 2);
    ASSERT_EQ(part.DDBtoDIB(), 1);
    const BITMAPINFOHEADER* dib = part.imdata->p_dib;
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->biWidth, 2);
    EXPECT_EQ(dib->biHeight, 2);
    EXPECT_EQ(dib->biPlanes, 1);
    EXPECT_EQ(dib->biBitCount, 32); // the drawing surface's depth
    // Two pixels of 4 bytes make a row of 8, and two rows make 16.
    EXPECT_EQ(dib->biSizeImage, 16u);
    EXPECT_EQ(part.imdata->bytes_per_line, 8u);
    EXPECT_EQ(part.numcolors(), 0);
    // Bottom row first (3 0: white, red), blue, green, red, 0 a pixel.
    const unsigned char expected[16] = {255, 255, 255, 0, 0,   0, 255, 0,  // bottom
                                        0,   255, 0,   0, 255, 0, 0,   0}; // top: 1 2
    // With 32 bits there is no colour table, so the pixels begin directly behind the header.
    EXPECT_EQ(std::memcmp(dib + 1, expected, 16), 0);
    EXPECT_EQ(part.DDBtoDIB(), 0); // already has one
    EXPECT_EQ(Image().DDBtoDIB(), 0);
}

TEST(ImageWriteDib, BmpFile) {
    GIFImage image;
    read_small(image);
    const std::string path = testing::TempDir() + "image_test_write_dib.bmp";
    {
        // The inner scope closes the stream, which flushes the file before it is read back.
        std::ofstream out(path, std::ios::binary);
        EXPECT_EQ(image.write_dib(out), 1);
    }
    const Bytes file = [&] {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    std::remove(path.c_str());
    // 14 + 40 + 16 colours + 2 rows of 4 bytes.
    ASSERT_EQ(file.size(), 126u);
    const Bytes header(file.begin(), file.begin() + 14);
    // The size field is 126, and the offset of the pixels is 14 + 40 + 64 = 118, both
    // little-endian.
    EXPECT_EQ(header, (Bytes{'B', 'M', 126, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0}));
    // After the 14-byte file header comes the packed DIB byte for byte: 126 - 14 = 112.
    EXPECT_EQ(std::memcmp(file.data() + 14, image.imdata->p_dib, 112), 0);

    std::ofstream closed;
    closed.setstate(std::ios::failbit);
    EXPECT_EQ(image.write_dib(closed), 0);
    std::ofstream unused;
    EXPECT_EQ(Image().write_dib(unused), 0);
}

// ---- Sharing a payload -----------------------------------------------------------------------

TEST(ImagePayload, SharedUntilTheLastHolderGoes) {
    // Both holders are allocated with new so that the test decides when each one goes.
    auto* first = new GIFImage;
    read_small(*first);
    Canvas c(3, 2);
    ASSERT_NE(first->show(c.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    // The handles are noted now because, once the payload is gone, they are the only way to ask
    // whether its objects still exist.
    const HGLOBAL block = GlobalHandle(first->imdata->p_dib);
    const HPALETTE pal = first->imdata->hpal;
    const HBITMAP ddb = first->imdata->hbm_ddb;

    auto* second = new Image(*first);
    EXPECT_EQ(second->imdata, first->imdata);
    EXPECT_EQ(second->imdata->count, 2);
    delete first;
    EXPECT_EQ(second->imdata->count, 1);
    Canvas d(3, 2);
    EXPECT_NE(second->show(d.dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(d.art(kColours), rows({"012", "330"}));
    // GlobalSize is non-zero while the block is allocated, and 0 once the last holder has released
    // it.
    EXPECT_NE(GlobalSize(block), 0u);

    delete second;
    EXPECT_EQ(GlobalSize(block), 0u);
    WORD entries = 0;
    EXPECT_EQ(GetObject(pal, sizeof entries, &entries), 0);
    EXPECT_EQ(SurfaceOfBitmap(ddb), nullptr);
}

TEST(ImagePayload, Assignment) {
    GIFImage a, b;
    read_small(a);
    ASSERT_EQ(b.read_bytes(gif_with(1, 1, kColours, {2})), 1);
    const HGLOBAL b_block = GlobalHandle(b.imdata->p_dib);

    ImageData* const mine = a.imdata;
    const Image& same = a;
    // With a count of 1, releasing the old payload before taking the new one would free the very
    // data being assigned. The cast selects Image's assignment operator.
    static_cast<Image&>(a) = same;
    EXPECT_EQ(a.imdata, mine);
    EXPECT_EQ(a.imdata->count, 1);
    a.image_data(&a);
    EXPECT_EQ(a.imdata, mine);
    EXPECT_EQ(a.imdata->count, 1);

    // b was the only holder of its payload, so its count falls to zero and the block is freed.
    static_cast<Image&>(b) = a; // b's own payload goes, a's is shared
    EXPECT_EQ(GlobalSize(b_block), 0u);
    EXPECT_EQ(b.imdata, a.imdata);
    EXPECT_EQ(a.imdata->count, 2);

    Image c;
    // Sharing through b reaches the payload that a holds too, so the count seen from a rises to 3.
    c.image_data(&b);
    EXPECT_EQ(a.imdata->count, 3);
    EXPECT_EQ(c.width(), 3);
    EXPECT_EQ(c.height(), 2);
}

TEST(ImagePayload, FreshImageIsEmpty) {
    Image image;
    // Even an empty image has a payload, so its fields can be read without a null check.
    ASSERT_NE(image.imdata, nullptr);
    EXPECT_EQ(image.imdata->p_dib, nullptr);
    EXPECT_FALSE(image.imdata->hpal);
    EXPECT_FALSE(image.imdata->hbm_ddb);
    EXPECT_EQ(image.imdata->count, 1);
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.read("x.gif"), 0);
    EXPECT_EQ(image.write("x.gif"), 0);
    // The table is global, so this holds only if no earlier test in the process leaves a picture
    // in a slot.
    for (Image* slot : Gif)
        EXPECT_EQ(slot, nullptr);
}

} // namespace
