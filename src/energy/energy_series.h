// energy_series.h - the energies of the current run, sampled every so many steps, for the
// "Bilans energii" window, with what the window tells of them: the integration method they
// come from, the part of the run before the method last changed, the adaptive method's floor.
//
//   EnergySeries series;
//   if (series.empty()) series.begin(bodies, StalaG, GlobalT); // the run's first point: E0
//   ... after each whole step:
//   if (series.after_step(bodies, StalaG, GlobalT)) { a point was added }
//   series.set_method(IntegrationMethod::ias15);  // the points so far become previous()
#pragma once

#include "model/integration_method.h"
#include "model/punkt_materialny.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct EnergySample {
    double t = 0;                                 // simulated time, s
    double kinetic = 0, potential = 0, total = 0; // J
    bool skipped_pairs = false; // a pair with a force that is not finite was left out
};

// A part of a run that ended when the integration method changed.
struct EnergyRunPart {
    IntegrationMethod method = IntegrationMethod::euler;
    double largest_drift = 0; // the largest |(E - E0) / |E0|| of the part
    bool floor = false;       // the adaptive method went on at its floor in the part
};

class EnergySeries {
public:
    // |(E - E0) / |E0|| above this is a drift the window marks, with what helps.
    static constexpr double kDriftMark = 1e-3;

    // A point every 1500 steps, as the time display ticks. Past kMaxSamples points every
    // other one is dropped and the spacing doubles, so a long run keeps its whole history in
    // bounded memory, evenly spaced.
    static constexpr std::uint64_t kSampleSteps = 1500;
    static constexpr std::size_t kMaxSamples = 4096;

    bool empty() const { return samples_.empty(); }
    // Forgets the run, its earlier part and its floor too: the next begin() takes its first
    // point. The method stays.
    void clear();
    // The first point of a run or of its part after a change of method, from the bodies as
    // they stand; the step count starts at 0.
    void begin(std::span<const PunktMaterialny> bodies, double G, double t);

    // The integration method of the points to come. A change with points taken ends the part
    // of the run they belong to: it is summed up as previous() and its points are forgotten, so
    // that the next begin() takes E0 anew and the drift shown is the new method's own.
    void set_method(IntegrationMethod method);
    IntegrationMethod method() const { return method_; }
    // The adaptive method went on at its floor in a step of this part of the run.
    void note_floor() { floor_ = true; }
    bool floor_reached() const { return floor_; }
    // The largest |drift| of every point this part has taken, thinned ones included; 0 before
    // the first and while no drift is defined.
    double largest_drift() const { return largest_drift_; }
    // The part of the run before the method last changed; nothing in a run of one method.
    const std::optional<EnergyRunPart>& previous() const { return previous_; }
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
    // The points, their spacing and the part's own notes forgotten.
    void reset_part();

    std::vector<EnergySample> samples_;
    IntegrationMethod method_ = IntegrationMethod::euler;
    bool floor_ = false;
    double largest_drift_ = 0;
    std::optional<EnergyRunPart> previous_;
    std::uint64_t spacing_ = kSampleSteps;
    std::uint64_t countdown_ = kSampleSteps; // steps left to the next point
};
