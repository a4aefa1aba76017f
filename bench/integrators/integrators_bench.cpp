// The integration methods: the cost of a step against Euler's, and the energy each keeps over
// the runs that tell them apart.
//   BM_Step/<method>/<n>        one program step of n bodies (forces and moves; the clock is
//                               the caller's), on the widest path of the step
//   BM_Run/<system>/<method>    a whole run, once; counters max_dE (the largest |dE / E0| after
//                               any program step), program_steps, substeps (the adaptive
//                               method's), force_evaluations and seconds
// The systems are in units with G = 1:
//   figure_eight  the three-body choreography, 1000 periods; 1000 steps a period for the
//                 fixed-step methods, 100 program steps a period for the adaptive one
//   eccentric     two bodies (masses 1 and 0.001) on an orbit of eccentricity 0.99, 10 orbits;
//                 10 000 steps an orbit for the fixed-step methods, 100 program steps for the
//                 adaptive one
//   pythagorean   masses 3, 4, 5 at rest at (1, 3), (-2, -1), (1, -1), to t = 70; the fixed-step
//                 methods at dT = 1e-4, the adaptive one at dT = 0.1 and 0.01
#include "bench_systems.h"
#include "integrators/integrator.h"
#include "model/invariants.h"
#include "model/simulation.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using integrators::Integrator;
using integrators::StepReport;

PunktMaterialny body(double m, double x, double y, double vx, double vy) {
    PunktMaterialny b{};
    b.init("B", m, x, y, vx, vy, 1);
    return b;
}

void BM_Step(benchmark::State& state, IntegrationMethod method) {
    StalaG = 6.67e-11;
    SkalaX = SkalaY = 1e-5;
    auto pm = ring_of_bodies(static_cast<int>(state.range(0)));
    Integrator integrator(method);
    for (auto _ : state) {
        integrator.step(pm, 1);
        benchmark::DoNotOptimize(pm.data());
        benchmark::ClobberMemory();
    }
}

constexpr double kFigureEightPeriod = 6.32591398;

std::vector<PunktMaterialny> figure_eight() {
    const double vx3 = -0.93240737, vy3 = -0.86473146;
    return {body(1, 0.97000436, -0.24308753, -vx3 / 2, -vy3 / 2),
            body(1, -0.97000436, 0.24308753, -vx3 / 2, -vy3 / 2), body(1, 0, 0, vx3, vy3)};
}

// Pericentre on +x at 0.01 of the semi-major axis 1; the centre of mass at rest at the origin.
std::vector<PunktMaterialny> eccentric() {
    const double e = 0.99, m = 1e-3, total = 1 + m;
    const double rp = 1 - e, vp = std::sqrt(total * (1 + e) / rp);
    return {body(1, -m / total * rp, 0, 0, -m / total * vp), body(m, rp / total, 0, 0, vp / total)};
}
const double kEccentricPeriod = 2 * 3.141592653589793 / std::sqrt(1 + 1e-3);

std::vector<PunktMaterialny> pythagorean() {
    return {body(3, 1, 3, 0, 0), body(4, -2, -1, 0, 0), body(5, 1, -1, 0, 0)};
}

struct RunCase {
    std::function<std::vector<PunktMaterialny>()> system;
    double dt;
    long steps;
};

void BM_Run(benchmark::State& state, RunCase c, IntegrationMethod method) {
    StalaG = 1;
    SkalaX = SkalaY = 1e-5;
    double largest = 0, seconds = 0;
    long substeps = 0, evaluations = 0;
    for (auto _ : state) {
        std::vector<PunktMaterialny> pm = c.system();
        const double e0 = ComputeInvariants(pm, 1).total;
        Integrator integrator(method);
        largest = 0;
        substeps = evaluations = 0;
        const auto started = std::chrono::steady_clock::now();
        for (long k = 0; k < c.steps; ++k) {
            const StepReport r = integrator.step(pm, c.dt);
            substeps += r.substeps;
            evaluations += r.force_evaluations;
            const double error = std::fabs((ComputeInvariants(pm, 1).total - e0) / e0);
            if (!(error <= largest)) largest = error; // a NaN counts as the largest
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        benchmark::DoNotOptimize(pm.data());
    }
    state.counters["max_dE"] = largest;
    state.counters["program_steps"] = double(c.steps);
    state.counters["substeps"] = double(substeps);
    state.counters["force_evaluations"] = double(evaluations);
    state.counters["seconds"] = seconds;
}

[[maybe_unused]] const bool registered = [] {
    for (IntegrationMethod method : kIntegrationMethods) {
        const std::string name(integration_method_token(method));
        benchmark::RegisterBenchmark(("BM_Step/" + name).c_str(), BM_Step, method)->Arg(3)->Arg(10);
    }
    const auto run = [](const std::string& system, IntegrationMethod method, RunCase c,
                        const std::string& suffix = "") {
        benchmark::RegisterBenchmark(
            ("BM_Run/" + system + "/" + std::string(integration_method_token(method)) + suffix)
                .c_str(),
            BM_Run, c, method)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    using M = IntegrationMethod;
    for (M method : {M::euler, M::leapfrog, M::yoshida4}) {
        run("figure_eight", method, {figure_eight, kFigureEightPeriod / 1000, 1000L * 1000});
        run("eccentric", method, {eccentric, kEccentricPeriod / 1e4, 10L * 10000});
        run("pythagorean", method, {pythagorean, 1e-4, 700000});
    }
    run("figure_eight", M::ias15, {figure_eight, kFigureEightPeriod / 100, 1000L * 100});
    run("eccentric", M::ias15, {eccentric, kEccentricPeriod / 100, 10L * 100});
    run("pythagorean", M::ias15, {pythagorean, 0.1, 700}, "/dt0.1");
    run("pythagorean", M::ias15, {pythagorean, 0.01, 7000}, "/dt0.01");
    return true;
}();

} // namespace

KULMERA_BENCH_RATIO(leapfrog_3, "BM_Step/leapfrog/3", "BM_Step/euler/3", 1.2);
KULMERA_BENCH_RATIO(leapfrog_10, "BM_Step/leapfrog/10", "BM_Step/euler/10", 1.2);
KULMERA_BENCH_RATIO(yoshida4_3, "BM_Step/yoshida4/3", "BM_Step/euler/3", 3.5);
KULMERA_BENCH_RATIO(yoshida4_10, "BM_Step/yoshida4/10", "BM_Step/euler/10", 3.5);

KULMERA_BENCH_FIGURE(figure_eight_euler, "BM_Run/figure_eight/euler/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(figure_eight_leapfrog, "BM_Run/figure_eight/leapfrog/iterations:1:max_dE",
                     3e-6);
KULMERA_BENCH_FIGURE(figure_eight_yoshida4, "BM_Run/figure_eight/yoshida4/iterations:1:max_dE",
                     5e-9);
KULMERA_BENCH_FIGURE(figure_eight_ias15, "BM_Run/figure_eight/ias15/iterations:1:max_dE", 1e-13);
KULMERA_BENCH_FIGURE(eccentric_euler, "BM_Run/eccentric/euler/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(eccentric_leapfrog, "BM_Run/eccentric/leapfrog/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(eccentric_yoshida4, "BM_Run/eccentric/yoshida4/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(eccentric_ias15, "BM_Run/eccentric/ias15/iterations:1:max_dE", 1e-12);
KULMERA_BENCH_FIGURE(eccentric_ias15_substeps, "BM_Run/eccentric/ias15/iterations:1:substeps", 0);
KULMERA_BENCH_FIGURE(pythagorean_euler, "BM_Run/pythagorean/euler/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(pythagorean_leapfrog, "BM_Run/pythagorean/leapfrog/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(pythagorean_yoshida4, "BM_Run/pythagorean/yoshida4/iterations:1:max_dE", 0);
KULMERA_BENCH_FIGURE(pythagorean_ias15_dt01, "BM_Run/pythagorean/ias15/dt0.1/iterations:1:max_dE",
                     1e-9);
KULMERA_BENCH_FIGURE(pythagorean_ias15_dt01_seconds,
                     "BM_Run/pythagorean/ias15/dt0.1/iterations:1:seconds", 0.1);
KULMERA_BENCH_FIGURE(pythagorean_ias15_dt01_substeps,
                     "BM_Run/pythagorean/ias15/dt0.1/iterations:1:substeps", 0);
KULMERA_BENCH_FIGURE(pythagorean_ias15_dt001, "BM_Run/pythagorean/ias15/dt0.01/iterations:1:max_dE",
                     1e-9);
KULMERA_BENCH_FIGURE(pythagorean_ias15_dt001_seconds,
                     "BM_Run/pythagorean/ias15/dt0.01/iterations:1:seconds", 0.1);
KULMERA_BENCH_FIGURE(pythagorean_ias15_dt001_substeps,
                     "BM_Run/pythagorean/ias15/dt0.01/iterations:1:substeps", 0);
