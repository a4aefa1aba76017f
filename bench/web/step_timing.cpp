// step_timing.cpp - the simulation step of ten bodies timed on its own, on every path the
// processor has, in the same program for the native and the WebAssembly build, so that
// bench/web/step_ratio can set the two side by side. Prints one line per path:
//   step PATH BODIES NANOSECONDS_PER_STEP
// the fastest of the batches run within the given seconds (default 0.5) per path.
#include "bench_systems.h"
#include "model/simulation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kBodies = 10;
constexpr int kBatch = 20000;

// One batch of steps, a call of its own: an engine that compiles a WebAssembly function again,
// better, once it is seen to be hot, uses the new code only from the function's next call on,
// so the batch must not be merged into the caller, which runs once. A call through a volatile
// pointer cannot be merged by any optimiser.
void run_batch(std::vector<PunktMaterialny>& pm) {
    for (int k = 0; k < kBatch; ++k)
        simulation_step(pm);
}
void (*volatile batch)(std::vector<PunktMaterialny>&) = run_batch;

double nanoseconds_per_step(double seconds) {
    using clock = std::chrono::steady_clock;
    auto pm = ring_of_bodies(kBodies);
    DT = 1;
    double best = 1e300;
    const auto end = clock::now() + std::chrono::duration<double>(seconds);
    do {
        const auto start = clock::now();
        batch(pm);
        const std::chrono::duration<double, std::nano> took = clock::now() - start;
        best = std::min(best, took.count() / kBatch);
    } while (clock::now() < end);
    // Keeps the steps from being left out: their result is read.
    if (!std::isfinite(pm[0].x)) std::puts("# the bodies left the range of the doubles");
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.5;
    for (StepPath path : kStepPaths) {
        if (!set_step_path(path)) continue;
        std::printf("step %s %d %.3f\n", std::string(step_path_name(path)).c_str(), kBodies,
                    nanoseconds_per_step(seconds));
    }
    return 0;
}
