// How the legend and the orbit table write their numbers.
#include "views/units.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using views::NiceAtLeast;
using views::NiceNumber;

// A value already round is kept, as 2 stays 2, but the least excess moves it up: 1.0001 gives 2.
// Above 5 the digit wraps to 1 and the exponent grows, so 5.1 becomes 1e1.
TEST(Units, NiceAtLeastIsTheNextRoundValue) {
    struct Case {
        double x;
        int digit, exponent;
    };
    // Zero, negative and infinite inputs have no round value above them to find; they fall back to
    // 1e0.
    const Case cases[] = {
        {1, 1, 0},       {1.0001, 2, 0},
        {2, 2, 0},       {2.5, 5, 0},
        {5, 5, 0},       {5.1, 1, 1},
        {9.99, 1, 1},    {10, 1, 1},
        {1000, 1, 3},    {0.001, 1, -3},
        {0.0013, 2, -3}, {3.1e23, 5, 23},
        {4.2e-7, 5, -7}, {0, 1, 0},
        {-3, 1, 0},      {std::numeric_limits<double>::infinity(), 1, 0},
    };
    for (const Case& c : cases) {
        const NiceNumber n = NiceAtLeast(c.x);
        EXPECT_EQ(n.digit, c.digit) << c.x;
        EXPECT_EQ(n.exponent, c.exponent) << c.x;
    }
}

TEST(Units, RoundSpeedsAndForcesInTheirUnits) {
    struct Case {
        NiceNumber n;
        const char* speed;
        const char* force;
    };
    // Speeds change to powers of ten between 5e6 and 1e7 m/s, while forces go on through prefixes,
    // so 2e14 N is 200 TN. Below one, 1e-3 is still a decimal and 5e-4 a power.
    const Case cases[] = {
        {{5, 2}, "500 m/s", "500 N"},
        {{1, 3}, "1 km/s", "1 kN"},
        {{2, 4}, "20 km/s", "20 kN"},
        {{5, 6}, "5000 km/s", "5 MN"},
        {{1, 7}, "10⁷ m/s", "10 MN"},
        {{2, -2}, "0,02 m/s", "0,02 N"},
        {{1, -3}, "0,001 m/s", "0,001 N"},
        {{5, -4}, "5·10⁻⁴ m/s", "5·10⁻⁴ N"},
        {{5, 23}, "5·10²³ m/s", "5·10²³ N"},
        {{2, 14}, "2·10¹⁴ m/s", "200 TN"},
        {{1, 0}, "1 m/s", "1 N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(views::FormatSpeed(c.n), c.speed) << c.n.digit << "e" << c.n.exponent;
        EXPECT_EQ(views::FormatForce(c.n), c.force) << c.n.digit << "e" << c.n.exponent;
    }
}

TEST(Units, MeasuresWithDecimalCommas) {
    EXPECT_EQ(views::FormatDistance(6554e3), "6554 km");
    EXPECT_EQ(views::FormatDistance(384399e3), "384 399 km");
    EXPECT_EQ(views::FormatDistance(0.38709927 * 149597870700.0), "0,3871 au");
    EXPECT_EQ(views::FormatDistance(5.202887 * 149597870700.0), "5,203 au");
    EXPECT_EQ(views::FormatDuration(5270.4), "5270 s");
    EXPECT_EQ(views::FormatDuration(87.969 * 86400), "87,97 d");
    EXPECT_EQ(views::FormatDuration(4332.7 * 86400), "4333 d");
    // Two decimals would round this to 100,00, five digits; the count of decimals must suit the
    // rounded value to keep four.
    EXPECT_EQ(views::FormatDuration(99.996 * 86400), "100,0 d");
    EXPECT_EQ(views::FormatFixed(0.05491, 4), "0,0549");
    // A negative that rounds to zero must lose its minus sign.
    EXPECT_EQ(views::FormatFixed(-0.00001, 4), "0,0000");
    EXPECT_EQ(views::FormatFixed(123456.5, 1), "123 456,5");
    EXPECT_EQ(views::FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "-");
}

} // namespace
