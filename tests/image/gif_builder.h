// gif_builder.h - making GIF files in tests, and reading back what the reader made of them.
//
//   Bytes file = cat({header, screen, palette(16), image_descriptor(4, 2), {4},
//                     sub_blocks(pack({{16, 5}, {1, 5}, {17, 5}})), {0x3B}});
//   Picture pic = decode(file);        // pic.ok, pic.depth, pic.index[row][column] ...
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "image/gif_image.h"

namespace gif_test {

using Bytes = std::vector<unsigned char>;

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One LZW code and the width it is written with.
struct Code {
    unsigned value;
    unsigned width;
};

// Codes packed least significant bit first, as GIF stores them.
inline Bytes pack(const std::vector<Code>& codes) {
    Bytes out;
    std::uint32_t acc = 0;
    unsigned bits = 0;
    for (const Code& c : codes) {
        acc |= c.value << bits;
        bits += c.width;
        while (bits >= 8) {
            out.push_back(static_cast<unsigned char>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits) out.push_back(static_cast<unsigned char>(acc));
    return out;
}

// Data cut into sub-blocks of at most `block` bytes, with the zero-size block at the end.
inline Bytes sub_blocks(const Bytes& data, std::size_t block = 255, bool terminate = true) {
    Bytes out;
    for (std::size_t at = 0; at < data.size(); at += block) {
        const std::size_t n = std::min(block, data.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), data.begin() + at, data.begin() + at + n);
    }
    if (terminate) out.push_back(0);
    return out;
}

// A colour table of `entries` entries: entry i is (i, 255 - i, i / 2).
inline Bytes palette(unsigned entries) {
    Bytes out;
    for (unsigned i = 0; i < entries; ++i) {
        out.push_back(static_cast<unsigned char>(i));
        out.push_back(static_cast<unsigned char>(255 - i));
        out.push_back(static_cast<unsigned char>(i / 2));
    }
    return out;
}

inline Bytes word(unsigned v) {
    return {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
}

// Logical screen descriptor with a global table of 2^depth entries (depth 0: none).
inline Bytes screen(unsigned width, unsigned height, unsigned depth) {
    const unsigned char flags = depth ? static_cast<unsigned char>(0x80 | (depth - 1)) : 0;
    return cat({word(width), word(height), {flags, 0, 0}});
}

// Image descriptor at (0, 0); `flags` 0x40 interlaced, 0x80 | (depth - 1) a local table.
inline Bytes image_descriptor(unsigned width, unsigned height, unsigned char flags = 0) {
    return cat({{0x2C}, word(0), word(0), word(width), word(height), {flags}});
}

// A plain LZW encoder: greedy longest match, table limited to 4096 entries. With
// `clear_when_full` it sends a clear code once the table is full; otherwise it keeps the full
// table. Each code is written as wide as the decoder expects it at that point.
inline Bytes lzw(const std::vector<unsigned char>& pixels, unsigned min_code_size,
                 bool clear_when_full = true) {
    const unsigned clear = 1u << min_code_size;
    std::vector<Code> codes;
    // table[code * 256 + index]: the entry for the string of `code` followed by `index`; 0 for
    // none (no entry is ever 0: entries start above the clear code).
    std::vector<std::uint16_t> table(4096 * 256);
    unsigned next = clear + 2;          // the encoder's next entry
    unsigned dec_next = clear + 2;      // the decoder's, one code behind
    unsigned width = min_code_size + 1; // the decoder's code width
    bool first = true;                  // the next code is the first since a clear
    auto emit = [&](unsigned code) {
        codes.push_back({code, width});
        if (!first && dec_next < 4096) {
            ++dec_next;
            if (dec_next == (1u << width) && width < 12) ++width;
        }
        first = false;
    };
    auto reset = [&] {
        codes.push_back({clear, width});
        std::fill(table.begin(), table.end(), 0);
        next = dec_next = clear + 2;
        width = min_code_size + 1;
        first = true;
    };
    reset();
    if (pixels.empty()) {
        codes.push_back({clear + 1, width});
        return pack(codes);
    }
    unsigned w = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        std::uint16_t& entry = table[w * 256 + pixels[i]];
        if (entry != 0) {
            w = entry;
            continue;
        }
        emit(w);
        if (next < 4096) {
            entry = static_cast<std::uint16_t>(next++);
        } else if (clear_when_full) {
            reset();
        }
        w = pixels[i];
    }
    emit(w);
    codes.push_back({clear + 1, width});
    return pack(codes);
}

// A whole GIF89a file: global table of 2^depth entries, one image of width x height pixels.
inline Bytes gif_file(unsigned width, unsigned height, unsigned depth,
                      const std::vector<unsigned char>& pixels, unsigned char flags = 0) {
    const unsigned min_code_size = depth < 2 ? 2 : depth;
    return cat({{'G', 'I', 'F', '8', '9', 'a'},
                screen(width, height, depth),
                palette(1u << depth),
                image_descriptor(width, height, flags),
                {static_cast<unsigned char>(min_code_size)},
                sub_blocks(lzw(pixels, min_code_size)),
                {0x3B}});
}

// The rows of an interlaced picture in the order a file stores them.
inline std::vector<unsigned char> interlace(const std::vector<unsigned char>& pixels,
                                            unsigned width, unsigned height) {
    std::vector<unsigned char> out;
    const unsigned start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
        for (unsigned r = start[p]; r < height; r += step[p])
            out.insert(out.end(), pixels.begin() + r * width, pixels.begin() + (r + 1) * width);
    return out;
}

// What a read left in the image, unpacked: colour indices row by row from the top.
struct Picture {
    int ok = 0;
    bool has_dib = false;
    int width = 0;
    int height = 0;
    int depth = 0;
    DWORD bytes_per_line = 0;
    std::vector<RGBQUAD> colours;
    std::vector<unsigned char> index; // width x height, top row first
    unsigned at(int column, int row) const { return index[std::size_t(row) * width + column]; }
};

inline Picture unpack(const Image& image) {
    Picture pic;
    const BITMAPINFOHEADER* dib = image.imdata->p_dib;
    if (!dib) return pic;
    pic.has_dib = true;
    pic.width = dib->biWidth;
    pic.height = dib->biHeight;
    pic.depth = dib->biBitCount;
    pic.bytes_per_line = image.imdata->bytes_per_line;
    const auto* colours = reinterpret_cast<const RGBQUAD*>(dib + 1);
    pic.colours.assign(colours, colours + image.numcolors());
    const auto* rows = reinterpret_cast<const unsigned char*>(colours + image.numcolors());
    for (int r = 0; r < pic.height; ++r) {
        const unsigned char* row = rows + std::size_t(pic.height - 1 - r) * pic.bytes_per_line;
        for (int c = 0; c < pic.width; ++c) {
            const int bit = c * pic.depth;
            const unsigned byte = row[bit / 8];
            pic.index.push_back(static_cast<unsigned char>((byte >> (8 - pic.depth - bit % 8)) &
                                                           ((1u << pic.depth) - 1)));
        }
    }
    return pic;
}

inline Picture decode(const Bytes& file) {
    GIFImage image;
    const int ok = image.read_bytes(file);
    Picture pic = unpack(image);
    pic.ok = ok;
    return pic;
}

} // namespace gif_test
