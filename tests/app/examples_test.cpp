// The example systems shipped with the program, each loaded through the file dialog and run
// through the program's own loop for its natural period: what the physics says of it (a
// period, a return, a stable point), that it stays in the scene, and that its total energy
// does not drift.
//
// Tolerances. The loop's method (semi-implicit Euler, unless the file names another) keeps
// the energy of an orbit within a
// bounded band of relative width about w * DT, w the angular speed of the system's fastest
// orbit, and its period error is of order (w * DT)^2: below 1e-5 for every period checked
// here. A period is read from the time a body takes to sweep a full turn, interpolated within
// one step. So a period within 0.1 % of the published value checks the file's constants and
// starting state, not the integrator.
#include "app_fixture.h"

#include "model/invariants.h"

#include "model/simulation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kPi = std::numbers::pi;
constexpr double kDay = 86400;         // s
constexpr double kAU = 1.495978707e11; // m
constexpr double kSiderealYear = 365.256363 * kDay;

std::string ExamplePath(const char* name) {
    return (fs::path(KULMERA_TEST_EXAMPLES) / name).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Bodies = std::span<const PunktMaterialny>;

// Kinetic plus potential energy of the whole system, J.
double TotalEnergy(Bodies b) {
    double e = 0;
    for (std::size_t i = 0; i < b.size(); i++) {
        e += 0.5 * b[i].m * (b[i].vx * b[i].vx + b[i].vy * b[i].vy);
        for (std::size_t j = i + 1; j < b.size(); j++)
            e -= StalaG * b[i].m * b[j].m / std::hypot(b[i].x - b[j].x, b[i].y - b[j].y);
    }
    return e;
}

struct Point {
    double x, y;
};

Point CentreOf(Bodies b) {
    const Vec2 c = CentreOfMass(b).position;
    return {c.x, c.y};
}

Point Relative(const PunktMaterialny& p, Point centre) {
    return {p.x - centre.x, p.y - centre.y};
}

// The angle a body sweeps round a centre, either way round, and the time of its first whole
// turn.
class Revolution {
public:
    void add(double t, Point r) {
        const double a = std::atan2(r.y, r.x);
        if (started_) {
            const double step = std::remainder(a - angle_, 2 * kPi);
            const double before = std::abs(swept_);
            swept_ += step;
            const double after = std::abs(swept_);
            if (!period_ && after >= 2 * kPi)
                period_ = t_ + (2 * kPi - before) / (after - before) * (t - t_);
        }
        started_ = true;
        angle_ = a;
        t_ = t;
    }
    std::optional<double> period() const { return period_; }
    double turns() const { return std::abs(swept_) / (2 * kPi); }

private:
    bool started_ = false;
    double angle_ = 0, t_ = 0, swept_ = 0;
    std::optional<double> period_;
};

// The period of a two-body orbit with the relative position r and velocity v (vis-viva).
double KeplerPeriod(double mu, Point r, Point v) {
    const double a = 1 / (2 / std::hypot(r.x, r.y) - (v.x * v.x + v.y * v.y) / mu);
    return 2 * kPi * std::sqrt(a * a * a / mu);
}

class ExamplesTest : public AppTest {
protected:
    // Loads the file as the load command does; the system is then stopped, as loaded.
    void Load(const char* name) {
        SCOPED_TRACE(name);
        Start();
        host().answer_file(ExamplePath(name));
        host().command(100);
        RunSteps(0);
        EXPECT_TRUE(host().boxes().empty()) << name << " was refused";
    }
    Bodies bodies() { return {wnd().pm, std::size_t(wnd().PMNumber)}; }

    // Starts the run and lets it take `steps` steps, calling `each` with the simulated time
    // after every one. Meanwhile every drawn body stays whole inside the scene (x from the
    // scene's clip at 103 to the right edge), and the largest relative departure of the total
    // energy from its start is kept in energy_error.
    void Run(int steps, const std::function<void(double t)>& each = {}) {
        RECT client;
        GetClientRect(wnd().HWindow, &client);
        const double e0 = TotalEnergy(bodies());
        energy_error = 0;
        bool outside = false;
        int n = 0;
        host().command(203);
        RunSteps(steps, [&] {
            for (const PunktMaterialny& p : bodies()) {
                const int x = screen_x(p.x), y = screen_y(p.y), r = std::max<int>(p.r, 1);
                if (p.r > 0 &&
                    (x - r < 103 || x + r >= client.right || y - r < 0 || y + r >= client.bottom)) {
                    if (!outside) ADD_FAILURE() << p.name << " left the scene at step " << n + 1;
                    outside = true;
                }
            }
            energy_error = std::max(energy_error, std::abs(TotalEnergy(bodies()) / e0 - 1));
            if (each) each(GlobalT);
            ++n;
        });
        EXPECT_EQ(GlobalT, steps * DT);
    }

    double energy_error = 0;
};

TEST_F(ExamplesTest, EveryExampleLoadsAndSavesBackToTheSameBytes) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(KULMERA_TEST_EXAMPLES))
        if (e.path().extension() == ".kul") names.push_back(e.path().filename().string());
    EXPECT_GE(names.size(), 6u);
    for (const std::string& file : names) {
        const char* name = file.c_str();
        SCOPED_TRACE(name);
        Load(name);
        EXPECT_GE(wnd().PMNumber, 2);
        const fs::path saved = fs::path(KULMERA_TEST_OUTPUT) / "examples" / name;
        fs::create_directories(saved.parent_path());
        host().answer_file(saved.string());
        host().command(101);
        RunSteps(0);
        EXPECT_TRUE(host().boxes().empty());
        EXPECT_EQ(ReadFile(saved.string()), ReadFile(ExamplePath(name)));
        // Each has its notes beside it.
        EXPECT_TRUE(fs::is_regular_file(fs::path(ExamplePath(name)).replace_extension(".txt")));
        TearDown();
        SetUp();
    }
}

// The start-up system and the true Earth and Moon: the small body goes round the large one in
// the time Kepler's third law gives for the orbit the file starts it on.
TEST_F(ExamplesTest, TwoBodyOrbitsTakeTheirKeplerPeriod) {
    struct Case {
        const char* file;
        int steps;        // a little over one period
        double tolerance; // of the total energy
    };
    const Case cases[] = {
        {"uklad-startowy.kul", 5400, 1.2e-3}, // w DT = 2 pi / 5270
        {"ziemia-ksiezyc.kul", 16000, 4e-4},  // 2 pi / 15700
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Load(c.file);
        const PunktMaterialny &big = wnd().pm[0], &small = wnd().pm[1];
        const double expected =
            KeplerPeriod(StalaG * (big.m + small.m), {small.x - big.x, small.y - big.y},
                         {small.vx - big.vx, small.vy - big.vy});
        Revolution moon;
        moon.add(0, Relative(small, {big.x, big.y}));
        Run(c.steps, [&](double t) { moon.add(t, Relative(small, {big.x, big.y})); });
        ASSERT_TRUE(moon.period());
        EXPECT_NEAR(*moon.period() / expected, 1, 1e-3);
        EXPECT_LT(energy_error, c.tolerance);
        TearDown();
        SetUp();
    }
}

TEST_F(ExamplesTest, TheEarthKeepsItsYearAndItsMoon) {
    Load("slonce-ziemia-ksiezyc.kul");
    const PunktMaterialny &sun = wnd().pm[0], &earth = wnd().pm[1], &moon = wnd().pm[2];
    Revolution year;
    year.add(0, Relative(earth, {sun.x, sun.y}));
    double nearest = 1e300, farthest = 0;
    Run(8860, [&](double t) {
        year.add(t, Relative(earth, {sun.x, sun.y}));
        const double d = std::hypot(moon.x - earth.x, moon.y - earth.y);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    });
    ASSERT_TRUE(year.period());
    EXPECT_NEAR(*year.period() / kSiderealYear, 1, 1e-3);
    // The Sun's tide stretches the Moon's orbit by a few per cent, no more.
    EXPECT_GT(nearest, 0.95 * 3.84399e8);
    EXPECT_LT(farthest, 1.05 * 3.84399e8);
    EXPECT_LT(energy_error, 1e-2); // the Moon's w DT, 2 pi / 655, bounds it
}

TEST_F(ExamplesTest, InnerPlanetsKeepTheirSiderealPeriods) {
    Load("planety-wewnetrzne.kul");
    struct Planet {
        const char* name;
        double period; // sidereal, days
    };
    const Planet planets[] = {
        {"Merkury", 87.9691}, {"Wenus", 224.701}, {"Ziemia", 365.256363}, {"Mars", 686.980}};
    ASSERT_EQ(wnd().PMNumber, 5);
    const PunktMaterialny& sun = wnd().pm[0];
    Revolution revolutions[4];
    for (int k = 0; k < 4; k++)
        revolutions[k].add(0, Relative(wnd().pm[k + 1], {sun.x, sun.y}));
    Run(16600, [&](double t) {
        for (int k = 0; k < 4; k++)
            revolutions[k].add(t, Relative(wnd().pm[k + 1], {sun.x, sun.y}));
    });
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(planets[k].name);
        EXPECT_STREQ(wnd().pm[k + 1].name, planets[k].name);
        ASSERT_TRUE(revolutions[k].period());
        EXPECT_NEAR(*revolutions[k].period() / (planets[k].period * kDay), 1, 1e-3);
    }
    EXPECT_LT(energy_error, 3e-3); // Mercury's w DT, 2 pi / 2110
}

TEST_F(ExamplesTest, ThePlanetCirclesTheBinaryStar) {
    Load("gwiazda-podwojna.kul");
    const PunktMaterialny &a = wnd().pm[0], &b = wnd().pm[1], &planet = wnd().pm[2];
    const auto stars = [&] { return CentreOf(bodies().first(2)); };
    Revolution binary, orbit;
    binary.add(0, Relative(b, {a.x, a.y}));
    orbit.add(0, Relative(planet, stars()));
    double nearest = 1e300, farthest = 0;
    Run(11100, [&](double t) {
        binary.add(t, Relative(b, {a.x, a.y}));
        const Point r = Relative(planet, stars());
        orbit.add(t, r);
        nearest = std::min(nearest, std::hypot(r.x, r.y));
        farthest = std::max(farthest, std::hypot(r.x, r.y));
    });
    ASSERT_TRUE(binary.period());
    EXPECT_NEAR(*binary.period() / (41.079 * kDay), 1, 1e-3);
    // Near-circular round the pair: the pair's pull is not that of one star, so a circular
    // start leaves a ripple of a little over one per cent.
    EXPECT_GE(orbit.turns(), 1);
    EXPECT_GT(nearest, 0.98 * 0.7048 * kAU);
    EXPECT_LT(farthest, 1.02 * 0.7048 * kAU);
    EXPECT_LT(energy_error, 3.2e-3); // the stars' w DT, 2 pi / 1970
}

TEST_F(ExamplesTest, TheFigureEightComesBackToItsStartAfterOnePeriod) {
    Load("osemka.kul");
    // The period of the choreography in units G = m = 1, L = 1 AU, scaled by sqrt(L^3 / (G m)).
    const double period = 6.32591398 * std::sqrt(kAU * kAU * kAU / (StalaG * wnd().pm[0].m));
    const int steps = int(std::lround(period / DT));
    Point start[3];
    for (int k = 0; k < 3; k++)
        start[k] = {wnd().pm[k].x, wnd().pm[k].y};
    Run(steps);
    // The figure is 2.2 AU wide and a body moves up to 0.0003 AU in a step. The period is not
    // a whole number of steps, and the method's first-order error over 15 886 steps adds a few
    // ten-thousandths of an AU: 0.01 AU (1.5 screen points) bounds the return with room.
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const Point r = Relative(wnd().pm[k], start[k]);
        EXPECT_LT(std::hypot(r.x, r.y), 0.01 * kAU);
    }
    const Point centre = CentreOf(bodies());
    EXPECT_LT(std::hypot(centre.x, centre.y), 1e-6 * kAU);
    EXPECT_LT(energy_error, 2e-3); // w DT = 2 pi / 15886, five times faster at the crossings
}

// The angle from Jupiter to the Trojan as seen from the Sun, degrees, in the sense of the
// orbit (from Jupiter's angular momentum about the Sun): L4 leads by 60.
double TrojanLead(const PunktMaterialny& sun, const PunktMaterialny& jupiter,
                  const PunktMaterialny& trojan) {
    const Point j = Relative(jupiter, {sun.x, sun.y}), t = Relative(trojan, {sun.x, sun.y});
    const double a = std::remainder(std::atan2(t.y, t.x) - std::atan2(j.y, j.x), 2 * kPi);
    const double sense =
        (jupiter.x - sun.x) * (jupiter.vy - sun.vy) - (jupiter.y - sun.y) * (jupiter.vx - sun.vx) >
                0
            ? 1
            : -1;
    return sense * a * 180 / kPi;
}

TEST_F(ExamplesTest, TheTrojanStaysNearL4ForTenOrbits) {
    Load("trojanczyk.kul");
    const PunktMaterialny &sun = wnd().pm[0], &jupiter = wnd().pm[1], &trojan = wnd().pm[2];
    Revolution orbits;
    orbits.add(0, Relative(jupiter, {sun.x, sun.y}));
    double worst = 0;
    const double period =
        KeplerPeriod(StalaG * (sun.m + jupiter.m), {jupiter.x - sun.x, jupiter.y - sun.y},
                     {jupiter.vx - sun.vx, jupiter.vy - sun.vy});
    const int steps = int(std::lround(10 * period / DT));
    Run(steps, [&](double t) {
        orbits.add(t, Relative(jupiter, {sun.x, sun.y}));
        worst = std::max(worst, std::abs(TrojanLead(sun, jupiter, trojan) - 60));
    });
    EXPECT_GE(orbits.turns(), 9.99);
    EXPECT_LT(std::abs(TrojanLead(sun, jupiter, trojan) - 60), 10);
    EXPECT_LT(worst, 10);
    EXPECT_LT(energy_error, 6e-4); // Jupiter's w DT, 2 pi / 10400
}

TEST_F(ExamplesTest, TheTadpoleTrojanSwingsRoundL4) {
    Load("trojanczyk-kijanka.kul");
    const PunktMaterialny &sun = wnd().pm[0], &jupiter = wnd().pm[1], &trojan = wnd().pm[2];
    EXPECT_NEAR(TrojanLead(sun, jupiter, trojan), 45, 1e-6);
    // Fourteen of Jupiter's orbits, a whole swing: past L4 and back, between 44 and 80
    // degrees ahead of Jupiter as the notes say.
    double least = 90, most = 0;
    Run(14 * 5200, [&](double) {
        const double lead = TrojanLead(sun, jupiter, trojan);
        least = std::min(least, lead);
        most = std::max(most, lead);
    });
    EXPECT_GT(least, 44);
    EXPECT_LT(least, 45.5);
    EXPECT_GT(most, 78);
    EXPECT_LT(most, 80);
    EXPECT_LT(energy_error, 2e-3);
}

// The lesson of the comet: an hour's step is too coarse for Euler's method at perihelion, and
// a more accurate method chosen from the menu keeps the same orbit's energy.
TEST_F(ExamplesTest, TheCometsDriftFallsWithAMoreAccurateMethod) {
    Load("kometa.kul");
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::euler);
    const PunktMaterialny &sun = wnd().pm[0], &comet = wnd().pm[1];
    const double expected =
        KeplerPeriod(StalaG * (sun.m + comet.m), {comet.x - sun.x, comet.y - sun.y},
                     {comet.vx - sun.vx, comet.vy - sun.vy});
    const int steps = int(std::lround(expected / DT));
    Revolution orbit;
    orbit.add(0, Relative(comet, {sun.x, sun.y}));
    Run(steps + 10, [&](double t) { orbit.add(t, Relative(comet, {sun.x, sun.y})); });
    ASSERT_TRUE(orbit.period());
    EXPECT_NEAR(*orbit.period() / expected, 1, 1e-3);
    EXPECT_GT(energy_error, 1e-3); // past the energy window's mark
    const struct {
        UINT command;
        double tolerance;
    } better[] = {{211, 1e-5}, {212, 1e-9}, {213, 1e-13}};
    for (const auto& b : better) {
        SCOPED_TRACE(b.command);
        TearDown();
        SetUp();
        Load("kometa.kul");
        Command(b.command);
        Run(steps);
        EXPECT_LT(energy_error, b.tolerance);
    }
}

// No fixed step survives the Pythagorean problem's close passes; the adaptive method that the
// file names keeps the energy to t = 70, when the lightest body has been thrown out and the two
// heavier ones leave as a binary.
TEST_F(ExamplesTest, ThePythagoreanProblemEndsInAnEscapeAndABinary) {
    Load("pitagorejski.kul");
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::ias15);
    const double length = 1.5e11; // the file's unit of length
    const double t0 = std::sqrt(length * length * length / (StalaG * wnd().pm[0].m / 3));
    const int steps = int(std::lround(70 * t0 / DT));
    const double e0 = TotalEnergy(bodies());
    double worst = 0;
    host().command(203);
    RunSteps(steps, [&] { worst = std::max(worst, std::abs(TotalEnergy(bodies()) / e0 - 1)); });
    EXPECT_LT(worst, 1e-9);
    const auto apart = [&](int i, int j) {
        return std::hypot(wnd().pm[i].x - wnd().pm[j].x, wnd().pm[i].y - wnd().pm[j].y) / length;
    };
    EXPECT_LT(apart(1, 2), 2);  // masses 4 and 5, the binary
    EXPECT_GT(apart(0, 1), 20); // mass 3, thrown out
    EXPECT_GT(apart(0, 2), 20);
}

} // namespace
