// symplectic.h - the fixed-step symplectic methods: leapfrog and Yoshida's fourth-order
// composition, built of kicks (velocities change under the stored forces) and drifts
// (positions change with the velocities).
//
// Both are kick-drift-kick: a step starts from the force at the bodies' current places and
// ends with a force evaluation at their new places, which the next step starts from. So after
// a step, fx and fy are the forces at the positions the bodies stand at (after an Euler step
// they are those of the places the bodies left). Positions and velocities belong to the same
// instant at the end of every step.
#pragma once

#include "model/punkt_materialny.h"

#include <cmath>
#include <span>

namespace integrators {

// The acceleration a body takes from its stored force component: f / m, or 0 where that is not
// finite (a massless body coasts), the rule of PunktMaterialny::move.
inline double acceleration(double f, double m) {
    const double a = f / m;
    return std::isfinite(a) ? a : 0;
}

// v = v + a h for every body, a from its stored force.
void kick(std::span<PunktMaterialny> bodies, double h);
// x = x + v h for every body.
void drift(std::span<PunktMaterialny> bodies, double h);

// Yoshida's triple jump (H. Yoshida, Phys. Lett. A 150, 262, 1990): three leapfrogs of dt w1,
// dt w0 and dt w1 with w1 = 1 / (2 - 2^(1/3)) and w0 = 1 - 2 w1 = -2^(1/3) / (2 - 2^(1/3)).
// 2 w1 + w0 = 1 makes the composition consistent and 2 w1^3 + w0^3 = 0 cancels the
// third-order error of the leapfrogs; the symmetry of the composition cancels the even ones,
// so the fourth order remains. w1 is the double nearest 1.35120719195965763404768780897146;
// w0 is exact from it.
inline constexpr double kYoshidaOuter = 1.35120719195965763404768780897146;
inline constexpr double kYoshidaInner = 1 - 2 * kYoshidaOuter;

// One leapfrog step of dt: kick dt/2, drift dt, force, kick dt/2. The stored forces must be
// those of the current places. One force evaluation.
void leapfrog_step(std::span<PunktMaterialny> bodies, double dt);
// One Yoshida step of dt: the three leapfrogs, whose adjoining half-kicks merge into one kick
// each. The stored forces must be those of the current places. Three force evaluations.
void yoshida4_step(std::span<PunktMaterialny> bodies, double dt);

} // namespace integrators
