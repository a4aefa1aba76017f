// Start-up and the paced run, each in a fresh process on Qt's offscreen platform:
//   - time from starting the process to its first painted frame, and resident memory then,
//     the program against a bare Qt window showing an image of the same size;
//   - processor time of a paced run of the start-up system at the default pace, against the
//     wall-clock time it lasted (the share of one core it used), at 1x, in a window zoomed
//     twice, and at 1x with every overlay of "Widok" on and the view following the centre of
//     mass, which is also set against the run without them.
#include "child_common.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildReport {
    bool ok = false;
    std::uint64_t frame_ns = 0; // the first painted frame, on the monotonic clock
    long rss_kb = 0;
    double cpu_s = 0, wall_s = 0, steps = 0;
    std::uint64_t started_ns = 0;
};

// Runs `program` with `args` on the offscreen platform and reads its one-line reports.
ChildReport RunChild(const char* program, std::vector<std::string> args) {
    ChildReport report;
    int out[2];
    if (pipe(out) != 0) return report;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp, argv{const_cast<char*>(program)};
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    report.started_ns = app_bench::MonotonicNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return report;
    }
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    unsigned long long frame = 0;
    report.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                std::sscanf(text.c_str(), "frame_ns=%llu rss_kb=%ld", &frame, &report.rss_kb) == 2;
    report.frame_ns = frame;
    const auto paced = text.find("cpu_s=");
    if (paced != std::string::npos)
        std::sscanf(text.c_str() + paced, "cpu_s=%lf wall_s=%lf steps=%lf", &report.cpu_s,
                    &report.wall_s, &report.steps);
    return report;
}

// The paced runs: the window's zoom, and whether every overlay is on.
struct PacedCase {
    int zoom;
    bool overlays;
};
constexpr PacedCase kPaced[] = {{1, false}, {2, false}, {1, true}};

struct Figures {
    double kulmera_rss_mb = 0, bare_rss_mb = 0;
    struct Paced {
        double cpu_s = 0, wall_s = 0, steps = 0;
    } paced[std::size(kPaced)];
    ~Figures() {
        if (kulmera_rss_mb > 0 && bare_rss_mb > 0)
            std::printf("memory at the first frame: program %.1f MB, bare Qt window %.1f MB, "
                        "difference %+.1f MB (goal <= +15 MB)%s\n",
                        kulmera_rss_mb, bare_rss_mb, kulmera_rss_mb - bare_rss_mb,
                        kulmera_rss_mb - bare_rss_mb <= 15 ? "" : "  ABOVE GOAL");
        for (std::size_t i = 0; i < std::size(kPaced); i++) {
            const Paced& p = paced[i];
            const double goal = kPaced[i].overlays ? 0.10 : 0.25;
            if (p.wall_s > 0)
                std::printf("paced run at %.0f steps/s, zoom %d%s: %.0f steps in %.2f s, "
                            "processor %.3f s = %.1f%% of one core (goal < %.0f%%)%s\n",
                            1500.0, kPaced[i].zoom, kPaced[i].overlays ? ", every overlay" : "",
                            p.steps, p.wall_s, p.cpu_s, 100 * p.cpu_s / p.wall_s, 100 * goal,
                            p.cpu_s / p.wall_s < goal ? "" : "  ABOVE GOAL");
        }
    }
} g_figures;

void StartToFirstFrame(benchmark::State& state, const char* program, double& rss_mb) {
    double rss = 0;
    for (auto _ : state) {
        const ChildReport r = RunChild(program, {"first-frame"});
        if (!r.ok) {
            state.SkipWithError("the child program failed");
            return;
        }
        state.SetIterationTime(double(r.frame_ns - r.started_ns) * 1e-9);
        rss += double(r.rss_kb) / 1024;
    }
    rss_mb = rss / double(state.iterations());
    state.counters["rss_MB"] = rss_mb;
}

void BM_FirstFrame_Program(benchmark::State& state) {
    StartToFirstFrame(state, KULMERA_BENCH_PROGRAM, g_figures.kulmera_rss_mb);
}
BENCHMARK(BM_FirstFrame_Program)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_FirstFrame_BareQt(benchmark::State& state) {
    StartToFirstFrame(state, KULMERA_BENCH_BARE_QT, g_figures.bare_rss_mb);
}
BENCHMARK(BM_FirstFrame_BareQt)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The paced runs of every case (kPaced[index]), taken in turn kRounds times so that a machine
// whose speed comes and goes meets each case alike; each case is reported by its run of median
// processor share as two times: its processor time and its wall-clock time, whose ratio is the
// share of one core.
constexpr int kRounds = 3;
const ChildReport& PacedRun(std::size_t index) {
    static ChildReport reports[std::size(kPaced)];
    static bool run = false;
    if (!run) {
        std::vector<ChildReport> rounds[std::size(kPaced)];
        for (int round = 0; round < kRounds; ++round)
            for (std::size_t i = 0; i < std::size(kPaced); ++i) {
                std::vector<std::string> args{"paced", "3", std::to_string(kPaced[i].zoom)};
                if (kPaced[i].overlays) args.emplace_back("overlays");
                rounds[i].push_back(RunChild(KULMERA_BENCH_PROGRAM, args));
            }
        for (std::size_t i = 0; i < std::size(kPaced); ++i) {
            std::vector<ChildReport>& r = rounds[i];
            std::sort(r.begin(), r.end(), [](const ChildReport& a, const ChildReport& b) {
                return a.cpu_s * b.wall_s < b.cpu_s * a.wall_s;
            });
            reports[i] = r[r.size() / 2];
            for (const ChildReport& each : r)
                reports[i].ok = reports[i].ok && each.ok;
        }
        run = true;
    }
    return reports[index];
}

void BM_PacedRun_Processor(benchmark::State& state) {
    const std::size_t index = std::size_t(state.range(0));
    const ChildReport& r = PacedRun(index);
    for (auto _ : state) {
        if (!r.ok || r.wall_s <= 0) {
            state.SkipWithError("the paced run failed");
            return;
        }
        state.SetIterationTime(r.cpu_s);
    }
    g_figures.paced[index] = {r.cpu_s, r.wall_s, r.steps};
    state.counters["steps_per_s"] = r.steps / r.wall_s;
    state.counters["zoom"] = kPaced[index].zoom;
}
// The argument is an index into kPaced.
BENCHMARK(BM_PacedRun_Processor)
    ->DenseRange(0, std::size(kPaced) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PacedRun_Wall(benchmark::State& state) {
    const ChildReport& r = PacedRun(std::size_t(state.range(0)));
    for (auto _ : state) {
        if (!r.ok || r.wall_s <= 0) {
            state.SkipWithError("the paced run failed");
            return;
        }
        state.SetIterationTime(r.wall_s);
    }
}
BENCHMARK(BM_PacedRun_Wall)
    ->DenseRange(0, std::size(kPaced) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

KULMERA_BENCH_RATIO(first_frame, "BM_FirstFrame_Program/iterations:10/manual_time",
                    "BM_FirstFrame_BareQt/iterations:10/manual_time", 1.5);
KULMERA_BENCH_RATIO(paced_processor_share, "BM_PacedRun_Processor/0/iterations:1/manual_time",
                    "BM_PacedRun_Wall/0/iterations:1/manual_time", 0.25);
KULMERA_BENCH_RATIO(paced_processor_share_zoom2, "BM_PacedRun_Processor/1/iterations:1/manual_time",
                    "BM_PacedRun_Wall/1/iterations:1/manual_time", 0.25);
KULMERA_BENCH_RATIO(paced_processor_share_overlays,
                    "BM_PacedRun_Processor/2/iterations:1/manual_time",
                    "BM_PacedRun_Wall/2/iterations:1/manual_time", 0.10);
// Both runs last about the same wall-clock time (three seconds at the default pace), so the
// ratio of their processor times is about that of their shares of a core.
KULMERA_BENCH_RATIO(paced_overlays_against_none, "BM_PacedRun_Processor/2/iterations:1/manual_time",
                    "BM_PacedRun_Processor/0/iterations:1/manual_time", 1.3);
