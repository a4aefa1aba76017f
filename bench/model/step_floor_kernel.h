// step_floor_kernel.h - the packed floor, over the step's lane types, for the target named by
// KULMERA_STEP_TARGET. Bodies i .. i + lanes - 1 against every j, as the packed step runs
// them (its lane of j == i is computed and dropped; here it is a harmless 0 / 0).
#pragma once

#include "model/step_lanes.h"
#include "step_floor.h"

namespace step_floor::KULMERA_STEP_TARGET {

template <class L>
inline void floor_group(const FloorArrays& a, int i) {
    using V = typename L::V;
    const double* const x = a.x;
    const double* const y = a.y;
    const double* const m = a.m;
    const int n = a.n;
    const V xi = L::load(x + i);
    const V yi = L::load(y + i);
    const V mi = L::load(m + i);
    V ax = L::zero();
    V ay = L::zero();
    for (int j = 0; j < n; ++j) {
        const V dx = L::sub(xi, L::set1(x[j]));
        const V dy = L::sub(yi, L::set1(y[j]));
        const V r2 = L::add(L::mul(dx, dx), L::mul(dy, dy));
        const V r = L::sqrt(r2);
        const V f = L::div(L::mul(mi, L::set1(m[j])), r2);
        ax = L::add(ax, L::div(L::mul(f, dx), r));
        ay = L::add(ay, L::div(L::mul(f, dy), r));
    }
    L::store(a.out_x + i, ax);
    L::store(a.out_y + i, ay);
}

// Groups as wide as L, then as each narrower type; the first body left out.
template <class L, class... Narrower>
inline int floor_in_groups(const FloorArrays& a, int i) {
    constexpr int lanes = static_cast<int>(L::kLanes);
    for (; i + lanes <= a.n; i += lanes)
        floor_group<L>(a, i);
    if constexpr (sizeof...(Narrower) > 0)
        return floor_in_groups<Narrower...>(a, i);
    else
        return i;
}

} // namespace step_floor::KULMERA_STEP_TARGET
