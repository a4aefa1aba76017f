// The orbit table: its Polish texts for the example systems and for orbits that are open or
// none, and its drawing.
#include "views/orbit_table.h"

#include "example_systems.h"
#include "gdi_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace views;

using test_model::body;

// The bodies of an example, and its G.
std::vector<PunktMaterialny> Example(const char* file, double& G) {
    const std::optional<SystemFile> system = test_model::example_system(file);
    // On a failed load the list is empty and G stays as the caller set it. The table then has no
    // rows, and the test fails on its row count.
    if (!system) return {};
    G = system->StalaG;
    return test_model::bodies_of(*system);
}

struct Row {
    const char *body, *axis, *eccentric, *period;
};

void ExpectRows(const OrbitTable& t, const std::vector<Row>& rows) {
    // Guards the indexing below. A failed assertion leaves only this function: the calling test
    // goes on to its next check.
    ASSERT_EQ(t.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(t.rows[i].body, rows[i].body);
        EXPECT_EQ(t.rows[i].axis, rows[i].axis) << rows[i].body;
        EXPECT_EQ(t.rows[i].eccentric, rows[i].eccentric) << rows[i].body;
        EXPECT_EQ(t.rows[i].period, rows[i].period) << rows[i].body;
    }
}

TEST(OrbitTable, TheExamplesInPolishUnits) {
    double G = 0;
    const auto start = Example("uklad-startowy.kul", G);
    const OrbitTable startup = MakeOrbitTable(start, G);
    // The body the others orbit is named in the caption and gets no row of its own, so two bodies
    // make one row.
    EXPECT_EQ(startup.caption, "Orbity wokół: Ziemia");
    ExpectRows(startup, {{"Księżyc", "6554 km", "0,0235", "5270 s"}});

    const auto inner = Example("planety-wewnetrzne.kul", G);
    const OrbitTable planets = MakeOrbitTable(inner, G);
    EXPECT_EQ(planets.caption, "Orbity wokół: Słońce");
    // Axes and periods have four significant digits with a decimal comma, in units that suit their
    // size: km and s above, au and d here. Kepler's third law ties the columns together: 0,3871 to
    // the power 1.5 is 0.2408, times 365.25 days gives 87,97.
    ExpectRows(planets, {{"Merkury", "0,3871 au", "0,0000", "87,97 d"},
                         {"Wenus", "0,7233 au", "0,0000", "224,7 d"},
                         {"Ziemia", "1,000 au", "0,0000", "365,3 d"},
                         {"Mars", "1,524 au", "0,0000", "687,0 d"}});
}

TEST(OrbitTable, OpenOrbitsAndNone) {
    // Sonda moves at right angles to its radius, so its eccentricity is v² r / (G M) - 1 = 4e8 *
    // 7e6 / 4.002e14 - 1 = 5,9965. Above 1 the orbit is open and has no axis or period. Tu lies at
    // distance 0 from Ziemia and has no orbit at all.
    const std::vector<PunktMaterialny> pm = {body("Ziemia", 6e24, 0, 0, 0, 0),
                                             body("Sonda", 1000, 7e6, 0, 0, 20000),
                                             body("Tu", 1000, 0, 0, 0, 0)};
    ExpectRows(MakeOrbitTable(pm, 6.67e-11),
               {{"Sonda", "orbita otwarta", "5,9965", "-"}, {"Tu", "brak orbity", "-", "-"}});
    // With a negative G the bodies repel each other, so even Sonda has no orbit.
    ExpectRows(MakeOrbitTable(pm, -6.67e-11),
               {{"Sonda", "brak orbity", "-", "-"}, {"Tu", "brak orbity", "-", "-"}});
    const OrbitTable none = MakeOrbitTable({}, 6.67e-11);
    EXPECT_EQ(none.caption, "Brak ciał.");
    EXPECT_TRUE(none.rows.empty());
}

TEST(OrbitTable, DrawnRowByRow) {
    double G = 0;
    const auto inner = Example("planety-wewnetrzne.kul", G);
    const OrbitTable table = MakeOrbitTable(inner, G);
    gdi_test::Canvas c(480, 200, 0);
    DrawOrbitTable(c.dc, RECT{0, 0, 480, 200}, table);
    // Grey, with black text in the caption's row, the heads' and each body's row, and
    // nothing below the last.
    const auto ink_in_rows = [&](int top, int bottom) {
        // Counts the pure black pixels from top up to, but not including, bottom.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 480; ++x)
                ink += c.surface.pixel(x, y) == 0x000000;
        return ink;
    };
    EXPECT_EQ(c.surface.pixel(470, 190), 0xC0C0C0u);
    EXPECT_GT(ink_in_rows(8, 28), 50);
    // Five rows, the heads and four planets, each 20 high from y = 32: the last covers 112 to 132,
    // and the check below starts there.
    for (int row = 0; row < 5; ++row)
        EXPECT_GT(ink_in_rows(32 + 20 * row, 52 + 20 * row), 50) << row;
    EXPECT_EQ(ink_in_rows(32 + 20 * 5, 200), 0);
    // The picture is for looking at; no check reads it.
    c.surface.write_png(KULMERA_TEST_OUTPUT "/orbit_table.png");
}

} // namespace
