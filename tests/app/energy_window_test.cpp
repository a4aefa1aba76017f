// The "Bilans energii" window in the program: opened from the menu, its curves against the
// sampled values pixel by pixel, a scene hash, what clears the points, resizing, closing (its
// own Close box, with the main window, from inside a running loop).
#include "app_fixture.h"

#include "energy/energy_place.h"
#include "energy/energy_plot.h"
#include "energy/energywnd.h"
#include "model/invariants.h"
#include "model/simulation.h"

#include <functional>

namespace {

// A COLORREF (0x00BBGGRR) as a surface pixel (0x00RRGGBB).
std::uint32_t Pixel(COLORREF c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

class EnergyWindowTest : public AppTest {
protected:
    // "Bilans energii", the last item of the second menu.
    HWND Open() {
        EXPECT_TRUE(host().choose_menu({1, 10}));
        RunSteps(0);
        return wnd().EnergyWnd ? wnd().EnergyWnd->HWindow : HWND();
    }
    // Runs the loop until GlobalT reaches `t` (DT = 1: t steps since Start), calling `during`
    // between the steps.
    void RunUntil(double t, const std::function<void()>& during = {}) {
        bool ended = false;
        host().on_idle([&] {
            if (during) during();
            if (!ended && GlobalT >= t) {
                host().key(WM_KEYDOWN, VK_SPACE);
                ended = true;
            }
        });
        RunUntilIdle();
        host().on_idle(nullptr);
        EXPECT_EQ(GlobalT, t);
    }
    static const Surface& Pixels(HWND window) { return *WindowSurface(window); }
    // What the window shows without points, at its size.
    static Surface EmptyWindow(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        Surface s(client.right, client.bottom);
        HDC dc = CreateSurfaceDC(&s, {});
        DrawEnergyPlot(dc, client, EnergySeries{});
        DeleteSurfaceDC(dc);
        return s;
    }

    // Every sampled point of every curve lies on a pixel of its colour, and each curve is
    // unbroken from its first point's column to its last one's.
    void ExpectCurves(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        const EnergySeries& s = wnd().energy;
        const EnergyPlotLayout at = LayoutEnergyPlot(client, s);
        const Surface& px = Pixels(window);
        struct Curve {
            COLORREF colour;
            std::function<double(std::size_t)> value;
            bool drift;
        };
        const Curve curves[] = {
            {kKineticColour, [&](std::size_t i) { return s.samples()[i].kinetic; }, false},
            {kPotentialColour, [&](std::size_t i) { return s.samples()[i].potential; }, false},
            {kTotalColour, [&](std::size_t i) { return s.samples()[i].total; }, false},
            {kDriftColour, [&](std::size_t i) { return s.drift(i); }, true},
        };
        for (const Curve& c : curves) {
            SCOPED_TRACE(testing::Message() << "colour 0x" << std::hex << c.colour);
            for (std::size_t i = 0; i < s.samples().size(); i++) {
                const int x = at.x_of(s.samples()[i].t / 3600);
                const int y = c.drift ? at.y_of_drift(c.value(i)) : at.y_of_energy(c.value(i));
                EXPECT_EQ(px.pixel(x, y), Pixel(c.colour))
                    << "point " << i << " at " << x << ", " << y;
            }
            const RECT& plot = c.drift ? at.drift : at.energy;
            const int first = at.x_of(s.samples().front().t / 3600);
            const int last = at.x_of(s.samples().back().t / 3600);
            for (int x = first; x <= last; x++) {
                bool found = false;
                for (int y = plot.top; y < plot.bottom && !found; y++)
                    found = px.pixel(x, y) == Pixel(c.colour);
                EXPECT_TRUE(found) << "column " << x;
            }
        }
    }
};

TEST_F(EnergyWindowTest, OpensFromTheMenuAsASecondWindowOwnedByTheMainOne) {
    Start();
    const HWND energy = Open();
    ASSERT_TRUE(IsWindow(energy));
    EXPECT_NE(energy, wnd().HWindow);
    EXPECT_EQ(GetParent(energy), wnd().HWindow);
    EXPECT_EQ(MainWindowHandle(), wnd().HWindow);
    char title[64];
    GetWindowText(energy, title, sizeof title);
    EXPECT_STREQ(title, "Bilans energii");
    // The body submenus are still found where they were.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(GetMenu(wnd().HWindow), 1), 0), 0), 200u);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(GetMenu(wnd().HWindow), 1), 1), 0), 206u);
    // Chosen again, the same window comes to the front.
    EXPECT_EQ(Open(), energy);
}

TEST_F(EnergyWindowTest, OpensBesideTheMainWindowAndKeepsWhereTheUserPutsIt) {
    Start();
    HWND energy = Open();
    RECT r;
    ASSERT_TRUE(GetWindowRect(energy, &r));
    // On the 1024 x 768 screen, the 384 pixels right of the 640 of the main window.
    EXPECT_EQ(r.left, 640);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.bottom, 480);
    EXPECT_EQ(host().min_client_size(energy),
              std::make_pair(kEnergyMinClientWidth, kEnergyMinClientHeight));
    // Moved and made larger by the user, closed and opened again: where and as it was.
    host().move(energy, 120, 150);
    HostPostSize(energy, 420, 360);
    RunSteps(0);
    ASSERT_TRUE(GetWindowRect(energy, &r));
    const RECT kept = r;
    EXPECT_EQ(kept.left, 120);
    EXPECT_EQ(kept.top, 150);
    HostPostClose(energy);
    RunSteps(0);
    ASSERT_FALSE(IsWindow(energy));
    energy = Open();
    ASSERT_TRUE(GetWindowRect(energy, &r));
    EXPECT_EQ(r.left, kept.left);
    EXPECT_EQ(r.top, kept.top);
    EXPECT_EQ(r.right, kept.right);
    EXPECT_EQ(r.bottom, kept.bottom);
    RECT client;
    GetClientRect(energy, &client);
    EXPECT_EQ(client.right, 420);
    EXPECT_EQ(client.bottom, 360);
}

TEST_F(EnergyWindowTest, CurvesGoThroughTheSampledValuesOfTheRun) {
    Start();
    const HWND energy = Open();
    host().command(203);
    RunUntil(4500);
    const EnergySeries& s = wnd().energy;
    ASSERT_EQ(s.samples().size(), 4u);
    // The points are the model's quantities of the bodies as they stood.
    EXPECT_EQ(s.samples()[0].t, 0);
    EXPECT_EQ(s.samples()[3].t, 4500);
    EXPECT_EQ(s.samples()[3].total,
              ComputeInvariants(std::span(wnd().pm, wnd().PMNumber), StalaG).total);
    ExpectCurves(energy);

    // A second pass of the loop, entered by a mouse move, goes on with the same run.
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunUntil(9000);
    EXPECT_EQ(s.samples().size(), 7u);
    ExpectCurves(energy);
}

TEST_F(EnergyWindowTest, SceneOfTheWindowAfterARunOfTheStartUpSystem) {
    Start();
    const HWND energy = Open();
    const std::uint64_t empty = Pixels(energy).hash();
    Pixels(energy).write_png(KULMERA_TEST_OUTPUT "/energy_empty.png");
    host().command(203);
    RunUntil(12000);
    const std::uint64_t run = Pixels(energy).hash();
    Pixels(energy).write_png(KULMERA_TEST_OUTPUT "/energy_run_12000.png");
    // PNGs of both in the test's build folder.
    EXPECT_EQ(empty, 0x825e86a0ac0269adu) << "actual hash 0x" << std::hex << empty;
    EXPECT_EQ(run, 0x7fca065569f04393u) << "actual hash 0x" << std::hex << run;
}

TEST_F(EnergyWindowTest, InitialValuesClearThePointsAndStartGoesOnWithThem) {
    Start();
    const HWND energy = Open();
    host().command(203);
    RunUntil(3000);
    ASSERT_EQ(wnd().energy.samples().size(), 3u);
    const EnergySample before = wnd().energy.samples().back();

    // "&Wartości początkowe": no points, and the window shows none.
    host().command(205);
    RunSteps(0);
    EXPECT_TRUE(wnd().energy.empty());
    EXPECT_EQ(Pixels(energy).pixels(), EmptyWindow(energy).pixels());

    // "&Start" then: the points begin again at time 0 with the initial energies.
    host().command(203);
    RunUntil(1500);
    ASSERT_EQ(wnd().energy.samples().size(), 2u);
    EXPECT_EQ(wnd().energy.samples()[0].t, 0);
    EXPECT_NE(wnd().energy.samples()[0].kinetic, before.kinetic);
    // "S&top" and "&Start" again: the run and its points go on.
    host().command(204);
    RunSteps(0);
    host().command(203);
    RunUntil(3000);
    EXPECT_EQ(wnd().energy.samples().size(), 3u);
    EXPECT_EQ(wnd().energy.samples()[0].t, 0);
}

TEST_F(EnergyWindowTest, SurvivesResizingToAnySize) {
    Start();
    const HWND energy = Open();
    host().command(203);
    RunUntil(6000);
    const struct {
        int w, h;
        bool plots; // big enough for both plots
    } sizes[] = {{300, 260, true}, {800, 600, true}, {120, 130, false},
                 {1, 1, false},    {0, 0, false},    {472, 453, true}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        HostPostSize(energy, size.w, size.h);
        RunSteps(0);
        ASSERT_TRUE(IsWindow(energy));
        EXPECT_EQ(Pixels(energy).width(), size.w);
        EXPECT_EQ(Pixels(energy).height(), size.h);
        if (size.plots) ExpectCurves(energy);
    }
    // Minimised and restored.
    HostPostSize(energy, 0, 0, SIZE_MINIMIZED);
    RunSteps(0);
    HostPostSize(energy, 472, 453);
    RunSteps(0);
    ExpectCurves(energy);
}

TEST_F(EnergyWindowTest, ClosesWithItsCloseBoxAndOpensAgainWithThePointsKept) {
    Start();
    HWND energy = Open();
    host().command(203);
    RunUntil(3000);
    HostPostClose(energy);
    RunSteps(0);
    EXPECT_FALSE(IsWindow(energy));
    EXPECT_FALSE(wnd().EnergyWnd->IsOpen());
    EXPECT_TRUE(IsWindow(wnd().HWindow));
    EXPECT_TRUE(host().boxes().empty()); // no question: only the main window asks

    // The run goes on meanwhile; the window opened again shows all of it.
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunUntil(6000);
    EXPECT_EQ(wnd().energy.samples().size(), 5u);
    energy = Open();
    ASSERT_TRUE(IsWindow(energy));
    ExpectCurves(energy);
}

TEST_F(EnergyWindowTest, ClosesWithTheMainWindow) {
    Start();
    const HWND energy = Open();
    host().answer_box(IDYES);
    host().close();
    RunSteps(0);
    EXPECT_FALSE(IsWindow(energy));
    EXPECT_FALSE(IsWindow(wnd().HWindow));
}

// The loop looks only at the main window's messages; the energy window's are handled from it,
// after a point, without ending the run.
TEST_F(EnergyWindowTest, IsServedFromInsideARunningLoop) {
    Start();
    const HWND energy = Open();
    host().command(203);
    RunUntil(10);
    const std::size_t passes = wnd().passes.size();
    bool resized = false, closed = false, resized_in_loop = false, closed_in_loop = false;
    host().mouse(WM_MOUSEMOVE, 300, 200);
    RunUntil(6000, [&] {
        if (GlobalT == 100 && !resized) {
            HostPostSize(energy, 300, 260);
            resized = true;
        }
        if (GlobalT == 1501)
            resized_in_loop = Pixels(energy).width() == 300 &&
                              Pixels(energy).pixels() != EmptyWindow(energy).pixels();
        if (GlobalT == 3100 && !closed) {
            HostPostClose(energy);
            closed = true;
        }
        if (GlobalT == 4501) closed_in_loop = !IsWindow(energy);
    });
    EXPECT_TRUE(resized_in_loop);
    EXPECT_TRUE(closed_in_loop);
    EXPECT_EQ(wnd().passes.size(), passes + 1); // one pass of the loop did it all
}

} // namespace
