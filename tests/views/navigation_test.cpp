// Zoom, pan and fit: the world point under the pointer stays there, in every frame; the fit
// shows every body inside the scene; what cannot be done changes nothing.
#include "views/navigation.h"

#include "model/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace views;

const RECT kScene{100, 0, 640, 434};

PunktMaterialny Body(double m, double x, double y, int r = 5) {
    PunktMaterialny b{};
    b.init("B", m, x, y, 0, 3000, r);
    return b;
}

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkalaX = SkalaY = 1e-5;
        ShiftX = 370;
        ShiftY = 217;
        StalaG = 6.67e-11;
    }
    std::vector<PunktMaterialny> pm = {Body(6e24, 0, 0), Body(1000, 6.4e6, -2e6),
                                       Body(1000, -3e6, 9e6)};
};

// The world point at window pixel (x, y) under the frame: found by searching the inverse of
// to_screen, which is linear.
void WorldAt(const ViewFrame& view, int x, int y, double& wx, double& wy) {
    const Vec2 o = view.origin();
    if (!view.active()) {
        wx = (x - ShiftX) / SkalaX;
        wy = (y - ShiftY) / SkalaY;
        return;
    }
    // q = M (p - o), pixel = anchor + q S; M is a rotation, so p = o + M^T q.
    const double qx = (x - view.anchor_x()) / SkalaX, qy = (y - view.anchor_y()) / SkalaY;
    const Vec2 ax = view.direction({1, 0}), ay = view.direction({0, 1});
    wx = o.x + ax.x * qx + ax.y * qy;
    wy = o.y + ay.x * qx + ay.y * qy;
}

TEST_F(NavigationTest, WheelZoomKeepsThePointUnderThePointer) {
    const Frame frames[] = {
        {}, {FrameKind::centre_of_mass, -1}, {FrameKind::body, 1}, {FrameKind::rotating, 2}};
    const POINT pointers[] = {{370, 217}, {130, 20}, {600, 400}, {451, 99}};
    for (const Frame& f : frames) {
        for (const POINT& p : pointers) {
            for (double factor : {kZoomStep, 1 / kZoomStep}) {
                SetUp();
                ViewFrame view;
                view.choose(f, pm, 370, 217);
                double wx, wy;
                WorldAt(view, p.x, p.y, wx, wy);
                ASSERT_TRUE(ZoomAt(view, p.x, p.y, factor));
                view.update(pm);
                std::int16_t sx, sy;
                view.to_screen(wx, wy, sx, sy);
                EXPECT_LE(std::abs(sx - p.x), 1) << int(f.kind) << " " << p.x << "," << p.y;
                EXPECT_LE(std::abs(sy - p.y), 1) << int(f.kind) << " " << p.x << "," << p.y;
                EXPECT_DOUBLE_EQ(SkalaX, 1e-5 * factor);
                EXPECT_DOUBLE_EQ(SkalaY, 1e-5 * factor);
            }
        }
    }
    // Two notches out and two in bring the scale back.
    SetUp();
    ViewFrame view;
    for (double f : {kZoomStep, kZoomStep, 1 / kZoomStep, 1 / kZoomStep})
        ZoomAt(view, 200, 100, f);
    EXPECT_NEAR(SkalaX, 1e-5, 1e-18);
}

TEST_F(NavigationTest, ZoomThatWouldLoseTheViewIsRefused) {
    ViewFrame view;
    // The origin would leave the 16-bit range of the screen coordinates.
    ShiftX = 30000;
    EXPECT_FALSE(ZoomAt(view, 0, 0, 4));
    EXPECT_EQ(SkalaX, 1e-5);
    EXPECT_EQ(ShiftX, 30000);
    SkalaX = SkalaY = 1e-320;
    EXPECT_FALSE(ZoomAt(view, 0, 0, 1e-10)); // to zero
    SkalaX = SkalaY = 1e300;
    EXPECT_FALSE(ZoomAt(view, 0, 0, 1e10)); // beyond the double range
}

TEST_F(NavigationTest, PanMovesTheOriginOrTheAnchor) {
    ViewFrame view;
    Pan(view, -kPanStep, 7);
    EXPECT_EQ(ShiftX, 330);
    EXPECT_EQ(ShiftY, 224);
    ShiftX = 32760;
    Pan(view, 40, 0);
    EXPECT_EQ(ShiftX, 32767);
    view.choose({FrameKind::body, 0}, pm, 370, 217);
    Pan(view, 10, -20);
    EXPECT_EQ(view.anchor_x(), 380);
    EXPECT_EQ(view.anchor_y(), 197);
    view.place(pm);
    EXPECT_EQ(pm[0].px, 380);
    EXPECT_EQ(pm[0].py, 197);
}

TEST_F(NavigationTest, FitShowsEveryBodyInTheScene) {
    const Frame frames[] = {
        {}, {FrameKind::centre_of_mass, -1}, {FrameKind::body, 2}, {FrameKind::rotating, 1}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(int(f.kind));
        for (double scale : {1e-9, 1e-5, 1e-3}) {
            SkalaX = SkalaY = scale;
            ViewFrame view;
            view.choose(f, pm, 370, 217);
            ASSERT_TRUE(FitView(view, pm, kScene));
            // S, metres per pixel, has three significant digits.
            const double s = 1 / SkalaX;
            const double unit = std::pow(10.0, std::floor(std::log10(s)) - 2);
            EXPECT_NEAR(s / unit, std::round(s / unit), 1e-6) << s;
            EXPECT_EQ(SkalaX, SkalaY);
            view.place(pm);
            int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
            for (const PunktMaterialny& b : pm) {
                left = std::min(left, b.px - b.r);
                right = std::max(right, b.px + b.r);
                top = std::min(top, b.py - b.r);
                bottom = std::max(bottom, b.py + b.r);
            }
            EXPECT_GE(left, kScene.left + 3);
            EXPECT_LE(right, kScene.right);
            EXPECT_GE(top, kScene.top);
            EXPECT_LE(bottom, kScene.bottom);
            // Tight: the bodies fill the scene in one direction within a tenth or so.
            const double filled = std::max(double(right - left) / (kScene.right - kScene.left),
                                           double(bottom - top) / (kScene.bottom - kScene.top));
            EXPECT_GT(filled, f.kind == FrameKind::none ? 0.85 : 0.4);
            // A frame keeps its origin at the scene's centre.
            if (f.kind != FrameKind::none) {
                EXPECT_EQ(view.anchor_x(), 370);
                EXPECT_EQ(view.anchor_y(), 217);
            }
        }
    }
}

TEST_F(NavigationTest, FitOfOnePointKeepsTheScaleAndCentresIt) {
    ViewFrame view;
    std::vector<PunktMaterialny> one = {Body(1, 4e6, -1e6)};
    ASSERT_TRUE(FitView(view, one, kScene));
    EXPECT_EQ(SkalaX, 1e-5);
    view.place(one);
    EXPECT_LE(std::abs(one[0].px - 370), 1);
    EXPECT_LE(std::abs(one[0].py - 217), 1);
    EXPECT_FALSE(FitView(view, {}, kScene));
    std::vector<PunktMaterialny> runaway = {Body(1, 0, 0), Body(1, 0, 0)};
    runaway[1].x = std::numeric_limits<double>::infinity();
    SkalaX = 2e-5;
    EXPECT_FALSE(FitView(view, runaway, kScene));
    EXPECT_EQ(SkalaX, 2e-5);
}

} // namespace
