// ratio.h - benchmark ratios against a baseline measured in the same run.
//
// Link a benchmark program with kulmera_bench_main (it provides main()) and declare, at
// namespace scope, which pairs of benchmarks to compare:
//
//   KULMERA_BENCH_RATIO(step_10, "BM_Step/10", "BM_Floor/10", 1.5);
//
// After the run each ratio is printed as "ratio step_10: BM_Step/10 / BM_Floor/10 = 1.23
// (goal <= 1.5)". Ratios are reported, never asserted: the machine decides the absolute times.
// A user counter of a benchmark counts as a time too, named "BM_Name/arg:counter", for two
// times one benchmark takes in turn.
//
// A figure is one measured value held against a goal, a user counter that is no time (an error,
// a count, seconds measured by the benchmark itself):
//
//   KULMERA_BENCH_FIGURE(pythagorean_error, "BM_Run/pythagorean:max_dE", 1e-9);
//
// printed after the ratios as "figure pythagorean_error: BM_Run/pythagorean:max_dE = 8.5e-10
// (goal <= 1e-09)". Like ratios, figures are reported, never asserted.
#pragma once

#include <string>

namespace kulmera_bench {

struct Ratio {
    std::string label;
    std::string numerator;   // full benchmark name, as Google Benchmark prints it, or with
                             // ":counter" after it
    std::string denominator; // likewise
    double goal = 0;         // the ratio we aim to stay at or below; 0 for none
};

bool register_ratio(Ratio ratio);

struct Figure {
    std::string label;
    std::string name; // "BM_Name/arg:counter", or a benchmark's name for its time in ns
    double goal = 0;  // the value we aim to stay at or below; 0 for none
};

bool register_figure(Figure figure);

} // namespace kulmera_bench

#define KULMERA_BENCH_RATIO(label, numerator, denominator, goal)                                   \
    [[maybe_unused]] static const bool kulmera_ratio_##label =                                     \
        ::kulmera_bench::register_ratio({#label, numerator, denominator, goal})

#define KULMERA_BENCH_FIGURE(label, name, goal)                                                    \
    [[maybe_unused]] static const bool kulmera_figure_##label =                                    \
        ::kulmera_bench::register_figure({#label, name, goal})
