// The series of the "Bilans energii" window and its plot: the sampling of a run, the scales,
// and points that are not finite. The window in the program: tests/app/energy_window_test.cpp.
#include "energy/energy_place.h"
#include "energy/energy_plot.h"
#include "model/invariants.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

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

TEST(EnergySeries, AChangeOfMethodEndsThePartOfTheRunAndSumsItUp) {
    Bodies b;
    EnergySeries s;
    s.set_method(IntegrationMethod::leapfrog); // nothing taken yet: no part to sum up
    EXPECT_FALSE(s.previous());
    s.begin(b.span(), 6.67e-11, 0);
    b.pm[1].vy = 8100; // 2.5 % more kinetic energy of the Moon: a drift of about 0.05
    for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
        s.after_step(b.span(), 6.67e-11, 1);
    b.pm[1].vy = 8000;
    for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
        s.after_step(b.span(), 6.67e-11, 2);
    const double largest = std::abs(s.drift(1));
    EXPECT_GT(largest, EnergySeries::kDriftMark);
    EXPECT_EQ(s.largest_drift(), largest); // the largest, not the latest (0)
    s.note_floor();

    s.set_method(IntegrationMethod::ias15);
    EXPECT_TRUE(s.empty()); // the next begin() takes E0 anew
    EXPECT_EQ(s.method(), IntegrationMethod::ias15);
    EXPECT_FALSE(s.floor_reached());
    EXPECT_EQ(s.largest_drift(), 0);
    ASSERT_TRUE(s.previous());
    EXPECT_EQ(s.previous()->method, IntegrationMethod::leapfrog);
    EXPECT_EQ(s.previous()->largest_drift, largest);
    EXPECT_TRUE(s.previous()->floor);
    s.begin(b.span(), 6.67e-11, 2);
    EXPECT_TRUE(s.previous()); // kept through the new part's first point
    s.clear();                 // a new run forgets it, and keeps the method
    EXPECT_FALSE(s.previous());
    EXPECT_EQ(s.method(), IntegrationMethod::ias15);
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

// The window names the method; past a drift of 1e-3 it marks the drift, on the plot and in the
// legend, and says what helps; it says when the adaptive method met its floor, and what the part
// before the last change of method did.
TEST(EnergyPlot, NamesTheMethodAndMarksADriftPastTheMark) {
    const RECT client{0, 0, 472, 453};
    const auto draw = [&](const EnergySeries& s) {
        Surface px(client.right, client.bottom);
        HDC dc = CreateSurfaceDC(&px, {});
        DrawEnergyPlot(dc, client, s);
        DeleteSurfaceDC(dc);
        return px;
    };
    const auto count = [](const Surface& px, std::uint32_t colour) {
        return std::count(px.pixels().begin(), px.pixels().end(), colour);
    };
    const std::uint32_t red = 0x800000u;
    const std::uint32_t mark = 0xFF0000u;
    Bodies b;
    EnergySeries s;
    s.begin(b.span(), 6.67e-11, 0);
    for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
        s.after_step(b.span(), 6.67e-11, 3600);
    const Surface euler = draw(s);
    EXPECT_EQ(count(euler, red), 0);
    EXPECT_EQ(count(euler, mark), 0);
    s.set_method(IntegrationMethod::yoshida4);
    s.begin(b.span(), 6.67e-11, 0);
    for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
        s.after_step(b.span(), 6.67e-11, 3600);
    const Surface yoshida = draw(s);
    EXPECT_NE(yoshida.hash(), euler.hash()); // the method's name, and the part before it
    EXPECT_EQ(count(yoshida, red), 0);

    // Past the mark: the lines at +-1e-3 across the drift plot, the advice in dark red.
    b.pm[1].vy = 8100;
    for (std::uint64_t i = 0; i < EnergySeries::kSampleSteps; i++)
        s.after_step(b.span(), 6.67e-11, 7200);
    ASSERT_GT(s.largest_drift(), EnergySeries::kDriftMark);
    const Surface drifted = draw(s);
    const EnergyPlotLayout at = LayoutEnergyPlot(client, s);
    const int y = at.y_of_drift(EnergySeries::kDriftMark);
    ASSERT_GT(y, at.drift.top);
    EXPECT_EQ(drifted.pixel(at.drift.left + 1, y), mark);
    const long advice = count(drifted, red);
    EXPECT_GT(advice, 200);
    // The floor's note adds its own lines.
    s.note_floor();
    EXPECT_GT(count(draw(s), red), advice + 200);
}

TEST(EnergyPlot, NumbersAreWrittenWithTheDecimalComma) {
    EXPECT_EQ(PlotNumber(-6.08232e10, 6), "-6,08232e+10");
    EXPECT_EQ(PlotNumber(3.3333, 5), "3,3333");
    EXPECT_EQ(PlotNumber(2.80584e-5, 6), "2,80584e-05");
    EXPECT_EQ(PlotNumber(20000, 5), "20000");
}

// At the smallest size the window allows and above it, no text is cut: nothing is written
// within two pixels of the window's edges (text is the only black there), the notes under the
// legend included, each broken into lines where it is too long.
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
    // Every note at once: the pairs left out, the drift past its mark, the adaptive floor.
    ASSERT_GT(s.largest_drift(), EnergySeries::kDriftMark);
    s.note_floor();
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

} // namespace
