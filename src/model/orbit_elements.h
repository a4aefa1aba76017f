// orbit_elements.h - the two-body orbit of a body about another, from the current state: the
// osculating Keplerian elements, which a body of a pure two-body system keeps for ever.
//
//   const int sun = HeaviestBody(std::span(pm, PMNumber));
//   const OrbitElements o = ComputeOrbit(std::span(pm, PMNumber), 3, sun, StalaG);
//   if (o.kind == OrbitKind::ellipse) show(o.a, o.e, o.period);
//
// The relative motion r = x_i - x_c, v = v_i - v_c under mu = G (m_c + m_i):
//   specific energy  eps = v^2 / 2 - mu / |r|;   semi-major axis  a = -mu / (2 eps)
//   eccentricity     e = |((v^2 - mu / |r|) r - (r . v) v) / mu|   (the Laplace-Runge-Lenz vector)
//   period           T = 2 pi sqrt(a^3 / mu)
// The other bodies are left out, so in a system of many the elements drift as they pull.
#pragma once

#include "model/punkt_materialny.h"

#include <span>

enum class OrbitKind {
    ellipse, // bound: eps < 0; a, e (below 1), period and the apsides are given
    open,    // unbound: eps >= 0, a parabola or hyperbola; only e (1 or more) is given
    none,    // no orbit: the body itself, G m <= 0, coinciding bodies, a state not finite
};

struct OrbitElements {
    OrbitKind kind = OrbitKind::none;
    double a = 0;         // semi-major axis, m (ellipse)
    double e = 0;         // eccentricity (ellipse, open)
    double period = 0;    // s (ellipse)
    double periapsis = 0; // nearest distance a (1 - e), m (ellipse)
    double apoapsis = 0;  // farthest distance a (1 + e), m (ellipse)
};

// The index of the heaviest body, the first of equal ones; -1 for no bodies.
int HeaviestBody(std::span<const PunktMaterialny> bodies);

// The orbit of body `i` about body `centre` under the constant `G`; none when either index is
// outside `bodies` or they are the same.
OrbitElements ComputeOrbit(std::span<const PunktMaterialny> bodies, int i, int centre, double G);
