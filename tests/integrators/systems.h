// systems.h - the systems the integration tests step, in units with G = 1 unless they say
// otherwise; the hash of the state is the step tests' own.
#pragma once

#include "model/invariants.h"
#include "model/punkt_materialny.h"
#include "test_systems.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace test_systems {

using test_model::body;

// The figure-eight choreography of three equal masses (C. Simo's initial conditions, quoted by
// A. Chenciner and R. Montgomery, Annals of Mathematics 152, 881, 2000).
inline constexpr double kFigureEightPeriod = 6.32591398;
inline std::vector<PunktMaterialny> figure_eight() {
    const double vx3 = -0.93240737, vy3 = -0.86473146;
    return {body("A", 1, 0.97000436, -0.24308753, -vx3 / 2, -vy3 / 2),
            body("B", 1, -0.97000436, 0.24308753, -vx3 / 2, -vy3 / 2),
            body("C", 1, 0, 0, vx3, vy3)};
}

// The Pythagorean three-body problem: masses 3, 4 and 5 at rest at the corners of a right
// triangle with sides 3, 4 and 5, each opposite the side of its own length.
inline std::vector<PunktMaterialny> pythagorean() {
    return {body("3", 3, 1, 3, 0, 0), body("4", 4, -2, -1, 0, 0), body("5", 5, 1, -1, 0, 0)};
}

// Two bodies of masses 1 and m on an orbit of semi-major axis 1 and eccentricity e about their
// centre of mass, which rests at the origin; they start at pericentre, the light one on +x
// moving toward +y.
struct Kepler {
    double e, m;
    double total_mass() const { return 1 + m; }
    double period() const { return 2 * std::numbers::pi / std::sqrt(total_mass()); }
    std::vector<PunktMaterialny> bodies() const {
        const double rp = 1 - e;
        const double vp = std::sqrt(total_mass() * (1 + e) / rp);
        const double M = total_mass();
        return {body("S", 1, -m / M * rp, 0, 0, -m / M * vp),
                body("P", m, 1 / M * rp, 0, 0, 1 / M * vp)};
    }
    // The light body's place relative to the heavy one at time t, from Kepler's equation
    // (solved in long double: a reference, not part of any method).
    void relative_position(double t, long double& x, long double& y) const {
        const long double n = std::sqrt((long double)total_mass()); // mean motion, a = 1
        const long double mean = std::fmod(n * t, 2 * std::numbers::pi_v<long double>);
        long double E = e < 0.8 ? mean : std::numbers::pi_v<long double>;
        for (int k = 0; k < 100; ++k)
            E -= (E - e * std::sin(E) - mean) / (1 - e * std::cos(E));
        x = std::cos(E) - e;
        y = std::sqrt(1 - (long double)e * e) * std::sin(E);
    }
};

// Five bodies of very different masses and distances, in SI units (G = 6.67e-11).
inline std::vector<PunktMaterialny> solar_five() {
    return {body("Słońce", 1.99e30, 0, 0, 0, 0), body("Ziemia", 5.98e24, 0, -1.49e11, 29700, 0),
            body("Księżyc", 7.36e22, 3.84e8, -1.49e11, 29700, 1022),
            body("Mars", 6.42e23, 2.28e11, 0, 0, 24100),
            body("Kometa", 1e13, -3e11, 1e11, 5000, -8000)};
}

inline double energy(const std::vector<PunktMaterialny>& pm, double G) {
    return ComputeInvariants(pm, G).total;
}

using test_model::state_hash;

} // namespace test_systems
