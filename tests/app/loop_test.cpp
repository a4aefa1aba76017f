// Painting and the simulation loop on the headless host: the scene of each mode, runs of the
// start-up system against golden scene hashes, the time display, the messages that end the
// loop and the message loop that enters it again, the scene clip, and the pace.
#include "app_fixture.h"

#include "model/simulation.h"
#include "pace/pace.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using LoopTest = AppTest;

constexpr std::uint32_t kSceneBlue = 0x000040;

// Scene hashes with every picture file absent: the pictures are data beside the program, so
// the goldens depend only on the drawing.
struct Golden {
    const char* scene;
    std::uint64_t hash;
};
const Golden kGoldens[] = {
    {"startup", 0x8e9edbd5a3157767},          {"simul_stopped_repaint", 0x8e9edbd5a3157767},
    {"vel1_stopped", 0x98d8e80d3ec1ec1e},     {"vel2_stopped", 0xf73dde018e82d92e},
    {"startup_run_3000", 0x4680bc05a49825fa}, {"startup_run_12000", 0xb5e08eabd13e9087},
};

std::uint64_t GoldenHash(const char* scene) {
    for (const Golden& g : kGoldens)
        if (std::string(g.scene) == scene) return g.hash;
    return 0;
}

#define EXPECT_SCENE(name)                                                                         \
    do {                                                                                           \
        const std::uint64_t actual = SceneHash();                                                  \
        WritePng(name);                                                                            \
        EXPECT_EQ(actual, GoldenHash(name))                                                        \
            << "scene " << name << ": actual hash 0x" << std::hex << actual << " (PNG in the "     \
            << "test's build folder)";                                                             \
    } while (0)

TEST_F(LoopTest, StoppedRepaintShowsThePanelTheModesBackgroundAndTheBodies) {
    Start();
    EXPECT_SCENE("startup");
    // A repaint of the stopped gravitation mode shows the bodies where they stand: the
    // Earth's ring round the origin and the Moon's light dot.
    InvalidateRect(wnd().HWindow, nullptr, TRUE);
    RunSteps(0);
    EXPECT_SCENE("simul_stopped_repaint");
    EXPECT_EQ(host().pixels().pixel(ShiftX, ShiftY), kSceneBlue);
    EXPECT_EQ(host().pixels().pixel(ShiftX - 10, ShiftY), ~kSceneBlue & 0xFFFFFFu);
    EXPECT_EQ(host().pixels().pixel(ShiftX + 64, ShiftY), ~kSceneBlue & 0xFFFFFFu);

    host().command(400);
    RunSteps(0);
    EXPECT_EQ(wnd().CurrentWork, VEL1);
    EXPECT_EQ(Simulate, 0);
    EXPECT_SCENE("vel1_stopped");

    host().command(401);
    RunSteps(0);
    EXPECT_EQ(wnd().CurrentWork, VEL2);
    EXPECT_SCENE("vel2_stopped");
    // The start markers: the Sun's disc at the origin, white inside a black outline.
    EXPECT_EQ(host().pixels().pixel(ShiftX, ShiftY + 1), 0xFFFFFFu);
    EXPECT_EQ(host().pixels().pixel(ShiftX - 5, ShiftY + 1), 0x000000u);
    EXPECT_EQ(host().pixels().pixel(ShiftX, ShiftY - 148), 0xFFFFFFu);
    // Stars in yellow, over the scene.
    const TMainWnd& w = wnd();
    for (int i = 0; i < w.NStars; i++) {
        const bool under_marker = std::abs(w.StarX[i] - ShiftX) < 9;
        if (!under_marker) {
            EXPECT_EQ(host().pixels().pixel(w.StarX[i], w.StarY[i]), 0xFFFF00u) << i;
        }
    }
}

TEST_F(LoopTest, MeasureAndDataTableModesPaintNothingAndTakeNoStep) {
    for (TWork mode : {MEASURE, DATATABLE}) {
        SCOPED_TRACE(mode);
        Start();
        host().command(203);
        RunSteps(5);
        wnd().CurrentWork = mode;
        InvalidateRect(wnd().HWindow, nullptr, TRUE);
        RunSteps(0);
        const Surface& s = host().pixels();
        // Erased by the class brush, and nothing on top: not even the panel.
        for (int y = 0; y < s.height(); y += 7)
            for (int x = 0; x < s.width(); x += 7)
                ASSERT_EQ(s.pixel(x, y), kSceneBlue);
        EXPECT_EQ(GlobalT, 5);
        EXPECT_EQ(Simulate, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(LoopTest, StartUpSystemRunMatchesItsGoldenScenes) {
    Start();
    host().command(203);
    RunSteps(3000);
    EXPECT_EQ(GlobalT, 3000);
    EXPECT_SCENE("startup_run_3000");
    // The run resumes at the next mouse move over the client area.
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunSteps(9000);
    EXPECT_EQ(GlobalT, 12000);
    EXPECT_SCENE("startup_run_12000");
    // The Moon's light dot, with no track behind it (it has no trace), and the Earth's ring.
    const Surface& s = host().pixels();
    const int moon_x = screen_x(wnd().pm[1].x), moon_y = screen_y(wnd().pm[1].y);
    EXPECT_EQ(s.pixel(moon_x, moon_y), ~kSceneBlue & 0xFFFFFFu);
    EXPECT_EQ(s.pixel(ShiftX + 64, ShiftY), kSceneBlue); // where it started
    EXPECT_EQ(s.pixel(ShiftX - 10, ShiftY), ~kSceneBlue & 0xFFFFFFu);
}

TEST_F(LoopTest, TimeDisplayIsRefreshedInThe1501stStepOfEachLoop) {
    Start();
    const float before = wnd().ds[2].war;
    host().command(203);
    RunSteps(1500);
    EXPECT_EQ(wnd().ds[2].war, before);
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunSteps(1501);
    EXPECT_EQ(wnd().ds[2].war, static_cast<float>(3001.0 / 3600));
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunSteps(3001); // k starts again from 0: refreshed in steps 1501 and 3001 of this loop
    EXPECT_EQ(wnd().ds[2].war, static_cast<float>(6002.0 / 3600));
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunSteps(1000);
    EXPECT_EQ(wnd().ds[2].war, static_cast<float>(6002.0 / 3600));
}

struct Interruption {
    const char* name;
    std::function<void(HeadlessHost&, HWND)> post;
};

TEST_F(LoopTest, LoopGivesWayToEveryMessageButAMouseMove) {
    const Interruption cases[] = {
        {"key down", [](HeadlessHost& h, HWND) { h.key(WM_KEYDOWN, 'A'); }},
        {"key up", [](HeadlessHost& h, HWND) { h.key(WM_KEYUP, 'A'); }},
        {"character", [](HeadlessHost& h, HWND) { h.character('x'); }},
        {"left button up", [](HeadlessHost& h, HWND) { h.mouse(WM_LBUTTONUP, 300, 200); }},
        {"command", [](HeadlessHost& h, HWND) { h.command(999); }},
        {"caption", [](HeadlessHost& h, HWND) { h.non_client_move(HTCAPTION); }},
        {"menu bar", [](HeadlessHost& h, HWND) { h.non_client_move(HTMENU); }},
        {"pending repaint",
         [](HeadlessHost&, HWND w) {
             RECT r{200, 100, 300, 200};
             InvalidateRect(w, &r, FALSE);
         }},
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        host().command(203);
        RunSteps(0 + 1); // one step, so the run is under way
        const std::size_t passes = wnd().passes.size();
        int idle = 0;
        host().on_idle([&] {
            if (++idle == 20) c.post(host(), wnd().HWindow);
            if (idle == 40) host().key(WM_KEYDOWN, VK_SPACE); // a repaint re-enters the loop
        });
        host().mouse(WM_MOUSEMOVE, 300, 200);
        RunUntilIdle();
        host().on_idle(nullptr);
        ASSERT_GT(wnd().passes.size(), passes);
        // The loop that the mouse move started returned after its 20th step, still running.
        const SpyWnd::Pass& pass = wnd().passes[passes];
        EXPECT_EQ(pass.global_t, 1 + 20);
        EXPECT_EQ(pass.simulate, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(LoopTest, MouseMovesDuringTheRunAreDroppedUnhandled) {
    Start();
    host().command(203);
    RunSteps(1);
    const int cursor_changes = host().cursor_changes();
    const std::size_t passes = wnd().passes.size();
    int idle = 0;
    host().on_idle([&] {
        ++idle;
        if (idle % 10 == 0 && idle < 100) host().mouse(WM_MOUSEMOVE, 200 + idle, 200);
        if (idle == 100) host().key(WM_KEYDOWN, VK_SPACE);
    });
    host().mouse(WM_MOUSEMOVE, 300, 200); // handled: the loop is not running yet
    RunUntilIdle();
    host().on_idle(nullptr);
    // One pass of the loop for all the moves: only the first move reached its handler (which
    // sets the cursor).
    EXPECT_EQ(wnd().passes.size(), passes + 1);
    EXPECT_LE(host().cursor_changes(), cursor_changes + 1);
    EXPECT_EQ(GlobalT, 1 + 100); // one look at the queue per step
}

TEST_F(LoopTest, BodiesAreNotDrawnOverThePanel) {
    Start();
    TMainWnd& w = wnd();
    // A single ring crossing the panel's edge from the scene, leftwards.
    w.pm[0].init("A", 1, (120 - ShiftX) / SkalaX, 0, -200000, 0, 15);
    w.PMNumber = 1;
    InvalidateRect(w.HWindow, nullptr, TRUE); // the start-up bodies' pictures away
    RunSteps(0);
    const Surface before = host().pixels();
    host().command(203);
    RunSteps(100); // 100 s at 200 km/s: 200 pixels to the left
    const Surface& s = host().pixels();
    for (int y = 0; y < s.height(); y++)
        for (int x = 0; x < 103; x++)
            ASSERT_EQ(s.pixel(x, y), before.pixel(x, y)) << x << "," << y;
    // Gone from the scene too: nothing of the ring is left beyond the clip.
    for (int y = 0; y < s.height(); y++)
        for (int x = 103; x < s.width(); x++)
            ASSERT_EQ(s.pixel(x, y), kSceneBlue) << x << "," << y;
}

// Each step's pictures are drawn while the next step is under way; still, whatever ends the
// loop, and whenever a paced run waits, every picture stands where its body is.
TEST_F(LoopTest, EveryPictureStandsAtItsBodyWhenTheLoopEndsOrWaits) {
    const auto all_drawn = [this] {
        const TMainWnd& w = wnd();
        for (int i = 0; i < w.PMNumber; i++)
            if (w.pm[i].pxo != w.pm[i].px || w.pm[i].pyo != w.pm[i].py) return false;
        return true;
    };
    for (const int pace : {0, 1500, 1}) {
        SCOPED_TRACE(pace);
        Start();
        TMainWnd& w = wnd();
        // Paced runs last two seconds at one step a second, a fifth of one at 1500 a second.
        const std::uint64_t run_us = pace == 1 ? 2000000 : 200000;
        const double steps = pace == 0 ? 37 : pace * (run_us / 1e6);
        // Two rings, far apart (no force to speak of), that cross at least a pixel a step in
        // the shorter runs and keep within the scene; the second leaves a trace.
        const double pixels_a_step = std::min(1.5, 150 / steps) / SkalaX;
        w.pm[0].init("A", 1, (300 - ShiftX) / SkalaX, 0, pixels_a_step, 0, 5);
        w.pm[1].init("B", 1, (200 - ShiftX) / SkalaX, 1e7, 0, pixels_a_step * 0.7, 10);
        w.pm[1].Trace = 1;
        w.PMNumber = 2;
        SetStepsPerSecond(pace);
        host().command(203);
        if (pace == 0) {
            RunSteps(37);
        } else {
            // Looked at whenever the run waits for its next steps, then the run is ended.
            int waits = 0, drawn_at_waits = 0;
            const std::uint64_t t0 = host().clock_us();
            for (std::uint64_t k = 1; k <= 5; k++)
                host().schedule(t0 + run_us * k / 6, [&] {
                    waits++;
                    drawn_at_waits += all_drawn();
                });
            host().schedule(t0 + run_us, [this] { host().key(WM_KEYDOWN, VK_SPACE); });
            RunUntilIdle();
            EXPECT_EQ(waits, 5);
            EXPECT_EQ(drawn_at_waits, waits);
        }
        EXPECT_GT(GlobalT, 1);
        EXPECT_TRUE(all_drawn());
        // The first ring is where its body is: inverted at its left edge, plain at its centre.
        const Surface& sc = host().pixels();
        EXPECT_EQ(sc.pixel(w.pm[0].px - 5, w.pm[0].py), ~kSceneBlue & 0xFFFFFFu);
        EXPECT_EQ(sc.pixel(w.pm[0].px, w.pm[0].py), kSceneBlue);
        SetStepsPerSecond(1500);
        TearDown();
        SetUp();
    }
}

TEST_F(LoopTest, FirstCosmicVelocityStopsWhenTheSatelliteReachesTheEarth) {
    Start();
    host().command(400);
    RunSteps(0);
    // Launched far too slowly from just above the surface: it falls back within a few minutes.
    wnd().pm[1].init("Satelita", 1000, 0, -6.45e6, 100, 0, 3);
    wnd().pm[1].Trace = 1;
    Simulate = 1;
    InvalidateRect(wnd().HWindow, nullptr, FALSE);
    RunSteps(100000);
    EXPECT_EQ(Simulate, 0);
    const PunktMaterialny& sat = wnd().pm[1];
    EXPECT_LT(std::sqrt(sat.x * sat.x + sat.y * sat.y), 6.4e6);
    // It stopped at the first such step: one step earlier it was still above the surface.
    EXPECT_GT(std::sqrt((sat.x - sat.vx) * (sat.x - sat.vx) + (sat.y - sat.vy) * (sat.y - sat.vy)),
              6.4e6);
    EXPECT_LT(GlobalT, 100000);
}

TEST_F(LoopTest, SecondCosmicVelocityStopsNearTheSun) {
    Start();
    host().command(401);
    RunSteps(0);
    // The satellite set just outside the Sun's limit, falling straight in.
    wnd().pm[2].init("Satelita", 1000, 0, -7.0e9, 0, 50000, 3);
    Simulate = 1;
    GlobalT = 0;
    InvalidateRect(wnd().HWindow, nullptr, FALSE);
    RunSteps(100000);
    EXPECT_EQ(Simulate, 0);
    const PunktMaterialny& sat = wnd().pm[2];
    EXPECT_LT(std::sqrt(sat.x * sat.x + sat.y * sat.y), 6.96e9);
    EXPECT_LT(GlobalT, 100000 * 150.0);
}

TEST_F(LoopTest, PacedRunTakesItsBudgetOfVirtualTime) {
    Start();
    SetStepsPerSecond(1500);
    host().command(203);
    const std::uint64_t t0 = host().clock_us();
    host().schedule(t0 + 2000000, [this] { host().key(WM_KEYDOWN, VK_SPACE); });
    RunUntilIdle();
    // Two seconds at 1500 steps a second, give or take a burst of 15.
    EXPECT_NEAR(GlobalT, 3000, 15);
    EXPECT_EQ(Simulate, 1);
}

// A key press as the Qt host posts it: key down, the character it types, key up; with Shift
// held around it when `shift`.
void Press(HeadlessHost& h, WPARAM key, WPARAM character, bool shift = false) {
    constexpr WPARAM kShift = 0x10;
    if (shift) h.key(WM_KEYDOWN, kShift);
    h.key(WM_KEYDOWN, key);
    h.character(character);
    h.key(WM_KEYUP, key);
    if (shift) h.key(WM_KEYUP, kShift);
}

TEST_F(LoopTest, PlusAndMinusChangeThePaceAndTheRunGoesOn) {
    Start();
    SetStepsPerSecond(1000);
    host().command(203);
    const std::uint64_t t0 = host().clock_us();
    host().schedule(t0 + 1000000, [this] { Press(host(), 0xBB, '+', true); });
    host().schedule(t0 + 2000000, [this] { Press(host(), VK_SUBTRACT, '-'); });
    host().schedule(t0 + 2000001, [this] { Press(host(), 0xBD, '-'); });
    RunMessageLoop(3000000);
    // 1 s at 1000, 1 s at 2000, 1 s at 500 steps a second.
    EXPECT_NEAR(GlobalT, 3500, 60); // each change of pace may cost a burst
    EXPECT_EQ(StepsPerSecond(), 500);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(host().window_spec().title, "Kulmera v.1.0 — 500 kroków/s");
}

TEST_F(LoopTest, TheTitleShowsThePaceFromStartUpOnAndIsPlainAtTheDefault) {
    SetStepsPerSecond(3000); // --speed 3000
    Start();
    const std::string& title = host().window_spec().title;
    EXPECT_EQ(title, "Kulmera v.1.0 — 3000 kroków/s");
    Press(host(), VK_SUBTRACT, '-');
    RunSteps(0);
    EXPECT_EQ(title, "Kulmera v.1.0");
    Press(host(), 0xBD, '-');
    RunSteps(0);
    EXPECT_EQ(title, "Kulmera v.1.0 — 750 kroków/s");
    // Other characters leave the pace and the title alone.
    Press(host(), 'A', 'a');
    RunSteps(0);
    EXPECT_EQ(title, "Kulmera v.1.0 — 750 kroków/s");
    TearDown();
    SetUp();

    SetStepsPerSecond(0); // --speed max; '+' leaves it so
    Start();
    EXPECT_EQ(host().window_spec().title, "Kulmera v.1.0 — bez ograniczenia");
    Press(host(), 0xBB, '+', true);
    RunSteps(0);
    EXPECT_EQ(host().window_spec().title, "Kulmera v.1.0 — bez ograniczenia");
}

// What the Qt host posts to the main window when the user does something that does not
// concern the run: the keys that reach the window around a menu or a dialog, the menu's
// command, the moves over the menu bar. Each burst comes 50 ms after the one before, as a
// user's hand is slower than the loop.
using Posts = std::function<void(HeadlessHost&)>;
struct UserAction {
    const char* name;
    std::vector<Posts> bursts;
};

TEST_F(LoopTest, ARunGoesOnOnceWhateverEndedItsLoopHasBeenHandled) {
    const UserAction cases[] = {
        // The menu opened with Alt+G, its item chosen with S: the menu takes G and S, the
        // window gets Alt, the command, and the releases.
        {"Start from the keyboard",
         {[](HeadlessHost& h) {
              h.key(WM_KEYDOWN, 0x12);
              h.command(203);
          },
          [](HeadlessHost& h) { h.key(WM_KEYUP, 'S'); },
          [](HeadlessHost& h) { h.key(WM_KEYUP, 0x12); }}},
        {"Start chosen with the arrows and Enter",
         {[](HeadlessHost& h) { h.command(203); },
          [](HeadlessHost& h) { h.key(WM_KEYUP, VK_RETURN); }}},
        {"the About box closed with Enter",
         {[](HeadlessHost& h) {
              h.answer_box(IDOK);
              h.command(102);
          },
          [](HeadlessHost& h) { h.key(WM_KEYUP, VK_RETURN); }}},
        {"the parameters dialog closed with Escape",
         {[](HeadlessHost& h) {
              h.drive_dialog([](DialogInstance& d) { HeadlessHost::escape(d); });
              h.command(202);
          },
          [](HeadlessHost& h) { h.key(WM_KEYUP, VK_ESCAPE); }}},
        {"the pointer come to rest on the menu bar",
         {[](HeadlessHost& h) { h.non_client_move(HTMENU); },
          [](HeadlessHost& h) { h.non_client_move(HTMENU); },
          [](HeadlessHost& h) { h.non_client_move(HTMENU); }}},
        {"any other key", {[](HeadlessHost& h) { Press(h, 'A', 'a'); }}},
        {"the closing question answered No", {[](HeadlessHost& h) {
             h.answer_box(IDNO);
             h.close();
         }}},
    };
    for (const UserAction& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SetStepsPerSecond(1500);
        // The run under way since t0, or started by the action's own command at 0.5 s.
        const bool starts = std::string(c.name).starts_with("Start");
        if (!starts) host().command(203);
        const std::uint64_t t0 = host().clock_us();
        for (std::size_t i = 0; i < c.bursts.size(); i++)
            host().schedule(t0 + 500000 + 50000 * i, [&, i] { c.bursts[i](host()); });
        RunMessageLoop(2000000);
        // 2 s at 1500 steps a second (1.5 s after a Start, which counts the time from 0),
        // give or take a burst of 15 for each time the loop was entered again.
        EXPECT_NEAR(GlobalT, starts ? 2250 : 3000, 90);
        EXPECT_EQ(Simulate, 1);
        EXPECT_EQ(wnd().CurrentWork, SIMUL);
        TearDown();
        SetUp();
    }
}

TEST_F(LoopTest, TheMessageLoopWaitsWhileNoRunIsOn) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> post;
        int simulate;
    };
    const Case cases[] = {
        {"stopped", [](HeadlessHost& h) { h.command(204); }, 0},
        // The left button held: the scene frozen, Simulate still set.
        {"measuring", [](HeadlessHost& h) { h.mouse(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON); }, 1},
        {"a data table shown",
         [this](HeadlessHost& h) {
             const PunktMaterialny& moon = wnd().pm[1];
             h.mouse(WM_RBUTTONDOWN, moon.px, moon.py, MK_RBUTTON);
             h.mouse(WM_RBUTTONUP, moon.px, moon.py);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SetStepsPerSecond(1500);
        host().command(203);
        RunSteps(10);
        c.post(host());
        RunUntilIdle();
        const double t = GlobalT;
        const std::size_t passes = wnd().passes.size();
        const int idle_calls = host().idle_calls();
        RunMessageLoop(10000000);
        // Ten seconds without a step or a paint, and only the few looks at the queue of the
        // message loop waking for the end.
        EXPECT_EQ(GlobalT, t);
        EXPECT_EQ(wnd().passes.size(), passes);
        EXPECT_LT(host().idle_calls() - idle_calls, 10);
        EXPECT_EQ(Simulate, c.simulate);
        if (std::string(c.name) == "a data table shown") {
            EXPECT_EQ(wnd().CurrentWork, DATATABLE);
            EXPECT_NE(wnd().xtmp, -1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LoopTest, UnpacedRunNeverWaits) {
    Start();
    SetStepsPerSecond(0);
    host().command(203);
    const std::uint64_t t0 = host().clock_us();
    RunSteps(5000);
    EXPECT_EQ(GlobalT, 5000);
    EXPECT_EQ(host().clock_us(), t0);
}

// Space pauses a run and lets it go on; in a demonstration not yet launched, or over, it
// launches it as its Start does.
TEST_F(LoopTest, SpacePausesAndResumesTheRun) {
    Start();
    // Stopped at start-up: Space starts the run.
    host().character(' ');
    RunSteps(10);
    EXPECT_EQ(GlobalT, 10);
    EXPECT_EQ(Simulate, 1);
    host().character(' ');
    RunSteps(0);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(wnd().ds[2].war, static_cast<float>(10.0 / 3600)); // where it stopped
    host().character(' ');
    RunSteps(5);
    EXPECT_EQ(GlobalT, 15); // on from where it stopped
    EXPECT_EQ(Simulate, 1);
    // Measuring, Space does nothing.
    wnd().CurrentWork = MEASURE;
    host().character(' ');
    RunSteps(0);
    EXPECT_EQ(Simulate, 1);
    wnd().CurrentWork = SIMUL;

    // The first demonstration: Space launches from the drag point, pauses, and goes on.
    host().command(400);
    RunSteps(0);
    host().mouse(WM_LBUTTONDOWN, ShiftX + 79, ShiftY - 74, MK_LBUTTON);
    host().mouse(WM_MOUSEMOVE, ShiftX + 79, ShiftY - 74, MK_LBUTTON);
    host().mouse(WM_LBUTTONUP, ShiftX + 79, ShiftY - 74);
    RunSteps(0);
    host().character(' ');
    RunSteps(20);
    EXPECT_EQ(GlobalT, 20);
    EXPECT_EQ(wnd().pm[1].vx0, 79 / 0.01);
    host().character(' ');
    RunSteps(0);
    EXPECT_EQ(Simulate, 0);
    const double x = wnd().pm[1].x;
    host().character(' ');
    RunSteps(5);
    EXPECT_EQ(GlobalT, 25);
    EXPECT_NE(wnd().pm[1].x, x);
    EXPECT_EQ(wnd().CurrentWork, VEL1);
}

} // namespace
