// real_clock_host.h - the headless host with the real clock, as a host on a screen has, for
// benchmarks whose subject reads the time.
#pragma once

#include "platform/host/headless/headless_host.h"

#include <chrono>
#include <cstdint>

class RealClockHost : public HeadlessHost {
public:
    std::uint64_t now_us() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
    }
};
