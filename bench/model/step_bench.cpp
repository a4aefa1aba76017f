// One simulation step (forces, moves, clock) on each path against an arithmetic floor with
// the same instruction set: the same pair terms, each one square root and three divisions in
// the same order, grouped into the same lanes as the path groups them, and nothing else. The
// packed floors are written once and compiled per instruction set (step_floor.h).
//   BM_Step/<path>/<n>   the step on that path (scalar, sse2, avx)
//   BM_Floor/<path>/<n>  its floor: scalar operations, or packed ones of 2 or 4 lanes
#include "bench_systems.h"
#include "model/simulation.h"
#include "ratio.h"
#include "step_floor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#define STEP_BENCH_X86 1
#endif

void floor_one(const FloorArrays& a, int i) {
    double ax = 0, ay = 0;
    for (int j = 0; j < a.n; ++j) {
        if (j == i) continue;
        const double dx = a.x[i] - a.x[j];
        const double dy = a.y[i] - a.y[j];
        const double r2 = dx * dx + dy * dy;
        const double r = std::sqrt(r2);
        const double f = a.m[i] * a.m[j] / r2;
        ax = ax + f * dx / r;
        ay = ay + f * dy / r;
    }
    a.out_x[i] = ax;
    a.out_y[i] = ay;
}

namespace {

void BM_Step(benchmark::State& state, StepPath path) {
    const StepPath before = step_path();
    if (!set_step_path(path)) {
        state.SkipWithError("the processor lacks this instruction set");
        return;
    }
    auto pm = ring_of_bodies(static_cast<int>(state.range(0)));
    DT = 1;
    for (auto _ : state) {
        simulation_step(pm);
        benchmark::DoNotOptimize(pm.data());
        benchmark::ClobberMemory();
    }
    set_step_path(before);
}

// The positions and masses of the floors, and where they put their sums.
struct Arrays {
    std::vector<double> x, y, m, out_x, out_y;
    explicit Arrays(int n) : x(n), y(n), m(n), out_x(n), out_y(n) {
        for (int i = 0; i < n; ++i) {
            x[i] = 1e9 * std::cos(i);
            y[i] = 1e9 * std::sin(i);
            m[i] = 1e24 * (i + 1);
        }
    }
    FloorArrays view() {
        return {x.data(),     y.data(),     m.data(),
                out_x.data(), out_y.data(), static_cast<int>(x.size())};
    }
};

void floor_scalar(const FloorArrays& a) {
    for (int i = 0; i < a.n; ++i)
        floor_one(a, i);
}

void BM_Floor(benchmark::State& state, StepPath path) {
    if (!step_path_supported(path)) {
        state.SkipWithError("the processor lacks this instruction set");
        return;
    }
    Arrays a(static_cast<int>(state.range(0)));
    const FloorArrays view = a.view();
    void (*floor)(const FloorArrays&) = floor_scalar;
#if STEP_BENCH_X86
    if (path == StepPath::sse2) floor = step_floor::sse2::floor;
    if (path == StepPath::avx) floor = step_floor::avx::floor;
#endif
    for (auto _ : state) {
        floor(view);
        benchmark::DoNotOptimize(a.out_x.data());
        benchmark::DoNotOptimize(a.out_y.data());
        benchmark::ClobberMemory();
    }
}

[[maybe_unused]] const bool registered = [] {
    for (StepPath path : kStepPaths) {
        const std::string name = step_path_name(path);
        benchmark::RegisterBenchmark(("BM_Step/" + name).c_str(), BM_Step, path)->Arg(2)->Arg(10);
        benchmark::RegisterBenchmark(("BM_Floor/" + name).c_str(), BM_Floor, path)->Arg(2)->Arg(10);
    }
    return true;
}();

} // namespace

KULMERA_BENCH_RATIO(step_2_scalar, "BM_Step/scalar/2", "BM_Floor/scalar/2", 0);
KULMERA_BENCH_RATIO(step_10_scalar, "BM_Step/scalar/10", "BM_Floor/scalar/10", 1.3);
KULMERA_BENCH_RATIO(step_10_sse2, "BM_Step/sse2/10", "BM_Floor/sse2/10", 1.3);
KULMERA_BENCH_RATIO(step_10_avx, "BM_Step/avx/10", "BM_Floor/avx/10", 1.3);
// What the packed paths gain over the scalar one.
KULMERA_BENCH_RATIO(step_10_sse2_vs_scalar, "BM_Step/sse2/10", "BM_Step/scalar/10", 0);
KULMERA_BENCH_RATIO(step_10_avx_vs_scalar, "BM_Step/avx/10", "BM_Step/scalar/10", 0);
