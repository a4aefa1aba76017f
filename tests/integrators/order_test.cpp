// The order of each method, measured: halving the step divides the error by 2^order.
#include "integrators/gauss_radau15.h"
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

class OrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        StalaG = 1;
        SkalaX = SkalaY = 1e-5;
    }
};

// The largest |dE / E0| over one period of an orbit of eccentricity 0.5, in `steps` steps.
double energy_error(IntegrationMethod method, int steps) {
    const Kepler orbit{0.5, 0.1};
    std::vector<PunktMaterialny> pm = orbit.bodies();
    const double e0 = energy(pm, 1);
    Integrator integrator(method);
    double largest = 0;
    for (int k = 0; k < steps; ++k) {
        integrator.step(pm, orbit.period() / steps);
        largest = std::max(largest, std::fabs((energy(pm, 1) - e0) / e0));
    }
    return largest;
}

TEST_F(OrderTest, HalvingTheStepDividesTheEnergyErrorByTwoToTheOrder) {
    // Steps a period chosen so that the error is well above round-off at the finer step.
    const struct {
        IntegrationMethod method;
        int steps;
        double low, high; // bounds of the ratio: 2^order, give or take 15 %
    } cases[] = {
        {IntegrationMethod::euler, 2000, 1.7, 2.3},
        {IntegrationMethod::leapfrog, 500, 3.4, 4.6},
        {IntegrationMethod::yoshida4, 100, 13.6, 18.4},
    };
    for (const auto& c : cases) {
        const double coarse = energy_error(c.method, c.steps);
        const double fine = energy_error(c.method, 2 * c.steps);
        SCOPED_TRACE(integration_method_token(c.method));
        EXPECT_GT(coarse / fine, c.low) << coarse << " then " << fine;
        EXPECT_LT(coarse / fine, c.high) << coarse << " then " << fine;
    }
}

TEST_F(OrderTest, GaussRadauSubStepIsOfOrderFifteen) {
    // One sub-step from pericentre, no error control, against the Kepler solution. A method of
    // order 15 errs by O(h^16) in a step: halving h divides the error by 2^16 in the limit; at
    // these sub-steps, half and a quarter of the time the pericentre pass takes, the fall
    // measured is 2^14. A wrong spacing or table entry would lose orders at once.
    const Kepler orbit{0.5, 1e-9};
    const auto miss = [&](double h) {
        std::vector<PunktMaterialny> pm = orbit.bodies();
        compute_forces(pm);
        GaussRadau15().fixed_substep(pm, h);
        long double x, y;
        orbit.relative_position(h, x, y);
        return std::hypot(double(pm[1].x - pm[0].x - x), double(pm[1].y - pm[0].y - y));
    };
    const double coarse = miss(0.4);
    const double fine = miss(0.2);
    EXPECT_GT(coarse / fine, 0x1p13) << coarse << " then " << fine;
    EXPECT_LT(coarse / fine, 0x1p17) << coarse << " then " << fine;
}

} // namespace
