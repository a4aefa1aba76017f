// The unpaced simulation loop of the start-up system with the "Bilans energii" window open
// against the same loop with it closed. The host's clock is the real one here, so the window
// repaints as often as it does in the program (about ten times a second); one iteration is
// kSteps steps (about a third of a second) either way, counted by the simulated time, so the
// repaint at the end of each pass weighs no more than the ones during it. On a shared machine
// whose speed comes and goes, compare the two with --benchmark_repetitions=6
// --benchmark_enable_random_interleaving=true.
#include "bench_program.h"
#include "energy/energy_plot.h"
#include "energy/energywnd.h"
#include "ratio.h"
#include "real_clock_host.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSteps = 4000000;

struct Program : BenchProgram<RealClockHost> {
    // One pass of the loop, entered as a mouse move enters it, ended after `steps` steps.
    void Run(int steps) {
        const double until = GlobalT + steps;
        bool ended = false;
        host.on_idle([&] {
            if (!ended && GlobalT >= until) {
                host.key(WM_KEYDOWN, VK_SPACE);
                ended = true;
            }
        });
        host.mouse(WM_MOUSEMOVE, 300, 200);
        host.run_until_idle();
        host.on_idle(nullptr);
    }
};

void BM_LoopEnergyWindow(benchmark::State& state) {
    Program program;
    if (state.range(0)) {
        program.host.command(207);
        program.host.run_until_idle();
        if (!program.wnd().EnergyWnd || !program.wnd().EnergyWnd->IsOpen())
            state.SkipWithError("the window did not open");
    }
    program.host.command(203);
    // A pass before the timing: the processor at its pace, the series near its longest.
    program.Run(kSteps);
    for (auto _ : state)
        program.Run(kSteps);
    if (program.wnd().energy.samples().size() < 2) state.SkipWithError("no points sampled");
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_LoopEnergyWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One repaint of the window, the cost that the open window adds about ten times a second: a
// full series (the most points it ever holds) on the window's first size.
void BM_EnergyWindowPaint(benchmark::State& state) {
    PunktMaterialny pm[2]{};
    pm[0].init("Ziemia", 6e24, 0, 0, 0, 0, 10);
    pm[1].init("Księżyc", 1000, 6.4e6, 0, 0, 8000, 1);
    EnergySeries series;
    series.begin(pm, 6.67e-11, 0);
    while (series.samples().size() < EnergySeries::kMaxSamples - 1) {
        simulation_step(pm);
        advance_clock();
        series.after_step(pm, 6.67e-11, GlobalT);
    }
    const RECT client{0, 0, 472, 453};
    Surface surface(client.right, client.bottom);
    HDC dc = CreateSurfaceDC(&surface, {});
    for (auto _ : state)
        DrawEnergyPlot(dc, client, series);
    DeleteSurfaceDC(dc);
}
BENCHMARK(BM_EnergyWindowPaint)->Unit(benchmark::kMillisecond);

} // namespace

KULMERA_BENCH_RATIO(loop_energy_window_open, "BM_LoopEnergyWindow/1/min_time:1.000",
                    "BM_LoopEnergyWindow/0/min_time:1.000", 1.05);
