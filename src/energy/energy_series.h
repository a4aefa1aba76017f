// energy_series.h - the energies of the current run, sampled every so many steps, for the
// "Bilans energii" window.
//
//   EnergySeries series;
//   if (series.empty()) series.begin(bodies, StalaG, GlobalT); // the run's first point: E0
//   ... after each whole step:
//   if (series.after_step(bodies, StalaG, GlobalT)) { a point was added }
#pragma once

#include "model/punkt_materialny.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct EnergySample {
    double t = 0;                                 // simulated time, s
    double kinetic = 0, potential = 0, total = 0; // J
    bool skipped_pairs = false; // a pair with a force that is not finite was left out
};

class EnergySeries {
public:
    // A point every 1500 steps, as the time display ticks. Past kMaxSamples points every
    // other one is dropped and the spacing doubles, so a long run keeps its whole history in
    // bounded memory, evenly spaced.
    static constexpr std::uint64_t kSampleSteps = 1500;
    static constexpr std::size_t kMaxSamples = 4096;

    bool empty() const { return samples_.empty(); }
    // Forgets the run: the next begin() takes its first point.
    void clear();
    // The first point of a run, from the bodies as they stand; the step count starts at 0.
    void begin(std::span<const PunktMaterialny> bodies, double G, double t);
    // Counts one whole step of a begun run and takes a point when the spacing is reached;
    // true when it did. Does nothing before begin().
    bool after_step(std::span<const PunktMaterialny> bodies, double G, double t) {
        if (samples_.empty() || --countdown_ != 0) return false;
        add(bodies, G, t);
        return true;
    }

    const std::vector<EnergySample>& samples() const { return samples_; }
    // Steps between two points now.
    std::uint64_t spacing() const { return spacing_; }
    // (E - E0) / |E0| of point i, E0 the run's first total; not a number when E0 is 0 or
    // either energy is not finite.
    double drift(std::size_t i) const;

private:
    void add(std::span<const PunktMaterialny> bodies, double G, double t);

    std::vector<EnergySample> samples_;
    std::uint64_t spacing_ = kSampleSteps;
    std::uint64_t countdown_ = kSampleSteps; // steps left to the next point
};
