#include "model/invariants.h"

#include <cmath>

namespace {

// Whether the step keeps one side of a pair: the step forms that side's force as
// f = m_a (-G) m_b / r^2, with its own body's mass first, then f dx / r and f dy / r, and drops
// the term when either component is not finite. The other side's dx and dy are these negated,
// which makes no term finite or not.
bool force_term_is_finite(double f, double dx, double dy, double r) {
    return std::isfinite(f * dx / r) && std::isfinite(f * dy / r);
}

} // namespace

Invariants ComputeInvariants(std::span<const PunktMaterialny> bodies, double G) {
    Invariants q;
    double mass = 0;
    Vec2 moment; // sum of m r, kg m
    for (const PunktMaterialny& b : bodies) {
        q.kinetic += b.m * (b.vx * b.vx + b.vy * b.vy) / 2;
        q.momentum.x += b.m * b.vx;
        q.momentum.y += b.m * b.vy;
        q.angular_momentum += b.m * (b.x * b.vy - b.y * b.vx);
        mass += b.m;
        moment.x += b.m * b.x;
        moment.y += b.m * b.y;
    }

    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const PunktMaterialny& a = bodies[i];
            const PunktMaterialny& b = bodies[j];
            const double dx = a.x - b.x;
            const double dy = a.y - b.y;
            const double r2 = dx * dx + dy * dy;
            if (r2 == 0) continue;
            const double r = std::sqrt(r2);
            // The step evaluates each side of a pair on its own; the pair's energy counts only
            // when both of its forces do.
            if (!force_term_is_finite(a.m * (-G) * b.m / r2, dx, dy, r) ||
                !force_term_is_finite(b.m * (-G) * a.m / r2, dx, dy, r)) {
                q.skipped_pairs = true;
                continue;
            }
            q.potential += a.m * (-G) * b.m / r;
        }
    }
    q.total = q.kinetic + q.potential;

    if (mass != 0) {
        q.centre_of_mass = {moment.x / mass, moment.y / mass};
        q.centre_of_mass_velocity = {q.momentum.x / mass, q.momentum.y / mass};
    }
    return q;
}

MassCentre CentreOfMass(std::span<const PunktMaterialny> bodies) {
    MassCentre c;
    Vec2 moment;   // sum of m r, kg m
    Vec2 momentum; // sum of m v, kg m/s
    for (const PunktMaterialny& b : bodies) {
        momentum.x += b.m * b.vx;
        momentum.y += b.m * b.vy;
        c.mass += b.m;
        moment.x += b.m * b.x;
        moment.y += b.m * b.y;
    }
    if (c.mass != 0) {
        c.position = {moment.x / c.mass, moment.y / c.mass};
        c.velocity = {momentum.x / c.mass, momentum.y / c.mass};
    }
    return c;
}
