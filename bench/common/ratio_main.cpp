// main() for the benchmark programs: runs the benchmarks, then prints the declared ratios.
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

// Keeps the real time per iteration, in nanoseconds, of every plain (non-aggregate) run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double ns =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            times[run.benchmark_name()] = ns;
        }
    }
    std::map<std::string, double> times;
};

} // namespace

bool register_ratio(Ratio ratio) {
    ratios().push_back(std::move(ratio));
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
        if (num == reporter.times.end() || den == reporter.times.end() || den->second <= 0) {
            std::printf("ratio %s: not measured (%s / %s)\n", r.label.c_str(), r.numerator.c_str(),
                        r.denominator.c_str());
            continue;
        }
        const double value = num->second / den->second;
        if (r.goal > 0)
            std::printf("ratio %s: %s / %s = %.3f (goal <= %.3g)%s\n", r.label.c_str(),
                        r.numerator.c_str(), r.denominator.c_str(), value, r.goal,
                        value <= r.goal ? "" : "  ABOVE GOAL");
        else
            std::printf("ratio %s: %s / %s = %.3f\n", r.label.c_str(), r.numerator.c_str(),
                        r.denominator.c_str(), value);
    }
    return 0;
}
