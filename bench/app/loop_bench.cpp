// The unpaced simulation loop inside painting (steps, incremental drawing, the time display,
// the look at the queue) against the physics step alone, for the start-up system and for ten
// bodies. One iteration is kSteps steps either way. The step runs on the path chosen at
// start-up, as in the loop; BM_StepScalar is the same step on the scalar reference path.
// BM_LoopThenStep times the two in turn within each iteration, so that both meet the machine
// in the same state: on a shared machine the speed of the whole processor drifts over seconds,
// which moves two benchmarks run apart by more than the loop's own cost.
#include "bench_program.h"
#include "model/simulation.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kSteps = 20000;

// A star with nine bodies on circular orbits 20 to 180 pixels out, of every drawing size.
void TenBodies(TMainWnd& w) {
    const double gm = 6.67e-11 * 6e24;
    w.pm[0].init("Gwiazda", 6e24, 0, 0, 0, 0, 10);
    const int sizes[4] = {1, 5, 10, 15};
    for (int i = 1; i < 10; i++) {
        const double r = 2e6 * i;
        const double a = 0.7 * i;
        const double v = std::sqrt(gm / r);
        w.pm[i].init("B", 1000, r * std::cos(a), r * std::sin(a), -v * std::sin(a), v * std::cos(a),
                     sizes[i % 4]);
        w.pm[i].Trace = static_cast<std::int16_t>(i % 2);
    }
    w.PMNumber = 10;
}

struct Program : BenchProgram<> {
    // One pass of the loop: entered as a mouse move enters it, ended after `steps` steps.
    void Run(int steps) {
        int idle = 0;
        host.on_idle([&] {
            if (++idle == steps) host.key(WM_KEYDOWN, VK_SPACE);
        });
        Simulate = 1;
        RECT scene;
        GetClientRect(wnd().HWindow, &scene);
        scene.left = X_PANEL + 1;
        InvalidateRect(wnd().HWindow, &scene, FALSE);
        host.run_until_idle();
        host.on_idle(nullptr);
    }
};

void BM_Loop(benchmark::State& state) {
    Program program;
    TMainWnd& w = program.wnd();
    if (state.range(0) == 10) TenBodies(w);
    program.host.command(203); // "&Start": the first repaint erases the window
    program.Run(1);
    for (auto _ : state)
        program.Run(kSteps);
    if (GlobalT < kSteps) state.SkipWithError("the loop did not run");
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_Loop)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

void RunSteps(benchmark::State& state) {
    Program program;
    TMainWnd& w = program.wnd();
    if (state.range(0) == 10) TenBodies(w);
    std::span<PunktMaterialny> bodies(w.pm, w.PMNumber);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; i++)
            simulation_step(bodies);
        benchmark::DoNotOptimize(w.pm);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_Step(benchmark::State& state) {
    RunSteps(state);
}
BENCHMARK(BM_Step)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_StepScalar(benchmark::State& state) {
    const StepPath before = step_path();
    set_step_path(StepPath::scalar);
    RunSteps(state);
    set_step_path(before);
}
BENCHMARK(BM_StepScalar)->Arg(10)->Unit(benchmark::kMillisecond);

// kSteps of the loop, then kSteps of the bare step on a copy of the same bodies, each timed on
// its own; the counters give both per step.
void BM_LoopThenStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Program program;
    TMainWnd& w = program.wnd();
    if (state.range(0) == 10) TenBodies(w);
    program.host.command(203);
    program.Run(1);
    std::vector<PunktMaterialny> copy(w.pm, w.pm + w.PMNumber);
    Clock::duration loop{}, step{};
    for (auto _ : state) {
        const auto start = Clock::now();
        program.Run(kSteps);
        const auto between = Clock::now();
        for (int i = 0; i < kSteps; i++)
            simulation_step(copy);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        loop += between - start;
        step += Clock::now() - between;
    }
    const double steps = double(state.iterations()) * kSteps;
    state.counters["loop_ns"] = std::chrono::duration<double, std::nano>(loop).count() / steps;
    state.counters["step_ns"] = std::chrono::duration<double, std::nano>(step).count() / steps;
}
BENCHMARK(BM_LoopThenStep)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

KULMERA_BENCH_RATIO(loop_startup_system, "BM_Loop/2", "BM_Step/2", 3);
KULMERA_BENCH_RATIO(loop_ten_bodies, "BM_Loop/10", "BM_Step/10", 1.3);
KULMERA_BENCH_RATIO(loop_ten_bodies_vs_scalar_step, "BM_Loop/10", "BM_StepScalar/10", 0);
KULMERA_BENCH_RATIO(loop_ten_bodies_in_turn, "BM_LoopThenStep/10:loop_ns",
                    "BM_LoopThenStep/10:step_ns", 1.3);
