// blit.cpp - BitBlt and StretchBlt with every ternary raster operation.
//
//   raster operations   one kernel for all 256, derived below
//   axis mapping        which source pixels each destination pixel takes
//   the blit            clipping, mirroring, AND-combining, the raster operation
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

// ---- Raster operations -----------------------------------------------------------------------
//
// Bits 16..23 of a raster operation hold its truth table R over pattern P, source S and
// destination D: result = bit (4P + 2S + D) of R. For a fixed P, r = the nibble of R for that
// P is a function of S and D; for a fixed S it depends on D as (D & a) ^ x with x = f(S, 0),
// a = f(S, 0) ^ f(S, 1), exactly like the mix modes. Written as masks and letting every bit of
// the colours choose its own P and S:
//     a = alpha ^ (beta & S),   x = gamma ^ (delta & S),   D' = (D & a) ^ x
// where alpha, beta, gamma, delta depend on R and the (solid) pattern only. So every raster
// operation is five bitwise operations a pixel.
struct Rop {
    std::uint32_t alpha, beta, gamma, delta;
};

Rop rop_for(DWORD rop, std::uint32_t pattern) {
    const unsigned table = (rop >> 16) & 0xFF;
    const std::uint32_t p = pattern & rgb_mask;
    const std::uint32_t np = ~p & rgb_mask;
    const auto mask = [](unsigned bit) { return bit ? rgb_mask : 0u; };
    Rop out{};
    for (int pv = 0; pv < 2; ++pv) {
        const unsigned r = (table >> (4 * pv)) & 0xF;
        const unsigned x0 = r & 1, a0 = (r ^ (r >> 1)) & 1;
        const unsigned x1 = (r >> 2) & 1, a1 = ((r >> 2) ^ (r >> 3)) & 1;
        const std::uint32_t sel = pv ? p : np;
        out.alpha |= sel & mask(a0);
        out.beta |= sel & mask(a0 ^ a1);
        out.gamma |= sel & mask(x0);
        out.delta |= sel & mask(x0 ^ x1);
    }
    return out;
}

bool uses_source(DWORD rop) {
    const unsigned r = (rop >> 16) & 0xFF;
    return ((r >> 2) ^ r) & 0x33;
}

bool uses_pattern(DWORD rop) {
    const unsigned r = (rop >> 16) & 0xFF;
    return ((r >> 4) ^ r) & 0x0F;
}

void apply_rop(std::uint32_t* d, const std::uint32_t* s, long long n, const Rop& op) {
    if (op.alpha == 0 && op.beta == 0 && op.gamma == 0 && op.delta == rgb_mask) {
        std::memcpy(d, s, std::size_t(n) * sizeof *d); // SRCCOPY
        return;
    }
    for (long long i = 0; i < n; ++i)
        d[i] = (d[i] & (op.alpha ^ (op.beta & s[i]))) ^ (op.gamma ^ (op.delta & s[i]));
}

// ---- Axis mapping ----------------------------------------------------------------------------
//
// Each axis on its own, destination length dn, source length sn (both > 0). Enlarging
// (dn >= sn), destination j takes source floor(((2j + 1) sn - 1) / (2 dn)), the source pixel
// under the destination pixel's centre. Shrinking, source i goes to
// floor(((2i + 1) dn - 1) / (2 sn)), and the sources that meet in one destination pixel are
// combined by AND. Either way destination j takes the contiguous source run first(j) ..
// first(j + 1) - 1 (one pixel when enlarging).

long long first_source(long long j, long long dn, long long sn) {
    if (dn >= sn) return floor_div((2 * j + 1) * sn - 1, 2 * dn);
    // The least i with floor(((2i + 1) dn - 1) / (2 sn)) >= j.
    return ceil_div(2 * sn * j - dn + 1, 2 * dn);
}

struct Run {
    long long first, last; // source pixels first..last-1, absolute
};

Run source_run(long long j, long long dn, long long sn, long long s0) {
    if (dn >= sn) {
        const long long i = first_source(j, dn, sn);
        return {s0 + i, s0 + i + 1};
    }
    return {s0 + first_source(j, dn, sn), s0 + first_source(j + 1, dn, sn)};
}

// One axis of a blit: destination pixels d0..d0+dn-1, of which lo..hi-1 are visible, from
// source pixels s0..s0+sn-1 of a surface of `size` pixels, mirrored or not. Fills `runs` for
// the visible destination pixels and narrows lo..hi to those whose run lies inside the source.
bool map_axis(long long d0, long long dn, long long s0, long long sn, bool mirror, long long size,
              long long& lo, long long& hi, std::vector<Run>& runs) {
    runs.clear();
    long long first_ok = hi, last_ok = lo;
    for (long long d = lo; d < hi; ++d) {
        const long long j = mirror ? dn - 1 - (d - d0) : d - d0;
        Run r = source_run(j, dn, sn, s0);
        r.first = std::max(r.first, 0LL);
        r.last = std::min(r.last, size);
        runs.push_back(r);
        if (r.first < r.last) {
            first_ok = std::min(first_ok, d);
            last_ok = std::max(last_ok, d + 1);
        }
    }
    if (first_ok >= last_ok) return false;
    runs.erase(runs.begin() + (last_ok - lo), runs.end());
    runs.erase(runs.begin(), runs.begin() + (first_ok - lo));
    lo = first_ok;
    hi = last_ok;
    return true;
}

// ---- The blit --------------------------------------------------------------------------------

struct SourceView {
    const std::uint32_t* pixels;
    long long stride;
    long long x0, y0; // surface coordinates of pixels[0]
    const std::uint32_t* at(long long x, long long y) const {
        return pixels + (y - y0) * stride + (x - x0);
    }
};

// acc[i] &= s[i], four at a time so that the compiler can use vector instructions.
void and_into(std::uint32_t* __restrict acc, const std::uint32_t* __restrict s, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        acc[i] &= s[i];
        acc[i + 1] &= s[i + 1];
        acc[i + 2] &= s[i + 2];
        acc[i + 3] &= s[i + 3];
    }
    for (; i < n; ++i)
        acc[i] &= s[i];
}

// Makes destination rows from source rows: each destination row from its run of source rows
// (ANDed when there are several), each destination column from its run of source columns.
class Resampler {
public:
    Resampler(const SourceView& sv, const std::vector<Run>& cols, bool identity_x)
        : sv_(sv), cols_(cols), identity_x_(identity_x) {
        ux0_ = std::min(cols.front().first, cols.back().first);
        const long long ux1 = std::max(cols.front().last, cols.back().last);
        acc_.resize(std::size_t(ux1 - ux0_));
        line_.resize(cols.size());
        // Shrinking by less than half, a run has one or two columns: two loads, no loop.
        pairs_ = true;
        for (const Run& c : cols)
            pairs_ = pairs_ && c.last - c.first <= 2;
        if (pairs_)
            for (const Run& c : cols) {
                first_.push_back(c.first - ux0_);
                second_.push_back(c.last - 1 - ux0_);
            }
    }

    // The destination row that takes the source rows `rr`, cols.size() pixels.
    const std::uint32_t* row(const Run& rr) {
        const std::uint32_t* combined; // the source row, or the AND of several, from ux0
        if (rr.last - rr.first == 1) {
            combined = sv_.at(ux0_, rr.first);
        } else {
            std::memcpy(acc_.data(), sv_.at(ux0_, rr.first), acc_.size() * sizeof(std::uint32_t));
            for (long long sy = rr.first + 1; sy < rr.last; ++sy)
                and_into(acc_.data(), sv_.at(ux0_, sy), acc_.size());
            combined = acc_.data();
        }
        if (identity_x_) return combined + (cols_.front().first - ux0_);
        const std::size_t n = line_.size();
        if (pairs_) {
            for (std::size_t i = 0; i < n; ++i)
                line_[i] = combined[first_[i]] & combined[second_[i]];
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const Run& c = cols_[i];
                std::uint32_t v = combined[c.first - ux0_];
                for (long long sx = c.first + 1; sx < c.last; ++sx)
                    v &= combined[sx - ux0_];
                line_[i] = v;
            }
        }
        return line_.data();
    }

private:
    SourceView sv_;
    const std::vector<Run>& cols_;
    bool identity_x_;
    bool pairs_ = false;
    long long ux0_ = 0;
    std::vector<std::uint32_t> acc_, line_;
    std::vector<long long> first_, second_;
};

// Stretched pictures kept for the next blit of the same source pixels to the same size: the
// panel pictures are drawn at the same sizes on every repaint. A source's stamp changes with
// its pixels, so a kept picture is never out of date.
struct Stretched {
    std::uint64_t stamp;
    long long sx, sy, sw, sh, dw, dh;
    bool mirror_x, mirror_y;
    std::uint64_t used;
    std::vector<std::uint32_t> pixels; // dw x dh
    bool same(const Stretched& k) const {
        return stamp == k.stamp && sx == k.sx && sy == k.sy && sw == k.sw && sh == k.sh &&
               dw == k.dw && dh == k.dh && mirror_x == k.mirror_x && mirror_y == k.mirror_y;
    }
};

constexpr long long stretched_pixel_limit = 1 << 16;
constexpr std::size_t stretched_kept = 8;

// The whole source rectangle (inside the surface) stretched to dw x dh.
const std::vector<std::uint32_t>& stretched(const Surface& ss, long long sx, long long sy,
                                            long long sw, long long sh, long long dw, long long dh,
                                            bool mirror_x, bool mirror_y) {
    static std::vector<Stretched> kept;
    static std::uint64_t clock = 0;
    Stretched key{ss.stamp(), sx, sy, sw, sh, dw, dh, mirror_x, mirror_y, ++clock, {}};
    for (Stretched& k : kept)
        if (k.same(key)) {
            k.used = clock;
            return k.pixels;
        }
    std::vector<Run> cols, rows;
    long long lo = 0, hi = dw;
    map_axis(0, dw, sx, sw, mirror_x, ss.width(), lo, hi, cols);
    lo = 0, hi = dh;
    map_axis(0, dh, sy, sh, mirror_y, ss.height(), lo, hi, rows);
    key.pixels.resize(std::size_t(dw * dh));
    Resampler resample(SourceView{ss.pixels().data(), ss.width(), 0, 0}, cols, false);
    for (long long j = 0; j < dh; ++j)
        std::memcpy(key.pixels.data() + j * dw, resample.row(rows[std::size_t(j)]),
                    std::size_t(dw) * sizeof(std::uint32_t));
    if (kept.size() < stretched_kept) {
        kept.push_back(std::move(key));
        return kept.back().pixels;
    }
    Stretched& oldest = *std::min_element(
        kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.used < b.used; });
    oldest = std::move(key);
    return oldest.pixels;
}

BOOL blit(HDC dst, long long x, long long y, long long w, long long h, HDC src, long long xs,
          long long ys, long long ws, long long hs, DWORD rop) {
    Dc* dd = dc_of(dst);
    if (!dd) return FALSE;
    for (long long v : {x, y, w, h, xs, ys, ws, hs, x + w, y + h, xs + ws, ys + hs})
        if (!coord_ok(v)) return FALSE;
    const bool with_source = uses_source(rop);
    Dc* sd = with_source ? dc_of(src) : nullptr;
    if (with_source && (!sd || ws == 0 || hs == 0)) return FALSE;
    if (w == 0 || h == 0) return TRUE;

    std::uint32_t pattern = 0;
    if (uses_pattern(rop))
        if (const BrushData* b = brush_of(dd->state.brush); b && !b->null) pattern = b->color;
    const Rop op = rop_for(rop, pattern);

    // A negative size runs from the other edge; source and destination in opposite directions
    // mirror the picture.
    const bool mirror_x = with_source && ((w < 0) != (ws < 0));
    const bool mirror_y = with_source && ((h < 0) != (hs < 0));
    const long long dx0 = w < 0 ? x + w : x, dy0 = h < 0 ? y + h : y;
    const long long dw = std::llabs(w), dh = std::llabs(h);
    const long long sx0 = ws < 0 ? xs + ws : xs, sy0 = hs < 0 ? ys + hs : ys;
    const long long sw = with_source ? std::llabs(ws) : dw, sh = with_source ? std::llabs(hs) : dh;

    Surface& ds = *target_of(*dd);
    const Region& clip = clip_of(*dd);
    const RECT cb = clip.bounds();
    long long cx0 = std::max<long long>(dx0, cb.left),
              cx1 = std::min<long long>(dx0 + dw, cb.right);
    long long cy0 = std::max<long long>(dy0, cb.top),
              cy1 = std::min<long long>(dy0 + dh, cb.bottom);
    if (cx0 >= cx1 || cy0 >= cy1) return TRUE;

    if (!with_source) {
        // With S out of the table beta and delta are 0: D' = (D & alpha) ^ gamma, a mix.
        mix_box(ds, clip, cx0, cy0, cx1, cy1, Mix{op.alpha, op.gamma});
        mark_drawn(ds, clip, clamp_rect(cx0, cy0, cx1, cy1));
        return TRUE;
    }

    Surface& ss = *target_of(*sd);
    const auto put_row = [&](long long yy, const std::uint32_t* out) {
        for_each_clipped_run(clip, yy, cx0, cx1, [&](long long a, long long b) {
            apply_rop(ds.row(int(yy)) + a, out + (a - cx0), b - a, op);
        });
    };
    const bool identity = !mirror_x && !mirror_y && dw == sw && dh == sh;
    const bool source_inside =
        sx0 >= 0 && sy0 >= 0 && sx0 + sw <= ss.width() && sy0 + sh <= ss.height();
    if (!identity && source_inside && &ss != &ds && dw * dh <= stretched_pixel_limit) {
        const std::vector<std::uint32_t>& pic =
            stretched(ss, sx0, sy0, sw, sh, dw, dh, mirror_x, mirror_y);
        for (long long yy = cy0; yy < cy1; ++yy)
            put_row(yy, pic.data() + (yy - dy0) * dw + (cx0 - dx0));
        mark_drawn(ds, clip, clamp_rect(cx0, cy0, cx1, cy1));
        return TRUE;
    }

    if (identity) {
        // A plain copy: destination (x, y) takes source (x - dx0 + sx0, y - dy0 + sy0), where
        // that lies on the source surface.
        const long long ox = sx0 - dx0, oy = sy0 - dy0;
        cx0 = std::max(cx0, -ox);
        cx1 = std::min<long long>(cx1, ss.width() - ox);
        cy0 = std::max(cy0, -oy);
        cy1 = std::min<long long>(cy1, ss.height() - oy);
        if (cx0 >= cx1 || cy0 >= cy1) return TRUE;
        const long long n = cx1 - cx0;
        std::vector<std::uint32_t> copy;
        if (&ss == &ds) {
            copy.resize(std::size_t(n * (cy1 - cy0)));
            for (long long yy = cy0; yy < cy1; ++yy)
                std::memcpy(copy.data() + (yy - cy0) * n, ss.row(int(yy + oy)) + cx0 + ox,
                            std::size_t(n) * sizeof(std::uint32_t));
            for (long long yy = cy0; yy < cy1; ++yy)
                put_row(yy, copy.data() + (yy - cy0) * n);
        } else {
            for (long long yy = cy0; yy < cy1; ++yy)
                put_row(yy, ss.row(int(yy + oy)) + cx0 + ox);
        }
        mark_drawn(ds, clip, clamp_rect(cx0, cy0, cx1, cy1));
        return TRUE;
    }

    std::vector<Run> cols, rows;
    if (!map_axis(dx0, dw, sx0, sw, mirror_x, ss.width(), cx0, cx1, cols)) return TRUE;
    if (!map_axis(dy0, dh, sy0, sh, mirror_y, ss.height(), cy0, cy1, rows)) return TRUE;

    // The source pixels in use, copied first when they share the destination's surface.
    const long long ux0 = std::min(cols.front().first, cols.back().first);
    const long long ux1 = std::max(cols.front().last, cols.back().last);
    const long long uy0 = std::min(rows.front().first, rows.back().first);
    const long long uy1 = std::max(rows.front().last, rows.back().last);
    std::vector<std::uint32_t> copy;
    SourceView sv{ss.pixels().data(), ss.width(), 0, 0};
    if (&ss == &ds) {
        copy.resize(std::size_t((ux1 - ux0) * (uy1 - uy0)));
        for (long long yy = uy0; yy < uy1; ++yy)
            std::memcpy(copy.data() + (yy - uy0) * (ux1 - ux0), ss.row(int(yy)) + ux0,
                        std::size_t(ux1 - ux0) * sizeof(std::uint32_t));
        sv = {copy.data(), ux1 - ux0, ux0, uy0};
    }
    Resampler resample(sv, cols, !mirror_x && dw == sw);
    for (long long yy = cy0; yy < cy1; ++yy)
        put_row(yy, resample.row(rows[std::size_t(yy - cy0)]));
    mark_drawn(ds, clip, clamp_rect(cx0, cy0, cx1, cy1));
    return TRUE;
}

} // namespace

} // namespace gdi

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    return gdi::blit(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int srcWidth, int srcHeight, DWORD rop) {
    return gdi::blit(dst, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}
