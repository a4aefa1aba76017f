// The teacher's view in the program: the "Widok" menu kept in step with the bodies, its keys,
// the wheel's zoom about the pointer and the middle button's drag, what each does to S and the
// traces, and the "Orbity" window.
#include "app_fixture.h"

#include "model/simulation.h"
#include "views/navigation.h"
#include "views/orbit_window.h"
#include "views/teacher_view.h"

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace views;

class ViewTest : public AppTest {
protected:
    HMENU ViewMenu() { return GetSubMenu(GetMenu(wnd().HWindow), 3); }
    HMENU Follow() { return GetSubMenu(ViewMenu(), 5); }
    HMENU Rotate() { return GetSubMenu(ViewMenu(), 6); }
    bool Checked(UINT id) { return GetMenuState(ViewMenu(), id, MF_BYCOMMAND) & MF_CHECKED; }
    std::vector<std::string> Items(HMENU menu) {
        std::vector<std::string> out;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64] = "";
            GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            out.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) == MF_SEPARATOR
                              ? "-"
                              : std::to_string(GetMenuItemID(menu, i)) + " " + text);
        }
        return out;
    }
    using Texts = std::vector<std::string>;

    void Load(const char* example) {
        host().answer_file(std::string(KULMERA_TEST_EXAMPLES) + "/" + example);
        Command(100);
    }
    // Every overlay of the menu on (from the menu itself: its first four items).
    void AllOverlays() {
        for (int item = 0; item < 4; ++item)
            EXPECT_TRUE(host().choose_menu({3, item}));
        RunSteps(0);
    }
    // The bits of what the physics writes: every body's position, velocity and force, the time.
    std::vector<std::uint64_t> State() {
        std::vector<std::uint64_t> bits;
        for (int i = 0; i < wnd().PMNumber; ++i) {
            const PunktMaterialny& b = wnd().pm[i];
            for (double v : {b.x, b.y, b.vx, b.vy, b.fx, b.fy})
                bits.push_back(std::bit_cast<std::uint64_t>(v));
        }
        bits.push_back(std::bit_cast<std::uint64_t>(GlobalT));
        return bits;
    }
};

// The state after 4000 steps of the Start command, bit for bit, with or without the view.
TEST_F(ViewTest, EveryStateHashHoldsWithAllOverlaysAndFramesOn) {
    struct Case {
        const char* file;
        UINT frame; // 0: none
    };
    const Case cases[] = {
        {"uklad-startowy.kul", 0},
        {"osemka.kul", kCmdFollowCentre},
        {"trojanczyk.kul", kCmdRotateBody + 1},
        {"ziemia-ksiezyc.kul", kCmdFollowBody + 0},
        {"pitagorejski.kul", kCmdFollowBody + 2}, // the adaptive method's path of the loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Start();
        Load(c.file);
        Command(203, 4000);
        Command(204);
        const std::vector<std::uint64_t> plain = State();
        Command(205); // the bodies back where the file put them
        AllOverlays();
        if (c.frame) Command(c.frame);
        Command(203, 4000);
        Command(204);
        EXPECT_EQ(GlobalT, 4000 * DT);
        EXPECT_EQ(State(), plain);
        TearDown();
        SetUp();
    }
}

TEST_F(ViewTest, OverlaysTakenOffLeaveThePictureOfARunWithout) {
    // The start-up run of 3000 steps with traces, stopped, without the view and with every
    // overlay on: while they are on the scene shows them; taken off, it is the other run's,
    // traces and all.
    const auto run = [&](bool overlays) {
        Start();
        wnd().pm[1].Trace = 1;
        if (overlays) AllOverlays();
        host().command(203);
        RunSteps(3000);
        Command(204);
    };
    run(false);
    const std::uint64_t plain = SceneHash();
    TearDown();
    SetUp();
    run(true);
    EXPECT_NE(SceneHash(), plain);
    WritePng("view_overlays_on");
    for (WPARAM key : {'V', 'F', 'N', 'C'})
        host().key(WM_KEYDOWN, key);
    RunSteps(0);
    EXPECT_EQ(SceneHash(), plain);
}

TEST_F(ViewTest, TheProjectorColoursLightTheSceneOnly) {
    Start();
    const Surface& s = host().pixels();
    const std::uint32_t panel = s.pixel(50, 300);
    EXPECT_TRUE(host().choose_menu({3, 12}));
    RunSteps(0);
    EXPECT_TRUE(wnd().view.projector());
    EXPECT_EQ(s.pixel(400, 20), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(50, 300), panel);
    // A run: the Earth's ring inverts the white to black; the Moon leaves a dark blue trace.
    wnd().pm[1].Trace = 1;
    wnd().pm[1].r = 3;
    host().command(203);
    RunSteps(2000);
    const PunktMaterialny& earth = wnd().pm[0];
    EXPECT_EQ(s.pixel(earth.px + earth.r - 1, earth.py), 0x000000u);
    std::size_t trace = 0;
    for (std::uint32_t p : s.pixels())
        trace += p == 0x0000A0u;
    EXPECT_GT(trace, 50u);
    WritePng("view_projector");
    // Back to the dark scene.
    EXPECT_TRUE(host().choose_menu({3, 12}));
    RunSteps(1);
    EXPECT_EQ(s.pixel(400, 20), 0x000040u);
}

TEST_F(ViewTest, FollowKeepsItsBodyAtTheSceneCentre) {
    Start();
    // The scene's centre, where the size change puts the world origin.
    const int cx = ShiftX, cy = ShiftY;
    Command(kCmdFollowBody + 1);
    int worst = 0;
    host().command(203);
    RunSteps(3000, [&] {
        const PunktMaterialny& moon = wnd().pm[1];
        worst = std::max({worst, std::abs(moon.px - cx), std::abs(moon.py - cy)});
    });
    EXPECT_LE(worst, 1);
    EXPECT_EQ(GlobalT, 3000);
}

TEST_F(ViewTest, TheFrameSubmenusListTheBodiesInStep) {
    Start();
    EXPECT_EQ(Items(Follow()),
              (Texts{"710 &nic", "711 środek &masy", "-", "720 Ziemia", "721 Księżyc"}));
    EXPECT_EQ(Items(Rotate()), (Texts{"730 &nic", "-", "740 Ziemia", "741 Księżyc"}));
    EXPECT_TRUE(Checked(kCmdFollowNothing));
    EXPECT_TRUE(Checked(kCmdRotateNothing));

    // Following the Moon, then deleting the Earth: the Moon, now body 0, is still followed.
    Command(kCmdFollowBody + 1);
    EXPECT_TRUE(Checked(kCmdFollowBody + 1));
    EXPECT_FALSE(Checked(kCmdFollowNothing));
    host().answer_box(IDYES);
    Command(600);
    EXPECT_EQ(Items(Follow()), (Texts{"710 &nic", "711 środek &masy", "-", "720 Księżyc"}));
    EXPECT_EQ(wnd().view.frame().frame(), (Frame{FrameKind::body, 0}));
    EXPECT_TRUE(Checked(kCmdFollowBody));
    // Deleting the followed body ends the frame.
    host().answer_box(IDYES);
    Command(600);
    EXPECT_FALSE(wnd().view.frame().active());
    EXPECT_TRUE(Checked(kCmdFollowNothing));
    EXPECT_EQ(Items(Rotate()), (Texts{"730 &nic", "-"}));
    // A system loaded lists its bodies.
    host().answer_file(std::string(KULMERA_TEST_EXAMPLES) + "/trojanczyk.kul");
    Command(100);
    EXPECT_EQ(Items(Rotate()),
              (Texts{"730 &nic", "-", "740 Słońce", "741 Jowisz", "742 Trojańczyk"}));
}

TEST_F(ViewTest, KeysToggleTheOverlaysAndMoveTheView) {
    Start();
    const struct {
        WPARAM key;
        UINT id;
    } toggles[] = {{'V', kCmdVelocities}, {'F', kCmdForces}, {'N', kCmdNames}, {'C', kCmdCentre}};
    for (const auto& t : toggles) {
        host().key(WM_KEYDOWN, t.key);
        RunSteps(0);
        EXPECT_TRUE(Checked(t.id)) << char(t.key);
    }
    EXPECT_EQ(wnd().view.overlays(), (OverlayChoice{true, true, true, true}));
    host().key(WM_KEYDOWN, 'V');
    RunSteps(0);
    EXPECT_FALSE(Checked(kCmdVelocities));

    // The arrows move the view by kPanStep; the scene is drawn anew as with a change of S,
    // the stopped bodies where they now stand.
    const int x0 = ShiftX, y0 = ShiftY;
    const int px = wnd().pm[0].pxo;
    host().key(WM_KEYDOWN, VK_RIGHT);
    host().key(WM_KEYDOWN, VK_UP);
    RunSteps(0);
    EXPECT_EQ(ShiftX, x0 - kPanStep);
    EXPECT_EQ(ShiftY, y0 + kPanStep);
    EXPECT_EQ(wnd().pm[0].pxo, px - kPanStep);
    EXPECT_EQ(host().pixels().pixel(x0, y0 - 10), 0x000040u); // the Earth's ring has gone
    EXPECT_NE(host().pixels().pixel(x0 - kPanStep, y0 + kPanStep - 10), 0x000040u);
}

TEST_F(ViewTest, TheWheelZoomsAboutThePointerAndShowsS) {
    Start();
    Command(203, 50); // a run, which goes on after the zoom
    const int px = 500, py = 120;
    const double wx = (px - ShiftX) / SkalaX, wy = (py - ShiftY) / SkalaY;
    host().wheel(px, py, WHEEL_DELTA);
    RunSteps(10);
    EXPECT_DOUBLE_EQ(SkalaX, 1e-5 * kZoomStep);
    EXPECT_DOUBLE_EQ(SkalaY, 1e-5 * kZoomStep);
    EXPECT_LE(std::abs(ShiftX + wx * SkalaX - px), 1);
    EXPECT_LE(std::abs(ShiftY + wy * SkalaY - py), 1);
    EXPECT_FLOAT_EQ(wnd().ds[1].war, static_cast<float>(1 / SkalaX));
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(GlobalT, 60);
    // Over the panel the wheel does nothing.
    host().wheel(50, 120, -WHEEL_DELTA);
    RunSteps(1);
    EXPECT_DOUBLE_EQ(SkalaX, 1e-5 * kZoomStep);
    // "Pomniejsz" from the menu: about the scene's centre.
    EXPECT_TRUE(host().choose_menu({3, 10}));
    RunSteps(1);
    EXPECT_NEAR(SkalaX, 1e-5, 1e-18);
}

TEST_F(ViewTest, AViewKeyClosesABodysTableAndLeavesTheRunAsItWas) {
    Start();
    const PunktMaterialny& earth = wnd().pm[0];
    // A stopped Earth's table: the key closes it, and the run stays stopped.
    host().mouse(WM_RBUTTONDOWN, earth.px, earth.py, MK_RBUTTON);
    host().mouse(WM_RBUTTONUP, earth.px, earth.py, 0);
    RunSteps(0);
    ASSERT_NE(wnd().xtmp, -1);
    host().key(WM_KEYDOWN, 'N');
    RunSteps(0);
    EXPECT_EQ(wnd().xtmp, -1);
    EXPECT_EQ(wnd().CurrentWork, SIMUL);
    EXPECT_EQ(Simulate, 0);
    EXPECT_TRUE(wnd().view.overlays().names);
    // A running one: the run goes on once the key has closed the table.
    host().command(203);
    RunSteps(20);
    host().mouse(WM_RBUTTONDOWN, earth.px, earth.py, MK_RBUTTON);
    host().mouse(WM_RBUTTONUP, earth.px, earth.py, 0);
    RunSteps(0);
    ASSERT_NE(wnd().xtmp, -1);
    host().key(WM_KEYDOWN, 'N');
    RunSteps(10);
    EXPECT_EQ(wnd().xtmp, -1);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(GlobalT, 30);
}

TEST_F(ViewTest, TheMiddleButtonDragsThePicture) {
    Start();
    const int x0 = ShiftX, y0 = ShiftY;
    host().mouse(WM_MBUTTONDOWN, 300, 200, MK_MBUTTON);
    host().mouse(WM_MOUSEMOVE, 320, 190, MK_MBUTTON);
    host().mouse(WM_MOUSEMOVE, 340, 185, MK_MBUTTON);
    host().mouse(WM_MBUTTONUP, 350, 180, 0);
    RunSteps(0);
    EXPECT_EQ(ShiftX, x0 + 50);
    EXPECT_EQ(ShiftY, y0 - 20);
    EXPECT_FALSE(wnd().view.Dragging());
    // Over the panel it takes nothing.
    host().mouse(WM_MBUTTONDOWN, 50, 200, MK_MBUTTON);
    host().mouse(WM_MOUSEMOVE, 90, 200, MK_MBUTTON);
    host().mouse(WM_MBUTTONUP, 90, 200, 0);
    RunSteps(0);
    EXPECT_EQ(ShiftX, x0 + 50);
}

TEST_F(ViewTest, TheDemonstrationsKeepTheirOwnView) {
    Start();
    Command(400);
    const int x0 = ShiftX;
    const double s0 = SkalaX;
    host().key(WM_KEYDOWN, VK_LEFT);
    host().wheel(500, 200, WHEEL_DELTA);
    host().key(WM_KEYDOWN, VK_HOME);
    RunSteps(0);
    Command(kCmdFollowCentre);
    EXPECT_EQ(ShiftX, x0);
    EXPECT_EQ(SkalaX, s0);
    EXPECT_FALSE(wnd().view.frame().active());
}

TEST_F(ViewTest, TheOrbitWindowShowsTheStartUpMoon) {
    Start();
    EXPECT_TRUE(host().choose_menu({3, 13}));
    RunSteps(0);
    ASSERT_TRUE(wnd().OrbitWnd && wnd().OrbitWnd->IsOpen());
    const OrbitTable table = MakeOrbitTable(std::span(wnd().pm, 2), StalaG);
    EXPECT_EQ(table.caption, "Orbity wokół: Ziemia");
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].axis, "6554 km");
    EXPECT_EQ(table.rows[0].period, "5270 s");
    // Its pixels are that table's.
    const HWND orbits = wnd().OrbitWnd->HWindow;
    RECT client;
    GetClientRect(orbits, &client);
    Surface expected(client.right, client.bottom);
    HDC dc = CreateSurfaceDC(&expected, {});
    DrawOrbitTable(dc, client, table);
    DeleteSurfaceDC(dc);
    EXPECT_EQ(WindowSurface(orbits)->pixels(), expected.pixels());
}

} // namespace
