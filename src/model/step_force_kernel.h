// step_force_kernel.h - the packed force evaluation, written once over a lane type of
// step_lanes.h and compiled once per instruction set (step_kernels_sse2.cpp,
// step_kernels_avx.cpp, step_kernels_simd128.cpp).
//
// Each lane runs force_on's sequence of operations for one body (the same operations in the
// same order, no fused multiply-add), so every width gives the scalar kernel's bits. A lane
// leaves out a pair term (the body itself, or a term that is not finite) by adding +0 in place
// of it. The sum starts at +0 and adding can give -0 only from two -0 operands, so the sum is
// never -0, and s + (+0) == s bit for bit (infinities and NaNs too): adding +0 is the same as
// not adding.
#pragma once

#include "model/punkt_materialny.h"
#include "model/step_lanes.h"

#include <cmath>
#include <cstddef>

namespace step_kernels::KULMERA_STEP_TARGET {

// The net forces on bodies i0 .. i0 + L::kLanes - 1 of the n at `bodies`, body i0 + l on lane l.
template <class L>
inline void forces_of_group(PunktMaterialny* bodies, std::size_t n, std::size_t i0, double neg_g,
                            double r2_stand_in) {
    using V = typename L::V;
    const PunktMaterialny* const a = bodies + i0;
    const V xi = L::gather(a, &PunktMaterialny::x);
    const V yi = L::gather(a, &PunktMaterialny::y);
    const V mg = L::mul(L::gather(a, &PunktMaterialny::m), L::set1(neg_g));
    const V lane_index = L::iota(double(i0));
    const V zero = L::zero();
    const V stand_in = L::set1(r2_stand_in);
    const V inf = L::set1(HUGE_VAL);
    V fx = zero;
    V fy = zero;
    for (std::size_t j = 0; j < n; ++j) {
        const PunktMaterialny& b = bodies[j];
        const V dx = L::sub(xi, L::set1(b.x));
        const V dy = L::sub(yi, L::set1(b.y));
        V r2 = L::add(L::mul(dx, dx), L::mul(dy, dy));
        r2 = L::select(L::eq(r2, zero), stand_in, r2);
        const V r = L::sqrt(r2);
        const V f = L::div(L::mul(mg, L::set1(b.m)), r2);
        const V tx = L::div(L::mul(f, dx), r);
        const V ty = L::div(L::mul(f, dy), r);
        // |t| < inf is false for an infinity and for a NaN.
        const V finite = L::both(L::lt(L::abs(tx), inf), L::lt(L::abs(ty), inf));
        const V keep = L::unless(L::eq(lane_index, L::set1(double(j))), finite);
        fx = L::add(fx, L::both(tx, keep));
        fy = L::add(fy, L::both(ty, keep));
    }
    double out_x[L::kLanes];
    double out_y[L::kLanes];
    L::store(out_x, fx);
    L::store(out_y, fy);
    for (std::size_t l = 0; l < L::kLanes; ++l) {
        bodies[i0 + l].fx = out_x[l];
        bodies[i0 + l].fy = out_y[l];
    }
}

// The forces on bodies i, i + 1, ... in groups as wide as L, then as each narrower type in
// turn; returns the first body left out (fewer than the narrowest group remain from it).
template <class L, class... Narrower>
inline std::size_t forces_in_groups(PunktMaterialny* bodies, std::size_t n, std::size_t i,
                                    double neg_g, double r2_stand_in) {
    for (; i + L::kLanes <= n; i += L::kLanes)
        forces_of_group<L>(bodies, n, i, neg_g, r2_stand_in);
    if constexpr (sizeof...(Narrower) > 0)
        return forces_in_groups<Narrower...>(bodies, n, i, neg_g, r2_stand_in);
    else
        return i;
}

} // namespace step_kernels::KULMERA_STEP_TARGET
