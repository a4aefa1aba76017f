/*
 * Turns the bodies' state into a bounded list of energy points and a running largest drift. Each
 * point enters through add(), which also rearms the countdown that after_step() runs down. Point 0
 * supplies E0 for every drift, and thinning keeps it.
 */
#include "energy/energy_series.h"

#include "model/invariants.h"

#include <cmath>
#include <limits>

static_assert(EnergySeries::kMaxSamples % 2 == 0, "thinning keeps the even points");

void EnergySeries::reset_part() {
    samples_.clear();
    spacing_ = countdown_ = kSampleSteps;
    floor_ = false;
    largest_drift_ = 0;
}

void EnergySeries::clear() {
    reset_part();
    previous_.reset();
}

void EnergySeries::begin(std::span<const PunktMaterialny> bodies, double G, double t) {
    reset_part();
    add(bodies, G, t);
}

void EnergySeries::set_method(IntegrationMethod method) {
    if (method == method_) return;
    if (!samples_.empty()) {
        // Must come before reset_part(), which zeroes the drift and floor, and while method_ is
        // still the old one.
        previous_ = EnergyRunPart{method_, largest_drift_, floor_};
        reset_part();
    }
    method_ = method;
}

void EnergySeries::add(std::span<const PunktMaterialny> bodies, double G, double t) {
    const Invariants q = ComputeInvariants(bodies, G);
    samples_.push_back({t, q.kinetic, q.potential, q.total, q.skipped_pairs});
    // Uses the spacing before any doubling below: after the first thinning the next point comes
    // 1500 steps on, later ones 3000 apart.
    countdown_ = spacing_;
    const double d = std::abs(drift(samples_.size() - 1));
    if (d > largest_drift_) largest_drift_ = d; // false for a NaN

    if (samples_.size() < kMaxSamples) return;
    // Points 0, 2, 4 ... stand at multiples of the doubled spacing. The last point, an odd
    // one (kMaxSamples is even), is dropped: the next multiple is one old spacing away.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < samples_.size(); i += 2)
        samples_[kept++] = samples_[i];
    samples_.resize(kept);
    spacing_ *= 2;
}

double EnergySeries::drift(std::size_t i) const {
    const double e0 = samples_.empty() ? 0 : samples_.front().total;
    if (i >= samples_.size() || e0 == 0 || !std::isfinite(e0) || !std::isfinite(samples_[i].total))
        return std::numeric_limits<double>::quiet_NaN();
    // Dividing by |E0| keeps the sign of the change: E0 = -200 and a total of -199 give +0.005.
    return (samples_[i].total - e0) / std::abs(e0);
}
