// The body record: init, reset, setF, move, the screen-position rule, names.
#include "model/punkt_materialny.h"
#include "model/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The fixture fixes the offset and scale that init uses for the screen position. These are
// globals, so TearDown puts them back; otherwise 370 and 230 would leak into later tests of the
// same program.
class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShiftX = 370;
        ShiftY = 230;
        SkalaX = SkalaY = 1e-5;
    }
    void TearDown() override {
        ShiftX = ShiftY = 0;
        SkalaX = SkalaY = 1e-5;
    }
};

TEST_F(BodyTest, InitMakesAFreshBody) {
    PunktMaterialny p;
    // Every byte starts as 0x5A, so a field that init left unwritten fails its check below,
    // including those expected to be zero.
    std::memset(&p, 0x5A, sizeof p);
    p.init("Księżyc", 1000, 6.4e6, -2e6, 3, 8000, 1);
    EXPECT_STREQ(p.name, "Księżyc");
    EXPECT_EQ(p.m, 1000);
    EXPECT_EQ(p.x, 6.4e6);
    EXPECT_EQ(p.x0, 6.4e6);
    EXPECT_EQ(p.y, -2e6);
    EXPECT_EQ(p.y0, -2e6);
    EXPECT_EQ(p.vx, 3);
    EXPECT_EQ(p.vx0, 3);
    EXPECT_EQ(p.vy, 8000);
    EXPECT_EQ(p.vy0, 8000);
    EXPECT_EQ(p.fx, 0);
    EXPECT_EQ(p.fy, 0);
    EXPECT_EQ(p.Trace, 0);
    EXPECT_EQ(p.pxo, -100);
    EXPECT_EQ(p.pyo, -100);
    // The offset is added to the scaled coordinate: 6.4e6 * 1e-5 = 64 gives 434, and -2e6 * 1e-5 =
    // -20 gives 210.
    EXPECT_EQ(p.px, 370 + 64);
    EXPECT_EQ(p.py, 230 - 20);
    EXPECT_EQ(p.r, 1);
}

TEST_F(BodyTest, ResetRestoresInitialStateAndKeepsTheRest) {
    PunktMaterialny p;
    p.init("A", 5, 100, 200, 1, 2, 10);
    p.Trace = 1;
    p.setF(30, -40);
    for (int i = 0; i < 5; ++i)
        p.move(1);
    // An arbitrary value, so that -100 after reset can only come from reset itself.
    p.pxo = 17;
    p.reset();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(p.vx, 1);
    EXPECT_EQ(p.vy, 2);
    EXPECT_EQ(p.pxo, -100);
    EXPECT_EQ(p.pyo, -100);
    // The force is not part of the initial state: reset leaves the last one set, and a move
    // straight afterwards would still use it.
    EXPECT_EQ(p.fx, 30);
    EXPECT_EQ(p.fy, -40);
    EXPECT_EQ(p.m, 5);
    EXPECT_EQ(p.r, 10);
    EXPECT_EQ(p.Trace, 1);
    EXPECT_STREQ(p.name, "A");
}

TEST_F(BodyTest, MoveIsSemiImplicitEuler) {
    PunktMaterialny p;
    p.init("A", 2, 0, 0, 0, 0, 1);
    p.setF(8, -4); // a = (4, -2)
    // The velocity is updated first, 0 + 4 * 3 = 12, and then carries the body 12 * 3 = 36. Moving
    // with the old velocity would leave x at 0.
    p.move(3);
    EXPECT_EQ(p.vx, 12); // a dt
    EXPECT_EQ(p.vy, -6);
    EXPECT_EQ(p.x, 36); // a dt^2: the new velocity moves the body
    EXPECT_EQ(p.y, -18);
    // move does not clear the force, so no second setF is needed: vx = 12 + 12 = 24 and x grows by
    // 24 * 3 = 72.
    p.move(3); // the same force again
    EXPECT_EQ(p.vx, 24);
    EXPECT_EQ(p.x, 36 + 72);

    PunktMaterialny q;
    q.init("B", 1, 1, 2, 5, -7, 1);
    // No setF here: init has zeroed the force, so the velocity stays and y = 2 - 7 * 2 = -12.
    q.move(2);
    EXPECT_EQ(q.vx, 5);
    EXPECT_EQ(q.x, 11);
    EXPECT_EQ(q.y, -12);
}

TEST_F(BodyTest, MasslessBodyCoasts) {
    PunktMaterialny p;
    p.init("A", 0, 0, 0, 2, 3, 1);
    // Dividing this force by the mass would be 0 / 0, and the NaN would spread to velocity and
    // position. The body must keep its velocity instead.
    p.setF(0, 0);
    p.move(1);
    EXPECT_EQ(p.vx, 2);
    EXPECT_EQ(p.vy, 3);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
}

TEST(ScreenCoord, TruncatesTowardZeroAndWrapsTo16Bits) {
    struct Case {
        std::int16_t shift;
        double coord;
        double scale;
        std::int16_t expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The shift is added before truncation: 370 - 0.0015 = 369.9985 gives 369, while truncating
    // the product first would give 370. The whole part then keeps its low 16 bits, read as signed,
    // so 65537 becomes 1 and 32768 becomes -32768. NaN, infinities and sums outside the 64-bit
    // range give 0.
    const Case cases[] = {
        {370, -150, 1e-5, 369}, // 369.9985
        {370, 150, 1e-5, 370},  // 370.0015
        {0, 12.9, 1, 12},
        {0, -0.7, 1, 0},
        {0, -3.2, 1, -3},
        {0, 65537, 1, 1},
        {100, 65536.4, 1, 100}, // 65636.4
        {0, 32768, 1, -32768},
        {0, -32769, 1, 32767},
        {0, std::nan(""), 1, 0},
        {0, inf, 1, 0},
        {0, -inf, 1, 0},
        {0, 1e19, 1, 0}, // beyond the 64-bit range
        {0, -9.3e18, 1, 0},
        {0, 9.2e18, 1, static_cast<std::int16_t>(9200000000000000000LL & 0xFFFF)},
        // Either side of the 32-bit range, where screen_position changes its conversion.
        {0, 2147483647.9, 1, -1},
        {0, 2147483648.5, 1, 0},
        {0, -2147483648.5, 1, 0},
        {-1, -2147483648.0, 1, -1},
        {1, 4294967296.0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen_coord(c.shift, c.coord, c.scale), c.expected)
            << c.shift << " + " << c.coord << " * " << c.scale;

    // screen_position gives screen_x and screen_y of every case, each paired with the next
    // case in the other coordinate, so that both lanes meet every kind of value.
    const std::size_t n = std::size(cases);
    for (std::size_t i = 0; i < n; ++i) {
        const Case& cx = cases[i];
        const Case& cy = cases[(i + 1) % n];
        ShiftX = cx.shift;
        SkalaX = cx.scale;
        ShiftY = cy.shift;
        SkalaY = cy.scale;
        std::int16_t sx = 0, sy = 0;
        screen_position(cx.coord, cy.coord, sx, sy);
        EXPECT_EQ(sx, cx.expected) << "x = " << cx.coord;
        EXPECT_EQ(sy, cy.expected) << "y = " << cy.coord;
    }
    // This test has no fixture, so it restores the globals itself.
    ShiftX = ShiftY = 0;
    SkalaX = SkalaY = 1e-5;
}

TEST(BodyName, KeepsAtMostTwentyCharacters) {
    PunktMaterialny p;
    // The limit counts characters, not bytes: the twenty letters kept take 40 bytes, and no letter
    // is cut in half.
    p.set_name("ŻółćŻółćŻółćŻółćŻółćXYZ"); // 23 characters, 2-byte letters
    EXPECT_STREQ(p.name, "ŻółćŻółćŻółćŻółćŻółć");
    p.set_name("12345678901234567890");
    EXPECT_STREQ(p.name, "12345678901234567890");
    p.set_name("€€€€€€€€€€€€€€€€€€€€€"); // 3-byte characters fill the field exactly
    EXPECT_EQ(std::strlen(p.name), 60u);
    // Four-byte characters: twenty would need 80 bytes, so the field keeps the first fifteen.
    std::string emoji;
    for (int i = 0; i < 20; ++i)
        emoji += "\U0001F600";
    p.set_name(emoji);
    EXPECT_EQ(std::string(p.name), emoji.substr(0, 60));
    // An empty name must replace the previous one rather than leave it standing.
    p.set_name("");
    EXPECT_STREQ(p.name, "");
}

} // namespace
