// The force evaluation and the step: the worked example, pinned order of operations, edges.
#include "model/simulation.h"
#include "step_path_fixture.h"
#include "test_systems.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every case runs on every path of the step; a path the processor lacks is skipped.
class GravityTest : public OnStepPath {
protected:
    void SetUp() override {
        OnStepPath::SetUp();
        if (IsSkipped()) return;
        StalaG = 6.67e-11;
        DT = 1;
        SkalaX = SkalaY = 1e-5;
        GlobalT = 0;
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, GravityTest, ::testing::ValuesIn(kStepPaths), path_name);

std::vector<PunktMaterialny> start_up_system() {
    std::vector<PunktMaterialny> pm(2);
    pm[0].init("Ziemia", 6e24, 0, 0, 0, 0, 10);
    pm[1].init("Księżyc", 1000, 6.4e6, 0, 0, 8000, 1);
    return pm;
}

TEST_P(GravityTest, WorkedExampleOfTheStartUpSystem) {
    auto pm = start_up_system();
    compute_forces(pm);
    EXPECT_NEAR(pm[1].fx, -9770.5078, 1e-4);
    EXPECT_EQ(pm[1].fy, 0);
    EXPECT_NEAR(pm[0].fx, 9770.5078, 1e-4);
    EXPECT_DOUBLE_EQ(pm[0].fx, -pm[1].fx); // m(i)·G·m(j) rounds differently from each side
    move_all(pm, DT);
    advance_clock();
    EXPECT_NEAR(pm[1].vx, -9.7705, 1e-4);
    EXPECT_EQ(pm[1].vy, 8000);
    EXPECT_NEAR(pm[1].x, 6399990.2295, 1e-4);
    EXPECT_EQ(pm[1].y, 8000);
    EXPECT_NEAR(pm[0].x, 1.6e-21, 0.05e-21);
    EXPECT_EQ(GlobalT, 1);
}

// The hash of the state the physics writes, and the clock.
std::uint64_t state_hash(const std::vector<PunktMaterialny>& pm) {
    std::uint64_t h = test_model::state_hash(pm);
    test_model::hash_mix(h, GlobalT);
    return h;
}

TEST_P(GravityTest, StateAfterManyStepsIsBitExact) {
    // Five bodies of very different masses; 20 000 steps of 60 s. Any change in the order of
    // the operations, a fused multiply-add or a different accumulation order changes the hash.
    std::vector<PunktMaterialny> pm(5);
    pm[0].init("Słońce", 1.99e30, 0, 0, 0, 0, 5);
    pm[1].init("Ziemia", 5.98e24, 0, -1.49e11, 29700, 0, 5);
    pm[2].init("Księżyc", 7.36e22, 3.84e8, -1.49e11, 29700, 1022, 1);
    pm[3].init("Mars", 6.42e23, 2.28e11, 0, 0, 24100, 3);
    pm[4].init("Kometa", 1e13, -3e11, 1e11, 5000, -8000, 1);
    DT = 60;
    for (int k = 0; k < 20000; ++k)
        simulation_step(pm);
    EXPECT_EQ(GlobalT, 20000 * 60.0);
    const std::uint64_t expected = 0x2ab80df3bc03fcc6;
    EXPECT_EQ(state_hash(pm), expected) << std::hex << state_hash(pm);
}

TEST_P(GravityTest, SmallSystems) {
    std::vector<PunktMaterialny> none;
    simulation_step(none);
    EXPECT_EQ(GlobalT, 1);

    std::vector<PunktMaterialny> one(1);
    one[0].init("A", 5e24, 10, 20, 3, -4, 1);
    for (int k = 0; k < 3; ++k)
        simulation_step(one);
    EXPECT_EQ(one[0].fx, 0);
    EXPECT_EQ(one[0].x, 19);
    EXPECT_EQ(one[0].y, 8);
}

TEST_P(GravityTest, CoincidingBodiesExertNoForceButAThirdAttractsBoth) {
    std::vector<PunktMaterialny> pm(3);
    pm[0].init("A", 1e20, 5, 5, 0, 0, 1);
    pm[1].init("B", 2e20, 5, 5, 0, 0, 1);
    compute_forces(std::span(pm).first(2));
    EXPECT_EQ(pm[0].fx, 0);
    EXPECT_EQ(pm[0].fy, 0);
    EXPECT_EQ(pm[1].fx, 0);
    pm[2].init("C", 3e20, 1005, 5, 0, 0, 1);
    compute_forces(pm);
    EXPECT_GT(pm[0].fx, 0);
    EXPECT_GT(pm[1].fx, 0);
    EXPECT_TRUE(std::isfinite(pm[0].fx));
    // A negative scale makes the stand-in r2 negative: the pair still contributes nothing.
    SkalaX = -1e-5;
    compute_forces(std::span(pm).first(2));
    EXPECT_EQ(pm[0].fx, 0);
    EXPECT_EQ(pm[1].fy, 0);
}

TEST_P(GravityTest, ForcesAreComputedBeforeAnyBodyMoves) {
    std::vector<PunktMaterialny> ab(2), ba(2);
    ab[0].init("A", 3e22, -1e6, 2e5, 10, 0, 1);
    ab[1].init("B", 7e23, 4e6, -3e5, 0, -20, 1);
    ba[0] = ab[1];
    ba[1] = ab[0];
    for (int k = 0; k < 100; ++k) {
        simulation_step(ab);
        simulation_step(ba);
    }
    // Two bodies: each force is one term, so the order in the table changes nothing at all.
    EXPECT_EQ(ab[0].x, ba[1].x);
    EXPECT_EQ(ab[1].y, ba[0].y);
    EXPECT_EQ(ab[0].fx, -ab[1].fx);
}

TEST_P(GravityTest, NegativeGRepelsAndNegativeStepRunsBackward) {
    std::vector<PunktMaterialny> pm = start_up_system();
    StalaG = -6.67e-11;
    compute_forces(pm);
    EXPECT_GT(pm[1].fx, 0);
    StalaG = 6.67e-11;
    DT = -1;
    simulation_step(pm);
    EXPECT_EQ(GlobalT, -1);
    EXPECT_EQ(pm[1].y, -8000);
}

TEST_P(GravityTest, ARunawayBodyDoesNotSpoilTheOthers) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<PunktMaterialny> pm(3);
    pm[0].init("A", 6e24, 0, 0, 0, 0, 1);
    pm[1].init("B", 1000, 6.4e6, 0, 0, 8000, 1);
    pm[2].init("Zbieg", 1e30, inf, std::nan(""), 0, 0, 1);
    simulation_step(pm);
    EXPECT_TRUE(std::isfinite(pm[0].x));
    EXPECT_TRUE(std::isfinite(pm[1].x));
    EXPECT_TRUE(std::isfinite(pm[1].fx));

    // Two bodies so close that the force overflows: the pair contributes nothing.
    std::vector<PunktMaterialny> close(3);
    close[0].init("A", 1e300, 0, 0, 0, 0, 1);
    close[1].init("B", 1e300, 1e-200, 0, 0, 0, 1);
    close[2].init("C", 1, 100, 0, 0, 0, 1);
    simulation_step(close);
    for (const auto& p : close) {
        EXPECT_TRUE(std::isfinite(p.x)) << p.name;
        EXPECT_TRUE(std::isfinite(p.vx)) << p.name;
    }
}

TEST_P(GravityTest, ClockCountsStepsByRepeatedAddition) {
    std::vector<PunktMaterialny> none;
    DT = 0.1;
    double expected = 0;
    for (int k = 0; k < 1000; ++k) {
        simulation_step(none);
        expected = 0.1 + expected;
    }
    EXPECT_EQ(GlobalT, expected);
}

} // namespace
