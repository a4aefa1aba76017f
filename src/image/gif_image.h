// gif_image.h - reads the first image of a GIF 87a/89a file into an Image's bitmap.
//
//   GIFImage pic;
//   if (!pic.read("g023.gif")) { /* missing or refused: pic stays empty, show() draws nothing */ }
//
// Of a file only the header, the colour tables and the first image are used; position,
// background, transparency, timing and further images are ignored.
//
// What is accepted (everything else is refused: read returns 0 and the image is left empty):
//   - header "GIF" with any version, or any header whose fourth byte is '8';
//   - a global or a local colour table of 2 to 256 entries (the local one wins); the bitmap
//     has 1, 4 or 8 bits per pixel: tables of 4 or 8 entries give 4 bits, of 32 to 128
//     entries 8 bits, the colour table padded with black to the bitmap's 2, 16 or 256 entries;
//   - an image of 1 to kMaxPixels pixels, LZW minimum code size 2 to 8, every colour index
//     inside the colour table, every code at most the next free table entry;
//   - a code stream that does not start with a clear code (read as if it did); a full table
//     that is not cleared (the table stays as it is, codes stay 12 bits wide); more pixels
//     than the picture holds (the rest is dropped); fewer (the missing ones get index 0);
//     a stream ended by a zero-size block without the end code, or cut off by the end of the
//     file once every pixel has arrived.
// A file is read up to kMaxFileBytes; what lies beyond is never looked at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/image.h"

struct GIFHeader {
    char signature[3];
    char version[3];
};

// Words are little-endian in the file.
struct LogicalScreenDescriptor {
    WORD width;
    WORD height;
    BYTE flags;
    BYTE bgcolor;
    BYTE aspect_ratio;
};

struct ImageInfo {
    WORD left;
    WORD top;
    WORD width;
    WORD height;
    BYTE flags;
};

class GIFImage : public Image {
public:
    // Largest picture accepted, in pixels (4096 x 4096): bounds the memory of one read at
    // about twice this many bytes plus the file.
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;
    // Largest prefix of a file that read(filename) loads.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    // Room after the last pixel of the picture buffer: a string of the LZW table is shorter
    // than 4096 indices and is copied 16 bytes at a time, so one that starts inside the
    // picture always fits; behind that, the row of roots (256 indices and 16 bytes to spare).
    static constexpr std::size_t kStringRoom = 4096 + 16;
    static constexpr std::size_t kImageSlack = kStringRoom + 256 + 16;

    GIFImage();
    ~GIFImage() override;
    GIFImage(const GIFImage&) = delete;
    GIFImage& operator=(const GIFImage&) = delete;

    // Decodes the first image of the file into the bitmap; 1 on success, 0 when the file is
    // missing or refused. A refused read leaves the image empty, with one exception: when
    // there is no memory for the string table, nothing has started and an earlier picture
    // stays. An image that shared the earlier payload keeps it either way.
    int read(const char* filename) override;
    // The same over the bytes of a whole file in memory.
    int read_bytes(std::span<const unsigned char> file);
    // Writing GIF files is not supported: does nothing, returns 1.
    int write(const char* filename) override;
    // Does nothing, returns 0.
    int read(std::ifstream& ifs) override;

    // Reads the image's LZW data sub-blocks from `in` (just after the minimum code size) and
    // writes the colour indices into `image`, in the order they arrive, row after row of
    // width pixels. `image` holds width x height + kImageSlack bytes. 1 when the data is sound,
    // 0 when it is refused. Pixels that do not arrive are set to 0.
    int process_gif(std::span<const unsigned char>& in, unsigned char* image);
    // Stores one colour index at (x, y) and advances the position, row after row or in the
    // interlace order (rows 0, 8, 16 ... then 4, 12 ... then 2, 6 ... then 1, 3 ...; a pass
    // with no row in the picture is passed over). Indices beyond the last row are dropped.
    void add_to_image(unsigned char* image, unsigned short pixval);

    unsigned char* gif_image = nullptr; // the picture during read: width x height indices
    GIFHeader hdr{};
    LogicalScreenDescriptor lsdesc{};
    ImageInfo iminfo{};
    WORD interlaced = 0;     // 1 when the image is stored interlaced
    WORD palettesize = 0;    // entries of the colour table in force
    WORD bits_per_pixel = 0; // depth of the colour table in force, 1 to 8
    WORD init_code_size = 0; // LZW minimum code size, 2 to 8
    WORD code_size = 0;      // current code width, init_code_size + 1 to 12 bits
    WORD clear_code = 0;
    WORD eoi_code = 0;
    WORD max_code = 0;  // 1 << code_size
    WORD free_code = 0; // next free entry of the string table
    WORD curcode = 0;   // code decoded last
    WORD oldcode = 0;   // code before it; 0xFFFF: none since the last clear code
    WORD read_mask = 0; // max_code - 1
    WORD data_mask = 0; // palettesize - 1
    // The string table, 4096 entries, held during read. Entry c's string is the `length`
    // indices at offset `start` of the picture buffer: each string is an earlier one plus one
    // index, and so already stands in the picture where it was first decoded. The roots point
    // into a row of all 256 indices kept behind the picture.
    struct LzwString {
        std::uint32_t start;
        std::uint32_t length; // 0 for a root that names no colour
    };
    LzwString* strings = nullptr;
    unsigned pass = 1;   // interlace pass, 1 to 4; 5 once every row has been passed
    std::uint32_t x = 0; // column of the next pixel
    std::uint32_t y = 0; // row of the next pixel

private:
    int decode(std::span<const unsigned char> file);
    int build_bitmap(const unsigned char* ctbl);
    void next_row();
    void release_tables();
};
