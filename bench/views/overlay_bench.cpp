// A screen frame of the default pace (1500 steps a second, 60 frames: 25 steps) of the
// start-up system and of the inner planets: the steps drawn at once, against the same steps
// held back and the overlays refreshed once with every overlay and the centre-of-mass frame.
#include "gdi_test.h"
#include "model/simulation.h"
#include "ratio.h"
#include "views/teacher_view.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

constexpr int kStepsPerFrame = 25;
constexpr int kW = 640, kH = 434;
const RECT kScene{100, 0, kW, kH};

// Works from two positions: (pxo, pyo), where the body was last drawn, and (px, py), where it is
// now. An unmoved body returns at once, and the old position is updated only after drawing, so the
// next call starts from what is on the canvas.
void Draw(HDC dc, PunktMaterialny& b) {
    if (b.px == b.pxo && b.py == b.pyo) return;
    if (b.Trace) SetPixel(dc, b.pxo, b.pyo, RGB(255, 255, 255));
    // In this mode, drawing the same shape a second time restores the pixels beneath it, so the
    // old disc can be removed without repainting the background.
    const int old = SetROP2(dc, R2_NOTXORPEN);
    EllipsePair(dc, b.pxo - b.r, b.pyo - b.r, b.pxo + b.r, b.pyo + b.r, b.px - b.pxo, b.py - b.pyo);
    SetROP2(dc, old);
    b.pxo = b.px;
    b.pyo = b.py;
}

// Also sets the global constants, scale and shift, so it must run before any step; the last call
// decides them. 2 gives the start-up pair, any other value the five bodies.
std::vector<PunktMaterialny> System(int which) {
    std::vector<PunktMaterialny> pm;
    const auto add = [&](const char* name, double m, double x, double y, double vx, double vy,
                         int r) {
        PunktMaterialny b{};
        b.init(name, m, x, y, vx, vy, r);
        b.Trace = 1;
        pm.push_back(b);
    };
    // The middle of kScene: (100 + 640) / 2 = 370 and 434 / 2 = 217.
    ShiftX = 370;
    ShiftY = 217;
    if (which == 2) {
        StalaG = 6.67e-11;
        DT = 1;
        SkalaX = SkalaY = 1e-5;
        add("Ziemia", 6e24, 0, 0, 0, 0, 10);
        add("Księżyc", 1000, 6.4e6, 0, 0, 8000, 5);
    } else {
        StalaG = 6.6743e-11;
        DT = 3600;
        SkalaX = SkalaY = 9e-10;
        add("Słońce", 1.98841e+30, 276933.666523, 423132.174923, 0.077904, -0.096782, 10);
        add("Merkury", 3.301001e+23, -1.765387e+10, 5.515303e+10, 45593.293917, 14594.122925, 3);
        add("Wenus", 4.867306e+24, -1.081446e+11, 3.73743e+09, 1209.512356, 34999.622957, 5);
        add("Ziemia", 6.045626e+24, -2.717088e+10, -1.471096e+11, -29289.223463, 5409.623608, 5);
        add("Mars", 6.416909e+23, 2.272246e+11, 1.80966e+10, 1915.660788, -24053.085975, 3);
    }
    return pm;
}

void BM_FrameBare(benchmark::State& state) {
    auto pm = System(static_cast<int>(state.range(0)));
    gdi_test::Canvas c(kW, kH);
    std::uint64_t undrawn = 0;
    for (auto _ : state) {
        for (int k = 0; k < kStepsPerFrame; ++k) {
            compute_forces(pm);
            // Each set bit is an index into pm, taken lowest first: 0b101 draws body 0, then body
            // 2. The mask comes from the previous step, so a frame's last step is drawn in the
            // next frame.
            for (; undrawn; undrawn &= undrawn - 1)
                Draw(c.dc, pm[std::countr_zero(undrawn)]);
            undrawn = move_and_place_all(pm, DT);
            advance_clock();
        }
    }
    // One item is a whole frame of 25 steps, not a step.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameBare)->Arg(2)->Arg(5);

void BM_FrameOverlays(benchmark::State& state) {
    auto pm = System(static_cast<int>(state.range(0)));
    gdi_test::Canvas c(kW, kH);
    views::TeacherView view;
    view.SizeChanged(kW, kH, kScene);
    for (UINT id : {views::kCmdFollowCentre, views::kCmdVelocities, views::kCmdForces,
                    views::kCmdNames, views::kCmdCentre})
        view.Command(id, pm, kScene);
    const auto draw = [&](PunktMaterialny& b) { Draw(c.dc, b); };
    std::uint64_t now = 0;
    // The first placing and refresh happen before the timed loop.
    view.Place(pm);
    view.Refresh(c.dc, pm, draw, now);
    for (auto _ : state) {
        for (int k = 0; k < kStepsPerFrame; ++k) {
            compute_forces(pm);
            move_and_place_all(pm, DT);
            view.Record(pm, view.Place(pm));
            advance_clock();
        }
        // A sixtieth of a second in microseconds, counted rather than read from a clock, so every
        // run sees the same times.
        now += 16667;
        view.Refresh(c.dc, pm, draw, now);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOverlays)->Arg(2)->Arg(5);

} // namespace

// The number after the slash is the Arg registered above, so the two must change together.
KULMERA_BENCH_RATIO(frame_overlays_startup, "BM_FrameOverlays/2", "BM_FrameBare/2", 0);
KULMERA_BENCH_RATIO(frame_overlays_planets, "BM_FrameOverlays/5", "BM_FrameBare/5", 0);
