// invariants.h - what an isolated system conserves, computed from the live bodies: its
// energies, its linear and angular momentum, and its centre of mass.
//
//   const Invariants now = ComputeInvariants(std::span(pm, PMNumber), StalaG);
//   double drift = (now.total - start.total) / std::abs(start.total);
#pragma once

#include "model/punkt_materialny.h"

#include <span>

struct Vec2 {
    double x = 0, y = 0;
};

struct Invariants {
    double kinetic = 0;   // sum of m v^2 / 2, J
    double potential = 0; // sum over pairs (each once) of -G m_i m_j / r, J
    double total = 0;     // kinetic + potential, J
    Vec2 momentum;        // sum of m v, kg m/s
    // z component of the sum of m (r x v) about the world origin, kg m^2/s. The world's y axis
    // points down the window, so a body circling clockwise on the screen has a positive value.
    double angular_momentum = 0;
    Vec2 centre_of_mass;          // m; the origin when the total mass is 0
    Vec2 centre_of_mass_velocity; // m/s; 0 when the total mass is 0
    // True when a pair was left out of the potential because the step leaves it out of the
    // forces: its force term, on either body, is not finite. Coinciding bodies (r^2 == 0) are left
    // out without saying so, as they exert no force on each other.
    bool skipped_pairs = false;
};

// The quantities of `bodies` under the constant `G`, with the same pair rules as the step.
Invariants ComputeInvariants(std::span<const PunktMaterialny> bodies, double G);

struct MassCentre {
    double mass = 0; // sum of the masses, kg
    Vec2 position;   // m; the origin when the total mass is 0
    Vec2 velocity;   // m/s; 0 when the total mass is 0
};

// The centre of mass of `bodies` and its velocity alone, for a view that follows it at every
// step: the same sums in the same order as ComputeInvariants, so the same bits.
MassCentre CentreOfMass(std::span<const PunktMaterialny> bodies);
