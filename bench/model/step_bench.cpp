// One simulation step (forces, moves, clock) against an arithmetic floor: the same n(n-1)
// terms of one square root and three divisions in the same order, and nothing else.
#include "model/simulation.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<PunktMaterialny> ring_of_bodies(int n) {
    std::vector<PunktMaterialny> pm(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.141592653589793 * i / n;
        pm[i].init("B", 1e24 * (i + 1), 1e9 * std::cos(a), 1e9 * std::sin(a), -3e3 * std::sin(a),
                   3e3 * std::cos(a), 1);
    }
    return pm;
}

void BM_Step(benchmark::State& state) {
    auto pm = ring_of_bodies(static_cast<int>(state.range(0)));
    DT = 1;
    for (auto _ : state) {
        simulation_step(pm);
        benchmark::DoNotOptimize(pm.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Step)->Arg(2)->Arg(10);

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x(n), y(n), m(n), out(n);
    for (int i = 0; i < n; ++i) {
        x[i] = 1e9 * std::cos(i);
        y[i] = 1e9 * std::sin(i);
        m[i] = 1e24 * (i + 1);
    }
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            double acc = 0;
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                const double dx = x[i] - x[j];
                const double dy = y[i] - y[j];
                const double r2 = dx * dx + dy * dy;
                const double r = std::sqrt(r2);
                const double f = m[i] * m[j] / r2;
                acc = acc + f * dx / r + f * dy / r;
            }
            out[i] = acc;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Floor)->Arg(2)->Arg(10);

} // namespace

KULMERA_BENCH_RATIO(step_2, "BM_Step/2", "BM_Floor/2", 0);
KULMERA_BENCH_RATIO(step_10, "BM_Step/10", "BM_Floor/10", 1.5);
