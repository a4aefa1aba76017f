// The cosmic-velocity demonstrations: the two presets, Start from the drag point (the launch
// examples, the sentinel point, the general mode), Stop, a satellite that falls back.
#include "app_fixture.h"

#include "app/body_menus.h"
#include "model/simulation.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSceneBlue = 0x000040;

class DemoTest : public AppTest {
protected:
    // The names of the body entries of the edit (0) or delete (1) submenu.
    std::vector<std::string> Names(int which) {
        const HMENU menu = BodySubmenu(wnd().HWindow, which);
        std::vector<std::string> out;
        for (int pos = 2; pos < GetMenuItemCount(menu); pos++) {
            char text[64] = {};
            GetMenuString(menu, pos, text, sizeof text, MF_BYPOSITION);
            out.emplace_back(text);
        }
        return out;
    }
    // A left-button drag in the scene that ends at (x, y).
    void Drag(int x, int y) {
        host().mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        host().mouse(WM_MOUSEMOVE, x, y, MK_LBUTTON);
        host().mouse(WM_LBUTTONUP, x, y);
        RunSteps(0);
    }
    // Pixels of the window within `reach` of (cx, cy) that are not the scene's blue.
    int NotBlueAround(int cx, int cy, int reach) {
        int n = 0;
        for (int y = cy - reach; y <= cy + reach; y++)
            for (int x = cx - reach; x <= cx + reach; x++)
                n += host().pixels().pixel(x, y) != kSceneBlue;
        return n;
    }
};

TEST_F(DemoTest, PresetsReplaceTheSystemAndListItsBodies) {
    struct Case {
        UINT id;
        TWork mode;
        int picture;
        double scale, dt;
        std::vector<Body> bodies;
    };
    const Case cases[] = {
        {400,
         VEL1,
         8,
         1e-5,
         1.0,
         {{"Ziemia", 6e24, 0, 0, 0, 0, 1, 0}, {"Satelita", 1000, 0, -6.4e6, 8000, 0, 3, 1}}},
        {401,
         VEL2,
         9,
         1e-9,
         150.0,
         {{"Słońce", 1.99e30, 0, 0, 0, 0, 5, 0},
          {"Ziemia", 5.98e24, 0, -1.49e11, 29700, 0, 5, 1},
          {"Satelita", 1000, 3.8e8, -1.49e11, 29700, 1030, 5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start();
        TMainWnd& w = wnd();
        // A run of the start-up system first, and a parameters dialog that changed G and S.
        host().command(203);
        RunSteps(30);
        StalaG = 1e-10;
        w.ds[0].set(w.HWindow, 1e-10f);
        w.ds[1].set(w.HWindow, 2e5f);
        w.OldVx = 300;
        w.OldVy = 200;
        const PunktMaterialny beyond = w.pm[3];

        Command(c.id);
        EXPECT_EQ(w.CurrentWork, c.mode);
        EXPECT_EQ(WorkPictureNumber, c.picture);
        EXPECT_EQ(SkalaX, c.scale);
        EXPECT_EQ(SkalaY, c.scale);
        EXPECT_EQ(DT, c.dt);
        EXPECT_EQ(StalaG, 6.67e-11);
        EXPECT_EQ(Simulate, 0);
        EXPECT_EQ(w.OldVx, -100);
        EXPECT_EQ(w.OldVy, -100);
        ASSERT_EQ(w.PMNumber, int(c.bodies.size()));
        for (size_t k = 0; k < c.bodies.size(); k++)
            ExpectBody(w.pm[k], c.bodies[k]);
        std::vector<std::string> names;
        for (const Body& b : c.bodies)
            names.emplace_back(b.name);
        EXPECT_EQ(Names(0), names);
        EXPECT_EQ(Names(1), names);
        // A new system: its clock at 0, its G and S for the general panel; the slots beyond
        // it are kept.
        EXPECT_EQ(GlobalT, 0);
        EXPECT_EQ(w.ds[0].war, 6.67e-11f);
        EXPECT_EQ(w.ds[1].war, static_cast<float>(1 / c.scale));
        EXPECT_EQ(std::memcmp(&w.pm[3], &beyond, sizeof beyond), 0);
        // Painted stopped, the bodies where they start (ExpectBody: drawn where they stand);
        // the first preset's satellite is a ring round (ShiftX, ShiftY - 64).
        EXPECT_EQ(host().pixels().pixel(ShiftX, ShiftY - 64), kSceneBlue);
        TearDown();
        SetUp();
    }
}

TEST_F(DemoTest, PresetsShowTheirPanelPictures) {
    if (!BuildTreeHasPictures()) GTEST_SKIP() << "the pictures have not been made";
    Start(true);
    // The square of the panel picture, as a list of pixels.
    auto square = [this] {
        std::vector<std::uint32_t> px;
        for (int y = 330; y < 410; y++)
            for (int x = 10; x < 90; x++)
                px.push_back(host().pixels().pixel(x, y));
        return px;
    };
    const auto general = square();
    Command(400);
    const auto first = square();
    Command(401);
    const auto second = square();
    EXPECT_NE(first, general);
    EXPECT_NE(second, general);
    EXPECT_NE(first, second);
    // The Earth stands at the origin of the first demonstration only.
    Command(400);
    EXPECT_GT(NotBlueAround(ShiftX, ShiftY, 30), 30 * 30);
}

TEST_F(DemoTest, StartLaunchesTheSatelliteFromTheDragPoint) {
    struct Case {
        const char* what;
        UINT preset;
        int dx, dy; // the drag point relative to the world origin
        bool sentinel;
        double x0, y0, vx0, vy0;
    };
    const Case cases[] = {
        // About 6.4e6 m up, the surface, at about 7900 m/s.
        {"first: 64 above, 79 right", 400, 79, -64, false, 0, -64 / 1e-5, 79 / 0.01, 0},
        // On the surface, right of the centre, at about 11.2 km/s.
        {"second: the Earth's column, 112 below its row", 401, 0, -149 + 112, false, 6.4e6,
         -1.49e11, 29700, 112 / 0.01},
        {"second: the Earth's column, 3 above its row", 401, 0, -149 - 3, false, 6.4e6, -1.49e11,
         29700, -3 / 0.01},
        {"second: one right of the Earth's column", 401, 1, -149, false, 1 / 1e-9, -1.49e11, 29700,
         0},
        {"second: one left of the Earth's column", 401, -1, -149, false, -1 / 1e-9, -1.49e11, 29700,
         0},
        {"first: no drag", 400, 0, 0, true, 0, 0, 0, 0},
        {"second: no drag", 401, 0, 0, true, 0, -1.49e11, 29700, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        TMainWnd& w = wnd();
        Command(c.preset);
        if (!c.sentinel) {
            w.OldVx = static_cast<std::int16_t>(ShiftX + c.dx);
            w.OldVy = static_cast<std::int16_t>(ShiftY + c.dy);
        }
        GlobalT = 1e6;
        host().command(403);
        RunSteps(1);
        EXPECT_EQ(w.CurrentWork, c.preset == 400 ? VEL1 : VEL2);
        EXPECT_EQ(GlobalT, DT * 1); // counted again from 0, one step taken
        const PunktMaterialny& s = w.pm[c.preset == 400 ? 1 : 2];
        EXPECT_STREQ(s.name, "Satelita");
        EXPECT_EQ(s.m, 1000);
        EXPECT_EQ(s.r, 3);
        EXPECT_EQ(s.Trace, 1);
        if (c.sentinel) {
            // The sentinel (-100, -100) as it stands, in 16-bit differences.
            if (c.preset == 400) {
                EXPECT_EQ(s.x0, 0);
                EXPECT_EQ(s.y0, (-100 - ShiftY) / 1e-5);
                EXPECT_EQ(s.vx0, (-100 - ShiftX) / 0.01);
            } else {
                EXPECT_EQ(s.x0, (-100 - ShiftX) / 1e-9);
                EXPECT_EQ(s.vy0, (-100 - ShiftY + 149) / 0.01);
            }
        } else {
            EXPECT_EQ(s.x0, c.x0);
            EXPECT_EQ(s.y0, c.y0);
            EXPECT_EQ(s.vx0, c.vx0);
            EXPECT_EQ(s.vy0, c.vy0);
        }
        if (c.preset == 400) {
            EXPECT_EQ(s.vy0, 0);
        } else {
            EXPECT_EQ(s.y0, -1.49e11);
            EXPECT_EQ(s.vx0, 29700);
            // The Earth starts again; the Sun is only marked as not drawn.
            EXPECT_EQ(w.pm[1].x0, 0);
            EXPECT_EQ(w.pm[1].vx0, 29700);
            EXPECT_EQ(w.pm[1].Trace, 1);
        }
        EXPECT_EQ(Names(0), Names(1));
        TearDown();
        SetUp();
    }
}

TEST_F(DemoTest, DragOffsetsAreFormedIn16Bits) {
    Start();
    TMainWnd& w = wnd();
    for (UINT preset : {400u, 401u}) {
        SCOPED_TRACE(preset);
        Command(preset);
        ShiftY = 100;
        w.OldVx = ShiftX;
        w.OldVy = preset == 400 ? -32768 : 32767;
        TMessage start{w.HWindow, WM_COMMAND, 403, 0, 0};
        w.WMCommand(start);
        Simulate = 0;
        if (preset == 400) {
            EXPECT_EQ(w.pm[1].y0, 32668 / 1e-5); // -32868 wraps
        } else {
            EXPECT_EQ(w.pm[2].vy0, -32720 / 0.01); // 32816 wraps
        }
        RunSteps(0);
    }
}

TEST_F(DemoTest, StartListsTheBodiesItRebuilds) {
    Start();
    TMainWnd& w = wnd();
    Command(400);
    // A system loaded in the demonstration's mode: other names in the satellite's place.
    w.pm[1].set_name("Inny");
    RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    Command(404);
    host().command(403);
    RunSteps(1);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"Ziemia", "Satelita"}));
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Ziemia", "Satelita"}));
}

TEST_F(DemoTest, SecondStartRebuildsTheEarthButLeavesTheSunWhereItStands) {
    Start();
    TMainWnd& w = wnd();
    Command(401);
    Drag(ShiftX + 5, ShiftY - 149 + 120);
    host().command(403);
    RunSteps(200);
    const double sun_x = w.pm[0].x, sun_vx = w.pm[0].vx;
    ASSERT_NE(sun_vx, 0); // the planets have pulled it
    const double earth_x = w.pm[1].x;
    ASSERT_NE(earth_x, 0);
    host().command(404);
    RunSteps(0);
    w.OldVx = static_cast<std::int16_t>(ShiftX + 5);
    w.OldVy = static_cast<std::int16_t>(ShiftY - 149 + 120);
    TMessage start{w.HWindow, WM_COMMAND, 403, 0, 0};
    w.WMCommand(start);
    EXPECT_EQ(w.pm[0].x, sun_x);
    EXPECT_EQ(w.pm[0].vx, sun_vx);
    EXPECT_EQ(w.pm[0].pxo, kNoPicture);
    EXPECT_EQ(w.pm[1].x, 0);
    EXPECT_EQ(w.pm[2].x0, 5 / 1e-9);
    EXPECT_EQ(w.pm[2].vy0, 120 / 0.01);
    // Only the scene is to be repainted, erased; the panel stays.
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w.HWindow, &update, FALSE));
    EXPECT_EQ(update.left, X_PANEL);
    RunSteps(1);
}

TEST_F(DemoTest, ATooSlowSatelliteFallsBackAndTheRunStops) {
    Start();
    TMainWnd& w = wnd();
    Command(400);
    // 700 km above the surface at 1000 m/s.
    Drag(ShiftX + 10, ShiftY - 71);
    ASSERT_EQ(w.OldVy, ShiftY - 71);
    host().command(403);
    RunSteps(100000);
    EXPECT_EQ(Simulate, 0);
    const PunktMaterialny& s = w.pm[1];
    EXPECT_LT(std::sqrt(s.x * s.x + s.y * s.y), 6.4e6);
    EXPECT_LT(GlobalT, 2000);
    EXPECT_EQ(w.CurrentWork, VEL1);
    // A white trace from the launch point, and the satellite's ring where it stopped.
    EXPECT_EQ(host().pixels().pixel(ShiftX, ShiftY - 71), 0xFFFFFFu);
    EXPECT_GT(NotBlueAround(s.pxo, s.pyo, 4), 8);
    // Mouse moves do not start it again.
    const double t = GlobalT;
    host().mouse(WM_MOUSEMOVE, 300, 300);
    RunSteps(10);
    EXPECT_EQ(GlobalT, t);
}

TEST_F(DemoTest, StartInTheGeneralModeLetsTheRunGoOn) {
    Start();
    TMainWnd& w = wnd();
    host().command(203);
    RunSteps(40);
    host().command(204);
    RunSteps(0);
    PunktMaterialny before[2] = {w.pm[0], w.pm[1]};
    // A mark on the panel: the scene alone is repainted.
    HDC dc = GetDC(w.HWindow);
    SetPixel(dc, 50, 300, RGB(255, 0, 0));
    ReleaseDC(w.HWindow, dc);
    host().command(403);
    RunSteps(7);
    EXPECT_EQ(GlobalT, 47);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(WorkPictureNumber, 7);
    EXPECT_EQ(host().pixels().pixel(50, 300), 0xFF0000u);
    // The run went on from where the bodies stood, with their initial values untouched.
    EXPECT_EQ(w.pm[1].x0, before[1].x0);
    EXPECT_NE(w.pm[1].x, before[1].x);
    EXPECT_STREQ(w.pm[1].name, "Księżyc");
}

TEST_F(DemoTest, StopForgetsTheDragPointAndKeepsTheScene) {
    Start();
    TMainWnd& w = wnd();
    Command(400);
    Drag(ShiftX + 79, ShiftY - 90);
    host().command(403);
    RunSteps(50);
    ASSERT_EQ(Simulate, 1);
    const std::uint64_t scene = SceneRightOfPanelHash();
    const PunktMaterialny satellite = w.pm[1];
    Command(404);
    EXPECT_EQ(w.ds[2].war, static_cast<float>(50.0 / 3600)); // where it stopped
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(w.OldVx, -100);
    EXPECT_EQ(w.OldVy, -100);
    EXPECT_EQ(w.CurrentWork, VEL1);
    EXPECT_EQ(WorkPictureNumber, 8);
    EXPECT_EQ(SceneRightOfPanelHash(), scene);
    EXPECT_EQ(std::memcmp(&w.pm[1], &satellite, sizeof satellite), 0);
    // The next Start uses the sentinel point.
    host().command(403);
    RunSteps(1);
    EXPECT_EQ(w.pm[1].vx0, (-100 - ShiftX) / 0.01);
}

TEST_F(DemoTest, APresetDropsAShownDataTable) {
    Start();
    TMainWnd& w = wnd();
    host().command(203);
    RunSteps(2);
    const int x = w.pm[0].px, y = w.pm[0].py;
    host().mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    host().mouse(WM_RBUTTONUP, x, y);
    RunSteps(0);
    ASSERT_NE(w.xtmp, -1);
    Command(400);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.CurrentWork, VEL1);
    const std::uint64_t scene = SceneHash();
    // The next right-click neither restores the old area nor starts a run.
    host().mouse(WM_RBUTTONDOWN, 300, 200, MK_RBUTTON);
    host().mouse(WM_RBUTTONUP, 300, 200);
    RunSteps(0);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(w.CurrentWork, VEL1);
    EXPECT_EQ(SceneHash(), scene);
}

} // namespace
