// The "Bilans energii" window and its series: the sampling of a run, the window opened from
// the menu, its curves against the sampled values pixel by pixel, a scene hash, what clears
// the points, resizing, closing (its own Close box, with the main window, from inside a
// running loop).
#include "app_fixture.h"

#include "energy/energy_place.h"
#include "energy/energy_plot.h"
#include "energy/energywnd.h"
#include "model/invariants.h"
#include "model/simulation.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A COLORREF (0x00BBGGRR) as a surface pixel (0x00RRGGBB).
std::uint32_t Pixel(COLORREF c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// ---- The series on its own -------------------------------------------------------------------

struct Bodies {
    PunktMaterialny pm[2]{};
    Bodies() {
        pm[0].init("Ziemia", 6e24, 0, 0, 0, 0, 10);
        pm[1].init("Księżyc", 1000, 6.4e6, 0, 0, 8000, 1);
    }
    std::span<const PunktMaterialny> span() const { return pm; }
};

TEST(EnergySeries, TakesAPointEverySpacingOfStepsAndThinsPastTheCap) {
    const Bodies b;
    EnergySeries s;
    EXPECT_FALSE(s.after_step(b.span(), 6.67e-11, 1)); // nothing before a run has begun
    s.begin(b.span(), 6.67e-11, 0);
    const Invariants q = ComputeInvariants(b.span(), 6.67e-11);
    ASSERT_EQ(s.samples().size(), 1u);
    EXPECT_EQ(s.samples()[0].kinetic, q.kinetic);
    EXPECT_EQ(s.samples()[0].potential, q.potential);
    EXPECT_EQ(s.samples()[0].total, q.total);

    // Step n at time n: a point at every multiple of the spacing, and only there.
    std::uint64_t step = 0;
    const auto run = [&](std::uint64_t steps) {
        for (std::uint64_t i = 0; i < steps; i++) {
            ++step;
            if (s.after_step(b.span(), 6.67e-11, double(step)) && step % s.spacing() != 0 &&
                step % (s.spacing() / 2) != 0)
                ADD_FAILURE() << "a point at step " << step;
        }
    };
    run(EnergySeries::kSampleSteps * (EnergySeries::kMaxSamples - 2));
    ASSERT_EQ(s.samples().size(), EnergySeries::kMaxSamples - 1);
    EXPECT_EQ(s.samples().back().t, double(step));

    // The cap reached: every other point goes, the spacing doubles and the next point stands
    // where the old spacing would have put it.
    run(EnergySeries::kSampleSteps);
    ASSERT_EQ(s.samples().size(), EnergySeries::kMaxSamples / 2);
    EXPECT_EQ(s.spacing(), 2 * EnergySeries::kSampleSteps);
    for (std::size_t i = 0; i < s.samples().size(); i++)
        ASSERT_EQ(s.samples()[i].t, double(i * s.spacing())) << i;
    run(EnergySeries::kSampleSteps - 1);
    EXPECT_EQ(s.samples().size(), EnergySeries::kMaxSamples / 2);
    run(1);
    ASSERT_EQ(s.samples().size(), EnergySeries::kMaxSamples / 2 + 1);
    EXPECT_EQ(s.samples().back().t, double(EnergySeries::kMaxSamples * EnergySeries::kSampleSteps));
    run(s.spacing());
    EXPECT_EQ(s.samples().back().t, double(step));

    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.spacing(), EnergySeries::kSampleSteps);
}

TEST(EnergySeries, DriftIsRelativeToTheFirstTotalAndUndefinedWhenItIsZero) {
    Bodies b;
    EnergySeries s;
    s.begin(b.span(), 6.67e-11, 0);
    b.pm[1].vy = 9000;
    for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
        s.after_step(b.span(), 6.67e-11, 1);
    const double e0 = s.samples()[0].total, e1 = s.samples()[1].total;
    EXPECT_EQ(s.drift(0), 0);
    EXPECT_EQ(s.drift(1), (e1 - e0) / std::abs(e0));
    EXPECT_GT(s.drift(1), 0); // e0 < 0: a faster Moon has more energy

    // One body at rest: E0 = 0, so no relative drift can be given.
    s.begin(std::span<const PunktMaterialny>(b.pm, 1), 6.67e-11, 0);
    EXPECT_TRUE(std::isnan(s.drift(0)));
}

TEST(EnergyPlot, NiceScalesCoverTheirValuesInTicksOfOneTwoOrFive) {
    struct Case {
        double lo, hi;
        PlotScale want;
    };
    const Case cases[] = {
        {0, 0.8333, {0, 1, 0.2}},
        {-6.3e10, 3.3e10, {-8e10, 4e10, 2e10}},
        {0, 2.6e-7, {0, 3e-7, 1e-7}},
        {-1e-7, 2.5e-7, {-1e-7, 3e-7, 1e-7}},
        {5, 5, {4.4, 5.6, 0.2}}, // an empty span, widened by a tenth of its value
        {0, 0, {-1, 1, 0.5}},    // around 0 by 1
        {5e-324, 5e-324, {-1, 1, 0.5}},
        {NAN, 1, {0, 1, 0.2}}, // not finite
        {3, -3, {-4, 4, 2}},   // reversed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        const PlotScale s = NiceScale(c.lo, c.hi);
        EXPECT_NEAR(s.lo, c.want.lo, std::abs(c.want.step) * 1e-9);
        EXPECT_NEAR(s.hi, c.want.hi, std::abs(c.want.step) * 1e-9);
        EXPECT_NEAR(s.step, c.want.step, std::abs(c.want.step) * 1e-9);
    }
}

// A point whose kinetic (and so total) energy is not finite is left out of those curves and
// breaks them; the potential energy's curve goes on through it.
TEST(EnergyPlot, APointThatIsNotFiniteBreaksItsCurves) {
    Bodies b;
    EnergySeries s;
    s.begin(b.span(), 6.67e-11, 0);
    const auto point = [&](double vx, double t) {
        b.pm[1].vx = vx;
        for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
            s.after_step(b.span(), 6.67e-11, t);
    };
    point(1e200, 3600);
    point(0, 7200);
    ASSERT_EQ(s.samples().size(), 3u);
    ASSERT_FALSE(std::isfinite(s.samples()[1].kinetic));

    const RECT client{0, 0, 472, 453};
    Surface px(client.right, client.bottom);
    HDC dc = CreateSurfaceDC(&px, {});
    DrawEnergyPlot(dc, client, s);
    DeleteSurfaceDC(dc);
    const EnergyPlotLayout at = LayoutEnergyPlot(client, s);
    const auto in_column = [&](int x, COLORREF c) {
        for (int y = at.energy.top; y < at.energy.bottom; y++)
            if (px.pixel(x, y) == Pixel(c)) return true;
        return false;
    };
    EXPECT_TRUE(std::isfinite(at.joules.lo) && std::isfinite(at.joules.hi));
    for (const double h : {0.0, 2.0})
        EXPECT_EQ(px.pixel(at.x_of(h), at.y_of_energy(s.samples()[h == 0 ? 0 : 2].kinetic)),
                  Pixel(kKineticColour));
    EXPECT_FALSE(in_column(at.x_of(0.5), kKineticColour));
    EXPECT_FALSE(in_column(at.x_of(1.5), kTotalColour));
    EXPECT_TRUE(in_column(at.x_of(0.5), kPotentialColour));
    EXPECT_TRUE(in_column(at.x_of(1.5), kPotentialColour));
}

// A pair that the step leaves out of the forces is left out of the potential energy, and the
// legend says so in dark red.
TEST(EnergyPlot, PairsLeftOutOfThePotentialAreNamedUnderTheLegend) {
    const auto red_pixels = [](const EnergySeries& s) {
        const RECT client{0, 0, 472, 453};
        Surface px(client.right, client.bottom);
        HDC dc = CreateSurfaceDC(&px, {});
        DrawEnergyPlot(dc, client, s);
        DeleteSurfaceDC(dc);
        return std::count(px.pixels().begin(), px.pixels().end(), 0x800000u);
    };
    Bodies b;
    EnergySeries s;
    s.begin(b.span(), 6.67e-11, 0);
    EXPECT_EQ(red_pixels(s), 0);
    b.pm[0].m = b.pm[1].m = 1e200; // G m m / r^2 overflows
    s.begin(b.span(), 6.67e-11, 0);
    ASSERT_TRUE(s.samples()[0].skipped_pairs);
    EXPECT_GT(red_pixels(s), 100);
}

TEST(EnergyPlot, NumbersAreWrittenWithTheDecimalComma) {
    EXPECT_EQ(PlotNumber(-6.08232e10, 6), "-6,08232e+10");
    EXPECT_EQ(PlotNumber(3.3333, 5), "3,3333");
    EXPECT_EQ(PlotNumber(2.80584e-5, 6), "2,80584e-05");
    EXPECT_EQ(PlotNumber(20000, 5), "20000");
}

// At the smallest size the window allows and above it, no text is cut: nothing is written
// within two pixels of the window's edges (text is the only black there), the warning of
// pairs left out included, which is broken into lines where it is too long.
TEST(EnergyPlot, NoTextIsCutAtAnySizeTheWindowAllows) {
    Bodies b;
    EnergySeries s;
    b.pm[0].m = b.pm[1].m = 1e200; // G m m / r^2 overflows: the warning shows
    s.begin(b.span(), 6.67e-11, 0);
    for (int k = 1; k <= 6; k++) {
        b.pm[1].vx = 1e3 * k;
        for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
            s.after_step(b.span(), 6.67e-11, 3600.0 * k);
    }
    ASSERT_TRUE(s.samples().back().skipped_pairs);
    for (const auto& [w, h] : {std::pair{kEnergyMinClientWidth, kEnergyMinClientHeight},
                               std::pair{kEnergyMinClientWidth, 700}, std::pair{350, 330},
                               std::pair{472, 453}, std::pair{1000, 800}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const RECT client{0, 0, w, h};
        Surface px(w, h);
        HDC dc = CreateSurfaceDC(&px, {});
        DrawEnergyPlot(dc, client, s);
        DeleteSurfaceDC(dc);
        if (w == kEnergyMinClientWidth && h == kEnergyMinClientHeight)
            px.write_png(KULMERA_TEST_OUTPUT "/energy_least.png"); // in the test's build folder
        int ink = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const bool edge = x < 2 || x >= w - 2 || y < 2 || y >= h - 2;
                if (px.pixel(x, y) == 0u) {
                    ++ink;
                    EXPECT_FALSE(edge) << "text at " << x << ", " << y;
                }
            }
        EXPECT_GT(ink, 500);
        // The warning's dark red is there, in full width or broken.
        EXPECT_GT(std::count(px.pixels().begin(), px.pixels().end(), 0x800000u), 100);
    }
}

TEST(EnergyPlace, BesideTheMainWindowWhereTheScreenHasRoomElseOverItsPanelSide) {
    struct Case {
        const char* what;
        RECT main, client;
        int panel_right, centre;
        PixelSize screen;
        RECT expected;
    };
    const RECT main{0, 0, 640, 480}, client{4, 42, 636, 476};
    const Case cases[] = {
        {"1920 x 1080: right of it", main, client, 104, 370, {1920, 1080}, {640, 0, 1120, 480}},
        {"1280 x 1024: right of it", main, client, 104, 370, {1280, 1024}, {640, 0, 1120, 480}},
        {"1024 x 768: right of it, narrower",
         main,
         client,
         104,
         370,
         {1024, 768},
         {640, 0, 1024, 480}},
        {"the main window on the right: left of it",
         {1280, 0, 1920, 480},
         {1284, 42, 1916, 476},
         1384,
         1650,
         {1920, 1080},
         {800, 0, 1280, 480}},
        {"a wide main window, room below it",
         {0, 0, 800, 480},
         {4, 42, 796, 476},
         104,
         450,
         {1024, 1080},
         {0, 480, 480, 960}},
        {"no room anywhere: over the panel, at its least width",
         {300, 200, 940, 680},
         {304, 242, 936, 676},
         404,
         670,
         {1024, 768},
         {304, 349, 612, 676}},
        {"maximised: over the panel's lower part and half the way to the centre",
         {0, 0, 1280, 1024},
         {4, 42, 1276, 1020},
         104,
         690,
         {1280, 1024},
         {4, 540, 397, 1020}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT at = PlaceEnergyWindow(c.main, c.client, c.panel_right, c.centre, c.screen,
                                          {480, 480}, {308, 327});
        EXPECT_EQ(at.left, c.expected.left);
        EXPECT_EQ(at.top, c.expected.top);
        EXPECT_EQ(at.right, c.expected.right);
        EXPECT_EQ(at.bottom, c.expected.bottom);
        // The scene's centre stays in sight.
        EXPECT_TRUE(at.right <= c.centre || at.left >= c.main.right || at.top >= c.main.bottom ||
                    at.right <= c.main.left);
    }
}

// ---- The window in the program ---------------------------------------------------------------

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
    EXPECT_EQ(empty, 0xda4010cdc1d69724u) << "actual hash 0x" << std::hex << empty;
    EXPECT_EQ(run, 0x8a7c44d98bbe395eu) << "actual hash 0x" << std::hex << run;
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
