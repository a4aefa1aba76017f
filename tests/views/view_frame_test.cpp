// Frames of reference: the followed point stands at the anchor within a pixel however the
// bodies move; the rotating frame keeps its body still and draws the Trojan's tadpole about
// L4; velocities are the frame's; removed bodies end or move their frame.
#include "views/view_frame.h"

#include "example_systems.h"
#include "model/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace views;

PunktMaterialny Body(double m, double x, double y, double vx, double vy) {
    PunktMaterialny b{};
    b.init("B", m, x, y, vx, vy, 5);
    return b;
}

class ViewFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        StalaG = 6.67e-11;
        DT = 1;
        SkalaX = SkalaY = 1e-5;
        ShiftX = 370;
        ShiftY = 217;
        GlobalT = 0;
    }
};

// The start-up system, drifting: the Earth moves right at 300 m/s.
std::vector<PunktMaterialny> Drifting() {
    return {Body(6e24, 0, 0, 300, 0), Body(1000, 6.4e6, 0, 300, 8000)};
}

TEST_F(ViewFrameTest, TheFollowedPointStaysAtTheAnchor) {
    struct Case {
        Frame frame;
        const char* name;
    };
    const Case cases[] = {{{FrameKind::body, 0}, "Ziemia"},
                          {{FrameKind::body, 1}, "Księżyc"},
                          {{FrameKind::centre_of_mass, -1}, "środek masy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pm = Drifting();
        ViewFrame view;
        view.choose(c.frame, pm, 370.5, 217);
        for (int step = 0; step < 6000; ++step) {
            simulation_step(pm);
            view.place(pm);
            double tx, ty;
            if (c.frame.kind == FrameKind::body) {
                tx = pm[c.frame.body].x;
                ty = pm[c.frame.body].y;
            } else {
                const MassCentre mc = CentreOfMass(pm);
                tx = mc.position.x;
                ty = mc.position.y;
            }
            std::int16_t sx, sy;
            view.to_screen(tx, ty, sx, sy);
            ASSERT_LE(std::abs(sx - 370.5), 1) << step;
            ASSERT_LE(std::abs(sy - 217), 1) << step;
            if (c.frame.kind == FrameKind::body) {
                ASSERT_LE(std::abs(pm[c.frame.body].px - 370.5), 1) << step;
                ASSERT_LE(std::abs(pm[c.frame.body].py - 217), 1) << step;
            }
        }
        // ShiftX, ShiftY follow the origin, so the measuring tool reads world coordinates.
        const Vec2 o = view.origin();
        EXPECT_NEAR((370.5 - ShiftX) / SkalaX, o.x, 1 / SkalaX);
        EXPECT_NEAR((217 - ShiftY) / SkalaY, o.y, 1 / SkalaY);
    }
}

TEST_F(ViewFrameTest, NoFrameIsTheProgramsOwnView) {
    auto pm = Drifting();
    ViewFrame view;
    view.choose({FrameKind::none, 3}, pm, 0, 0);
    EXPECT_FALSE(view.active());
    EXPECT_EQ(view.frame().body, -1);
    simulation_step(pm);
    const std::int16_t shift_x = ShiftX;
    const std::uint64_t moved = view.place(pm);
    EXPECT_EQ(ShiftX, shift_x);
    EXPECT_EQ(pm[1].px, screen_x(pm[1].x));
    EXPECT_EQ(pm[1].py, screen_y(pm[1].y));
    EXPECT_EQ(moved, 3u); // neither picture is on the screen yet
    const Vec2 v = view.velocity(pm[1]);
    EXPECT_EQ(v.x, pm[1].vx);
    EXPECT_EQ(v.y, pm[1].vy);
}

TEST_F(ViewFrameTest, VelocitiesAreThoseOfTheFrame) {
    auto pm = Drifting();
    ViewFrame view;
    view.choose({FrameKind::body, 0}, pm, 370, 217);
    EXPECT_EQ(view.velocity(pm[0]).x, 0);
    EXPECT_EQ(view.velocity(pm[1]).x, 0);
    EXPECT_EQ(view.velocity(pm[1]).y, 8000);
    // Turning with the Moon about the centre of mass: at the start both stand still, and a
    // body at rest in the world moves backwards round the centre.
    pm[1].vy = std::sqrt(6.67e-11 * 6e24 / 6.4e6);
    pm.push_back(Body(1, 0, -6.4e6, 300, 0));
    view.choose({FrameKind::rotating, 1}, pm, 370, 217);
    EXPECT_NEAR(view.velocity(pm[1]).x, 0, 1e-9);
    EXPECT_NEAR(view.velocity(pm[1]).y, 0, 1e-6);
    const Vec2 still = view.velocity(pm[2]);
    // The frame turns clockwise on the screen (y points down) with the Moon, so a point at
    // rest above the centre moves the other way: to the left.
    EXPECT_LT(still.x, -7000);
}

TEST_F(ViewFrameTest, RotatingFrameKeepsItsBodyStill) {
    // A circular orbit of two comparable masses about their drifting centre.
    const double M = 6e24, m = 2e24, r = 8e6;
    const double v = std::sqrt(6.67e-11 * (M + m) / r);
    std::vector<PunktMaterialny> pm = {Body(M, -m / (M + m) * r, 0, 50, -m / (M + m) * v),
                                       Body(m, M / (M + m) * r, 0, 50, M / (M + m) * v)};
    ViewFrame view;
    view.choose({FrameKind::rotating, 1}, pm, 370, 217);
    view.place(pm);
    const std::int16_t x0 = pm[1].px, y0 = pm[1].py, ex = pm[0].px, ey = pm[0].py;
    // Most of an orbit (about 4870 s): both bodies stand where they started.
    for (int step = 0; step < 4000; ++step) {
        simulation_step(pm);
        view.place(pm);
        ASSERT_LE(std::abs(pm[1].px - x0), 1) << step;
        ASSERT_LE(std::abs(pm[1].py - y0), 1) << step;
        ASSERT_LE(std::abs(pm[0].px - ex), 1) << step;
        ASSERT_LE(std::abs(pm[0].py - ey), 1) << step;
    }
    // A quarter of the way the world has turned by about 90 degrees, the picture not at all.
    const Vec2 turned = view.direction({1, 0});
    EXPECT_LT(std::abs(turned.x), 0.9);
}

// The bodies of an example, its step, scale and G made current.
std::vector<PunktMaterialny> Example(const char* file) {
    const std::optional<SystemFile> system = test_model::example_system(file);
    if (!system) return {};
    DT = system->DT;
    SkalaX = system->SkalaX;
    SkalaY = system->SkalaY;
    StalaG = system->StalaG;
    return test_model::bodies_of(*system);
}

TEST_F(ViewFrameTest, TheTrojanStaysNearL4InTheFrameTurningWithJupiter) {
    auto pm = Example("trojanczyk.kul");
    ASSERT_EQ(pm.size(), 3u);
    ViewFrame view;
    view.choose({FrameKind::rotating, 1}, pm, 370, 217);
    view.place(pm);
    const std::int16_t jx = pm[1].px, jy = pm[1].py, tx = pm[2].px, ty = pm[2].py;
    // L4: the third corner of the equilateral triangle over the Sun and Jupiter.
    const double side = std::hypot(pm[1].px - pm[0].px, pm[1].py - pm[0].py);
    EXPECT_NEAR(std::hypot(tx - pm[0].px, ty - pm[0].py), side, 2);
    // Two of Jupiter's orbits: Jupiter still, the Trojan within a few pixels of L4.
    for (int step = 0; step < 20800; ++step) {
        simulation_step(pm);
        view.place(pm);
        ASSERT_LE(std::abs(pm[1].px - jx), 1) << step;
        ASSERT_LE(std::abs(pm[1].py - jy), 1) << step;
        ASSERT_LE(std::hypot(pm[2].px - tx, pm[2].py - ty), 3) << step;
    }
}

TEST_F(ViewFrameTest, RemovedBodiesEndOrMoveTheirFrame) {
    std::vector<PunktMaterialny> pm = {Body(1, 0, 0, 0, 0), Body(1, 1e6, 0, 0, 0),
                                       Body(1, 2e6, 0, 0, 0)};
    ViewFrame view;
    view.choose({FrameKind::body, 2}, pm, 0, 0);
    view.body_removed(0);
    EXPECT_EQ(view.frame(), (Frame{FrameKind::body, 1}));
    view.body_removed(1);
    EXPECT_FALSE(view.active());
    view.choose({FrameKind::rotating, 1}, pm, 0, 0);
    view.body_removed(2);
    EXPECT_EQ(view.frame(), (Frame{FrameKind::rotating, 1}));
    view.bodies_changed(1);
    EXPECT_FALSE(view.active());
    view.choose({FrameKind::centre_of_mass, 7}, pm, 0, 0);
    EXPECT_EQ(view.frame(), (Frame{FrameKind::centre_of_mass, -1}));
    view.bodies_changed(0);
    EXPECT_TRUE(view.active()); // the centre of mass of nothing is the origin
    view.choose({FrameKind::body, 3}, pm, 0, 0);
    EXPECT_FALSE(view.active());
}

} // namespace
