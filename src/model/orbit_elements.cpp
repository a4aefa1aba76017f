/*
 * Picks a central body and derives another body's orbit about it from their relative position and
 * velocity. ComputeOrbit fills its result in stages: the early exits return it with kind none, an
 * unbound pair gets only the eccentricity, and a bound pair gets its size, period and apsides from
 * the energy.
 */
#include "model/orbit_elements.h"

#include <cmath>
#include <numbers>

int HeaviestBody(std::span<const PunktMaterialny> bodies) {
    int heaviest = -1;
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
        if (heaviest == -1 || bodies[i].m > bodies[heaviest].m) heaviest = i;
    return heaviest;
}

OrbitElements ComputeOrbit(std::span<const PunktMaterialny> bodies, int i, int centre, double G) {
    OrbitElements o;
    const int n = static_cast<int>(bodies.size());
    if (i < 0 || i >= n || centre < 0 || centre >= n || i == centre) return o;
    const PunktMaterialny& b = bodies[i];
    const PunktMaterialny& c = bodies[centre];

    const double mu = G * (c.m + b.m);
    const double rx = b.x - c.x, ry = b.y - c.y;
    const double vx = b.vx - c.vx, vy = b.vy - c.vy;
    const double r = std::hypot(rx, ry);
    const double v2 = vx * vx + vy * vy;
    // A repelling or massless pair has no Kepler orbit; neither have coinciding bodies.
    if (!(mu > 0) || !std::isfinite(mu) || !(r > 0) || !std::isfinite(r) || !std::isfinite(v2))
        return o;

    // For mu = 1, r = (1, 0) and v = (0, 1.2): e = 0.44, energy = -0.28, a = 1.786, periapsis 1,
    // apoapsis 2.571.
    const double mu_r = mu / r;
    const double rv = rx * vx + ry * vy;
    const double ex = ((v2 - mu_r) * rx - rv * vx) / mu;
    const double ey = ((v2 - mu_r) * ry - rv * vy) / mu;
    o.e = std::hypot(ex, ey);
    const double energy = v2 / 2 - mu_r;
    // Zero energy must leave here too, since a divides by it.
    if (!(energy < 0)) {
        o.kind = OrbitKind::open;
        return o;
    }
    o.kind = OrbitKind::ellipse;
    o.a = -mu / (2 * energy);
    // Rounding can leave a nearly radial ellipse with e a hair above 1.
    if (o.e >= 1) o.e = std::nextafter(1.0, 0.0);
    // Equals 2 pi sqrt(a^3 / mu) without forming a cube that could overflow for a huge a.
    o.period = 2 * std::numbers::pi * std::sqrt(o.a / mu) * o.a;
    o.periapsis = o.a * (1 - o.e);
    o.apoapsis = o.a * (1 + o.e);
    return o;
}
