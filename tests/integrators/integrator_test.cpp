// What a step starts from: the symplectic methods from the bodies alone, the adaptive one from
// its last step only while the bodies are exactly as that step left them, so any edit between
// steps makes the next step that of a fresh start.
#include "integrators/integrator.h"
#include "integrators/state_record.h"
#include "model/simulation.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace integrators;
using test_systems::state_hash;

class IntegratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StalaG = 1;
        SkalaX = SkalaY = 1e-5;
    }
    void TearDown() override { StalaG = 6.67e-11; }
};

TEST_F(IntegratorTest, RecordHoldsOnlyWhileEveryInputIsAsRecorded) {
    std::vector<PunktMaterialny> pm = test_systems::figure_eight();
    pm[2].x = std::nan(""); // a NaN matches itself
    compute_forces(pm);
    StateRecord record;
    EXPECT_FALSE(record.holds(pm));
    record.take(pm);
    EXPECT_TRUE(record.holds(pm));

    const struct {
        const char* change;
        std::function<void(std::vector<PunktMaterialny>&)> apply;
    } cases[] = {
        {"x", [](auto& p) { p[1].x = std::nextafter(p[1].x, 2.0); }},
        {"y", [](auto& p) { p[0].y = -p[0].y; }},
        {"vx", [](auto& p) { p[1].vx = 7; }},
        {"vy", [](auto& p) { p[2].vy = 0; }},
        {"mass", [](auto& p) { p[2].m = 1.5; }},
        {"force", [](auto& p) { p[0].fx = 0; }},
        {"+0 made -0", [](auto& p) { p[2].y = -0.0; }},
        {"a body added", [](auto& p) { p.push_back(p[0]); }},
        {"a body removed", [](auto& p) { p.pop_back(); }},
        {"G", [](auto&) { StalaG = 2; }},
        {"the stand-in r2", [](auto&) { SkalaX = 2e-5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<PunktMaterialny> changed = pm;
        c.apply(changed);
        EXPECT_FALSE(record.holds(changed));
        StalaG = 1;
        SkalaX = 1e-5;
    }
    EXPECT_TRUE(record.holds(pm));
    record.clear();
    EXPECT_FALSE(record.holds(pm));
}

TEST_F(IntegratorTest, SymplecticStepsDependOnTheBodiesAlone) {
    // One integrator for the whole run against a new one for every step.
    for (IntegrationMethod method : {IntegrationMethod::leapfrog, IntegrationMethod::yoshida4}) {
        SCOPED_TRACE(integration_method_token(method));
        std::vector<PunktMaterialny> kept = test_systems::figure_eight();
        std::vector<PunktMaterialny> fresh = kept;
        Integrator integrator(method);
        for (int k = 0; k < 200; ++k) {
            EXPECT_EQ(integrator.step(kept, 0.01).force_evaluations,
                      method == IntegrationMethod::leapfrog ? 1 : 3);
            Integrator(method).step(fresh, 0.01);
        }
        EXPECT_EQ(state_hash(kept), state_hash(fresh));
    }
}

TEST_F(IntegratorTest, AdaptiveMethodGoesOnFromItsLastStep) {
    // Its polynomial, its sub-step and the force at the end carry over: fewer evaluations
    // than a fresh start from the same bodies takes.
    std::vector<PunktMaterialny> pm = test_systems::figure_eight();
    Integrator integrator(IntegrationMethod::ias15);
    integrator.step(pm, 0.05);
    std::vector<PunktMaterialny> copy = pm;
    const StepReport going_on = integrator.step(pm, 0.05);
    const StepReport afresh = Integrator(IntegrationMethod::ias15).step(copy, 0.05);
    EXPECT_LT(going_on.force_evaluations, afresh.force_evaluations);
}

TEST_F(IntegratorTest, AfterAnEditTheNextStepIsThatOfAFreshStart) {
    const struct {
        const char* edit;
        std::function<void(std::vector<PunktMaterialny>&)> apply;
    } edits[] = {
        {"mass", [](auto& p) { p[1].m = 1.25; }},
        {"velocity", [](auto& p) { p[0].vy = -p[0].vy; }},
        {"reset", [](auto& p) { p[2].reset(); }},
        {"G", [](auto&) { StalaG = 1.5; }},
    };
    for (IntegrationMethod method : kIntegrationMethods)
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(integration_method_token(method)) + ", " + e.edit);
            StalaG = 1;
            std::vector<PunktMaterialny> pm = test_systems::figure_eight();
            Integrator integrator(method);
            for (int k = 0; k < 50; ++k)
                integrator.step(pm, 0.05);
            e.apply(pm);
            std::vector<PunktMaterialny> fresh = pm;
            integrator.step(pm, 0.05);
            Integrator(method).step(fresh, 0.05);
            EXPECT_EQ(state_hash(pm), state_hash(fresh));
        }
}

TEST_F(IntegratorTest, ChangingMethodStartsTheNewOneAfresh) {
    // Forty adaptive steps, then leapfrog, then adaptive again: that last stretch is what a
    // fresh adaptive integrator does from the same bodies, not a continuation of the first.
    std::vector<PunktMaterialny> pm = test_systems::figure_eight();
    Integrator integrator(IntegrationMethod::ias15);
    for (int k = 0; k < 40; ++k)
        integrator.step(pm, 0.05);
    integrator.set_method(IntegrationMethod::leapfrog);
    for (int k = 0; k < 3; ++k)
        integrator.step(pm, 0.05);
    integrator.set_method(IntegrationMethod::ias15);
    std::vector<PunktMaterialny> fresh = pm;
    Integrator other(IntegrationMethod::ias15);
    for (int k = 0; k < 20; ++k) {
        integrator.step(pm, 0.05);
        other.step(fresh, 0.05);
    }
    EXPECT_EQ(state_hash(pm), state_hash(fresh));
    EXPECT_EQ(integrator.method(), IntegrationMethod::ias15);
}

TEST_F(IntegratorTest, MethodTokensReadBack) {
    for (IntegrationMethod method : kIntegrationMethods)
        EXPECT_EQ(parse_integration_method(integration_method_token(method)), method);
    EXPECT_EQ(parse_integration_method("Euler"), std::nullopt);
    EXPECT_EQ(parse_integration_method("ias"), std::nullopt);
    EXPECT_EQ(parse_integration_method(""), std::nullopt);
}

} // namespace
