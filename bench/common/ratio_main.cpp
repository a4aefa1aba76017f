// main() for the benchmark programs: runs the benchmarks, then prints the declared ratios and
// figures.
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace kulmera_bench {
namespace {

std::vector<Ratio>& ratios() {
    static std::vector<Ratio> list;
    return list;
}

std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}

// Keeps the real time per iteration, in nanoseconds, of every benchmark, and its counters as
// they stand (a counter that is a time is in nanoseconds by its own name). With repetitions the
// median of them counts, which a few repetitions slowed by the rest of the machine do not move
// (with --benchmark_enable_random_interleaving=true they fall on both sides of a ratio alike);
// without a median, the last repetition. A benchmark is named without its "repeats:N" part, so
// the names a ratio gives hold however the repetitions were asked for.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            const auto keep = [&](const std::string& key, double ns) {
                Measured& m = times[key];
                if (m.from_median && !median) return;
                m.ns = ns;
                m.from_median = median;
            };
            keep(name.str(),
                 run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9);
            for (const auto& [counter, value] : run.counters)
                keep(name.str() + ":" + counter, value.value);
        }
    }
    struct Measured {
        double ns = 0;
        bool from_median = false;
    };
    std::map<std::string, Measured> times;
};

} // namespace

bool register_ratio(Ratio ratio) {
    ratios().push_back(std::move(ratio));
    return true;
}

bool register_figure(Figure figure) {
    figures().push_back(std::move(figure));
    return true;
}

} // namespace kulmera_bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kulmera_bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& r : kulmera_bench::ratios()) {
        const auto num = reporter.times.find(r.numerator);
        const auto den = reporter.times.find(r.denominator);
        if (num == reporter.times.end() || den == reporter.times.end() || den->second.ns <= 0) {
            std::printf("ratio %s: not measured (%s / %s)\n", r.label.c_str(), r.numerator.c_str(),
                        r.denominator.c_str());
            continue;
        }
        const double value = num->second.ns / den->second.ns;
        if (r.goal > 0)
            std::printf("ratio %s: %s / %s = %.3f (goal <= %.3g)%s\n", r.label.c_str(),
                        r.numerator.c_str(), r.denominator.c_str(), value, r.goal,
                        value <= r.goal ? "" : "  ABOVE GOAL");
        else
            std::printf("ratio %s: %s / %s = %.3f\n", r.label.c_str(), r.numerator.c_str(),
                        r.denominator.c_str(), value);
    }
    for (const auto& f : kulmera_bench::figures()) {
        const auto measured = reporter.times.find(f.name);
        if (measured == reporter.times.end()) {
            std::printf("figure %s: not measured (%s)\n", f.label.c_str(), f.name.c_str());
            continue;
        }
        const double value = measured->second.ns;
        if (f.goal > 0)
            std::printf("figure %s: %s = %.3g (goal <= %.3g)%s\n", f.label.c_str(), f.name.c_str(),
                        value, f.goal, value <= f.goal ? "" : "  ABOVE GOAL");
        else
            std::printf("figure %s: %s = %.3g\n", f.label.c_str(), f.name.c_str(), value);
    }
    return 0;
}
