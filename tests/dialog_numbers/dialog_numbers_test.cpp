// How the dialogs read a number: one number as a whole (a point or a comma), or refused.
#include "dialog_numbers/dialog_numbers.h"

#include <gtest/gtest.h>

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

} // namespace
