#include "model/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// A stray byte counts as one character, as utf8_length counts it.
TEST(Utf8, PrefixOfAtMostSoManyBytesKeepsWholeCharacters) {
    struct Case {
        std::string_view text;
        std::size_t max_bytes;
        std::string_view kept;
    };
    const Case cases[] = {
        {"Prędkość", 9, "Prędkoś"}, // 'ć' would need bytes 10 and 11
        {"Prędkość", 10, "Prędkoś"},
        {"Prędkość", 11, "Prędkość"},
        {"ab", 5, "ab"},
        {"€€", 5, "€"},
        {"x\U0001F600", 4, "x"},
        {"x\U0001F600", 5, "x\U0001F600"},
        {"abc", 0, ""},
        {"", 3, ""},
        {"A\x80\x80", 2, "A\x80"}, // stray continuation bytes
        {"\xC5\x41", 1, "\xC5"},   // a lead byte without its continuation
        {"\xC5\x80\x80", 2, "\xC5\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_prefix_bytes(c.text, c.max_bytes), c.kept)
            << '"' << c.text << "\" in " << c.max_bytes << " bytes";
}

} // namespace
