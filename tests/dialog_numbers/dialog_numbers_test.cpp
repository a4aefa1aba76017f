// How the dialogs read and show a number: one number as a whole (a point or a comma), or
// refused; and the shortest text that reads back to the same double.
#include "dialog_numbers/dialog_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

TEST(DialogNumbers, ATextIsOneNumberAsAWholeOrRefused) {
    using R = DialogReading;
    struct Case {
        const char* text;
        R reading;
        float value;
    };
    const Case cases[] = {
        {"1.5e24", R::number, 1.5e24f},
        {"1,5e24", R::number, 1.5e24f}, // the decimal comma of Polish writing
        {"  -2,5\t", R::number, -2.5f}, // blanks around the number
        {"+.5", R::number, 0.5f},
        {"3.", R::number, 3},
        {"3,", R::number, 3},
        {"7E-3", R::number, 7e-3f},
        {"6.674083131313e-11", R::number, 6.674083131313e-11f}, // all its digits count
        {"", R::number, 0},                                     // empty reads as 0
        {"   ", R::number, 0},
        {"1e-50", R::number, 0}, // below the float range: 0, as the narrowing gives it
        {"1e-400", R::number, 0},
        {"3.4e38", R::number, 3.4e38f},
        {"1,5e24kg", R::not_number, 0},
        {"12abc", R::not_number, 0},
        {"to nie liczba", R::not_number, 0},
        {"1.2.3", R::not_number, 0},
        {"1,5,3", R::not_number, 0},
        {"1,5.3", R::not_number, 0},
        {"1 000", R::not_number, 0},
        {"1.5 2", R::not_number, 0},
        {"1e", R::not_number, 0},
        {"1e+", R::not_number, 0},
        {".", R::not_number, 0},
        {",", R::not_number, 0},
        {"-", R::not_number, 0},
        {"--1", R::not_number, 0},
        {"e5", R::not_number, 0},
        {"inf", R::not_number, 0},
        {"nan", R::not_number, 0},
        {"0x10", R::not_number, 0},
        {"1e39", R::out_of_range, 0},
        {"-3.5e38", R::out_of_range, 0},
        {"1e400", R::out_of_range, 0},
    };
    for (const Case& c : cases) {
        const DialogNumber n = read_dialog_number(c.text);
        EXPECT_EQ(n.reading, c.reading) << '"' << c.text << '"';
        EXPECT_EQ(n.value, c.value) << '"' << c.text << '"';
    }
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(DialogNumbers, AFieldShowsTheShortestTextThatReadsBackTheSameDouble) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {6.6743e-11, "6.6743e-11"},
        {5.972168e24, "5.972168e+24"},
        {6.67e-11, "6.67e-11"}, // three digits at least, as gcvt wrote them
        {1e5, "1e+05"},
        {150, "150"},
        {0.5, "0.5"},
        {1, "1"},
        {0, "0"},
        {-0.0, "-0"},
        {-1.05399e11, "-1.05399e+11"},
        {13485.211508, "13485.211508"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {0.1, "0.1"},
        {double(0.1f), "0.1"},          // what a typed "0.1" became
        {double(5.98e24f), "5.98e+24"}, // the same for a typed "5.98e24"
        {1e-300, "1e-300"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {DBL_TRUE_MIN, "4.94e-324"},
        {1e300 * 10, "1e+301"},
    };
    for (const Case& c : cases) {
        const std::string text = dialog_text(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        const double back = std::strtod(text.c_str(), nullptr);
        EXPECT_TRUE(SameBits(back, c.value) || SameBits(double(float(back)), c.value)) << text;
    }
    struct Scale {
        double scale;
        const char* text;
    };
    const Scale scales[] = {
        {1e-5, "1e+05"},
        {1e-9, "1e+09"},
        {1 / 7.7e8, "7.7e+08"},
        {1.0 / 3, "3"},
        {1.8e-9, "555555555.5555556"}, // a scale with few digits is a metres-per-point with many
        {-1e-5, "-1e+05"},
        {1e-300, "1e+300"},
    };
    for (const Scale& c : scales) {
        const std::string text = dialog_scale_text(c.scale);
        EXPECT_EQ(text, c.text) << c.scale;
        EXPECT_TRUE(SameBits(1 / std::strtod(text.c_str(), nullptr), c.scale)) << text;
    }
}

} // namespace
