// The series of the "Bilans energii" window and its plot: the sampling of a run, the scales,
// and points that are not finite. The window in the program: tests/app/energy_window_test.cpp.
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

} // namespace
