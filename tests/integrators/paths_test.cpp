// Every method gives the same bits on every path of the step: golden state hashes per method,
// the systems where the guards of the force evaluation come into play against the scalar
// path, and Euler's step exactly the program's own.
#include "integrators/integrator.h"
#include "model/simulation.h"
#include "step_path_fixture.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace integrators;
using test_systems::state_hash;

class MethodPathTest : public OnStepPath {
protected:
    void SetUp() override {
        OnStepPath::SetUp();
        if (IsSkipped()) return;
        StalaG = 6.67e-11;
        SkalaX = SkalaY = 1e-5;
        GlobalT = 0;
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, MethodPathTest, ::testing::ValuesIn(kStepPaths), path_name);

TEST_P(MethodPathTest, StateAfterManyStepsIsBitExact) {
    // The five bodies of the model's own hash test, a day a step for the adaptive method (the
    // Moon's month in sub-steps), a minute for the others. Any change in the order of the
    // operations, a fused multiply-add or another accumulation order changes the hash.
    const struct {
        IntegrationMethod method;
        double dt;
        int steps;
        std::uint64_t hash;
    } cases[] = {
        {IntegrationMethod::leapfrog, 60, 20000, 0x23b766b0aa7adb70},
        {IntegrationMethod::yoshida4, 60, 10000, 0x7b4ca2748edf6581},
        {IntegrationMethod::ias15, 86400, 400, 0xfc39c95d7c471679},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(integration_method_token(c.method));
        std::vector<PunktMaterialny> pm = test_systems::solar_five();
        Integrator integrator(c.method);
        for (int k = 0; k < c.steps; ++k)
            integrator.step(pm, c.dt);
        EXPECT_EQ(state_hash(pm), c.hash) << "actual hash 0x" << std::hex << state_hash(pm);
    }
}

TEST_P(MethodPathTest, EulerIsTheProgramsOwnStep) {
    std::vector<PunktMaterialny> pm = test_systems::solar_five();
    std::vector<PunktMaterialny> own = pm;
    Integrator integrator;
    DT = 60;
    for (int k = 0; k < 2000; ++k) {
        integrator.step(pm, DT);
        simulation_step(own);
    }
    EXPECT_EQ(state_hash(pm), state_hash(own));
}

TEST_P(MethodPathTest, ChangingMethodMidRunIsBitExact) {
    std::vector<PunktMaterialny> pm = test_systems::solar_five();
    Integrator integrator;
    for (IntegrationMethod method :
         {IntegrationMethod::euler, IntegrationMethod::leapfrog, IntegrationMethod::ias15,
          IntegrationMethod::yoshida4, IntegrationMethod::euler, IntegrationMethod::ias15}) {
        integrator.set_method(method);
        for (int k = 0; k < 100; ++k)
            integrator.step(pm, 3600);
    }
    EXPECT_EQ(state_hash(pm), 0x2a165f9335f69852u)
        << "actual hash 0x" << std::hex << state_hash(pm);
}

// n bodies of masses from 1e20 to 1e26 kg scattered over a few million kilometres.
std::vector<PunktMaterialny> scattered(int n) {
    std::vector<PunktMaterialny> pm;
    for (int k = 0; k < n; ++k)
        pm.push_back(test_systems::body("B", std::pow(10.0, 20 + k % 7), 1e9 * std::cos(1.3 * k),
                                        7e8 * std::sin(2.1 * k), 1e3 * std::sin(k),
                                        -2e3 * std::cos(k)));
    return pm;
}

struct GuardSystem {
    std::string name;
    std::function<std::vector<PunktMaterialny>()> make;
    double skala = 1e-5;
};

std::vector<GuardSystem> guard_systems() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<GuardSystem> list;
    list.push_back({"ten_bodies", [] { return scattered(10); }});
    list.push_back({"coincident_bodies", [] {
                        auto pm = scattered(7);
                        pm[4] = test_systems::body("C", 3e22, pm[1].x, pm[1].y, 0, 0);
                        pm[2] = test_systems::body("D", 5e21, pm[3].x, pm[3].y, 0, 0);
                        return pm;
                    }});
    // The stand-in r2 is then negative and its square root a NaN: the pairs drop out.
    list.push_back({"coincident_bodies_negative_scale", list.back().make, -1e-5});
    list.push_back({"zero_mass_body", [] {
                        auto pm = scattered(5);
                        pm[3].m = 0;
                        return pm;
                    }});
    list.push_back({"overflowing_pair", [] {
                        auto pm = scattered(9);
                        pm[5] = test_systems::body("A", 1e300, 0, 0, 0, 0);
                        pm[6] = test_systems::body("B", 1e300, 1e-200, 0, 0, 0);
                        return pm;
                    }});
    list.push_back({"runaway_body", [inf] {
                        auto pm = scattered(6);
                        pm[1] = test_systems::body("Zbieg", 1e30, inf, std::nan(""), 0, 0);
                        return pm;
                    }});
    return list;
}

TEST_P(MethodPathTest, GuardedSystemsMatchTheScalarPath) {
    for (IntegrationMethod method : kIntegrationMethods)
        for (const GuardSystem& system : guard_systems()) {
            SCOPED_TRACE(std::string(integration_method_token(method)) + ", " + system.name);
            SkalaX = SkalaY = system.skala;
            const auto run = [&](StepPath path) {
                set_step_path(path);
                std::vector<PunktMaterialny> pm = system.make();
                Integrator integrator(method);
                for (int k = 0; k < 300; ++k)
                    integrator.step(pm, 600);
                return pm;
            };
            const std::vector<PunktMaterialny> reference = run(StepPath::scalar);
            const std::vector<PunktMaterialny> on_path = run(GetParam());
            EXPECT_EQ(state_hash(on_path), state_hash(reference));
            // The bodies the guards protect stay finite.
            EXPECT_TRUE(std::isfinite(on_path[0].x));
            EXPECT_TRUE(std::isfinite(on_path[0].vx));
        }
}

} // namespace
