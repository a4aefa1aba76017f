// bench_systems.h - the system the step's benchmarks share: n bodies on a ring, in SI units.
#pragma once

#include "model/punkt_materialny.h"

#include <cmath>
#include <vector>

inline std::vector<PunktMaterialny> ring_of_bodies(int n) {
    std::vector<PunktMaterialny> pm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.141592653589793 * i / n;
        pm[std::size_t(i)].init("B", 1e24 * (i + 1), 1e9 * std::cos(a), 1e9 * std::sin(a),
                                -3e3 * std::sin(a), 3e3 * std::cos(a), 1);
    }
    return pm;
}
