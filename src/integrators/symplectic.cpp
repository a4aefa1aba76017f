#include "integrators/symplectic.h"

#include "model/simulation.h"

namespace integrators {

void kick(std::span<PunktMaterialny> bodies, double h) {
    for (PunktMaterialny& p : bodies) {
        p.vx = p.vx + acceleration(p.fx, p.m) * h;
        p.vy = p.vy + acceleration(p.fy, p.m) * h;
    }
}

void drift(std::span<PunktMaterialny> bodies, double h) {
    for (PunktMaterialny& p : bodies) {
        p.x = p.x + p.vx * h;
        p.y = p.y + p.vy * h;
    }
}

void leapfrog_step(std::span<PunktMaterialny> bodies, double dt) {
    const double half = dt * 0.5;
    kick(bodies, half);
    drift(bodies, dt);
    compute_forces(bodies);
    kick(bodies, half);
}

void yoshida4_step(std::span<PunktMaterialny> bodies, double dt) {
    // K(w1/2) D(w1) K(w1/2) | K(w0/2) D(w0) K(w0/2) | K(w1/2) D(w1) K(w1/2), the inner kicks
    // of each pair under the same force taken as one.
    constexpr double kOuterKick = kYoshidaOuter * 0.5;
    constexpr double kInnerKick = (kYoshidaOuter + kYoshidaInner) * 0.5;
    const double outer_kick = kOuterKick * dt;
    const double inner_kick = kInnerKick * dt;
    const double outer_drift = kYoshidaOuter * dt;
    const double inner_drift = kYoshidaInner * dt;
    kick(bodies, outer_kick);
    drift(bodies, outer_drift);
    compute_forces(bodies);
    kick(bodies, inner_kick);
    drift(bodies, inner_drift);
    compute_forces(bodies);
    kick(bodies, inner_kick);
    drift(bodies, outer_drift);
    compute_forces(bodies);
    kick(bodies, outer_kick);
}

} // namespace integrators
