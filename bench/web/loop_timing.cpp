// loop_timing.cpp - the unpaced simulation loop of the desktop program, timed against the
// wall clock: the program on the headless host with the real clock, "&Start", the loop run for
// a number of seconds, its steps counted. bench/web/page_bench.mjs runs the same loop in the
// page in Chromium and compares.
//
//   loop_timing [SECONDS [FILE.kul]]   prints: loop native STEPS_PER_SECOND
#include "bench_program.h"
#include "fileio/file_access.h"
#include "real_clock_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    BenchProgram<RealClockHost> program;
    if (argc > 2) {
        std::string bytes, error;
        if (!ReadWholeFile(argv[2], bytes) || !program.wnd().DataLoad(bytes, error)) {
            std::fprintf(stderr, "loop_timing: %s holds no system\n", argv[2]);
            return 2;
        }
    }
    using clock = std::chrono::steady_clock;
    const auto warm = clock::now() + std::chrono::milliseconds(300);
    const auto end = warm + std::chrono::duration<double>(seconds);
    double t0 = -1;
    clock::time_point started;
    bool ended = false;
    program.host.on_idle([&] {
        if (ended) return;
        const auto now = clock::now();
        if (t0 < 0 && now >= warm) {
            t0 = GlobalT;
            started = now;
        } else if (now >= end) {
            ended = true;
            program.host.key(WM_KEYDOWN, VK_SPACE);
        }
    });
    program.host.command(203); // "&Start"
    program.host.run_until_idle(1 << 30);
    const double elapsed = std::chrono::duration<double>(clock::now() - started).count();
    std::printf("loop native %.0f\n", (GlobalT - t0) / DT / elapsed);
    return 0;
}
