// The packed paths of the step against the scalar one: the same bits in every field, for
// systems of 1 to 10 bodies and the systems where the guards of the step come into play.
#include "model/simulation.h"
#include "step_path_fixture.h"
#include "test_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_model::scattered;
using test_model::TestSystem;

// 1 to 10 bodies, then the systems where the guards come into play.
std::vector<TestSystem> systems() {
    std::vector<TestSystem> list;
    for (int n = 1; n <= 10; ++n)
        list.push_back({std::to_string(n) + "_bodies", [n] { return scattered(n); }});
    for (TestSystem& s : test_model::guard_systems())
        list.push_back(std::move(s));
    return list;
}

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_same_state(const std::vector<PunktMaterialny>& fast,
                       const std::vector<PunktMaterialny>& reference) {
    ASSERT_EQ(fast.size(), reference.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const PunktMaterialny& a = fast[i];
        const PunktMaterialny& b = reference[i];
        const struct {
            const char* field;
            double fast, reference;
        } fields[] = {{"x", a.x, b.x},    {"y", a.y, b.y},    {"vx", a.vx, b.vx},
                      {"vy", a.vy, b.vy}, {"fx", a.fx, b.fx}, {"fy", a.fy, b.fy}};
        for (const auto& f : fields)
            EXPECT_TRUE(same_bits(f.fast, f.reference))
                << "body " << i << " " << f.field << ": " << f.fast << " vs " << f.reference;
    }
}

class StepPathTest : public OnStepPath {
protected:
    void SetUp() override {
        OnStepPath::SetUp();
        if (IsSkipped()) return;
        StalaG = 6.67e-11;
        DT = 600;
    }

    // Runs `steps` steps on both copies, `path` for the one and scalar for the other.
    static void run(std::vector<PunktMaterialny>& fast, std::vector<PunktMaterialny>& reference,
                    int steps, StepPath path) {
        set_step_path(path);
        for (int k = 0; k < steps; ++k)
            simulation_step(fast);
        set_step_path(StepPath::scalar);
        for (int k = 0; k < steps; ++k)
            simulation_step(reference);
    }
};

TEST_P(StepPathTest, EveryFieldMatchesTheScalarPathAfterOneAndAThousandSteps) {
    for (const TestSystem& system : systems()) {
        SCOPED_TRACE(system.name);
        SkalaX = SkalaY = system.skala;
        std::vector<PunktMaterialny> fast = system.make();
        std::vector<PunktMaterialny> reference = fast;
        run(fast, reference, 1, GetParam());
        expect_same_state(fast, reference);
        run(fast, reference, 999, GetParam());
        expect_same_state(fast, reference);
    }
}

// The painting loop's step: forces, the placing move, and each body drawn where the move found
// it off its picture; the masks of every step are kept.
std::vector<std::uint64_t> run_placing(std::vector<PunktMaterialny>& pm, int steps, StepPath path) {
    set_step_path(path);
    std::vector<std::uint64_t> masks;
    for (int k = 0; k < steps; ++k) {
        compute_forces(pm);
        masks.push_back(move_and_place_all(pm, DT));
        for (PunktMaterialny& b : pm) {
            b.pxo = b.px;
            b.pyo = b.py;
        }
    }
    return masks;
}

TEST_P(StepPathTest, PlacingMoveMatchesTheScalarPathToThePixel) {
    ShiftX = 320;
    ShiftY = -200;
    for (const TestSystem& system : systems()) {
        SCOPED_TRACE(system.name);
        // A view in which the bodies cross pixels often (and the runaway leaves the 32-bit range).
        SkalaX = system.skala * 1e4;
        SkalaY = -system.skala * 3e3;
        std::vector<PunktMaterialny> fast = system.make();
        std::vector<PunktMaterialny> reference = fast;
        const std::vector<std::uint64_t> fast_masks = run_placing(fast, 1000, GetParam());
        const std::vector<std::uint64_t> reference_masks =
            run_placing(reference, 1000, StepPath::scalar);
        expect_same_state(fast, reference);
        EXPECT_EQ(fast_masks, reference_masks);
        for (std::size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i].px, reference[i].px) << "body " << i;
            EXPECT_EQ(fast[i].py, reference[i].py) << "body " << i;
        }
    }
    ShiftX = ShiftY = 0;
}

using PlacingMove = OnStepPath;

TEST_P(PlacingMove, MarksTheBodiesOffTheirPicture) {
    SkalaX = SkalaY = 1;
    ShiftX = 10;
    ShiftY = 20;
    // Massless, so no force: each moves by its velocity in one step of 1 s.
    std::vector<PunktMaterialny> pm(5);
    pm[0].init("stays", 0, 5.5, 5.5, 0.25, 0.25, 3); // within its pixel
    pm[1].init("right", 0, 5.5, 5.5, 1, 0, 3);
    pm[2].init("up", 0, 5.5, 5.5, 0, -1, 3);
    pm[3].init("new", 0, 5.5, 5.5, 0, 0, 3); // no picture yet (kNoPicture)
    pm[4].init("back", 0, 7.5, 5.5, 0, 0, 3);
    for (std::size_t i : {0, 1, 2, 4}) {
        pm[i].pxo = pm[i].px;
        pm[i].pyo = pm[i].py;
    }
    pm[4].pxo = 16; // its picture stands one pixel left of where it is
    DT = 1;
    EXPECT_EQ(move_and_place_all(pm, DT), 0b11110u);
    EXPECT_EQ(pm[0].px, 15);
    EXPECT_EQ(pm[1].px, 16);
    EXPECT_EQ(pm[2].py, 24);
    EXPECT_EQ(pm[4].px, 17);
    EXPECT_EQ(pm[1].x, 6.5); // and the move itself
    ShiftX = ShiftY = 0;
}

TEST_P(PlacingMove, PlacingAloneAfterTheMovesMarksTheSameBodies) {
    ShiftX = 320;
    ShiftY = -200;
    SkalaX = 0.1;
    SkalaY = -0.03;
    for (const TestSystem& system : systems()) {
        SCOPED_TRACE(system.name);
        std::vector<PunktMaterialny> placed = system.make();
        std::vector<PunktMaterialny> apart = placed;
        for (int k = 0; k < 100; ++k) {
            compute_forces(placed);
            compute_forces(apart);
            const std::uint64_t together = move_and_place_all(placed, 600);
            move_all(apart, 600);
            ASSERT_EQ(place_all(apart), together) << "step " << k;
            for (std::size_t i = 0; i < placed.size(); ++i) {
                ASSERT_EQ(apart[i].px, placed[i].px);
                ASSERT_EQ(apart[i].py, placed[i].py);
                placed[i].pxo = apart[i].pxo = placed[i].px;
                placed[i].pyo = apart[i].pyo = placed[i].py;
            }
        }
    }
    ShiftX = ShiftY = 0;
    SkalaX = SkalaY = 1e-5;
}

INSTANTIATE_TEST_SUITE_P(Paths, PlacingMove, ::testing::ValuesIn(kStepPaths), path_name);

INSTANTIATE_TEST_SUITE_P(Paths, StepPathTest,
                         ::testing::Values(StepPath::sse2, StepPath::avx, StepPath::simd128),
                         path_name);

TEST(StepPath, NamesAndTheChoiceAtStartUp) {
    for (StepPath path : kStepPaths)
        EXPECT_EQ(parse_step_path(step_path_name(path)), path);
    EXPECT_EQ(parse_step_path("AVX"), std::nullopt);
    EXPECT_EQ(parse_step_path(""), std::nullopt);
    EXPECT_TRUE(step_path_supported(step_path()));
    // Without KULMERA_SIMD the widest path is chosen; with it, the one it names.
    const char* asked = std::getenv("KULMERA_SIMD");
    const std::optional<StepPath> forced = asked ? parse_step_path(asked) : std::nullopt;
    if (forced && step_path_supported(*forced)) {
        EXPECT_EQ(step_path(), *forced);
    } else if (step_path_supported(StepPath::avx)) {
        EXPECT_EQ(step_path(), StepPath::avx);
    } else if (step_path_supported(StepPath::simd128)) {
        EXPECT_EQ(step_path(), StepPath::simd128);
    }
}

} // namespace
