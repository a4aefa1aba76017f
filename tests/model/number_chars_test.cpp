// Doubles to and from text: the same results whether the standard library converts or the C
// functions stand in for it (a library without floating-point to_chars / from_chars).
#include "model/number_chars.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(NumberChars, FormatsAsPrintfInTheCLocale) {
    struct Case {
        double value;
        std::chars_format format;
        int precision;
        const char* text;
    };
    // The exact binary value is what gets rounded: -2.5 is a true tie and goes to the even -2,
    // while 9999999.9999995 carries through all its digits and gains one. With the general format
    // the precision counts significant digits, so 17 of them show 0.1 as 0.10000000000000001.
    const Case cases[] = {
        {0.1, std::chars_format::fixed, 6, "0.100000"},
        {-2.5, std::chars_format::fixed, 0, "-2"},
        {9999999.9999995, std::chars_format::fixed, 6, "10000000.000000"},
        {1e-5, std::chars_format::scientific, 6, "1.000000e-05"},
        {-1.7976931348623157e308, std::chars_format::scientific, 6, "-1.797693e+308"},
        {0.1, std::chars_format::general, 17, "0.10000000000000001"},
        {1e21, std::chars_format::general, 17, "1e+21"},
        {-0.0, std::chars_format::fixed, 1, "-0.0"},
    };
    for (const Case& c : cases) {
        char buf[64];
        char* end = FormatDouble(buf, buf + sizeof buf, c.value, c.format, c.precision);
        EXPECT_EQ(std::string(buf, end), c.text) << c.text;
    }
    // 12345.00 needs eight characters and gets four; a text that does not fit is reported by
    // returning the end of the buffer.
    char small[4];
    EXPECT_EQ(FormatDouble(small, small + sizeof small, 12345.0, std::chars_format::fixed, 2),
              small + sizeof small);
}

TEST(NumberChars, ParsesAsFromChars) {
    struct Case {
        const char* text;
        std::errc ec;
        std::size_t used; // characters read
        double value;     // with ec == errc(): the value read, else the value left untouched
    };
    const double untouched = -7;
    // An exponent mark without digits is left unread, so 12e uses two characters. 2.5e-324 lies
    // just above half the smallest subnormal and rounds up to it, while 1e-330 lies far below and
    // is out of range.
    const Case cases[] = {
        {"1.5e3", std::errc(), 5, 1500},
        {"-0.25xyz", std::errc(), 5, -0.25},
        {"12e", std::errc(), 2, 12},
        {"1e-310", std::errc(), 6, 9.9999999999999694e-311}, // subnormal: still a value
        {"2.5e-324", std::errc(), 8, 4.9406564584124654e-324},
        {"0e999999", std::errc(), 8, 0},
        {"1e-330", std::errc::result_out_of_range, 6, untouched}, // would read as zero
        {"1e400", std::errc::result_out_of_range, 5, untouched},
        {"-1.7976931348623159e308", std::errc::result_out_of_range, 23, untouched},
        {"+1", std::errc::invalid_argument, 0, untouched},
        {" 1", std::errc::invalid_argument, 0, untouched},
        {"", std::errc::invalid_argument, 0, untouched},
        {"0x10", std::errc(), 1, 0},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        double v = untouched;
        const std::from_chars_result r = ParseDouble(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        // A number out of range still reports how far it was read; for text that is no number the
        // position is not compared.
        if (c.ec != std::errc::invalid_argument) {
            EXPECT_EQ(std::size_t(r.ptr - text.data()), c.used) << c.text;
        }
        // Comparing bits shows that a refused text left exactly -7 in v.
        EXPECT_EQ(BitCast<std::uint64_t>(v), BitCast<std::uint64_t>(c.value)) << c.text;
    }
}

} // namespace
