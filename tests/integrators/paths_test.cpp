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

// Ten bodies, then the systems where the guards come into play.
std::vector<test_model::TestSystem> guard_systems() {
    std::vector<test_model::TestSystem> list;
    list.push_back({"ten_bodies", [] { return test_model::scattered(10); }});
    for (test_model::TestSystem& s : test_model::guard_systems())
        list.push_back(std::move(s));
    return list;
}

TEST_P(MethodPathTest, GuardedSystemsMatchTheScalarPath) {
    for (IntegrationMethod method : kIntegrationMethods)
        for (const test_model::TestSystem& system : guard_systems()) {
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
