// The adaptive method: every program step ends exactly at t + dT, close passes meet the
// tolerance, the floor keeps a collision from hanging the step, and the edge steps.
#include "integrators/integrator.h"
#include "model/simulation.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace integrators;
using test_systems::energy;
using test_systems::Kepler;

class AdaptiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        StalaG = 1;
        SkalaX = SkalaY = 1e-5;
    }
    Integrator integrator{IntegrationMethod::ias15};
};

TEST_F(AdaptiveTest, EveryProgramStepEndsExactlyAtItsTime) {
    // A program step that is no multiple of the sub-steps the method wants: each one ends on
    // a cut sub-step. Ended anywhere but at t + dT, the body would stand off the Kepler
    // solution by its speed times the difference.
    const Kepler orbit{0.5, 1e-3};
    std::vector<PunktMaterialny> pm = orbit.bodies();
    const double dt = orbit.period() / 7.3;
    int substeps = 0;
    for (int k = 1; k <= 30; ++k) {
        substeps += integrator.step(pm, dt).substeps;
        long double x, y;
        orbit.relative_position(k * (long double)dt, x, y);
        ASSERT_NEAR(pm[1].x - pm[0].x, double(x), 1e-11) << "program step " << k;
        ASSERT_NEAR(pm[1].y - pm[0].y, double(y), 1e-11) << "program step " << k;
    }
    EXPECT_GT(substeps, 30 * 5); // the program step was cut into sub-steps of its own
}

TEST_F(AdaptiveTest, ClosePassesMeetTheTolerance) {
    // Pericentre at 1 % of the semi-major axis, passed in a few thousandths of the period.
    const Kepler orbit{0.99, 1e-3};
    std::vector<PunktMaterialny> pm = orbit.bodies();
    const std::vector<PunktMaterialny> start = pm;
    const double e0 = energy(pm, 1);
    for (int k = 0; k < 10; ++k)
        integrator.step(pm, orbit.period() / 10);
    EXPECT_LT(std::fabs((energy(pm, 1) - e0) / e0), 1e-12);
    EXPECT_NEAR(pm[1].x, start[1].x, 1e-10);
    EXPECT_NEAR(pm[1].y, start[1].y, 1e-10);

    // Three bodies that pass one another ever closer until two of them leave as a binary.
    pm = test_systems::pythagorean();
    const double p0 = energy(pm, 1);
    double worst = 0;
    for (int k = 0; k < 700; ++k) {
        const StepReport r = integrator.step(pm, 0.1);
        EXPECT_FALSE(r.at_floor);
        worst = std::max(worst, std::fabs((energy(pm, 1) - p0) / p0));
    }
    EXPECT_LT(worst, 1e-9);
}

TEST_F(AdaptiveTest, AHeadOnCollisionGoesOnAtTheFloorAndSaysSo) {
    // Point masses falling straight onto each other meet at r = 0, where no sub-step is short
    // enough: the step must still end, within its bound of sub-steps.
    std::vector<PunktMaterialny> pm = {test_systems::body("A", 1, -1, 0, 0, 0),
                                       test_systems::body("B", 1, 1, 0, 0, 0)};
    bool floor_seen = false;
    for (int k = 0; k < 3; ++k) {
        const StepReport r = integrator.step(pm, 1);
        EXPECT_LE(r.substeps + r.redone, 2 * GaussRadau15::kAttemptCap + 2);
        floor_seen = floor_seen || r.at_floor;
    }
    EXPECT_TRUE(floor_seen);
    EXPECT_FALSE(std::isnan(pm[0].x));
}

TEST_F(AdaptiveTest, ZeroAndNegativeSteps) {
    const Kepler orbit{0.5, 0.1};
    std::vector<PunktMaterialny> pm = orbit.bodies();
    const std::vector<PunktMaterialny> start = pm;
    integrator.step(pm, 0);
    std::vector<PunktMaterialny> evaluated = start;
    compute_forces(evaluated);
    for (std::size_t i = 0; i < pm.size(); ++i) {
        EXPECT_EQ(pm[i].x, start[i].x);
        EXPECT_EQ(pm[i].vy, start[i].vy);
        EXPECT_EQ(pm[i].fx, evaluated[i].fx);
    }
    // A negative step runs the motion backward: out and back again.
    for (double dt : {0.37, -0.37})
        for (int k = 0; k < 10; ++k)
            integrator.step(pm, dt);
    for (std::size_t i = 0; i < pm.size(); ++i) {
        EXPECT_NEAR(pm[i].x, start[i].x, 1e-12);
        EXPECT_NEAR(pm[i].vy, start[i].vy, 1e-12);
    }
}

} // namespace
