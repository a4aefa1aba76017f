// Two-body orbit elements: analytic ellipses from any point of their path, the orbits that
// have no elements, and the example systems against the figures their notes give.
#include "example_systems.h"
#include "model/invariants.h"
#include "model/orbit_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kG = 6.67e-11;

PunktMaterialny body(double m, double x, double y, double vx, double vy) {
    PunktMaterialny b{};
    b.init("B", m, x, y, vx, vy, 1);
    return b;
}

// A star at (cx, cy) drifting at (ux, uy), and a planet on the ellipse (a, e) about it, at the
// true anomaly nu from the periapsis, which points along the angle w.
std::vector<PunktMaterialny> Ellipse(double a, double e, double nu, double w) {
    const double M = 2e30, m = 3e26, cx = 4e9, cy = -7e9, ux = 300, uy = -120;
    const double mu = kG * (M + m);
    const double p = a * (1 - e * e);
    const double r = p / (1 + e * std::cos(nu));
    // In the perifocal frame: position r (cos nu, sin nu), velocity sqrt(mu/p) (-sin nu, e + cos
    // nu).
    const double px = r * std::cos(nu), py = r * std::sin(nu);
    const double s = std::sqrt(mu / p);
    const double qx = -s * std::sin(nu), qy = s * (e + std::cos(nu));
    const double c = std::cos(w), sn = std::sin(w);
    return {body(M, cx, cy, ux, uy), body(m, cx + c * px - sn * py, cy + sn * px + c * py,
                                          ux + c * qx - sn * qy, uy + sn * qx + c * qy)};
}

TEST(OrbitElements, AnalyticEllipsesFromAnyPointOfTheirPath) {
    struct Case {
        double e, nu, w;
    };
    const Case cases[] = {
        {0, 0, 0},       {0, 2.1, 0.4}, // a circle, at two places
        {0.5, 0, 0},     {0.5, 1, 2.5}, {0.5, std::numbers::pi, -1},
        {0.9, 0.3, 1.2}, {0.9, 2.9, 4}, // near the apoapsis of a long ellipse
    };
    const double a = 1.5e11;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "e " << k.e << " nu " << k.nu << " w " << k.w);
        const auto pm = Ellipse(a, k.e, k.nu, k.w);
        const OrbitElements o = ComputeOrbit(pm, 1, 0, kG);
        ASSERT_EQ(o.kind, OrbitKind::ellipse);
        const double mu = kG * (pm[0].m + pm[1].m);
        EXPECT_NEAR(o.a, a, 1e-12 * a);
        EXPECT_NEAR(o.e, k.e, 1e-12);
        EXPECT_NEAR(o.period, 2 * std::numbers::pi * std::sqrt(a * a * a / mu), 1e-12 * o.period);
        EXPECT_NEAR(o.periapsis, a * (1 - k.e), 1e-11 * a);
        EXPECT_NEAR(o.apoapsis, a * (1 + k.e), 1e-11 * a);
        // The star about the planet: the same relative orbit.
        const OrbitElements back = ComputeOrbit(pm, 0, 1, kG);
        EXPECT_NEAR(back.a, o.a, 1e-12 * a);
        EXPECT_NEAR(back.e, o.e, 1e-12);
    }
}

TEST(OrbitElements, OpenOrbitsHaveAnEccentricityOnly) {
    const double M = 6e24, r = 7e6;
    const double escape = std::sqrt(2 * kG * M / r);
    for (double factor : {1.0, 1.5}) {
        const std::vector<PunktMaterialny> pm = {body(M, 0, 0, 0, 0),
                                                 body(1000, r, 0, 0, factor * escape)};
        const OrbitElements o = ComputeOrbit(pm, 1, 0, kG);
        EXPECT_EQ(o.kind, OrbitKind::open) << factor;
        // At the periapsis e = r v^2 / mu - 1.
        EXPECT_NEAR(o.e, 2 * factor * factor - 1, 1e-6) << factor;
        EXPECT_EQ(o.period, 0);
    }
}

TEST(OrbitElements, NoOrbitWhereTheFormulasHaveNone) {
    const std::vector<PunktMaterialny> pair = {body(6e24, 0, 0, 0, 0), body(1000, 7e6, 0, 0, 7000)};
    EXPECT_EQ(ComputeOrbit(pair, 1, 0, 0).kind, OrbitKind::none);   // G = 0
    EXPECT_EQ(ComputeOrbit(pair, 1, 0, -kG).kind, OrbitKind::none); // repelling
    EXPECT_EQ(ComputeOrbit(pair, 0, 0, kG).kind, OrbitKind::none);  // the body itself
    EXPECT_EQ(ComputeOrbit(pair, 1, 2, kG).kind, OrbitKind::none);  // no such centre
    EXPECT_EQ(ComputeOrbit(pair, -1, 0, kG).kind, OrbitKind::none); // no such body
    const std::vector<PunktMaterialny> together = {body(6e24, 5, 5, 0, 0),
                                                   body(1000, 5, 5, 0, 7000)};
    EXPECT_EQ(ComputeOrbit(together, 1, 0, kG).kind, OrbitKind::none);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<PunktMaterialny> runaway = {body(6e24, 0, 0, 0, 0),
                                                  body(1000, inf, 0, 0, 7000)};
    EXPECT_EQ(ComputeOrbit(runaway, 1, 0, kG).kind, OrbitKind::none);
    const std::vector<PunktMaterialny> massless = {body(0, 0, 0, 0, 0), body(0, 7e6, 0, 0, 1)};
    EXPECT_EQ(ComputeOrbit(massless, 1, 0, kG).kind, OrbitKind::none);
    // A body falling straight in is still an ellipse, of eccentricity 1 less a hair.
    const std::vector<PunktMaterialny> falling = {body(6e24, 0, 0, 0, 0),
                                                  body(1000, 7e6, 0, -10, 0)};
    const OrbitElements radial = ComputeOrbit(falling, 1, 0, kG);
    EXPECT_EQ(radial.kind, OrbitKind::ellipse);
    EXPECT_LT(radial.e, 1);
    EXPECT_NEAR(radial.e, 1, 1e-12);
}

TEST(OrbitElements, HeaviestBodyIsTheFirstOfEqualOnes) {
    EXPECT_EQ(HeaviestBody({}), -1);
    const std::vector<PunktMaterialny> pm = {body(1, 0, 0, 0, 0), body(5, 1, 0, 0, 0),
                                             body(5, 2, 0, 0, 0), body(2, 3, 0, 0, 0)};
    EXPECT_EQ(HeaviestBody(pm), 1);
}

TEST(OrbitElements, ExamplesWithinATenthOfAPercentOfTheirNotes) {
    constexpr double kAu = 149597870700.0;
    constexpr double kDay = 86400;
    struct Case {
        const char* file;
        double G;
        int body;
        double a, period; // from the example's notes
    };
    const Case cases[] = {
        {"uklad-startowy.kul", 6.67e-11, 1, 6554e3, 5270},
        {"planety-wewnetrzne.kul", 6.6743e-11, 1, 0.38709927 * kAu, 87.969 * kDay},
        {"planety-wewnetrzne.kul", 6.6743e-11, 2, 0.72333566 * kAu, 224.701 * kDay},
        {"planety-wewnetrzne.kul", 6.6743e-11, 3, 1.00000261 * kAu, 365.256 * kDay},
        {"planety-wewnetrzne.kul", 6.6743e-11, 4, 1.52371034 * kAu, 686.980 * kDay},
        {"ziemia-ksiezyc.kul", 6.6743e-11, 1, 384399e3, 27.285 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " body " << c.body);
        const std::optional<SystemFile> system = test_model::example_system(c.file);
        ASSERT_TRUE(system);
        const std::vector<PunktMaterialny> pm = test_model::bodies_of(*system);
        ASSERT_GT(static_cast<int>(pm.size()), c.body);
        const OrbitElements o = ComputeOrbit(pm, c.body, HeaviestBody(pm), c.G);
        ASSERT_EQ(o.kind, OrbitKind::ellipse);
        EXPECT_NEAR(o.a, c.a, 1e-3 * c.a);
        EXPECT_NEAR(o.period, c.period, 1e-3 * c.period);
        // Started on circles, the planets keep nearly round orbits.
        if (c.body > 0 && c.period > kDay) {
            EXPECT_LT(o.e, 2e-3);
        }
    }
}

TEST(CentreOfMass, TheSameBitsAsTheInvariants) {
    const std::vector<PunktMaterialny> pm = {
        body(1.98841e30, 276933.666523, 423132.174923, 0.077904, -0.096782),
        body(3.301001e23, -1.765387e10, 5.515303e10, 45593.293917, 14594.122925),
        body(6.045626e24, -2.717088e10, -1.471096e11, -29289.223463, 5409.623608)};
    const MassCentre c = CentreOfMass(pm);
    const Invariants q = ComputeInvariants(pm, 6.6743e-11);
    EXPECT_EQ(c.position.x, q.centre_of_mass.x);
    EXPECT_EQ(c.position.y, q.centre_of_mass.y);
    EXPECT_EQ(c.velocity.x, q.centre_of_mass_velocity.x);
    EXPECT_EQ(c.velocity.y, q.centre_of_mass_velocity.y);
    EXPECT_EQ(c.mass, pm[0].m + pm[1].m + pm[2].m);
    const MassCentre none = CentreOfMass({});
    EXPECT_EQ(none.position.x, 0);
    EXPECT_EQ(none.velocity.y, 0);
}

} // namespace
