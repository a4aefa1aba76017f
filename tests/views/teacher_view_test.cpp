// The teacher's view as the program drives it: the menu's commands, keys, the wheel and the
// middle button and what each asks of the program; the menu kept in step; and a loop with
// every overlay and a frame on, which leaves the scene and the state exactly as a loop with
// the frame alone does.
#include "views/teacher_view.h"

#include "views/navigation.h"

#include "gdi_test.h"
#include "model/simulation.h"
#include "test_systems.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace gdi_test;
using namespace views;

constexpr int kW = 640, kH = 434;
const RECT kScene{100, 0, kW, kH};

using test_model::body;

class TeacherViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        StalaG = 6.67e-11;
        DT = 1;
        SkalaX = SkalaY = 1e-5;
        ShiftX = 370;
        ShiftY = 217;
        GlobalT = 0;
        view.SizeChanged(kW, kH, kScene);
    }
    TeacherView view;
    std::vector<PunktMaterialny> pm = {body("Ziemia", 6e24, 0, 0, 0, 0, 10),
                                       body("Księżyc", 1000, 6.4e6, 0, 0, 8000, 5)};
};

TEST_F(TeacherViewTest, CommandsAndWhatTheyAskOfTheProgram) {
    struct Case {
        UINT id;
        bool redraw, clear, scale, scheme, orbits;
    };
    const Case cases[] = {
        {kCmdVelocities, true, false, false, false, false},
        {kCmdForces, true, false, false, false, false},
        {kCmdNames, true, false, false, false, false},
        {kCmdCentre, true, false, false, false, false},
        {kCmdFollowCentre, false, true, true, false, false},
        {kCmdRotateBody + 1, false, true, true, false, false},
        {kCmdFit, false, true, true, false, false},
        {kCmdZoomIn, false, true, true, false, false},
        {kCmdProjector, false, false, false, true, false},
        {kCmdOrbits, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const ViewEffect e = view.Command(c.id, pm, kScene);
        EXPECT_TRUE(e.handled) << c.id;
        EXPECT_EQ(e.redraw_overlays, c.redraw) << c.id;
        EXPECT_EQ(e.clear_traces, c.clear) << c.id;
        EXPECT_EQ(e.scale_changed, c.scale) << c.id;
        EXPECT_EQ(e.scheme_changed, c.scheme) << c.id;
        EXPECT_EQ(e.open_orbits, c.orbits) << c.id;
    }
    EXPECT_EQ(view.overlays(), (OverlayChoice{true, true, true, true}));
    EXPECT_EQ(view.frame().frame(), (Frame{FrameKind::rotating, 1}));
    EXPECT_TRUE(view.projector());
    EXPECT_EQ(view.scheme().scene, RGB(255, 255, 255));
    EXPECT_TRUE(view.Visible());
    EXPECT_TRUE(view.Placing());
    // The frame in force chosen again, or the other submenu's "nic", changes nothing.
    EXPECT_FALSE(view.Command(kCmdRotateBody + 1, pm, kScene).clear_traces);
    EXPECT_FALSE(view.Command(kCmdFollowNothing, pm, kScene).clear_traces);
    EXPECT_TRUE(view.Command(kCmdRotateNothing, pm, kScene).clear_traces);
    EXPECT_FALSE(view.Placing());
    // Not the view's: the program's own commands.
    EXPECT_FALSE(view.Command(203, pm, kScene).handled);
    EXPECT_FALSE(view.Command(735, pm, kScene).handled);
    EXPECT_FALSE(view.Command(753, pm, kScene).handled);
    // In the demonstrations the view is the program's own: the choices change, the view not.
    view.SetEnabled(false);
    EXPECT_FALSE(view.Visible());
    EXPECT_FALSE(view.Placing());
    EXPECT_TRUE(view.Command(kCmdNames, pm, kScene).redraw_overlays);
    EXPECT_FALSE(view.Command(kCmdFollowCentre, pm, kScene).clear_traces);
    EXPECT_FALSE(view.Command(kCmdZoomIn, pm, kScene).clear_traces);
    EXPECT_FALSE(view.Key(VK_LEFT, pm, kScene).handled);
    EXPECT_FALSE(view.Wheel(300, 200, WHEEL_DELTA, pm).handled);
    EXPECT_FALSE(view.MiddleDown(300, 200).handled);
    EXPECT_FALSE(view.frame().active());
}

TEST_F(TeacherViewTest, KeysTheWheelAndTheMiddleButton) {
    EXPECT_TRUE(view.Key('V', pm, kScene).redraw_overlays);
    EXPECT_TRUE(view.overlays().velocities);
    EXPECT_TRUE(view.Key('C', pm, kScene).redraw_overlays);
    EXPECT_FALSE(view.Key('X', pm, kScene).handled);
    // The arrow keys move the view over the world: Left shows what lies left.
    ViewEffect e = view.Key(VK_LEFT, pm, kScene);
    EXPECT_TRUE(e.clear_traces);
    EXPECT_EQ(ShiftX, 370 + kPanStep);
    view.Key(VK_DOWN, pm, kScene);
    EXPECT_EQ(ShiftY, 217 - kPanStep);
    // Two notches towards the screen halve S, about the pointer.
    e = view.Wheel(200, 100, 2 * WHEEL_DELTA, pm);
    EXPECT_TRUE(e.scale_changed);
    EXPECT_DOUBLE_EQ(SkalaX, 2e-5);
    EXPECT_FALSE(view.Wheel(200, 100, 60, pm).handled); // less than a notch
    e = view.Wheel(200, 100, -WHEEL_DELTA, pm);
    EXPECT_NEAR(SkalaX, 2e-5 / kZoomStep, 1e-18);
    // A drag with the middle button moves the picture with the pointer.
    const int x0 = ShiftX, y0 = ShiftY;
    EXPECT_TRUE(view.MiddleDown(300, 200).handled);
    EXPECT_FALSE(view.MiddleDown(300, 200).clear_traces);
    EXPECT_TRUE(view.MiddleMove(310, 195).clear_traces);
    EXPECT_TRUE(view.MiddleUp(330, 190).clear_traces);
    EXPECT_EQ(ShiftX, x0 + 30);
    EXPECT_EQ(ShiftY, y0 - 10);
    EXPECT_FALSE(view.MiddleMove(400, 400).handled); // the button is up
    // Home fits the bodies: the Moon's orbit start in the scene.
    e = view.Key(VK_HOME, pm, kScene);
    EXPECT_TRUE(e.clear_traces);
    EXPECT_GT(screen_x(pm[1].x), 370);
    EXPECT_LT(screen_x(pm[1].x), kW);
}

TEST_F(TeacherViewTest, TheMenuListsTheBodiesAndShowsTheChoices) {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, kCmdVelocities, "Wektory &prędkości\tV");
    AppendMenu(menu, MF_STRING, kCmdForces, "Wektory &sił\tF");
    AppendMenu(menu, MF_STRING, kCmdNames, "&Nazwy ciał\tN");
    AppendMenu(menu, MF_STRING, kCmdCentre, "Środek &masy\tC");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    const HMENU follow = CreatePopupMenu();
    AppendMenu(follow, MF_STRING, kCmdFollowNothing, "&nic");
    AppendMenu(follow, MF_STRING, kCmdFollowCentre, "środek &masy");
    AppendMenu(follow, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, MenuHandleToId(follow), "Ś&ledź");
    const HMENU rotate = CreatePopupMenu();
    AppendMenu(rotate, MF_STRING, kCmdRotateNothing, "&nic");
    AppendMenu(rotate, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, MenuHandleToId(rotate), "O&bracaj z");
    AppendMenu(menu, MF_STRING, kCmdProjector, "&Kolory do rzutnika");

    pm[1].set_name("A&B");
    view.Command(kCmdNames, pm, kScene);
    view.Command(kCmdFollowBody + 1, pm, kScene);
    view.SyncMenu(menu, pm);
    ASSERT_EQ(GetMenuItemCount(follow), 5);
    ASSERT_EQ(GetMenuItemCount(rotate), 4);
    char text[64];
    GetMenuString(follow, 4, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "A&&B"); // the name as it is written, not a mnemonic
    EXPECT_EQ(GetMenuItemID(follow, 3), kCmdFollowBody);
    EXPECT_EQ(GetMenuItemID(rotate, 3), kCmdRotateBody + 1);
    EXPECT_EQ(GetMenuState(menu, kCmdNames, MF_BYCOMMAND), MF_STRING | MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, kCmdVelocities, MF_BYCOMMAND), MF_STRING);
    EXPECT_EQ(GetMenuState(menu, kCmdFollowBody + 1, MF_BYCOMMAND), MF_STRING | MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, kCmdFollowNothing, MF_BYCOMMAND), MF_STRING);
    EXPECT_EQ(GetMenuState(menu, kCmdRotateNothing, MF_BYCOMMAND), MF_STRING | MF_CHECKED);

    // One body fewer, and the frame's body deleted: the lists shrink, the frame is none.
    pm.pop_back();
    view.BodyRemoved(1, pm);
    view.SyncMenu(menu, pm);
    EXPECT_EQ(GetMenuItemCount(follow), 4);
    EXPECT_EQ(GetMenuItemCount(rotate), 3);
    EXPECT_EQ(GetMenuState(menu, kCmdFollowNothing, MF_BYCOMMAND), MF_STRING | MF_CHECKED);
    DestroyMenu(menu);
}

// A body's incremental drawing as the program does it: a trace dot where it was, its ring
// moved under the inverting pen.
void Draw(HDC dc, PunktMaterialny& b) {
    if (b.px == b.pxo && b.py == b.pyo) return;
    if (b.Trace) SetPixel(dc, b.pxo, b.pyo, RGB(255, 255, 255));
    const int old = SetROP2(dc, R2_NOTXORPEN);
    Ellipse(dc, b.pxo - b.r, b.pyo - b.r, b.pxo + b.r, b.pyo + b.r);
    Ellipse(dc, b.px - b.r, b.py - b.r, b.px + b.r, b.py + b.r);
    SetROP2(dc, old);
    b.pxo = b.px;
    b.pyo = b.py;
}

// The loop of the program in outline, with the view's calls; the clock moves 1 ms a step.
void RunLoop(TeacherView& view, std::vector<PunktMaterialny>& pm, HDC dc, int steps) {
    std::uint64_t now = 0;
    const auto draw = [dc](PunktMaterialny& b) { Draw(dc, b); };
    view.Refresh(dc, pm, draw, now);
    std::uint64_t undrawn = 0;
    for (int k = 0; k < steps; ++k) {
        compute_forces(pm);
        if (!view.Holding())
            for (; undrawn; undrawn &= undrawn - 1)
                Draw(dc, pm[std::countr_zero(undrawn)]);
        undrawn = move_and_place_all(pm, DT);
        if (view.Placing()) undrawn = view.Place(pm);
        if (view.Holding()) {
            view.Record(pm, undrawn);
            undrawn = 0;
        }
        advance_clock();
        now += 1000;
        if (view.Holding() && view.FrameDue(now)) view.Refresh(dc, pm, draw, now);
    }
    for (; undrawn; undrawn &= undrawn - 1)
        Draw(dc, pm[std::countr_zero(undrawn)]);
    view.LoopEnds(dc, pm, draw, now);
}

// The same loop with a frame alone and no overlays, drawing every step at once.
void RunPlain(ViewFrame& frame, std::vector<PunktMaterialny>& pm, HDC dc, int steps) {
    std::uint64_t undrawn = 0;
    for (int k = 0; k < steps; ++k) {
        compute_forces(pm);
        for (; undrawn; undrawn &= undrawn - 1)
            Draw(dc, pm[std::countr_zero(undrawn)]);
        move_and_place_all(pm, DT);
        undrawn = frame.place(pm);
        advance_clock();
    }
    for (; undrawn; undrawn &= undrawn - 1)
        Draw(dc, pm[std::countr_zero(undrawn)]);
}

TEST_F(TeacherViewTest, EveryOverlayOnLeavesTheSceneAndTheStateOfTheFrameAlone) {
    for (auto& b : pm)
        b.Trace = 1;
    std::vector<PunktMaterialny> plain_pm = pm;
    const std::int16_t shift_x = ShiftX, shift_y = ShiftY;
    ViewFrame plain;
    plain.choose({FrameKind::centre_of_mass, -1}, plain_pm, 370, 217);
    for (UINT id : {kCmdFollowCentre, kCmdVelocities, kCmdForces, kCmdNames, kCmdCentre})
        view.Command(id, pm, kScene);

    Canvas with(kW, kH), without(kW, kH);
    RunLoop(view, pm, with.dc, 4000);
    const double t = GlobalT;
    GlobalT = 0;
    ShiftX = shift_x;
    ShiftY = shift_y;
    RunPlain(plain, plain_pm, without.dc, 4000);
    EXPECT_EQ(GlobalT, t);
    // While shown the overlays are there; taken off, the scene is the other run's, traces
    // and all, and every body's state the same bits.
    EXPECT_NE(with.surface.hash(), without.surface.hash());
    with.surface.write_png(KULMERA_TEST_OUTPUT "/teacher_view_shown.png");
    view.Hide(with.dc);
    EXPECT_EQ(with.surface.pixels(), without.surface.pixels());
    for (std::size_t i = 0; i < pm.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(pm[i].x),
                  std::bit_cast<std::uint64_t>(plain_pm[i].x));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(pm[i].vy),
                  std::bit_cast<std::uint64_t>(plain_pm[i].vy));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(pm[i].fx),
                  std::bit_cast<std::uint64_t>(plain_pm[i].fx));
        EXPECT_EQ(pm[i].pxo, plain_pm[i].pxo);
    }
    std::size_t dots = 0;
    for (std::uint32_t p : without.surface.pixels())
        dots += p == 0xFFFFFFu;
    EXPECT_GT(dots, 100u);
    with.surface.write_png(KULMERA_TEST_OUTPUT "/teacher_view_hidden.png");
}

} // namespace
