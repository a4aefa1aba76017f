// seventh_root.h - x^(1/7) from the basic operations and the square root alone, which every
// IEEE 754 machine rounds alike, so that a step size chosen from it has the same bits under
// every compiler and C library.
#pragma once

#include "model/number_chars.h"

#include <cmath>
#include <cstdint>

namespace integrators {

// The seventh root of a positive normal double x (2^-1022 <= x < 2^1024), to within an ulp or
// two. x = f 2^e with f in [1, 2) is read from the bits; with e = 7q + r, 0 <= r < 7, the root
// is 2^q z^(1/7) for z = f 2^r in [1, 128). z^(1/8), three square roots, starts Newton's
// iteration y = (6 y + z / y^6) / 7 at most 9 % below the root (z^(1/7) / z^(1/8) = z^(1/56) <
// 2^(1/8)), where each iteration squares the relative error and triples it: six of them reach
// the last bit. Every operation is exact scaling by a power of two, or rounded by the rules of
// IEEE 754.
inline double seventh_root(double x) {
    constexpr std::uint64_t kMantissa = (std::uint64_t(1) << 52) - 1;
    constexpr int kBias = 1023;
    const std::uint64_t bits = BitCast<std::uint64_t>(x);
    const int e = int(bits >> 52 & 0x7FF) - kBias;
    int q = e / 7;
    int r = e % 7;
    if (r < 0) {
        r += 7;
        q -= 1;
    }
    const double z = BitCast<double>((bits & kMantissa) | std::uint64_t(kBias + r) << 52);
    double y = std::sqrt(std::sqrt(std::sqrt(z)));
    for (int k = 0; k < 6; ++k) {
        const double y2 = y * y;
        y = (6 * y + z / (y2 * y2 * y2)) / 7;
    }
    return y * BitCast<double>(std::uint64_t(kBias + q) << 52);
}

} // namespace integrators
