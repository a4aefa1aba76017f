// gauss_radau15.h - the adaptive method: a 15th-order Gauss-Radau predictor-corrector with
// adaptive sub-steps (E. Everhart 1985; H. Rein and D. S. Spiegel, "IAS15: a fast, adaptive,
// high-order integrator for gravitational dynamics, accurate to machine precision over a
// billion orbits", MNRAS 446, 1424, 2015).
//
// One call covers a whole program step of dt: it takes as many sub-steps as its error control
// needs and cuts the last one so that the step ends exactly at dt (two equal sub-steps close a
// step when one would not, so no sliver is left). Each sub-step:
//   - predicts the acceleration polynomial (the b of gauss_radau.h) from the last sub-step's,
//   - corrects it, sampling the force at the seven spacings, until the change of b7 falls
//     below 1e-16 of the largest acceleration or stops falling (12 rounds at most),
//   - takes |b7| / |a| (largest component over all bodies) as its relative error, and the
//     sub-step dt' = dt (eps |a| / |b7|)^(1/7), eps = 1e-9, as the one that would have met
//     the tolerance. A sub-step for which dt' < dt / 4 is done again at dt'; otherwise it
//     stands and the next one is dt' (at most 4 dt).
// Positions and velocities are advanced with compensated (Kahan) sums, whose carries stay
// with the method between program steps.
//
// It never hangs: after kAttemptCap sub-steps (kept and redone alike) in one program step, or
// when the error control asks for less than 2^-40 of the program step, the rest of the step
// goes on at a floor of dt / kAttemptCap at least, with nothing redone, and the report says
// so. A program step therefore takes at most 2 kAttemptCap + 2 sub-steps.
#pragma once

#include "integrators/pair.h"
#include "model/punkt_materialny.h"

#include <span>
#include <vector>

namespace integrators {

struct AdaptiveReport {
    int substeps = 0;          // sub-steps kept
    int redone = 0;            // sub-steps thrown away and done again, shorter
    int force_evaluations = 0; // compute_forces calls
    bool at_floor = false;     // part of the step went on at the floor: its error is unchecked
};

class GaussRadau15 {
public:
    static constexpr double kEpsilon = 1e-9;   // relative error aimed at per sub-step
    static constexpr double kSafety = 0.25;    // redo below this ratio; grow at most by 1 / it
    static constexpr int kMaxCorrections = 12; // predictor-corrector rounds per sub-step
    static constexpr int kAttemptCap = 2048;   // sub-steps of one program step before the floor

    // One program step of dt. The stored forces of `bodies` must be those of their places.
    // `resume`: the bodies stand exactly where this object's last step left them, so its
    // polynomial, its sub-step and its carries go on; otherwise it starts afresh with a first
    // sub-step of dt. Ends with the forces at the new places stored.
    AdaptiveReport step(std::span<PunktMaterialny> bodies, double dt, bool resume);

    // One sub-step of exactly h with no error control and no carry-over (a fresh polynomial):
    // the Gauss-Radau step on its own, whose order the tests measure. The stored forces must
    // be those of the bodies' places; ends with the forces at the new places stored.
    void fixed_substep(std::span<PunktMaterialny> bodies, double h);

private:
    struct Body {
        Pair x0, v0, a0;       // at the start of the sub-step
        Pair x_carry, v_carry; // what the compensated sums have not added yet
        Pair b[8], g[8];       // the polynomial, b[1] .. b[7] and g[1] .. g[7]
    };
    struct Correction {
        double largest_acceleration; // over all components, at h0 and the spacings
        double largest_b7;           // over all components
        int evaluations;
    };

    void start(std::span<const PunktMaterialny> bodies, bool resume);
    Correction correct(std::span<PunktMaterialny> bodies, double h);
    // Samples the force at spacing S of a sub-step of length h and corrects gS and the b by
    // it; `largest_a` takes the accelerations found, `change` the change of b7 (S = 7).
    template <int S>
    void sample(std::span<PunktMaterialny> bodies, double h, double& largest_a, double& change);
    // The sub-step that would have met the tolerance, from the correction of one of length h.
    static double proposed_substep(double h, const Correction& c);
    // Moves the bodies to the end of the sub-step of length h and evaluates the force there.
    void finish_substep(std::span<PunktMaterialny> bodies, double h);
    // b as fitted to a sub-step of length `from`, rescaled to one of length `to` starting at
    // the same instant: bj *= (to / from)^j.
    void rescale(double from, double to);
    // b carried over to the next sub-step, q times as long as the one just kept.
    void predict_next(double q);
    void clear_polynomial();

    std::vector<Body> terms_;
    double next_substep_ = 0; // signed; 0 when there is none to go on with
};

} // namespace integrators
