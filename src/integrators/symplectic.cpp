/*
 * Advances the bodies in place by alternating drifts with kicks. The two are linked by the force
 * stored in each body, so compute_forces must run after a drift has moved the bodies and before
 * kick_drift reads that force.
 */
#include "integrators/symplectic.h"

#include "integrators/pair.h"
#include "model/simulation.h"

namespace integrators {

void drift(std::span<PunktMaterialny> bodies, double h) {
    const Pair hh = both(h);
    for (PunktMaterialny& p : bodies)
        set_position(p, position(p) + velocity(p) * hh);
}

void kick_drift(std::span<PunktMaterialny> bodies, double kick_h, double drift_h) {
    const Pair kh = both(kick_h);
    const Pair dh = both(drift_h);
    for (PunktMaterialny& p : bodies) {
        // The drift below uses this freshly kicked velocity; with the old one the step would no
        // longer be symplectic.
        const Pair v = velocity(p) + acceleration_of(p) * kh;
        set_velocity(p, v);
        set_position(p, position(p) + v * dh);
    }
}

void leapfrog_step(std::span<PunktMaterialny> bodies, double dt) {
    const double half = dt * 0.5;
    drift(bodies, half);
    compute_forces(bodies);
    kick_drift(bodies, dt, half);
}

void yoshida4_step(std::span<PunktMaterialny> bodies, double dt) {
    // D(w1/2) K(w1) D(w1/2) | D(w0/2) K(w0) D(w0/2) | D(w1/2) K(w1) D(w1/2), the drifts that
    // meet between two leapfrogs taken as one.
    constexpr double kOuterDrift = kYoshidaOuter * 0.5;
    // About (1.3512 - 1.7024) / 2 = -0.1756, so both inner drifts run backwards; the four drifts,
    // 0.6756 - 0.1756 - 0.1756 + 0.6756, add up to one dt.
    constexpr double kInnerDrift = (kYoshidaOuter + kYoshidaInner) * 0.5;
    const double outer_drift = kOuterDrift * dt;
    const double inner_drift = kInnerDrift * dt;
    const double outer_kick = kYoshidaOuter * dt;
    drift(bodies, outer_drift);
    compute_forces(bodies);
    kick_drift(bodies, outer_kick, inner_drift);
    compute_forces(bodies);
    kick_drift(bodies, kYoshidaInner * dt, inner_drift);
    compute_forces(bodies);
    kick_drift(bodies, outer_kick, outer_drift);
}

} // namespace integrators
