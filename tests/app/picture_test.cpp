// The picture a run has drawn stays: boxes, dialogs, the energy window, activation and a
// minimised spell come and go over it without touching a pixel; only what clears the scene on
// purpose clears it.
#include "app_fixture.h"

#include "energy/energywnd.h"
#include "model/simulation.h"

#include <functional>

namespace {

class PictureTest : public AppTest {
protected:
    // The start-up system with the Moon's trace on, run for `steps` steps; the loop ended by
    // a key, the run still on.
    void RunTracedMoon(int steps) {
        Start(true);
        wnd().pm[1].Trace = 1;
        Command(203, steps);
        ASSERT_EQ(Simulate, 1);
    }
    // White pixels in the scene: the Moon's trace dots.
    int TraceDots() {
        RECT rc;
        GetClientRect(wnd().HWindow, &rc);
        int dots = 0;
        for (int y = 0; y < rc.bottom; y++)
            for (int x = 103; x < rc.right; x++)
                dots += host().pixels().pixel(x, y) == 0xFFFFFFu;
        return dots;
    }
};

TEST_F(PictureTest, TheSceneStaysThroughBoxesDialogsWindowsAndActivation) {
    struct Case {
        const char* what;
        std::function<void()> event;
        // A body's dialog stops the run, and the time display then shows where it stopped:
        // only the scene right of the panel is compared.
        bool stops_run = false;
    };
    const Case cases[] = {
        {"O programie",
         [this] {
             host().answer_box(IDOK);
             host().command(102);
         }},
        {"Parametry symulacji left with Porzuć",
         [this] {
             host().drive_dialog([](DialogInstance& d) { HeadlessHost::press(d, 7); });
             host().command(202);
         }},
        {"Parametry symulacji left with Escape",
         [this] {
             host().drive_dialog(HeadlessHost::escape);
             host().command(202);
         }},
        {"Parametry symulacji confirmed untouched",
         [this] {
             host().drive_dialog([](DialogInstance& d) { HeadlessHost::press(d, 6); });
             host().command(202);
         }},
        {"a body's dialog confirmed untouched",
         [this] {
             host().drive_dialog([](DialogInstance& d) { HeadlessHost::press(d, 6); });
             host().command(500);
         },
         true},
        {"a body's dialog left unchanged",
         [this] {
             host().drive_dialog(HeadlessHost::escape);
             host().command(501);
         },
         true},
        {"a deletion refused",
         [this] {
             host().answer_box(IDNO);
             host().command(601);
         }},
        {"a load cancelled",
         [this] {
             host().cancel_file();
             host().command(100);
         }},
        {"the energy window opened and closed",
         [this] {
             host().command(207);
             RunSteps(0);
             ASSERT_TRUE(wnd().EnergyWnd && wnd().EnergyWnd->IsOpen());
             host().activate(false);
             HostPostClose(wnd().EnergyWnd->HWindow);
             host().activate(true);
         }},
        {"minimised and restored",
         [this] {
             RECT rc;
             GetClientRect(wnd().HWindow, &rc);
             host().resize(0, 0, SIZE_MINIMIZED);
             RunSteps(0);
             host().resize(rc.right, rc.bottom);
         }},
        {"another window over it, then its title bar clicked",
         [this] {
             host().activate(false);
             host().non_client_move();
             host().activate(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunTracedMoon(2000);
        const std::uint64_t window = SceneHash(), scene = SceneRightOfPanelHash();
        ASSERT_GT(TraceDots(), 10);
        c.event();
        // A repaint would enter the loop again, which nothing here ends: a failure.
        RunSteps(0);
        EXPECT_EQ(SceneRightOfPanelHash(), scene);
        if (!c.stops_run) {
            EXPECT_EQ(SceneHash(), window);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PictureTest, ATableShownAtActivationClosesAndTheRunGoesOnOverTheSameScene) {
    // The same run twice: once straight on, once with the Moon's table shown and the window
    // activated again in between, which closes it. The scenes must not differ.
    RunTracedMoon(2000);
    wnd().ResumeRun(); // as the message loop's idle action does
    RunSteps(1);
    const std::uint64_t straight = SceneHash();
    TearDown();
    SetUp();

    RunTracedMoon(2000);
    const PunktMaterialny& moon = wnd().pm[1];
    host().mouse(WM_RBUTTONDOWN, moon.px, moon.py, MK_RBUTTON);
    host().mouse(WM_RBUTTONUP, moon.px, moon.py);
    RunSteps(0);
    ASSERT_NE(wnd().xtmp, -1);
    host().activate(false);
    host().activate(true);
    RunSteps(1);
    EXPECT_EQ(wnd().xtmp, -1);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(SceneHash(), straight);
}

TEST_F(PictureTest, AMinimisedRunWaitsAndGoesOnOverTheSameScene) {
    // The same run twice: once straight on, once minimised after 2000 steps and restored.
    RunTracedMoon(2000);
    wnd().ResumeRun(); // as the message loop's idle action does
    RunSteps(1000);
    const std::uint64_t straight = SceneHash();
    const int dots = TraceDots();
    TearDown();
    SetUp();

    RunTracedMoon(2000);
    RECT rc;
    GetClientRect(wnd().HWindow, &rc);
    host().resize(0, 0, SIZE_MINIMIZED);
    wnd().ResumeRun();
    RunSteps(0); // nothing is painted, so the loop waits
    EXPECT_EQ(GlobalT, 2000);
    host().resize(rc.right, rc.bottom);
    RunSteps(0);
    wnd().ResumeRun();
    RunSteps(1000);
    EXPECT_EQ(GlobalT, 3000);
    EXPECT_EQ(TraceDots(), dots);
    EXPECT_EQ(SceneHash(), straight);

    // Restored to another size, the scene starts anew.
    host().resize(0, 0, SIZE_MINIMIZED);
    RunSteps(0);
    host().resize(rc.right + 40, rc.bottom);
    RunSteps(1);
    EXPECT_LT(TraceDots(), dots / 2);
}

TEST_F(PictureTest, ClearingTheTracesKeepsTheRunItsClockAndItsEnergies) {
    RunTracedMoon(3000);
    const std::size_t points = wnd().energy.samples().size();
    ASSERT_GT(points, 1u);
    ASSERT_GT(TraceDots(), 10);
    const int menus = GetMenuItemCount(GetSubMenu(GetMenu(wnd().HWindow), 1));
    Command(kClearTracesCommand, 1);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(wnd().HWindow), 1)), menus);
    EXPECT_LE(TraceDots(), 1); // at most the dot of the one step since
    EXPECT_EQ(GlobalT, 3001);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(wnd().energy.samples().size(), points);
    // Both bodies are drawn where they stand: the Earth's ring and the Moon's picture.
    EXPECT_NE(host().pixels().pixel(ShiftX - 10, ShiftY), 0x000040u);
    EXPECT_NE(host().pixels().pixel(wnd().pm[1].px, wnd().pm[1].py), 0x000040u);
}

TEST_F(PictureTest, ClearingTheTracesOfADemonstrationKeepsItsMode) {
    Start(); // no Earth picture, whose pixels might be white
    Command(400);
    host().mouse(WM_LBUTTONDOWN, ShiftX + 79, ShiftY - 74, MK_LBUTTON);
    host().mouse(WM_MOUSEMOVE, ShiftX + 79, ShiftY - 74, MK_LBUTTON);
    host().mouse(WM_LBUTTONUP, ShiftX + 79, ShiftY - 74);
    Command(403, 2000);
    ASSERT_EQ(Simulate, 1);
    Command(kClearTracesCommand, 1);
    EXPECT_EQ(wnd().CurrentWork, VEL1);
    EXPECT_EQ(WorkPictureNumber, 8);
    EXPECT_EQ(GlobalT, 2001);
    EXPECT_LE(TraceDots(), 1);
}

} // namespace
