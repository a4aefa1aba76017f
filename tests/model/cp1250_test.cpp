/*
 * Checks the conversion between Windows-1250 bytes and UTF-8 in both directions. One test sends
 * all 256 byte values to UTF-8 and back and then checks the mapping one code point at a time;
 * another pins chosen characters to their bytes. The last feeds in text that has no Windows-1250
 * form or is not valid UTF-8, and expects an empty result plus a fault that locates the problem.
 */
#include "model/cp1250.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string all_bytes() {
    std::string s;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        s += char(b);
    return s;
}

TEST(Cp1250, EveryByteStringSurvivesTheRoundTrip) {
    const std::string bytes = all_bytes();
    const std::string utf8 = cp1250_to_utf8(bytes);
    // A refused conversion yields an empty optional, which compares unequal to the string and so
    // fails here too.
    EXPECT_EQ(utf8_to_cp1250(utf8), bytes);
    // And the mapping is one to one: 256 distinct characters, each leading back to its byte.
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp1250_to_code_point(static_cast<unsigned char>(b));
        seen.insert(c);
        EXPECT_EQ(cp1250_from_code_point(c), b) << "byte " << b;
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Cp1250, MapsPolishLettersAndTheBytesWithoutACharacter) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {'A', "A"},       {0xA5, "Ą"},      {0xB9, "ą"},      {0xC6, "Ć"},      {0xE6, "ć"},
        {0xCA, "Ę"},      {0xEA, "ę"},      {0xA3, "Ł"},      {0xB3, "ł"},      {0xD1, "Ń"},
        {0xF1, "ń"},      {0xD3, "Ó"},      {0xF3, "ó"},      {0x8C, "Ś"},      {0x9C, "ś"},
        {0x8F, "Ź"},      {0x9F, "ź"},      {0xAF, "Ż"},      {0xBF, "ż"},      {0x80, "€"},
        {0x84, "„"},      {0x94, "”"},      {0xA0, "\u00A0"}, {0xFF, "˙"},      {0x81, "\u0081"},
        {0x83, "\u0083"}, {0x88, "\u0088"}, {0x90, "\u0090"}, {0x98, "\u0098"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1250_to_utf8(std::string(1, char(c.byte))), c.utf8) << int(c.byte);
        EXPECT_EQ(utf8_to_cp1250(c.utf8), std::string(1, char(c.byte))) << int(c.byte);
    }
    // A hex escape takes in as many hex digits as follow; this one stops at the y, but a letter
    // from a to f there would be swallowed.
    EXPECT_EQ(cp1250_to_utf8("Ksi\xEA\xBFyc"), "Księżyc");
}

TEST(Cp1250, RefusesWhatItCannotStoreAndSaysWhere) {
    struct Case {
        const char* what;
        std::string utf8;
        Cp1250Fault fault;
    };
    // Offset and length count bytes: after "ab" the emoji starts at 2 and spans 4. A valid
    // character without a byte reports its full length and code point, whereas malformed input
    // reports length 1 and code point 0, however long the bad sequence is.
    const Case cases[] = {
        {"snowman", "a\u2603b", {1, 3, false, 0x2603}},
        {"emoji, four bytes", "ab\U0001F600", {2, 4, false, 0x1F600}},
        {"Cyrillic", "\u0416", {0, 2, false, 0x0416}},
        {"U+0080: the byte 0x80 is the euro sign", "\u0080", {0, 2, false, 0x0080}},
        {"U+0082: only the five unassigned bytes stand for themselves",
         "x\u0082",
         {1, 2, false, 0x0082}},
        {"truncated sequence", "ab\xC5", {2, 1, true, 0}},
        {"lone continuation byte", "\x80", {0, 1, true, 0}},
        {"overlong NUL", std::string("\xC0\x80"), {0, 1, true, 0}},
        {"overlong three-byte form", "\xE0\x80\xAF", {0, 1, true, 0}},
        {"surrogate", "\xED\xA0\x80", {0, 1, true, 0}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0, 1, true, 0}},
        {"bad second byte", "\xC5\x41", {0, 1, true, 0}},
    };
    for (const Case& c : cases) {
        Cp1250Fault fault;
        EXPECT_EQ(utf8_to_cp1250(c.utf8, &fault), std::nullopt) << c.what;
        EXPECT_EQ(fault.offset, c.fault.offset) << c.what;
        EXPECT_EQ(fault.length, c.fault.length) << c.what;
        EXPECT_EQ(fault.malformed, c.fault.malformed) << c.what;
        EXPECT_EQ(fault.code_point, c.fault.code_point) << c.what;
    }
}

} // namespace
