// pair.h - the x and y components of one body side by side, for the methods' arithmetic.
//
// The compilers' vector extension (GCC and clang alike, on every target): its arithmetic is
// that of double, lane by lane, so a Pair operation gives the bits of the same operation on
// each component alone, whether the target packs the two lanes into one register or not.
#pragma once

#include "model/punkt_materialny.h"

#include <cmath>
#include <cstdint>

namespace integrators {

using Pair = double __attribute__((vector_size(16)));
using PairBits = std::int64_t __attribute__((vector_size(16)));

inline Pair both(double v) {
    return Pair{v, v};
}
// The lanes of v where `keep` is true, +0 in the others.
inline Pair kept(Pair v, PairBits keep) {
    return reinterpret_cast<Pair>(reinterpret_cast<PairBits>(v) & keep);
}
inline PairBits finite(Pair v) {
    const Pair magnitude =
        reinterpret_cast<Pair>(reinterpret_cast<PairBits>(v) & PairBits{INT64_MAX, INT64_MAX});
    return magnitude < both(HUGE_VAL); // false for an infinity and for a NaN
}

inline Pair position(const PunktMaterialny& p) {
    return Pair{p.x, p.y};
}
inline Pair velocity(const PunktMaterialny& p) {
    return Pair{p.vx, p.vy};
}
inline void set_position(PunktMaterialny& p, Pair v) {
    p.x = v[0];
    p.y = v[1];
}
inline void set_velocity(PunktMaterialny& p, Pair v) {
    p.vx = v[0];
    p.vy = v[1];
}
// The acceleration a body takes from its stored force: f / m, or 0 in a component where that
// is not finite (a massless body coasts), the rule of PunktMaterialny::move.
inline Pair acceleration_of(const PunktMaterialny& p) {
    const Pair a = Pair{p.fx, p.fy} / both(p.m);
    return kept(a, finite(a));
}

} // namespace integrators
