// dib.cpp - bitmaps: compatible bitmaps, and device-independent bitmaps in and out.
//
// A packed DIB row holds `biWidth` pixels of 1, 4, 8, 16 (5-5-5), 24 (B, G, R) or 32 (B, G, R, x)
// bits, the leftmost in the high bits of the first byte, padded to a multiple of 4 bytes. Rows
// run bottom-up for a positive `biHeight`, top-down for a negative one. Every bitmap of ours is
// a Surface of direct colour, whatever the context it is made for.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

bool size_ok(long long w, long long h) {
    return w > 0 && h > 0 && w <= bitmap_side_limit && h <= bitmap_side_limit &&
           w * h <= bitmap_pixel_limit;
}

long long bytes_per_line(long long width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// The number of rows of a DIB: the height's magnitude, its sign being the row order.
long long rows_of(LONG height) {
    return height < 0 ? -static_cast<long long>(height) : height;
}

std::uint32_t pixel_of(const RGBQUAD& q) {
    return (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

bool depth_ok(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Entries in the colour table after the header: biClrUsed when given (at most 2^bits),
// otherwise 2^bits for the indexed depths and none for the direct ones.
int color_count(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    const int full = 1 << h.biBitCount;
    if (h.biClrUsed == 0) return full;
    return static_cast<int>(std::min<DWORD>(h.biClrUsed, DWORD(full)));
}

// The header and colour table of `info`, read without assuming more than the header declares.
struct DibFormat {
    BITMAPINFOHEADER header;
    std::vector<std::uint32_t> colors; // as pixels
    std::vector<RGBQUAD> quads;
};

bool read_format(const BITMAPINFO* info, UINT usage, Dc* dc, DibFormat& out) {
    if (!info) return false;
    std::memcpy(&out.header, info, sizeof out.header);
    const BITMAPINFOHEADER& h = out.header;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || h.biPlanes != 1 ||
        !depth_ok(h.biBitCount))
        return false;
    const int n = color_count(h);
    const auto* table = reinterpret_cast<const BYTE*>(info) + h.biSize;
    out.colors.assign(std::size_t(n), 0);
    out.quads.assign(std::size_t(n), RGBQUAD{});
    if (usage == DIB_PAL_COLORS) {
        // Indices (WORD) into the context's palette.
        const PaletteData* pal = dc ? palette_of(dc->state.palette) : nullptr;
        for (int i = 0; i < n; ++i) {
            WORD index;
            std::memcpy(&index, table + 2 * i, sizeof index);
            PALETTEENTRY e{};
            if (pal && index < pal->entries.size()) e = pal->entries[index];
            out.quads[std::size_t(i)] = {e.peBlue, e.peGreen, e.peRed, 0};
        }
    } else if (usage == DIB_RGB_COLORS) {
        if (n > 0) std::memcpy(out.quads.data(), table, std::size_t(n) * sizeof(RGBQUAD));
    } else {
        return false;
    }
    std::transform(out.quads.begin(), out.quads.end(), out.colors.begin(), pixel_of);
    return true;
}

// One packed row of `width` pixels of `bits` bits each, as pixels.
void decode_row(const BYTE* row, int bits, long long width,
                const std::vector<std::uint32_t>& colors, std::uint32_t* out) {
    // An index beyond the colour table shows black.
    const auto color = [&colors](unsigned index) {
        return index < colors.size() ? colors[index] : 0u;
    };
    switch (bits) {
    case 1:
        for (long long x = 0; x < width; ++x)
            out[x] = color((row[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        for (long long x = 0; x < width; ++x)
            out[x] = color((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
    case 8:
        for (long long x = 0; x < width; ++x)
            out[x] = color(row[x]);
        break;
    case 16:
        for (long long x = 0; x < width; ++x) {
            const unsigned v = row[2 * x] | (unsigned(row[2 * x + 1]) << 8);
            const auto five = [](unsigned c) { return (c << 3) | (c >> 2); };
            out[x] = (five((v >> 10) & 31) << 16) | (five((v >> 5) & 31) << 8) | five(v & 31);
        }
        break;
    case 24:
    case 32: {
        const int step = bits / 8;
        for (long long x = 0; x < width; ++x) {
            const BYTE* p = row + step * x;
            out[x] = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        }
        break;
    }
    }
}

// The nearest entry of `colors` to pixel p (exact matches first, as they are the common case).
unsigned nearest(const std::vector<std::uint32_t>& colors, std::uint32_t p) {
    unsigned best = 0;
    long long best_d = std::numeric_limits<long long>::max();
    for (unsigned i = 0; i < colors.size(); ++i) {
        const std::uint32_t c = colors[i];
        if (c == p) return i;
        const auto channel = [](std::uint32_t v, int shift) {
            return static_cast<long long>((v >> shift) & 0xFF);
        };
        const long long dr = channel(c, 16) - channel(p, 16);
        const long long dg = channel(c, 8) - channel(p, 8);
        const long long db = channel(c, 0) - channel(p, 0);
        const long long d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

void encode_row(const std::uint32_t* in, long long width, int bits,
                const std::vector<std::uint32_t>& colors, BYTE* row) {
    std::memset(row, 0, std::size_t(bytes_per_line(width, bits)));
    switch (bits) {
    case 1:
        for (long long x = 0; x < width; ++x)
            row[x >> 3] |= BYTE((nearest(colors, in[x]) & 1) << (7 - (x & 7)));
        break;
    case 4:
        for (long long x = 0; x < width; ++x)
            row[x >> 1] |= BYTE((nearest(colors, in[x]) & 0xF) << ((x & 1) ? 0 : 4));
        break;
    case 8:
        for (long long x = 0; x < width; ++x)
            row[x] = BYTE(nearest(colors, in[x]));
        break;
    case 16:
        for (long long x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            const unsigned v = (((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31);
            row[2 * x] = BYTE(v);
            row[2 * x + 1] = BYTE(v >> 8);
        }
        break;
    case 24:
    case 32: {
        const int step = bits / 8;
        for (long long x = 0; x < width; ++x) {
            row[step * x] = BYTE(in[x]);
            row[step * x + 1] = BYTE(in[x] >> 8);
            row[step * x + 2] = BYTE(in[x] >> 16);
        }
        break;
    }
    }
}

// The colour table GetDIBits hands out for an indexed depth: the bitmap's own DIB table when it
// has one that the depth can index, otherwise black and white, the 16 VGA colours, or those
// followed by a 6 x 6 x 6 cube and a grey ramp.
std::vector<RGBQUAD> table_for(const BitmapData& b, int bits) {
    const std::size_t full = std::size_t(1) << bits;
    if (!b.dib_colors.empty() && b.dib_colors.size() <= full) return b.dib_colors;
    static constexpr std::array<std::uint32_t, 16> vga = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<std::uint32_t> c;
    if (bits == 1) {
        c = {0x000000, 0xFFFFFF};
    } else {
        c.assign(vga.begin(), vga.end());
        if (bits == 8) {
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int bl = 0; bl < 6; ++bl)
                        c.push_back(std::uint32_t(r * 51) << 16 | std::uint32_t(g * 51) << 8 |
                                    std::uint32_t(bl * 51));
            for (int i = 0; c.size() < full; ++i) {
                const std::uint32_t v = std::uint32_t(8 + i * 10) & 0xFF;
                c.push_back(v << 16 | v << 8 | v);
            }
        }
    }
    std::vector<RGBQUAD> q;
    for (std::uint32_t p : c)
        q.push_back({BYTE(p), BYTE(p >> 8), BYTE(p >> 16), 0});
    return q;
}

} // namespace

} // namespace gdi

using namespace gdi;

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc && !dc_of(dc)) return nullptr;
    if (width < 0 || height < 0) return nullptr;
    // A zero size gives the real system's 1 x 1 bitmap.
    if (width == 0 || height == 0) width = height = 1;
    if (!size_ok(width, height)) return nullptr;
    return new_bitmap(std::make_unique<Surface>(width, height, 0x000000));
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    Dc* d = nullptr;
    if (dc && !(d = dc_of(dc))) return nullptr;
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
    const long long width = header->biWidth;
    const long long height = rows_of(header->biHeight);
    if (!size_ok(width, height)) return nullptr;
    auto surface = std::make_unique<Surface>(int(width), int(height), 0x000000);
    std::vector<RGBQUAD> quads;
    if (init & CBM_INIT) {
        DibFormat f;
        if (!bits || !read_format(info, usage, d, f)) return nullptr;
        const long long fw = f.header.biWidth;
        const long long fh = rows_of(f.header.biHeight);
        if (!size_ok(fw, fh)) return nullptr;
        const bool bottom_up = f.header.biHeight > 0;
        const long long stride = bytes_per_line(fw, f.header.biBitCount);
        const auto* base = static_cast<const BYTE*>(bits);
        std::vector<std::uint32_t> line(static_cast<std::size_t>(fw));
        for (long long y = 0; y < std::min(height, fh); ++y) {
            const long long stored = bottom_up ? fh - 1 - y : y;
            decode_row(base + stored * stride, f.header.biBitCount, fw, f.colors, line.data());
            std::copy_n(line.data(), std::min(width, fw), surface->row(int(y)));
        }
        if (f.header.biBitCount <= 8) quads = std::move(f.quads);
    }
    return new_bitmap(std::move(surface), std::move(quads));
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage) {
    if (!dc_of(dc) || !info || usage != DIB_RGB_COLORS) return 0;
    const BitmapData* b = bitmap_of(bitmap);
    if (!b) return 0;
    const Surface& s = *b->surface;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    if (h.biBitCount == 0) {
        // Only the bitmap's own format is asked for.
        h.biWidth = s.width();
        h.biHeight = s.height();
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(bytes_per_line(s.width(), 32) * s.height());
        h.biClrUsed = 0;
        std::memcpy(info, &h, sizeof h);
        return 1;
    }
    if (!depth_ok(h.biBitCount) || h.biCompression != BI_RGB) return 0;
    // The header says the shape of the rows wanted (a zero width or height: the bitmap's);
    // what it holds beyond the bitmap comes out black.
    if (h.biWidth == 0) h.biWidth = s.width();
    if (h.biHeight == 0) h.biHeight = s.height();
    const long long width = h.biWidth;
    const bool bottom_up = h.biHeight > 0;
    const long long height = rows_of(h.biHeight);
    if (!size_ok(width, height)) return 0;
    h.biPlanes = 1;
    h.biSizeImage = DWORD(bytes_per_line(width, h.biBitCount) * height);
    std::vector<std::uint32_t> colors;
    if (h.biBitCount <= 8) {
        const std::vector<RGBQUAD> q = table_for(*b, h.biBitCount);
        h.biClrUsed = DWORD(q.size());
        auto* table = reinterpret_cast<BYTE*>(info) + h.biSize;
        std::memcpy(table, q.data(), q.size() * sizeof(RGBQUAD));
        std::transform(q.begin(), q.end(), std::back_inserter(colors), pixel_of);
    } else {
        h.biClrUsed = 0;
    }
    std::memcpy(info, &h, sizeof h);
    if (!bits) return 1;
    // Scan lines count from the bottom of the picture for a bottom-up DIB, from the top
    // otherwise; scan startScan + i goes to row i of `bits`.
    const long long first = std::min<long long>(startScan, height);
    const long long count = std::min<long long>(scanLines, height - first);
    const long long stride = bytes_per_line(width, h.biBitCount);
    auto* out = static_cast<BYTE*>(bits);
    std::vector<std::uint32_t> line(static_cast<std::size_t>(width));
    for (long long i = 0; i < count; ++i) {
        const long long scan = first + i;
        const long long y = bottom_up ? height - 1 - scan : scan;
        std::fill(line.begin(), line.end(), 0u);
        if (y < s.height())
            std::copy_n(s.row(int(y)), std::min<long long>(width, s.width()), line.begin());
        encode_row(line.data(), width, h.biBitCount, colors, out + i * stride);
    }
    return int(count);
}
