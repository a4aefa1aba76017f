// The symplectic methods are symmetric in time: N steps, the velocities negated, N steps more,
// and the bodies are back where they started, up to round-off.
#include "integrators/integrator.h"
#include "model/simulation.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace integrators;
using test_systems::Kepler;

void negate_velocities(std::vector<PunktMaterialny>& pm) {
    for (PunktMaterialny& p : pm) {
        p.vx = -p.vx;
        p.vy = -p.vy;
    }
}

TEST(Reversibility, StepsBackToTheStartWithinTheRoundOffBound) {
    StalaG = 1;
    SkalaX = SkalaY = 1e-5;
    // An orbit of eccentricity 0.5 with a = 1 and a speed of order 1, stepped over 1.3 periods.
    // A step with the velocities negated is bit for bit the step with dt negated (negation is
    // exact and rounding symmetric), whose exact inverse, for a symmetric method, the forward
    // step is. What stays is round-off: every kick and drift rounds each coordinate twice,
    // the force a few ulps more, so a step leaves an error of at most k u in the position
    // and velocity (u = 2^-53, k = 4 per leapfrog, 12 for the three of Yoshida's step). An orbit
    // that is not chaotic only shears an error: one made at step j grows at most by
    // 1 + 3 pi (2N - j) / P (P steps a period; the mean motion changes by 3/2 of the relative
    // change of the semi-major axis). Summed over the 2N steps:
    //   |x - x0| <= k u 2N (1 + 3 pi N / P).
    // Round-off accumulates more like a random walk, so the bound holds with room.
    const Kepler orbit{0.5, 0.1};
    constexpr int kStepsAPeriod = 500;
    constexpr int kSteps = 650; // N
    constexpr double kU = 0x1p-53;
    constexpr double kPi = 3.141592653589793;
    const struct {
        IntegrationMethod method;
        double k;
    } cases[] = {{IntegrationMethod::leapfrog, 4}, {IntegrationMethod::yoshida4, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(integration_method_token(c.method));
        const double bound = c.k * kU * 2 * kSteps * (1 + 3 * kPi * kSteps / double(kStepsAPeriod));
        std::vector<PunktMaterialny> pm = orbit.bodies();
        const std::vector<PunktMaterialny> start = pm;
        Integrator integrator(c.method);
        const double dt = orbit.period() / kStepsAPeriod;
        for (int k = 0; k < kSteps; ++k)
            integrator.step(pm, dt);
        // Far from where it started: the way back is a real one.
        EXPECT_GT(std::fabs(pm[1].x - start[1].x) + std::fabs(pm[1].y - start[1].y), 0.5);
        negate_velocities(pm);
        for (int k = 0; k < kSteps; ++k)
            integrator.step(pm, dt);
        negate_velocities(pm);
        for (std::size_t i = 0; i < pm.size(); ++i) {
            EXPECT_NEAR(pm[i].x, start[i].x, bound) << "body " << i;
            EXPECT_NEAR(pm[i].y, start[i].y, bound) << "body " << i;
            EXPECT_NEAR(pm[i].vx, start[i].vx, bound) << "body " << i;
            EXPECT_NEAR(pm[i].vy, start[i].vy, bound) << "body " << i;
        }
    }
}

} // namespace
