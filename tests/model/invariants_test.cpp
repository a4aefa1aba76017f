// The conserved quantities: closed forms of a circular orbit, the pair rules shared with the
// step, and how well the step keeps them over one orbit of the start-up system.
#include "model/invariants.h"
#include "model/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kG = 6.67e-11;
constexpr double kEps = std::numeric_limits<double>::epsilon();

class InvariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StalaG = kG;
        DT = 1;
        SkalaX = SkalaY = 1e-5;
        GlobalT = 0;
    }
};

PunktMaterialny body(double m, double x, double y, double vx, double vy) {
    PunktMaterialny b{};
    b.init("B", m, x, y, vx, vy, 1);
    return b;
}

TEST_F(InvariantsTest, CircularTwoBodyOrbitMatchesTheClosedForms) {
    // Two bodies on a circular orbit about their common centre, which sits at (cx, cy) and
    // drifts at (ux, uy). In the centre's frame E = -G M m / 2r and 2K = -U; about the world
    // origin L = mu r v + (M + m) (c x u).
    const double M = 3e24, m = 1e24, r = 1e7;
    const double cx = 2e6, cy = -5e5, ux = 30, uy = -40;
    const double total_mass = M + m;
    const double v = std::sqrt(kG * total_mass / r); // relative speed
    std::vector<PunktMaterialny> pm = {
        body(M, cx - m / total_mass * r, cy, ux, uy - m / total_mass * v),
        body(m, cx + M / total_mass * r, cy, ux, uy + M / total_mass * v),
    };

    const Invariants still = [&] {
        auto centred = pm;
        for (auto& b : centred) {
            b.x -= cx;
            b.y -= cy;
            b.vx -= ux;
            b.vy -= uy;
        }
        return ComputeInvariants(centred, kG);
    }();
    EXPECT_NEAR(still.total, -kG * M * m / (2 * r), 1e-14 * std::abs(still.total));
    EXPECT_NEAR(2 * still.kinetic, -still.potential, 1e-14 * still.kinetic);
    EXPECT_NEAR(still.momentum.x, 0, 1e-15 * M * v);
    EXPECT_NEAR(still.momentum.y, 0, 1e-15 * M * v);
    const double mu = M * m / total_mass;
    EXPECT_NEAR(still.angular_momentum, mu * r * v, 1e-14 * mu * r * v);
    EXPECT_GT(still.angular_momentum, 0); // clockwise on the screen, whose y points down
    EXPECT_FALSE(still.skipped_pairs);

    const Invariants moving = ComputeInvariants(pm, kG);
    EXPECT_DOUBLE_EQ(moving.potential, still.potential);
    EXPECT_NEAR(moving.centre_of_mass.x, cx, 1e-9);
    EXPECT_NEAR(moving.centre_of_mass.y, cy, 1e-9);
    EXPECT_NEAR(moving.centre_of_mass_velocity.x, ux, 1e-12);
    EXPECT_NEAR(moving.centre_of_mass_velocity.y, uy, 1e-12);
    EXPECT_NEAR(moving.momentum.x, total_mass * ux, 1e-14 * M * v);
    const double carried = total_mass * (cx * uy - cy * ux);
    EXPECT_NEAR(moving.angular_momentum, mu * r * v + carried, 1e-13 * mu * r * v);
    EXPECT_DOUBLE_EQ(moving.total, moving.kinetic + moving.potential);
}

TEST_F(InvariantsTest, PairRulesFollowTheStep) {
    const double big = 1e200;
    struct Case {
        const char* what;
        std::vector<PunktMaterialny> bodies;
        double potential;
        bool skipped;
    };
    const Case cases[] = {
        {"no bodies", {}, 0, false},
        {"coinciding bodies are left out, a third still counts",
         {body(2, 0, 0, 0, 0), body(3, 0, 0, 0, 0), body(5, 10, 0, 0, 0)},
         -kG * 2 * 5 / 10 - kG * 3 * 5 / 10,
         false},
        {"an overflowing pair is left out and said so",
         {body(big, 0, 0, 0, 0), body(big, 1, 0, 0, 0), body(1, 0, 2, 0, 0)},
         big * -kG * 1 / 2 + big * -kG * 1 / std::sqrt(5.0),
         true},
        {"a body in a non-finite state",
         {body(1, std::nan(""), 0, 0, 0), body(1, 1, 0, 0, 0)},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Invariants q = ComputeInvariants(c.bodies, kG);
        EXPECT_NEAR(q.potential, c.potential, 1e-15 * std::abs(c.potential));
        EXPECT_EQ(q.skipped_pairs, c.skipped);
    }
}

TEST_F(InvariantsTest, APairTheStepKeepsOnOneSideOnlyIsLeftOut) {
    // m_a (-G) m_b overflows when formed from a's side but not from b's: the step then pulls b
    // toward a and leaves a alone. Such a pair has no potential that matches the forces.
    StalaG = 1e10;
    std::vector<PunktMaterialny> pm = {body(1e300, 0, 0, 0, 0), body(1e-300, 1, 0, 0, 0)};
    compute_forces(pm);
    ASSERT_EQ(pm[0].fx, 0);
    ASSERT_LT(pm[1].fx, 0);
    const Invariants q = ComputeInvariants(pm, StalaG);
    EXPECT_TRUE(q.skipped_pairs);
    EXPECT_EQ(q.potential, 0);
}

TEST_F(InvariantsTest, MassesOfZeroLeaveTheCentreAtTheOrigin) {
    const std::vector<PunktMaterialny> pm = {body(0, 5, 6, 7, 8)};
    const Invariants q = ComputeInvariants(pm, kG);
    EXPECT_EQ(q.centre_of_mass.x, 0);
    EXPECT_EQ(q.centre_of_mass.y, 0);
    EXPECT_EQ(q.centre_of_mass_velocity.x, 0);
    EXPECT_EQ(q.centre_of_mass_velocity.y, 0);
}

TEST_F(InvariantsTest, OneOrbitOfTheStartUpSystem) {
    std::vector<PunktMaterialny> pm = {body(6e24, 0, 0, 0, 0), body(1000, 6.4e6, 0, 0, 8000)};
    const double GM = kG * (6e24 + 1000);
    const double a = 1 / (2 / 6.4e6 - 8000.0 * 8000.0 / GM); // vis-viva
    const double period = 2 * std::numbers::pi * std::sqrt(a * a * a / GM);
    const int steps = static_cast<int>(std::ceil(period / DT));

    const Invariants start = ComputeInvariants(pm, StalaG);
    double largest_drift = 0, largest_power = 0, largest_momentum = 0;
    double momentum_error = 0, angular_error = 0;
    for (int k = 0; k < steps; ++k) {
        simulation_step(pm);
        const Invariants now = ComputeInvariants(pm, StalaG);
        largest_drift = std::max(largest_drift, std::abs(now.total - start.total));
        largest_momentum = std::max({largest_momentum, pm[0].m * std::abs(pm[0].vx),
                                     pm[1].m * std::hypot(pm[1].vx, pm[1].vy)});
        momentum_error = std::max(momentum_error, std::hypot(now.momentum.x - start.momentum.x,
                                                             now.momentum.y - start.momentum.y));
        angular_error =
            std::max(angular_error, std::abs(now.angular_momentum - start.angular_momentum));
        // The stored forces are those of the positions before the move: good to O(DT) here.
        double power = 0;
        for (const auto& b : pm)
            power += b.fx * b.vx + b.fy * b.vy;
        largest_power = std::max(largest_power, std::abs(power));
    }
    const Invariants end = ComputeInvariants(pm, StalaG);

    // Semi-implicit Euler keeps the shadow energy H + (DT/2) sum F.v to O(DT^2) for ever, so the
    // energy swings by at most DT * max|sum F.v| (plus the O(DT^2) rest, given 10 % here) and
    // does not drift away over the orbit.
    const double energy_bound = 1.1 * DT * largest_power;
    EXPECT_LE(largest_drift, energy_bound) << "relative " << largest_drift / std::abs(start.total);
    // The orbit starts with the velocity square to the radius (no power); a whole orbit later the
    // power is nearly back to none and so is the energy error, where a method without a shadow
    // energy (explicit Euler) would have gained energy steadily. Measured: 2.9e-5 of |E| at
    // most, 7e-9 after the orbit.
    EXPECT_LE(std::abs(end.total - start.total), 0.01 * energy_bound);
    EXPECT_LT(largest_drift / std::abs(start.total), 1e-3);

    // The two forces of a pair round apart by a few units in the last place, and every
    // velocity update rounds by half a unit: over the run the momentum moves by no more than
    // 4 eps per step of the largest momentum of a body.
    EXPECT_LE(momentum_error, 4 * kEps * steps * largest_momentum);
    // Central forces give no torque and a move keeps r x v, so the angular momentum drifts by
    // rounding alone.
    EXPECT_LE(angular_error, 4 * kEps * steps * std::abs(start.angular_momentum));
}

} // namespace
