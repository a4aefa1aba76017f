#include "model/simulation.h"

#include <cmath>

double StalaG = 6.67e-11;
double DT = 1;
double SkalaX = 1e-5;
double SkalaY = 1e-5;
std::int16_t ShiftX = 0;
std::int16_t ShiftY = 0;
std::int16_t Simulate = 0;
double GlobalT = 0;

std::int16_t screen_coord(std::int16_t shift, double coord, double scale) {
    const double sum = shift + coord * scale;
    // 2^63 bounds the 64-bit range; the comparison is false for a NaN as well.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(sum > -kLimit && sum < kLimit)) return 0;
    const auto truncated = static_cast<std::int64_t>(sum); // toward zero
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(truncated & 0xFFFF));
}

void compute_forces(std::span<PunktMaterialny> bodies) {
    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PunktMaterialny& a = bodies[i];
        double fx = 0;
        double fy = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const PunktMaterialny& b = bodies[j];
            const double dx = a.x - b.x;
            const double dy = a.y - b.y;
            double r2 = dx * dx + dy * dy;
            // Coinciding bodies: dx = dy = 0, so any finite r2 makes the pair contribute 0.
            if (r2 == 0) r2 = SkalaX;
            const double r = std::sqrt(r2);
            // f < 0 for G > 0: the force on a points from a toward b.
            const double f = a.m * (-StalaG) * b.m / r2;
            const double tx = f * dx / r;
            const double ty = f * dy / r;
            if (std::isfinite(tx) && std::isfinite(ty)) {
                fx = fx + tx;
                fy = fy + ty;
            }
        }
        bodies[i].setF(fx, fy);
    }
}

void move_all(std::span<PunktMaterialny> bodies, double dt) {
    for (PunktMaterialny& body : bodies)
        body.move(dt);
}

void advance_clock() {
    GlobalT = DT + GlobalT;
}

void simulation_step(std::span<PunktMaterialny> bodies) {
    compute_forces(bodies);
    move_all(bodies, DT);
    advance_clock();
}
