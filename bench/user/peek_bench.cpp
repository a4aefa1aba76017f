// PeekMessage on an empty queue, the simulation loop's look at the queue after every step,
// against one read of the steady clock (which a naive PeekMessage would make every call).
#include "platform/host/headless/headless_host.h"
#include "ratio.h"
#include "real_clock_host.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

HWND quiet_window() {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Bench";
    UnregisterClass("Bench", nullptr);
    RegisterClass(&wc);
    const HWND w = CreateWindow("Bench", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                nullptr, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    ValidateRect(w, nullptr); // nothing waits, not even a paint
    return w;
}

template <class H>
void peek_empty(benchmark::State& state) {
    H host;
    const HWND w = quiet_window();
    MSG msg;
    for (auto _ : state) {
        const BOOL got = PeekMessage(&msg, w, 0, 0, PM_NOREMOVE);
        benchmark::DoNotOptimize(got);
    }
    DestroyWindow(w);
}

void BM_PeekEmptyHeadless(benchmark::State& state) {
    peek_empty<HeadlessHost>(state);
}
void BM_PeekEmptyRealClock(benchmark::State& state) {
    peek_empty<RealClockHost>(state);
}
BENCHMARK(BM_PeekEmptyHeadless);
BENCHMARK(BM_PeekEmptyRealClock);

void BM_SteadyClockRead(benchmark::State& state) {
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_SteadyClockRead);

} // namespace

// Goal: well under 100 ns a call; a clock read costs some 20 ns, so cheaper than one read.
KULMERA_BENCH_RATIO(peek_empty_headless, "BM_PeekEmptyHeadless", "BM_SteadyClockRead", 1.0);
KULMERA_BENCH_RATIO(peek_empty_real_clock, "BM_PeekEmptyRealClock", "BM_SteadyClockRead", 1.0);
