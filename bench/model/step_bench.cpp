// One simulation step (forces, moves, clock) on each path against an arithmetic floor with
// the same instruction set: the same pair terms, each one square root and three divisions in
// the same order, grouped into the same lanes as the path groups them, and nothing else.
//   BM_Step/<path>/<n>   the step on that path (scalar, sse2, avx)
//   BM_Floor/<path>/<n>  its floor: scalar operations, or packed ones of 2 or 4 lanes
#include "model/simulation.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define STEP_BENCH_X86 1
#endif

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

// The positions and masses as the floors read them.
struct Arrays {
    std::vector<double> x, y, m, out_x, out_y;
    explicit Arrays(int n) : x(n), y(n), m(n), out_x(n), out_y(n) {
        for (int i = 0; i < n; ++i) {
            x[i] = 1e9 * std::cos(i);
            y[i] = 1e9 * std::sin(i);
            m[i] = 1e24 * (i + 1);
        }
    }
    int size() const { return static_cast<int>(x.size()); }
};

// Body i's pair terms, scalar, j == i left out.
inline void floor_one(Arrays& a, int i) {
    double ax = 0, ay = 0;
    for (int j = 0; j < a.size(); ++j) {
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

void floor_scalar(Arrays& a) {
    for (int i = 0; i < a.size(); ++i)
        floor_one(a, i);
}

#if STEP_BENCH_X86
// Bodies i and i + 1 against every j, as the packed step runs them (its lane of j == i is
// computed and dropped; here it is a harmless 0 / 0).
inline void floor_two(Arrays& a, int i) {
    const __m128d xi = _mm_loadu_pd(&a.x[i]);
    const __m128d yi = _mm_loadu_pd(&a.y[i]);
    const __m128d mi = _mm_loadu_pd(&a.m[i]);
    __m128d ax = _mm_setzero_pd(), ay = _mm_setzero_pd();
    for (int j = 0; j < a.size(); ++j) {
        const __m128d dx = _mm_sub_pd(xi, _mm_set1_pd(a.x[j]));
        const __m128d dy = _mm_sub_pd(yi, _mm_set1_pd(a.y[j]));
        const __m128d r2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
        const __m128d r = _mm_sqrt_pd(r2);
        const __m128d f = _mm_div_pd(_mm_mul_pd(mi, _mm_set1_pd(a.m[j])), r2);
        ax = _mm_add_pd(ax, _mm_div_pd(_mm_mul_pd(f, dx), r));
        ay = _mm_add_pd(ay, _mm_div_pd(_mm_mul_pd(f, dy), r));
    }
    _mm_storeu_pd(&a.out_x[i], ax);
    _mm_storeu_pd(&a.out_y[i], ay);
}

void floor_sse2(Arrays& a) {
    int i = 0;
    for (; i + 2 <= a.size(); i += 2)
        floor_two(a, i);
    if (i < a.size()) floor_one(a, i);
}

__attribute__((target("avx"))) void floor_avx(Arrays& a) {
    int i = 0;
    for (; i + 4 <= a.size(); i += 4) {
        const __m256d xi = _mm256_loadu_pd(&a.x[i]);
        const __m256d yi = _mm256_loadu_pd(&a.y[i]);
        const __m256d mi = _mm256_loadu_pd(&a.m[i]);
        __m256d ax = _mm256_setzero_pd(), ay = _mm256_setzero_pd();
        for (int j = 0; j < a.size(); ++j) {
            const __m256d dx = _mm256_sub_pd(xi, _mm256_set1_pd(a.x[j]));
            const __m256d dy = _mm256_sub_pd(yi, _mm256_set1_pd(a.y[j]));
            const __m256d r2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
            const __m256d r = _mm256_sqrt_pd(r2);
            const __m256d f = _mm256_div_pd(_mm256_mul_pd(mi, _mm256_set1_pd(a.m[j])), r2);
            ax = _mm256_add_pd(ax, _mm256_div_pd(_mm256_mul_pd(f, dx), r));
            ay = _mm256_add_pd(ay, _mm256_div_pd(_mm256_mul_pd(f, dy), r));
        }
        _mm256_storeu_pd(&a.out_x[i], ax);
        _mm256_storeu_pd(&a.out_y[i], ay);
    }
    if (i + 2 <= a.size()) {
        floor_two(a, i);
        i += 2;
    }
    if (i < a.size()) floor_one(a, i);
}
#endif

void BM_Floor(benchmark::State& state, StepPath path) {
    if (!step_path_supported(path)) {
        state.SkipWithError("the processor lacks this instruction set");
        return;
    }
    Arrays a(static_cast<int>(state.range(0)));
    void (*floor)(Arrays&) = floor_scalar;
#if STEP_BENCH_X86
    if (path == StepPath::sse2) floor = floor_sse2;
    if (path == StepPath::avx) floor = floor_avx;
#endif
    for (auto _ : state) {
        floor(a);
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
