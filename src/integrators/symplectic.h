// symplectic.h - the fixed-step symplectic methods: leapfrog and Yoshida's fourth-order
// composition, built of drifts (positions change with the velocities) and kicks (velocities
// change under the force).
//
// Both are drift-kick-drift: a step evaluates the force at the places half-way along its
// drifts and kicks with it, so it needs no force from before and leaves nothing behind but the
// bodies; a run stopped and started, a body edited or a method changed between two steps make
// no difference to the next. After a step, fx and fy hold the force its last kick applied, as
// Euler's step leaves the force it moved the bodies with: for leapfrog the force at the places
// half a step back. Positions and velocities belong to the same instant at the end of every step.
#pragma once

#include "model/punkt_materialny.h"

#include <span>

namespace integrators {

// x = x + v h for every body.
void drift(std::span<PunktMaterialny> bodies, double h);
// v = v + a kick_h with a from the stored force, then x = x + v drift_h, for every body.
void kick_drift(std::span<PunktMaterialny> bodies, double kick_h, double drift_h);

// Yoshida's triple jump (H. Yoshida, Phys. Lett. A 150, 262, 1990): three leapfrogs of dt w1,
// dt w0 and dt w1 with w1 = 1 / (2 - 2^(1/3)) and w0 = 1 - 2 w1 = -2^(1/3) / (2 - 2^(1/3)).
// 2 w1 + w0 = 1 makes the composition consistent and 2 w1^3 + w0^3 = 0 cancels the
// third-order error of the leapfrogs; the symmetry of the composition cancels the even ones,
// so the fourth order remains. w1 is the double nearest 1.35120719195965763404768780897146;
// w0 is exact from it.
inline constexpr double kYoshidaOuter = 1.35120719195965763404768780897146;
inline constexpr double kYoshidaInner = 1 - 2 * kYoshidaOuter;

// One leapfrog step of dt: drift dt/2, force, kick dt, drift dt/2. One force evaluation.
void leapfrog_step(std::span<PunktMaterialny> bodies, double dt);
// One Yoshida step of dt: the three leapfrogs, whose adjoining half-drifts merge into one drift
// each. Three force evaluations.
void yoshida4_step(std::span<PunktMaterialny> bodies, double dt);

} // namespace integrators
