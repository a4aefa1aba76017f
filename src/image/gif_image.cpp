// GIF reader. Section index: byte input - read - the block loop - LZW (process_gif) -
// interlace order - the bitmap.
//
// Every length, size and code is checked before it is used; each tolerance of a broken file is
// named where it is made. Bits of the code stream are taken least significant first.
#include "image/gif_image.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// ---- Byte input ------------------------------------------------------------------------------

// Takes `n` bytes off the front of `in` into `out`; false (and `in` unchanged) when fewer
// remain.
bool take(std::span<const unsigned char>& in, void* out, std::size_t n) {
    if (in.size() < n) return false;
    std::memcpy(out, in.data(), n);
    in = in.subspan(n);
    return true;
}

// One byte, or -1 at the end.
int take_byte(std::span<const unsigned char>& in) {
    if (in.empty()) return -1;
    const int b = in[0];
    in = in.subspan(1);
    return b;
}

WORD word_at(const unsigned char* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// Skips a chain of data sub-blocks up to and including the zero-size block; false when the
// input ends first.
bool skip_sub_blocks(std::span<const unsigned char>& in) {
    for (;;) {
        const int size = take_byte(in);
        if (size < 0 || in.size() < static_cast<std::size_t>(size)) return false;
        if (size == 0) return true;
        in = in.subspan(static_cast<std::size_t>(size));
    }
}

std::uint64_t load_le64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Copies `len` bytes from `src` to `dst` as a forward byte-by-byte copy would: where `src`
// lies less than `len` before `dst`, bytes written earlier in this copy are read again, which
// is how a string that repeats its own start (the code equal to the next free entry) unfolds.
// A `src` after `dst` (the row of roots) lies beyond what the copy writes. Writes up to 15
// bytes past dst + len; reads up to 15 bytes past src + len.
inline void copy_string(unsigned char* dst, const unsigned char* src, std::size_t len) {
    const std::size_t distance = static_cast<std::size_t>(dst - src);
    if (len <= 8 && distance >= 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, src, 8);
        std::memcpy(dst, &chunk, 8);
    } else if (distance >= 16) {
        for (std::size_t i = 0; i < len; i += 16) {
            unsigned char chunk[16];
            std::memcpy(chunk, src + i, 16);
            std::memcpy(dst + i, chunk, 16);
        }
    } else {
        for (std::size_t i = 0; i < len; ++i)
            dst[i] = src[i];
    }
}

// Passes of an interlaced picture: first row and step.
constexpr unsigned kPassStart[4] = {0, 4, 2, 1};
constexpr unsigned kPassStep[4] = {8, 8, 4, 2};

// Moves (pass, y) to the row that receives the next row of pixels to arrive. Pass 5 and
// y = height follow the last row.
void next_picture_row(bool interlaced, std::uint32_t height, unsigned& pass, std::uint32_t& y) {
    if (!interlaced) {
        ++y;
        return;
    }
    if (pass > 4) return;
    y += kPassStep[pass - 1];
    // A pass whose first row lies beyond the picture has no rows: on to the next one.
    while (y >= height && ++pass <= 4)
        y = kPassStart[pass - 1];
    if (pass > 4) y = height;
}

// Bytes of a colour table of 2^depth entries, each red, green, blue as in the file.
constexpr std::size_t table_bytes(unsigned depth) {
    return std::size_t{3} << depth;
}

} // namespace

// ---- read ------------------------------------------------------------------------------------

GIFImage::GIFImage() = default;

GIFImage::~GIFImage() {
    release_tables();
}

void GIFImage::release_tables() {
    delete[] strings;
    std::free(gif_image);
    strings = nullptr;
    gif_image = nullptr;
}

int GIFImage::write(const char*) {
    return 1;
}

int GIFImage::read(std::ifstream&) {
    return 0;
}

int GIFImage::read(const char* filename) {
    // The whole file up to kMaxFileBytes; a file that cannot be opened reads as no bytes,
    // which the header check refuses after the old bitmap has been given up.
    std::vector<unsigned char> bytes;
    std::ifstream ifs;
    if (filename) ifs.open(filename, std::ios::in | std::ios::binary);
    if (ifs.is_open()) {
        constexpr std::size_t kChunk = 64 * 1024;
        while (bytes.size() < kMaxFileBytes) {
            const std::size_t have = bytes.size();
            const std::size_t want = std::min(kChunk, kMaxFileBytes - have);
            bytes.resize(have + want);
            ifs.read(reinterpret_cast<char*>(bytes.data() + have),
                     static_cast<std::streamsize>(want));
            bytes.resize(have + static_cast<std::size_t>(ifs.gcount()));
            if (!ifs) break;
        }
    }
    return read_bytes(bytes);
}

int GIFImage::read_bytes(std::span<const unsigned char> file) {
    strings = new (std::nothrow) LzwString[4096];
    // Nothing of the old picture has been given up yet: it stays.
    if (!strings) return 0;
    if (imdata->p_dib) new_payload();
    const int ok = decode(file);
    release_tables();
    return ok;
}

// ---- The block loop --------------------------------------------------------------------------

int GIFImage::decode(std::span<const unsigned char> in) {
    // Each read starts from the constructor's state, whatever an earlier read left.
    hdr = {};
    lsdesc = {};
    iminfo = {};
    interlaced = 0;
    palettesize = 0;
    bits_per_pixel = 0;
    oldcode = 0;
    pass = 1;
    x = y = 0;

    unsigned char header[6];
    if (!take(in, header, sizeof header)) return 0;
    std::memcpy(hdr.signature, header, 3);
    std::memcpy(hdr.version, header + 3, 3);
    if (std::memcmp(hdr.signature, "GIF", 3) != 0 && hdr.version[0] != '8') return 0;

    unsigned char ls[7];
    if (!take(in, ls, sizeof ls)) return 0;
    lsdesc = {word_at(ls), word_at(ls + 2), ls[4], ls[5], ls[6]};

    unsigned char ctbl[table_bytes(8)];
    if (lsdesc.flags & 0x80) {
        bits_per_pixel = static_cast<WORD>((lsdesc.flags & 7) + 1);
        palettesize = static_cast<WORD>(1u << bits_per_pixel);
        if (!take(in, ctbl, table_bytes(bits_per_pixel))) return 0;
    }

    for (;;) {
        const int block = take_byte(in);
        if (block < 0 || block == 0x3B) return 0; // end of file or trailer before any image
        if (block == 0x21) {
            // Extension: label, then sub-blocks up to a zero-size block, whatever the label.
            if (take_byte(in) < 0 || !skip_sub_blocks(in)) return 0;
            continue;
        }
        if (block == 0x2C) break;
        // Any other byte between blocks is passed over alone.
    }

    unsigned char info[9];
    if (!take(in, info, sizeof info)) return 0;
    iminfo = {word_at(info), word_at(info + 2), word_at(info + 4), word_at(info + 6), info[8]};
    if (iminfo.flags & 0x40) interlaced = 1;
    if (iminfo.flags & 0x80) {
        bits_per_pixel = static_cast<WORD>((iminfo.flags & 7) + 1);
        palettesize = static_cast<WORD>(1u << bits_per_pixel);
        if (!take(in, ctbl, table_bytes(bits_per_pixel))) return 0;
    }
    // Without any colour table there is no colour to give a pixel.
    if (palettesize == 0) return 0;
    data_mask = static_cast<WORD>(palettesize - 1);

    const std::uint64_t pixels = std::uint64_t{iminfo.width} * iminfo.height;
    if (pixels == 0 || pixels > kMaxPixels) return 0;

    const int code_size_byte = take_byte(in);
    if (code_size_byte < 2 || code_size_byte > 8) return 0;
    init_code_size = static_cast<WORD>(code_size_byte);

    gif_image = static_cast<unsigned char*>(std::malloc(pixels + kImageSlack));
    if (!gif_image) return 0;
    if (!process_gif(in, gif_image)) return 0;
    return build_bitmap(ctbl);
}

// ---- LZW -------------------------------------------------------------------------------------

int GIFImage::process_gif(std::span<const unsigned char>& in, unsigned char* image) {
    // The data sub-blocks, joined, with 8 zero bytes behind them so that the bit reader can
    // always load a whole 64-bit word.
    std::span<const unsigned char> scan = in;
    std::size_t data_bytes = 0;
    bool terminated = false; // a zero-size block ends the data
    for (;;) {
        const int size = take_byte(scan);
        if (size <= 0) {
            terminated = size == 0;
            break;
        }
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), scan.size());
        data_bytes += n;
        scan = scan.subspan(n);
        if (n < static_cast<std::size_t>(size)) break;
    }
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[data_bytes + 8]);
    if (!data) return 0;
    {
        std::size_t at = 0;
        while (at < data_bytes) {
            const std::size_t n = std::min<std::size_t>(in[0], data_bytes - at);
            std::memcpy(data.get() + at, in.data() + 1, n);
            in = in.subspan(1 + n);
            at += n;
        }
        std::memset(data.get() + data_bytes, 0, 8);
        in = scan;
    }

    const std::uint32_t width = iminfo.width;
    const std::size_t total = std::size_t{width} * iminfo.height;

    // The decoder's state lives in locals while it runs (the picture's bytes may alias any
    // member) and is stored back at the end.
    LzwString* const table = strings;
    const unsigned clear = 1u << init_code_size;
    const unsigned eoi = clear + 1;
    // Roots are the codes below the clear code; those at or beyond the colour table's size
    // name no colour and have no string.
    const std::size_t roots = total + kStringRoom;
    for (unsigned r = 0; r < 256; ++r)
        image[roots + r] = static_cast<unsigned char>(r);
    for (unsigned r = 0; r < clear; ++r)
        table[r] = {static_cast<std::uint32_t>(roots + r), r < palettesize ? 1u : 0u};
    unsigned size = init_code_size + 1u;
    unsigned limit = 1u << size; // max_code
    unsigned mask = limit - 1;   // read_mask
    unsigned next = clear + 2;   // free_code
    // The string of the code before: where it stands and how long it is; 0 long after a clear
    // code. A stream that does not start with a clear code is read as if it did: its first
    // code is a root and adds no entry.
    std::size_t old_start = 0;
    std::size_t old_length = 0;
    unsigned old = 0xFFFF;
    unsigned code = 0;

    const unsigned char* const bytes = data.get();
    std::uint64_t acc = 0;
    unsigned acc_bits = 0;
    std::size_t byte_at = 0;
    std::uint64_t bits_left = std::uint64_t{data_bytes} * 8;
    std::size_t pos = 0;
    bool ended = false; // end-of-information code seen

    while (pos < total) {
        if (bits_left < size) break; // the data ends without the end code
        if (acc_bits < size) {
            acc |= load_le64(bytes + byte_at) << acc_bits;
            byte_at += (63 - acc_bits) >> 3;
            acc_bits |= 56;
        }
        code = static_cast<unsigned>(acc) & mask;
        acc >>= size;
        acc_bits -= size;
        bits_left -= size;

        std::size_t length;
        if (code - clear < 2) {
            if (code == eoi) {
                ended = true;
                break;
            }
            size = init_code_size + 1u;
            limit = 1u << size;
            mask = limit - 1;
            next = clear + 2;
            old_length = 0;
            old = 0xFFFF;
            continue;
        }
        if (code < next) {
            const LzwString entry = table[code];
            length = entry.length;
            if (length == 0) return 0; // a root beyond the colour table
            copy_string(image + pos, image + entry.start, length);
        } else if (code == next && old_length != 0) {
            // The string of the previous code followed by its own first index.
            length = old_length + 1;
            copy_string(image + pos, image + old_start, length);
        } else {
            return 0; // a code beyond the next free entry
        }

        // A full table is kept as it is until a clear code comes.
        if (old_length != 0 && next < 4096) {
            table[next] = {static_cast<std::uint32_t>(old_start),
                           static_cast<std::uint32_t>(old_length + 1)};
            ++next;
            if (next == limit && size < 12) {
                ++size;
                limit <<= 1;
                mask = limit - 1;
            }
        }
        old = code;
        old_start = pos;
        old_length = length;
        pos += length;
    }

    // A file cut off inside the data is refused unless every pixel has arrived.
    if (pos < total && !ended && !terminated) return 0;
    if (pos < total) std::memset(image + pos, 0, total - pos);
    pos = std::min(pos, total);

    clear_code = static_cast<WORD>(clear);
    eoi_code = static_cast<WORD>(eoi);
    code_size = static_cast<WORD>(size);
    max_code = static_cast<WORD>(limit);
    read_mask = static_cast<WORD>(mask);
    free_code = static_cast<WORD>(next);
    curcode = static_cast<WORD>(code);
    oldcode = static_cast<WORD>(old);
    // The position of the next pixel in the picture.
    x = static_cast<std::uint32_t>(pos % width);
    pass = 1;
    y = 0;
    if (!interlaced) {
        y = static_cast<std::uint32_t>(pos / width);
    } else {
        for (std::size_t row = pos / width; row > 0; --row)
            next_row();
    }
    return 1;
}

// ---- Interlace order -------------------------------------------------------------------------

void GIFImage::next_row() {
    next_picture_row(interlaced, iminfo.height, pass, y);
}

void GIFImage::add_to_image(unsigned char* image, unsigned short pixval) {
    if (y >= iminfo.height || iminfo.width == 0) return;
    image[std::size_t{y} * iminfo.width + x] = static_cast<unsigned char>(pixval);
    if (++x < iminfo.width) return;
    x = 0;
    next_row();
}

// ---- The bitmap ------------------------------------------------------------------------------

int GIFImage::build_bitmap(const unsigned char* ctbl) {
    const std::uint32_t width = iminfo.width;
    const std::uint32_t height = iminfo.height;
    // Depths a bitmap supports: 1, 4 or 8 bits per pixel.
    const unsigned depth = bits_per_pixel == 1 ? 1 : bits_per_pixel <= 4 ? 4 : 8;
    const std::uint64_t row_bytes = (std::uint64_t{width} * depth + 7) / 8;
    const std::uint64_t stride = (row_bytes + 3) & ~std::uint64_t{3};
    const std::size_t table_entries = std::size_t{1} << depth;
    const std::uint64_t bytes = stride * height + table_entries * 4 + sizeof(BITMAPINFOHEADER);
    if (bytes > 0xFFFFFFFFu) return 0;

    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes));
    if (!block) return 0;
    auto* dib = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    if (!dib) {
        GlobalFree(block);
        return 0;
    }
    dib->biSize = sizeof(BITMAPINFOHEADER);
    dib->biWidth = static_cast<LONG>(width);
    dib->biHeight = static_cast<LONG>(height);
    dib->biPlanes = 1;
    dib->biBitCount = static_cast<WORD>(depth);
    dib->biCompression = BI_RGB;
    dib->biSizeImage = static_cast<DWORD>(stride * height);

    // The file's entries; the rest of the bitmap's table stays black (the block is zeroed),
    // and no pixel names those entries.
    auto* colours = reinterpret_cast<RGBQUAD*>(dib + 1);
    for (unsigned i = 0; i < palettesize; ++i)
        colours[i] = {ctbl[3 * i + 2], ctbl[3 * i + 1], ctbl[3 * i], 0};

    unsigned char* bits = reinterpret_cast<unsigned char*>(colours + table_entries);
    // Rows arrive top to bottom, or in the interlace order; the bitmap stores the bottom row
    // first. Row padding and the unused low bits of a row's last byte stay 0.
    unsigned row_pass = 1;
    std::uint32_t row = 0;
    for (std::uint32_t arrived = 0; arrived < height;
         ++arrived, next_picture_row(interlaced, height, row_pass, row)) {
        const unsigned char* src = gif_image + std::size_t{arrived} * width;
        unsigned char* dst = bits + std::size_t{height - 1 - row} * stride;
        switch (depth) {
        case 8:
            std::memcpy(dst, src, width);
            break;
        case 4: {
            const std::uint32_t pairs = width / 2;
            for (std::uint32_t i = 0; i < pairs; ++i)
                dst[i] = static_cast<unsigned char>(src[2 * i] << 4 | src[2 * i + 1]);
            if (width & 1) dst[pairs] = static_cast<unsigned char>(src[width - 1] << 4);
            break;
        }
        default: {
            const std::uint32_t whole = width / 8;
            for (std::uint32_t i = 0; i < whole; ++i) {
                const unsigned char* s = src + 8 * i;
                dst[i] = static_cast<unsigned char>(s[0] << 7 | s[1] << 6 | s[2] << 5 | s[3] << 4 |
                                                    s[4] << 3 | s[5] << 2 | s[6] << 1 | s[7]);
            }
            unsigned char last = 0;
            for (std::uint32_t i = whole * 8; i < width; ++i)
                last = static_cast<unsigned char>(last | src[i] << (7 - (i & 7)));
            if (width & 7) dst[whole] = last;
            break;
        }
        }
    }
    imdata->p_dib = dib;
    imdata->bytes_per_line = static_cast<DWORD>(stride);
    imdata->w = 0;
    imdata->h = 0;
    return 1;
}
