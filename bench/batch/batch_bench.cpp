// A batch run (the file read, the window made, N steps, no outputs) against the bare physics
// step taking the same N steps of the same system, for the start-up system and for ten bodies.
// A run is long enough for its start to count for little, as in real use.
#include "batch/batch.h"
#include "model/simulation.h"
#include "model/system_file.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

SystemFile System(int bodies) {
    SystemFile system{1, 1e-5, 1e-5, 6.67e-11, {{"Ziemia", 6e24, 0, 0, 0, 0, 10, false}}};
    if (bodies == 2) {
        system.bodies.push_back({"Księżyc", 1000, 6.4e6, 0, 0, 8000, 1, true});
        return system;
    }
    // Nine satellites on circular orbits 20 to 180 pixels out.
    const double gm = system.StalaG * 6e24;
    for (int i = 1; i < bodies; i++) {
        const double r = 2e6 * i, a = 0.7 * i, v = std::sqrt(gm / r);
        system.bodies.push_back({"B", 1000, r * std::cos(a), r * std::sin(a), -v * std::sin(a),
                                 v * std::cos(a), 1 + 4 * (i % 4), i % 2 == 1});
    }
    return system;
}

std::string SystemPath(int bodies) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("kulmera-batch-bench-" + std::to_string(bodies) + ".kul");
    std::ofstream(path, std::ios::binary) << *write_system_file(System(bodies)).bytes;
    return path.string();
}

void BM_Batch(benchmark::State& state) {
    BatchOptions options;
    options.file = SystemPath(static_cast<int>(state.range(0)));
    options.steps = static_cast<std::uint64_t>(state.range(1));
    for (auto _ : state)
        if (RunBatch(options) != 0) state.SkipWithError("the batch run failed");
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_Step(benchmark::State& state) {
    const SystemFile system = System(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<PunktMaterialny> pm(system.bodies.size());
        for (std::size_t i = 0; i < pm.size(); i++) {
            const SystemFileBody& b = system.bodies[i];
            pm[i].init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
        }
        StalaG = system.StalaG;
        DT = system.DT;
        for (std::int64_t k = 0; k < state.range(1); k++)
            simulation_step(pm);
        benchmark::DoNotOptimize(pm.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

BENCHMARK(BM_Batch)->Args({2, 20000000})->Args({10, 2000000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Args({2, 20000000})->Args({10, 2000000})->Unit(benchmark::kMillisecond);

} // namespace

KULMERA_BENCH_RATIO(batch_startup_system, "BM_Batch/2/20000000", "BM_Step/2/20000000", 1.1);
KULMERA_BENCH_RATIO(batch_ten_bodies, "BM_Batch/10/2000000", "BM_Step/10/2000000", 1.1);
