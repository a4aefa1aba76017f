// kernels.cpp - the mix-mode table and the span and pixel writers that every figure ends in.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

namespace {

// Mix modes. R2 code n is the truth table r = n - 1 of the result over the pen bit P and the
// destination bit D: result = bit (2P + D) of r (R2_COPYPEN, r = 1100b, is 1 exactly where
// P is 1). For a fixed P the result depends on D only as 0, D, ~D or 1, which is
// (D & a) ^ x with x = f(P, 0) and a = f(P, 0) ^ f(P, 1). Each bit of the colour picks its
// own P, so over a whole pixel
//     a = (a0 ? ~P : 0) | (a1 ? P : 0),    x = (x0 ? ~P : 0) | (x1 ? P : 0)
// with {a0, a1, x0, x1} the entries below (index 0 for P = 0, 1 for P = 1).
struct MixEntry {
    bool a0, a1, x0, x1;
};
constexpr MixEntry mix_table[16] = {
    {0, 0, 0, 0}, // R2_BLACK        0
    {1, 0, 1, 0}, // R2_NOTMERGEPEN  ~(D | P)
    {1, 0, 0, 0}, // R2_MASKNOTPEN   D & ~P
    {0, 0, 1, 0}, // R2_NOTCOPYPEN   ~P
    {0, 1, 0, 1}, // R2_MASKPENNOT   P & ~D
    {1, 1, 1, 1}, // R2_NOT          ~D
    {1, 1, 0, 1}, // R2_XORPEN       D ^ P
    {0, 1, 1, 1}, // R2_NOTMASKPEN   ~(D & P)
    {0, 1, 0, 0}, // R2_MASKPEN      D & P
    {1, 1, 1, 0}, // R2_NOTXORPEN    ~(D ^ P)
    {1, 1, 0, 0}, // R2_NOP          D
    {0, 1, 1, 0}, // R2_MERGENOTPEN  D | ~P
    {0, 0, 0, 1}, // R2_COPYPEN      P
    {1, 0, 1, 1}, // R2_MERGEPENNOT  P | ~D
    {1, 0, 0, 1}, // R2_MERGEPEN     D | P
    {0, 0, 1, 1}, // R2_WHITE        1
};

constexpr bool table_matches_codes() {
    for (int r = 0; r < 16; ++r) {
        const auto f = [r](int p, int d) { return ((r >> (2 * p + d)) & 1) != 0; };
        const MixEntry& e = mix_table[r];
        if (e.x0 != f(0, 0) || e.a0 != (f(0, 0) != f(0, 1)) || e.x1 != f(1, 0) ||
            e.a1 != (f(1, 0) != f(1, 1)))
            return false;
    }
    return true;
}
static_assert(table_matches_codes());

} // namespace

void mix_run(std::uint32_t* p, long long n, Mix m) {
    if (m.a == 0) {
        std::fill(p, p + n, m.x);
    } else if (m.a == rgb_mask) {
        for (long long i = 0; i < n; ++i)
            p[i] ^= m.x;
    } else {
        for (long long i = 0; i < n; ++i)
            p[i] = (p[i] & m.a) ^ m.x;
    }
}

Mix mix_for(int rop2, std::uint32_t p) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
    const MixEntry& e = mix_table[rop2 - 1];
    p &= rgb_mask;
    const std::uint32_t np = ~p & rgb_mask;
    return {(e.a0 ? np : 0) | (e.a1 ? p : 0), (e.x0 ? np : 0) | (e.x1 ? p : 0)};
}

void mix_span(Surface& s, const Region& clip, int y, long long x0, long long x1, Mix m) {
    if (x0 >= x1 || m.is_nop()) return;
    for_each_clipped_run(clip, y, x0, x1,
                         [&](long long a, long long b) { mix_run(s.row(y) + a, b - a, m); });
}

void mix_box(Surface& s, const Region& clip, long long l, long long t, long long r, long long b,
             Mix m) {
    if (l >= r || m.is_nop()) return;
    const RECT c = clip.bounds();
    const long long y1 = std::min<long long>(b, c.bottom);
    for (long long y = std::max<long long>(t, c.top); y < y1; ++y)
        mix_span(s, clip, int(y), l, r, m);
}

void mix_pixel(Surface& s, const Region& clip, long long x, long long y, Mix m) {
    if (!clip.contains(x, y)) return;
    std::uint32_t& d = s.row(static_cast<int>(y))[x];
    d = apply(d, m);
}

} // namespace gdi
