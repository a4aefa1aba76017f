// The mouse tools on the headless host: measuring with the left button, the body data table
// on a right-click (which body, where, what is saved and restored), the cursor of each mode,
// and the launch arrow of both demonstrations.
#include "app_fixture.h"

#include "model/simulation.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSavedW = TABLE_W + 5;
constexpr int kSavedH = TABLE_H + 5;

class MouseTest : public AppTest {
protected:
    // The pointer shape is the window services' own across hosts: start each host from none,
    // so that it is told of the first shape the program sets.
    void SetUp() override {
        AppTest::SetUp();
        SetCursor(HCURSOR());
    }

    // The start-up system, started and run for `steps` steps; the run is paused by a key,
    // with Simulate still set, as between two messages.
    void StartRunning(int steps) {
        Start();
        host().command(203);
        RunSteps(steps);
        ASSERT_EQ(Simulate, 1);
    }

    // Posts one mouse message and handles exactly that one, so that the test sees the window
    // before any repaint that the handler asked for.
    void Handle(UINT message, int x, int y, WPARAM keys = 0) {
        host().mouse(message, x, y, keys);
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
        ASSERT_EQ(msg.message, message);
        DispatchMessage(&msg);
    }
    // A key press, handled at once.
    void Key(WPARAM virtual_key) {
        host().key(WM_KEYDOWN, virtual_key);
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
        DispatchMessage(&msg);
    }
    void RightClick(int x, int y) {
        Handle(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
        Handle(WM_RBUTTONUP, x, y);
    }

    RECT Client() {
        RECT rc;
        GetClientRect(wnd().HWindow, &rc);
        return rc;
    }

    // The window's pixels now.
    Surface Screen() { return host().pixels(); }

    // `before` with the table of body i drawn at (xt, yt), as the window should show it.
    Surface WithTable(const Surface& before, int i, int xt, int yt) {
        Surface s = before;
        HDC dc = CreateSurfaceDC(&s, {});
        wnd().pm[i].data_table(dc, xt, yt);
        DeleteSurfaceDC(dc);
        return s;
    }

    // `before` with the launch arrows drawn by `draw` in the not-XOR mix mode.
    static Surface WithArrows(const Surface& before, const std::function<void(HDC)>& draw) {
        Surface s = before;
        HDC dc = CreateSurfaceDC(&s, {});
        SetROP2(dc, R2_NOTXORPEN);
        draw(dc);
        DeleteSurfaceDC(dc);
        return s;
    }

    // Pixels that differ from column `from_x` on, for a readable failure.
    static int Differences(const Surface& a, const Surface& b, int from_x = 0) {
        if (a.width() != b.width() || a.height() != b.height()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); y++)
            for (int x = from_x; x < a.width(); x++)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    // The same in the scene only: the launch drag also changes the panel's displays.
    static int SceneDifferences(const Surface& a, const Surface& b) {
        return Differences(a, b, X_PANEL);
    }
};

// ---- Measuring ------------------------------------------------------------------------------

TEST_F(MouseTest, LeftButtonHeldShowsThePointersWorldCoordinatesAndFreezesTheScene) {
    StartRunning(10);
    TMainWnd& w = wnd();
    Handle(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON);
    EXPECT_EQ(w.CurrentWork, MEASURE);
    Handle(WM_MOUSEMOVE, 420, 150, MK_LBUTTON);
    EXPECT_EQ(w.ds[3].war, static_cast<float>((420 - ShiftX) / SkalaX));
    EXPECT_EQ(w.ds[4].war, static_cast<float>((150 - ShiftY) / SkalaY));
    EXPECT_EQ(w.ds[4].war, -6.7e6f); // y grows downwards: above the origin is negative
    EXPECT_EQ(host().cursor(), M_Cursor);
    // The move asked for a repaint, but the scene stays frozen while measuring.
    const Surface frozen = Screen();
    RunSteps(50);
    EXPECT_EQ(GlobalT, 10);
    EXPECT_EQ(Differences(Screen(), frozen), 0);
    EXPECT_EQ(Simulate, 1);

    Handle(WM_LBUTTONUP, 420, 150);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    RunSteps(50);
    EXPECT_EQ(GlobalT, 10); // the run goes on only at the next move
    host().mouse(WM_MOUSEMOVE, 420, 151);
    RunSteps(50);
    EXPECT_EQ(GlobalT, 10 + 50);
    EXPECT_EQ(host().cursor(), Arr_Cursor);
}

TEST_F(MouseTest, MeasuringWorksWhileStoppedAndNotInTheDemonstrations) {
    Start();
    TMainWnd& w = wnd();
    Handle(WM_LBUTTONDOWN, 200, 100, MK_LBUTTON);
    EXPECT_EQ(w.CurrentWork, MEASURE);
    Handle(WM_MOUSEMOVE, ShiftX - 10, ShiftY + 20, MK_LBUTTON);
    EXPECT_EQ(w.ds[3].war, -1e6f);
    EXPECT_EQ(w.ds[4].war, 2e6f);
    Handle(WM_LBUTTONUP, 200, 100);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(Simulate, 0);

    host().command(400);
    RunSteps(0);
    Handle(WM_LBUTTONDOWN, 200, 100, MK_LBUTTON);
    EXPECT_EQ(w.CurrentWork, VEL1);
    Handle(WM_MOUSEMOVE, ShiftX - 10, ShiftY + 20, MK_LBUTTON);
    EXPECT_EQ(w.ds[3].war, -1e6f); // unchanged
}

// ---- The data table -------------------------------------------------------------------------

TEST_F(MouseTest, RightClickOnAMovingBodyPausesTheRunAndShowsItsTable) {
    Start();
    host().command(203);
    TMainWnd& w = wnd();
    // The click comes while the loop runs, on the Moon where it was last drawn.
    int idle = 0;
    int mx = 0, my = 0;
    Surface before;
    host().on_idle([&] {
        if (++idle != 2000) return;
        mx = w.pm[1].px;
        my = w.pm[1].py - 3;
        before = Screen();
        host().mouse(WM_RBUTTONDOWN, mx, my, MK_RBUTTON);
        host().mouse(WM_RBUTTONUP, mx, my);
    });
    RunUntilIdle();
    host().on_idle(nullptr);
    EXPECT_EQ(GlobalT, 2000);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(w.CurrentWork, DATATABLE);
    // At the pointer, unless the table would leave the client area.
    const int xt = std::min(mx, Client().right - kSavedW);
    const int yt = std::min(my, Client().bottom - kSavedH);
    EXPECT_EQ(w.xtmp, xt);
    EXPECT_EQ(w.ytmp, yt);
    EXPECT_EQ(Differences(Screen(), WithTable(before, 1, xt, yt)), 0);
    WritePng("data_table_of_the_moon");

    // Paused: moves, repaints and left clicks change nothing; the information cursor shows
    // everywhere, over the panel too.
    Handle(WM_MOUSEMOVE, 50, 200);
    EXPECT_EQ(host().cursor(), I_Cursor);
    Handle(WM_MOUSEMOVE, 400, 200);
    EXPECT_EQ(host().cursor(), I_Cursor);
    Handle(WM_LBUTTONDOWN, 400, 200, MK_LBUTTON);
    Handle(WM_MOUSEMOVE, 410, 200, MK_LBUTTON);
    Handle(WM_LBUTTONUP, 410, 200);
    EXPECT_EQ(w.CurrentWork, DATATABLE);
    EXPECT_EQ(host().cursor(), I_Cursor);
    const Surface shown = Screen();
    RunSteps(20);
    EXPECT_EQ(GlobalT, 2000);
    EXPECT_EQ(Differences(Screen(), shown), 0);

    // The next right-click, anywhere, puts back exactly what lay under the table and resumes.
    RightClick(150, 30);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.ytmp, -1);
    EXPECT_EQ(Differences(Screen(), before), 0);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(host().cursor(), Arr_Cursor);
    RunSteps(30); // the scene was invalidated: the loop goes on
    EXPECT_EQ(GlobalT, 2000 + 30);
}

TEST_F(MouseTest, RightClickOnEmptySpacePausesOnlyForTheClick) {
    StartRunning(10);
    TMainWnd& w = wnd();
    const Surface before = Screen();
    Handle(WM_RBUTTONDOWN, 150, 30, MK_RBUTTON);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(w.CurrentWork, DATATABLE);
    Handle(WM_RBUTTONUP, 150, 30);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(host().cursor(), Arr_Cursor);
    EXPECT_EQ(Differences(Screen(), before), 0);
    RunSteps(5);
    EXPECT_EQ(GlobalT, 10 + 5);
}

TEST_F(MouseTest, RightClickOnAStoppedBodyShowsItsTableAndTheRunStaysStopped) {
    struct Case {
        const char* what;
        std::vector<UINT> commands;
        int steps; // of a run before the click
    };
    const Case cases[] = {
        {"stopped at start-up", {}, 0},
        {"stopped by Stop", {203, 204}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        for (UINT id : c.commands) {
            host().command(id);
            RunSteps(c.steps);
        }
        TMainWnd& w = wnd();
        const Surface before = Screen();
        const double t = GlobalT;
        RightClick(w.pm[1].px, w.pm[1].py);
        EXPECT_EQ(Simulate, 0);
        EXPECT_EQ(w.CurrentWork, DATATABLE);
        ASSERT_NE(w.xtmp, -1);
        EXPECT_NE(Differences(Screen(), before), 0);
        // The force on the Moon where it stands, even before any step.
        EXPECT_NE(w.pm[1].fx, 0);
        // Escape closes it as a second right-click does: the screen back, still stopped.
        Key(VK_ESCAPE);
        EXPECT_EQ(w.xtmp, -1);
        EXPECT_EQ(w.CurrentWork, SIMUL);
        EXPECT_EQ(Simulate, 0);
        EXPECT_EQ(Differences(Screen(), before), 0);
        RightClick(w.pm[1].px, w.pm[1].py);
        ASSERT_NE(w.xtmp, -1);
        RightClick(300, 300);
        EXPECT_EQ(w.xtmp, -1);
        EXPECT_EQ(Simulate, 0);
        EXPECT_EQ(Differences(Screen(), before), 0);
        RunSteps(0); // nothing runs
        EXPECT_EQ(GlobalT, t);
        TearDown();
        SetUp();
    }
}

TEST_F(MouseTest, RightClickDoesNothingInADemonstration) {
    for (UINT preset : {400u, 401u}) {
        SCOPED_TRACE(preset);
        Start();
        host().command(preset);
        RunSteps(0);
        host().command(403);
        RunSteps(5);
        TMainWnd& w = wnd();
        const Surface before = Screen();
        const double t = GlobalT;
        RightClick(w.pm[1].px, w.pm[1].py);
        EXPECT_EQ(Simulate, 1);
        EXPECT_EQ(w.CurrentWork, preset == 400u ? VEL1 : VEL2);
        EXPECT_EQ(w.xtmp, -1);
        EXPECT_EQ(Differences(Screen(), before), 0);
        EXPECT_EQ(GlobalT, t);
        TearDown();
        SetUp();
    }
}

TEST_F(MouseTest, EscapeClosesATableOfARunningSystemAndTheRunGoesOn) {
    StartRunning(10);
    TMainWnd& w = wnd();
    const Surface before = Screen();
    RightClick(w.pm[1].px, w.pm[1].py);
    ASSERT_NE(w.xtmp, -1);
    Key(VK_ESCAPE);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(Differences(Screen(), before), 0);
    RunSteps(5);
    EXPECT_EQ(GlobalT, 15);
    // Without a table, Escape does nothing.
    Key(VK_ESCAPE);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
}

TEST_F(MouseTest, HitSquareAndTheNearestOfSeveralBodies) {
    struct Body {
        int dx, dy; // drawn position relative to the pointer
    };
    struct Case {
        const char* what;
        std::vector<Body> bodies;
        int shown; // index of the body whose table shows, -1 none
    };
    const Case cases[] = {
        {"4 pixels off in x and y", {{4, -4}}, 0},
        {"5 pixels off in x", {{5, 0}}, -1},
        {"5 pixels off in y", {{0, -5}}, -1},
        {"the nearest of three", {{4, 4}, {-1, 2}, {0, -3}}, 1},
        {"a tie goes to the lower index", {{3, 0}, {0, 3}, {-3, 0}}, 0},
        {"a far body before the nearest", {{40, 0}, {2, 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRunning(1);
        TMainWnd& w = wnd();
        const int x = 300, y = 150;
        w.PMNumber = static_cast<std::int16_t>(c.bodies.size());
        for (std::size_t i = 0; i < c.bodies.size(); i++) {
            w.pm[i].init(i == 0   ? "Pierwsze"
                         : i == 1 ? "Drugie"
                                  : "Trzecie",
                         1e3 * (i + 1), 0, 0, 0, 0, 1);
            w.pm[i].px = static_cast<std::int16_t>(x + c.bodies[i].dx);
            w.pm[i].py = static_cast<std::int16_t>(y + c.bodies[i].dy);
        }
        const Surface before = Screen();
        RightClick(x, y);
        if (c.shown < 0) {
            EXPECT_EQ(w.xtmp, -1);
            EXPECT_EQ(w.CurrentWork, SIMUL);
            EXPECT_EQ(Differences(Screen(), before), 0);
        } else {
            EXPECT_EQ(w.CurrentWork, DATATABLE);
            EXPECT_EQ(Differences(Screen(), WithTable(before, c.shown, x, y)), 0);
            RightClick(x, y);
            EXPECT_EQ(Differences(Screen(), before), 0);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(MouseTest, TableMovesLeftOrUpToStayInsideTheClientAreaAndIsRestoredExactly) {
    // Right and bottom edges: a client area of 632 x 434.
    const int r = 632, b = 434;
    const struct {
        const char* what;
        int x, y;   // the pointer, on the Earth
        int xt, yt; // the table's corner
    } cases[] = {
        {"fits", 300, 100, 300, 100},
        {"fits exactly", r - kSavedW, b - kSavedH, r - kSavedW, b - kSavedH},
        {"one pixel too far right", r - kSavedW + 1, 100, r - kSavedW, 100},
        {"near the bottom", 300, b - 3, 300, b - kSavedH},
        {"near the bottom-right corner", r - 2, b - 2, r - kSavedW, b - kSavedH},
        {"near the top-left of the scene: no clamp there", 104, 1, 104, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartRunning(1000);
        TMainWnd& w = wnd();
        ASSERT_EQ(Client().right, r);
        ASSERT_EQ(Client().bottom, b);
        w.pm[0].px = static_cast<std::int16_t>(c.x);
        w.pm[0].py = static_cast<std::int16_t>(c.y);
        const Surface before = Screen();
        RightClick(c.x, c.y);
        EXPECT_EQ(w.xtmp, c.xt);
        EXPECT_EQ(w.ytmp, c.yt);
        EXPECT_EQ(Differences(Screen(), WithTable(before, 0, c.xt, c.yt)), 0);
        RightClick(10, 10);
        EXPECT_EQ(Differences(Screen(), before), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(MouseTest, TableClampedToColumnMinusOneStillCountsAsShown) {
    Start();
    host().resize(194, 300);
    host().command(203);
    RunSteps(1);
    TMainWnd& w = wnd();
    w.pm[0].px = 150;
    w.pm[0].py = 100;
    const Surface before = Screen();
    RightClick(150, 100);
    EXPECT_EQ(w.CurrentWork, DATATABLE);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(w.xtmp, -2);
    EXPECT_EQ(w.ytmp, 95);
    RightClick(150, 100);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(Differences(Screen(), before), 0);
}

TEST_F(MouseTest, CommandThatRepaintsClosesTheTableFirst) {
    StartRunning(100);
    TMainWnd& w = wnd();
    RightClick(w.pm[0].px, w.pm[0].py);
    ASSERT_NE(w.xtmp, -1);
    // Reset: stopped, erased and repainted; the table is gone with its saved area.
    host().command(205);
    RunSteps(0);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    const Surface reset = Screen();
    // So a right-click finds a stopped system: its table over the new picture, which the
    // next one puts back, and no run started.
    RightClick(w.pm[0].px, w.pm[0].py);
    ASSERT_NE(w.xtmp, -1);
    RightClick(w.pm[0].px, w.pm[0].py);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(Differences(Screen(), reset), 0);

    host().command(203);
    RunSteps(10);
    RightClick(w.pm[0].px, w.pm[0].py);
    ASSERT_NE(w.xtmp, -1);
    host().command(203); // Start again: the table put away, the run goes on
    RunSteps(10);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(GlobalT, 20);
}

// ---- Cursors --------------------------------------------------------------------------------

TEST_F(MouseTest, CursorFollowsTheModeAndWhetherThePointerIsRightOfThePanel) {
    Start();
    struct Case {
        TWork mode;
        int x;
        HCURSOR* cursor;
    };
    const Case cases[] = {
        {SIMUL, 50, &Arr_Cursor},    {SIMUL, 400, &Arr_Cursor}, {MEASURE, 100, &Arr_Cursor},
        {MEASURE, 101, &M_Cursor},   {DATATABLE, 0, &I_Cursor}, {DATATABLE, 100, &I_Cursor},
        {DATATABLE, 500, &I_Cursor}, {VEL1, 100, &Arr_Cursor},  {VEL1, 101, &V1_Cursor},
        {VEL2, 100, &Arr_Cursor},    {VEL2, 101, &V2_Cursor},   {NO_WORK, 300, &Arr_Cursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " x " << c.x);
        wnd().CurrentWork = c.mode;
        Handle(WM_MOUSEMOVE, c.x, 200);
        EXPECT_EQ(host().cursor(), *c.cursor);
    }
    // The four tool cursors are distinct, and none is the arrow.
    const std::vector<HCURSOR> all = {I_Cursor, M_Cursor, V1_Cursor, V2_Cursor, Arr_Cursor};
    for (std::size_t i = 0; i < all.size(); i++)
        for (std::size_t j = i + 1; j < all.size(); j++)
            EXPECT_NE(all[i], all[j]) << i << " " << j;
}

// ---- The launch arrow -----------------------------------------------------------------------

// The arrows as they must stand: horizontal from the origin's column, vertical from the
// Earth's start row, barbs opening back towards the start.
void Horizontal(HDC dc, int ex, int ey) {
    const int d = ex > ShiftX ? -5 : 5;
    MoveTo(dc, ShiftX, ey);
    LineTo(dc, ex, ey);
    MoveTo(dc, ex + d, ey - 5);
    LineTo(dc, ex, ey);
    LineTo(dc, ex + d, ey + 5);
}
void Vertical(HDC dc, int ex, int ey) {
    const int b = ShiftY - 149;
    const int d = ey > b ? -5 : 5;
    MoveTo(dc, ex, b);
    LineTo(dc, ex, ey);
    MoveTo(dc, ex - 5, ey + d);
    LineTo(dc, ex, ey);
    LineTo(dc, ex + 5, ey + d);
}

TEST_F(MouseTest, FirstDemonstrationArrowFollowsTheDragOutsideTheEarth) {
    Start();
    host().command(400);
    RunSteps(0);
    TMainWnd& w = wnd();
    const Surface empty = Screen();

    // 100 rows above and 79 columns right of the Earth's centre: 3600 km up, 7900 m/s.
    const int x1 = ShiftX + 79, y1 = ShiftY - 100;
    Handle(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    EXPECT_EQ(w.ds[5].war, 3500.0f);
    EXPECT_EQ(w.ds[6].war, 7900.0f);
    EXPECT_EQ(w.OldVx, x1);
    EXPECT_EQ(w.OldVy, y1);
    EXPECT_EQ(
        SceneDifferences(Screen(), WithArrows(empty, [&](HDC dc) { Horizontal(dc, x1, y1); })), 0);
    EXPECT_EQ(host().cursor(), V1_Cursor);

    // Left of the centre and below it: the old arrow is gone, the barbs open to the right.
    const int x2 = ShiftX - 30, y2 = ShiftY + 70;
    Handle(WM_MOUSEMOVE, x2, y2, MK_LBUTTON);
    EXPECT_EQ(w.ds[5].war, 500.0f); // 600 km up
    EXPECT_EQ(w.ds[6].war, -3000.0f);
    const Surface second = WithArrows(empty, [&](HDC dc) { Horizontal(dc, x2, y2); });
    EXPECT_EQ(SceneDifferences(Screen(), second), 0);
    const Surface shown = Screen();

    // Within the Earth's radius of the origin's row, and with another button or key held:
    // displays, drag point and picture stay as they are. 64 rows are 6.4e6 m less a hair in
    // double arithmetic, so still inside.
    struct Ignored {
        int x, y;
        WPARAM keys;
    };
    const Ignored ignored[] = {
        {ShiftX + 50, ShiftY - 63, MK_LBUTTON},
        {ShiftX + 50, ShiftY + 64, MK_LBUTTON},
        {ShiftX + 50, ShiftY, MK_LBUTTON},
        {ShiftX + 50, ShiftY - 120, MK_LBUTTON | MK_SHIFT},
        {ShiftX + 50, ShiftY - 120, MK_LBUTTON | MK_CONTROL},
        {ShiftX + 50, ShiftY - 120, MK_LBUTTON | MK_RBUTTON},
        {ShiftX + 50, ShiftY - 120, 0},
    };
    for (const Ignored& m : ignored) {
        SCOPED_TRACE(testing::Message() << m.x << ", " << m.y << " keys " << m.keys);
        Handle(WM_MOUSEMOVE, m.x, m.y, m.keys);
        EXPECT_EQ(w.OldVx, x2);
        EXPECT_EQ(w.OldVy, y2);
        EXPECT_EQ(w.ds[6].war, -3000.0f);
        EXPECT_EQ(Differences(Screen(), shown), 0);
    }
    // 65 rows are outside.
    Handle(WM_MOUSEMOVE, ShiftX + 50, ShiftY + 65, MK_LBUTTON);
    EXPECT_EQ(w.OldVy, ShiftY + 65);
    EXPECT_EQ(w.ds[5].war, 0.0f); // 100 km up
}

TEST_F(MouseTest, SecondDemonstrationArrowRisesFromTheEarthsRow) {
    Start();
    host().command(401);
    RunSteps(0);
    TMainWnd& w = wnd();
    const Surface empty = Screen();

    // The Earth's column and 112 rows below its row: the satellite on the surface, 11.2 km/s.
    const int x1 = ShiftX, y1 = ShiftY - 149 + 112;
    Handle(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    EXPECT_EQ(w.ds[5].war, 0.0f);
    EXPECT_EQ(w.ds[6].war, 11200.0f);
    EXPECT_EQ(SceneDifferences(Screen(), WithArrows(empty, [&](HDC dc) { Vertical(dc, x1, y1); })),
              0);
    EXPECT_EQ(host().cursor(), V2_Cursor);

    // Above the Earth's row and left of the Sun: the barbs open downwards; 3e7 km to the left.
    const int x2 = ShiftX - 30, y2 = ShiftY - 149 - 20;
    Handle(WM_MOUSEMOVE, x2, y2, MK_LBUTTON);
    EXPECT_EQ(w.ds[5].war, static_cast<float>((-30 / 1e-9) / 1000));
    EXPECT_EQ(w.ds[6].war, -2000.0f);
    EXPECT_EQ(w.OldVx, x2);
    EXPECT_EQ(w.OldVy, y2);
    const Surface second = WithArrows(empty, [&](HDC dc) { Vertical(dc, x2, y2); });
    EXPECT_EQ(SceneDifferences(Screen(), second), 0);
    const Surface shown = Screen();

    // No Earth rule here, but the buttons and keys must be the left button alone.
    const WPARAM held[] = {MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_CONTROL, MK_LBUTTON | MK_MBUTTON,
                           0};
    for (WPARAM keys : held) {
        Handle(WM_MOUSEMOVE, ShiftX + 40, ShiftY - 100, keys);
        EXPECT_EQ(w.OldVx, x2) << keys;
        EXPECT_EQ(Differences(Screen(), shown), 0) << keys;
    }
}

TEST_F(MouseTest, LeftClickStopsARunningDemonstrationAndKeepsTheDragPoint) {
    Start();
    host().command(400);
    RunSteps(0);
    TMainWnd& w = wnd();
    Handle(WM_LBUTTONDOWN, ShiftX + 79, ShiftY - 64 - 10, MK_LBUTTON);
    Handle(WM_MOUSEMOVE, ShiftX + 79, ShiftY - 64 - 10, MK_LBUTTON);
    Handle(WM_LBUTTONUP, ShiftX + 79, ShiftY - 64 - 10);
    host().command(403);
    RunSteps(20);
    ASSERT_EQ(Simulate, 1);
    const double vx0 = w.pm[1].vx0;
    EXPECT_EQ(vx0, 79 / 0.01);

    Handle(WM_LBUTTONDOWN, 200, 100, MK_LBUTTON);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(w.CurrentWork, VEL1);
    EXPECT_EQ(w.OldVx, ShiftX + 79);
    EXPECT_EQ(w.OldVy, ShiftY - 74);
    Handle(WM_LBUTTONUP, 200, 100);
    EXPECT_EQ(w.CurrentWork, VEL1);
    // Start without a new drag launches the same shot again.
    host().command(403);
    RunSteps(5);
    EXPECT_EQ(w.pm[1].vx0, vx0);
    EXPECT_EQ(GlobalT, 5);
}

TEST_F(MouseTest, AfterAnEraseTheFirstDragDrawsOnlyItsOwnArrow) {
    struct Case {
        const char* name;
        std::function<void()> between;
        bool arrow_stays; // nothing erased it
    };
    const Case cases[] = {
        // The window keeps its pixels across a change of activation: the arrow stays.
        {"activation",
         [this] {
             host().activate(false);
             host().activate(true);
             RunSteps(0);
         },
         true},
        {"size change to the same size",
         [this] {
             const RECT rc = Client();
             host().resize(rc.right, rc.bottom);
             RunSteps(0);
         },
         false},
        {"Start, then Stop",
         [this] {
             host().command(403);
             RunSteps(30);
             host().command(404);
             RunSteps(0);
         },
         false},
        {"Start, then a left click",
         [this] {
             host().command(403);
             RunSteps(30);
             Handle(WM_LBUTTONDOWN, 200, 100, MK_LBUTTON);
             Handle(WM_LBUTTONUP, 200, 100);
         },
         false},
        // No erase: the arrow stays on the screen, and the next drag takes it away although
        // Stop has forgotten the launch point.
        {"Stop without a run",
         [this] {
             host().command(404);
             RunSteps(0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        host().command(400);
        RunSteps(0);
        // The first drag, 80 rows above the Earth's centre; what follows may erase its arrow
        // (and draw the satellite's trace along that row from the launch point).
        const int x1 = ShiftX + 75, y1 = ShiftY - 80;
        Handle(WM_LBUTTONDOWN, x1, y1, MK_LBUTTON);
        Handle(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
        Handle(WM_LBUTTONUP, x1, y1);
        c.between();
        const Surface before = Screen();

        // The second drag, 110 rows above: exactly its own arrow is drawn over the scene as it
        // was, except that an arrow still shown is taken away.
        const int x2 = ShiftX + 60, y2 = ShiftY - 110;
        Handle(WM_LBUTTONDOWN, x2, y2, MK_LBUTTON);
        Handle(WM_MOUSEMOVE, x2, y2, MK_LBUTTON);
        const Surface expected = WithArrows(before, [&](HDC dc) {
            if (c.arrow_stays) Horizontal(dc, x1, y1);
            Horizontal(dc, x2, y2);
        });
        EXPECT_EQ(SceneDifferences(Screen(), expected), 0);
        EXPECT_EQ(wnd().OldVx, x2);
        EXPECT_EQ(wnd().OldVy, y2);
        Handle(WM_LBUTTONUP, x2, y2);
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// ---- A table and the commands and size changes that do not come from the mouse -------------

TEST_F(MouseTest, CommandThatDoesNotRepaintPutsTheScreenUnderTheTableBack) {
    StartRunning(100);
    TMainWnd& w = wnd();
    // Stop, then (after a new Start) the parameters left unchanged.
    for (UINT id : {204u, 202u}) {
        SCOPED_TRACE(id);
        const Surface before = Screen();
        RightClick(w.pm[0].px, w.pm[0].py);
        ASSERT_NE(w.xtmp, -1);
        if (id == 202) host().drive_dialog(HeadlessHost::escape);
        host().command(id);
        RunSteps(0);
        EXPECT_EQ(w.xtmp, -1);
        EXPECT_EQ(w.CurrentWork, SIMUL);
        // The panel's time display may show where the run stopped.
        EXPECT_EQ(SceneDifferences(Screen(), before), 0);
        // No table is left to close, so a right-click starts no run.
        RightClick(300, 300);
        EXPECT_EQ(Simulate, 0);
        host().command(203);
        RunSteps(10);
    }
}

TEST_F(MouseTest, SizeChangeEndsTheTablesPauseLikeActivation) {
    StartRunning(100);
    TMainWnd& w = wnd();
    RightClick(w.pm[0].px, w.pm[0].py);
    ASSERT_NE(w.xtmp, -1);
    host().resize(600, 400);
    RunSteps(5);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(Simulate, 1);
}

} // namespace
