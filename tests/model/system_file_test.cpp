/*
 * Checks the text form of a system of bodies in both directions: bytes to SystemFile through
 * parse_system_file, and SystemFile to bytes through write_system_file. Most cases start from one
 * two-body system held in two forms, as file lines and as a struct, and change a single line or
 * field before comparing. Numbers are compared bit for bit and files byte for byte, so a change in
 * rounding, notation, line ends or name encoding shows up. Refusals are compared by their line or
 * body number and by the full Polish message. The last two tests drop the fixed texts and ask only
 * that a saved file, read and saved again, gives the same bytes.
 */
#include "model/number_chars.h"
#include "model/system_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// A file of the given lines, each ended by `eol`.
std::string file_of(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string out;
    // The last line gets its end too; cases that need a file without one cut it off or add the
    // last line by hand.
    for (const std::string& l : lines)
        out += l + eol;
    return out;
}

// Index 0 is the time step, 1 the two scales, 2 the constant G, 3 the number of bodies; then each
// body takes a name line and a line of mass, x, y, vx, vy, size and trace. Tests replace lines by
// index, so body 1 is at 4 and 5, body 2 at 6 and 7, and the line number in a message is the index
// plus one.
const std::vector<std::string> kTwoBodyLines = {
    "3600",    "1e-09 1e-09",        "6.67e-11", "2",
    "Gwiazda", "2e+30 0 0 0 0 15 0", "Planeta",  "6e+24 1.5e+11 0 0 29800 5 1",
};

// The same system as kTwoBodyLines, value for value; the two must be changed together. The method
// is not given here and so keeps its default, which has to be Euler's for the first line to be a
// bare 3600.
SystemFile two_body_system() {
    return SystemFile{3600,
                      1e-9,
                      1e-9,
                      6.67e-11,
                      {{"Gwiazda", 2e30, 0, 0, 0, 0, 15, false},
                       {"Planeta", 6e24, 1.5e11, 0, 0, 29800, 5, true}}};
}

// Bit for bit, so that -0 and 0 differ.
::testing::AssertionResult same(double a, double b) {
    // Equal bits also make a NaN equal to itself, which == would not.
    if (BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

void expect_same(const SystemFile& a, const SystemFile& b, const std::string& what) {
    EXPECT_TRUE(same(a.DT, b.DT)) << what;
    EXPECT_TRUE(same(a.SkalaX, b.SkalaX)) << what;
    EXPECT_TRUE(same(a.SkalaY, b.SkalaY)) << what;
    EXPECT_TRUE(same(a.StalaG, b.StalaG)) << what;
    EXPECT_EQ(a.method, b.method) << what;
    // The loop below indexes both lists, so unequal sizes end the comparison here. This leaves
    // only the helper: the calling test goes on with its next case.
    ASSERT_EQ(a.bodies.size(), b.bodies.size()) << what;
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        const SystemFileBody& p = a.bodies[i];
        const SystemFileBody& q = b.bodies[i];
        // Bodies are numbered from 1 in the output, as in the messages of the reader and the
        // writer.
        EXPECT_EQ(p.name, q.name) << what << ", body " << i + 1;
        EXPECT_TRUE(same(p.m, q.m)) << what << ", body " << i + 1;
        EXPECT_TRUE(same(p.x, q.x)) << what << ", body " << i + 1;
        EXPECT_TRUE(same(p.y, q.y)) << what << ", body " << i + 1;
        EXPECT_TRUE(same(p.vx, q.vx)) << what << ", body " << i + 1;
        EXPECT_TRUE(same(p.vy, q.vy)) << what << ", body " << i + 1;
        EXPECT_EQ(p.r, q.r) << what << ", body " << i + 1;
        EXPECT_EQ(p.trace, q.trace) << what << ", body " << i + 1;
    }
}

// A failed parse is recorded with the reader's message and an empty system is handed back. EXPECT
// is needed because ASSERT cannot be used in a function that returns a value, and value_or keeps
// the test from reading an absent system.
SystemFile parsed(const std::string& bytes, const std::string& what) {
    const SystemFileParseResult r = parse_system_file(bytes);
    EXPECT_TRUE(r.system.has_value()) << what << ": " << r.error.message;
    return r.system.value_or(SystemFile{});
}

// The counterpart of parsed: a refusal is recorded as a failure and gives empty bytes, which then
// also differ from the file the caller expects.
std::string written(const SystemFile& sys) {
    const SystemFileWriteResult w = write_system_file(sys);
    EXPECT_TRUE(w.bytes.has_value()) << w.error.message;
    return w.bytes.value_or("");
}

TEST(SystemFileNumber, WritesSixDigitsAfterThePointInEitherNotation) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation serves zero and sizes from 0.0001 up to but not including 1e7, the scientific
    // one the rest; trailing zeros are dropped in both. The six digits are places after the point,
    // not significant digits, so 0.000123456 keeps only three of its digits, while 1.23456789e8
    // becomes 1.234568e+08.
    const Case cases[] = {
        {10, "10"},
        {0.001, "0.001"},
        {6.67e-11, "6.67e-11"},
        {2e30, "2e+30"},
        {1234.56789, "1234.56789"},
        {0.000123456, "0.000123"},
        {2.5e-5, "2.5e-05"},
        {0, "0"},
        {-0.0, "-0"},
        {-3600, "-3600"},
        {-1.5e-11, "-1.5e-11"},
        {0.5, "0.5"},
        {1.0 / 3, "0.333333"},
        {29800, "29800"},
        {1.5e11, "1.5e+11"},
        {1e-9, "1e-09"},
        {1e100, "1e+100"},
        {1.23456789e8, "1.234568e+08"},
        {9999999.4, "9999999.4"},
        {9999999.7, "9999999.7"},
        {-9999999.999999, "-9999999.999999"},
        {1e7, "1e+07"},
        {0.0001, "0.0001"},
        {0.000099999949, "9.999995e-05"},
        // Where rounding carries the value across a boundary, the rounded value's notation.
        {9999999.9999996, "1e+07"},
        {-9999999.9999996, "-1e+07"},
        {0.0000999999951, "0.0001"},
        {std::numeric_limits<double>::max(), "1.797693e+308"},
        {std::numeric_limits<double>::denorm_min(), "4.940656e-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_file_number(c.value), c.text) << c.value;
        // What is written reads back as a value that is written the same way.
        EXPECT_EQ(system_file_number(std::strtod(c.text, nullptr)), c.text) << c.value;
    }
}

// Each direction is held against the fixed text on its own. A round trip alone would pass if the
// reader and the writer shared the same mistake, such as two swapped fields.
TEST(SystemFile, TwoBodyExampleByteForByte) {
    const std::string file = file_of(kTwoBodyLines);
    EXPECT_EQ(written(two_body_system()), file);
    expect_same(parsed(file, "example"), two_body_system(), "example");
}

TEST(SystemFile, EmptySystemIsFourLines) {
    // Five values take four lines because both scales share the second one. A count of 0 ends the
    // file, with no name or data line after it.
    const SystemFile empty{3600, 1e-9, 1e-9, 6.67e-11, {}};
    const std::string file = "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n0\r\n";
    EXPECT_EQ(written(empty), file);
    expect_same(parsed(file, "empty"), empty, "empty");
}

TEST(SystemFile, TheMethodFollowsTheStepOnTheFirstLine) {
    // Euler's step writes today's line; any other method its word after a blank, which a
    // reader that knows no methods skips with the rest of the line.
    for (IntegrationMethod method : kIntegrationMethods) {
        // A fresh copy for each method, so that only the first line and the method field differ
        // from the two-body example.
        SystemFile sys = two_body_system();
        sys.method = method;
        std::vector<std::string> lines = kTwoBodyLines;
        // Euler's method has a token as well, and the table below shows that the reader accepts
        // it, but the writer leaves it out.
        if (method != IntegrationMethod::euler)
            lines[0] += " " + std::string(integration_method_token(method));
        const std::string file = file_of(lines);
        EXPECT_EQ(written(sys), file);
        expect_same(parsed(file, lines[0]), sys, lines[0]);
    }
    // Only the first word after the step counts, and it must match a token whole and in lower
    // case. Tabs and repeated blanks separate as well as one blank does, and a word that is not
    // recognised leaves Euler's method without an error.
    const struct {
        const char* line;
        IntegrationMethod method;
    } cases[] = {
        {"3600", IntegrationMethod::euler},
        {"3600 leapfrog", IntegrationMethod::leapfrog},
        {"3600\tyoshida4", IntegrationMethod::yoshida4},
        {"3600  ias15 and more", IntegrationMethod::ias15},
        {"3600 euler", IntegrationMethod::euler},
        {"3600 s", IntegrationMethod::euler}, // any other text is ignored, as it always was
        {"3600 Leapfrog", IntegrationMethod::euler},
        {"3600 leapfrogs", IntegrationMethod::euler},
        {"3600leapfrog", IntegrationMethod::euler}, // no blank: not a word of its own
        {"3600 ", IntegrationMethod::euler},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = kTwoBodyLines;
        lines[0] = c.line;
        const SystemFile sys = parsed(file_of(lines), c.line);
        // The step must come out as 3600 whatever follows it, even in 3600leapfrog, where the
        // number ends at the first letter.
        EXPECT_EQ(sys.DT, 3600) << c.line;
        EXPECT_EQ(sys.method, c.method) << c.line;
    }
    // The method word on a line of its own is no part of line 1: the file reads as before.
    std::vector<std::string> lines = kTwoBodyLines;
    // The added line takes the place of the scales: the reader has its step, looks for the
    // horizontal scale next and meets letters instead of a number.
    lines[0] += "\nleapfrog";
    EXPECT_FALSE(parse_system_file(file_of(lines)).system.has_value());
}

TEST(SystemFile, NamesAreStoredAsTheyStandInWindows1250) {
    struct Case {
        std::string name;    // UTF-8, in the program
        std::string on_disk; // Windows-1250
    };
    // The first literal is split after \xB3 because a hex escape takes every hex digit that
    // follows, and the next letter, a, is one. Blanks at either end and a tab belong to the name,
    // an empty name is an empty line, and twenty characters are still accepted. The long mixed
    // name holds all eighteen Polish letters, upper and lower case.
    const Case cases[] = {
        {"Mała Niedźwiedzica", "Ma\xB3"
                               "a Nied\x9F"
                               "wiedzica"},
        {"Księżyc", "Ksi\xEA\xBFyc"},
        {"  dwa odstępy i  ", "  dwa odst\xEApy i  "},
        {"12345678901234567890", "12345678901234567890"},
        {"ŻŹĆŃĄŚŁĘÓżźćńąśłęóX",
         "\xAF\x8F\xC6\xD1\xA5\x8C\xA3\xCA\xD3\xBF\x9F\xE6\xF1\xB9\x9C\xB3\xEA\xF3X"},
        {"", ""},
        {"\ttab", "\ttab"},
    };
    for (const Case& c : cases) {
        SystemFile sys = two_body_system();
        sys.bodies[1].name = c.name;
        std::vector<std::string> lines = kTwoBodyLines;
        lines[6] = c.on_disk;
        const std::string file = file_of(lines);
        EXPECT_EQ(written(sys), file) << c.name;
        expect_same(parsed(file, c.name), sys, c.name);
    }
}

// A file edited in a UTF-8 editor keeps its Polish names; anything that is not UTF-8 with some
// byte above 127 is Windows-1250; a save writes Windows-1250 again.
TEST(SystemFile, NamesOfAFileThatIsUtf8AreReadAsUtf8) {
    struct Case {
        const char* what;
        std::string first, second; // the two name lines, as on disk
        std::string name1, name2;  // as the program holds them
    };
    // The encoding is decided for the file as a whole, so one name that is not UTF-8 turns the
    // other into Windows-1250 too. In the snowman case each byte is read on its own: E2 is â,
    // while 98 and 83, which have no character in Windows-1250, become the control characters
    // U+0098 and U+0083. The program then holds them as the pairs C3 A2, C2 98 and C2 83.
    const Case cases[] = {
        {"UTF-8", "Słońce", "Księżyc", "Słońce", "Księżyc"},
        {"UTF-8 with a byte order mark before the first line", "Słońce", "Ziemia", "Słońce",
         "Ziemia"},
        {"UTF-8, twenty characters of two bytes", "ŻŹĆŃĄŚŁĘÓżźćńąśłęóŻŹ", "A",
         "ŻŹĆŃĄŚŁĘÓżźćńąśłęóŻŹ", "A"},
        // Windows-1250 of the program's own that forms UTF-8 by chance: Ę, Ż is U+02AF there,
        // which no system file holds, so it is no UTF-8 file; nor one with a snowman.
        {"Windows-1250 that is well-formed UTF-8", "KSI\xCA\xAFYC", "Ziemia", "KSIĘŻYC", "Ziemia"},
        {"UTF-8 that Windows-1250 cannot store", "Gwiazda \xE2\x98\x83", "Ziemia",
         "Gwiazda \xC3\xA2\xC2\x98\xC2\x83", "Ziemia"},
        {"Windows-1250",
         "S\xB3o\xF1"
         "ce",
         "Ksi\xEA\xBFyc", "Słońce", "Księżyc"},
        // Ä, then ł: C4 B3 would be one UTF-8 character, but the next name is no UTF-8.
        {"Windows-1250 that begins like UTF-8", "\xC4\xB3", "Ksi\xEA\xBFyc", "Äł", "Księżyc"},
        {"ASCII alone", "Ziemia", "Mars", "Ziemia", "Mars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = kTwoBodyLines;
        lines[4] = c.first;
        lines[6] = c.second;
        std::string file = file_of(lines);
        // The label itself selects the case that gets the mark, so rewording that label would
        // silently turn it into another plain UTF-8 case.
        if (std::string(c.what).find("byte order mark") != std::string::npos)
            file = "\xEF\xBB\xBF" + file;
        const SystemFile sys = parsed(file, c.what);
        // The names are indexed next, and a failed parse returns a system without bodies.
        ASSERT_EQ(sys.bodies.size(), 2u);
        EXPECT_EQ(sys.bodies[0].name, c.name1);
        EXPECT_EQ(sys.bodies[1].name, c.name2);
        // The byte order mark stands directly before the digits of the step, so this shows that it
        // was skipped and not taken for text in front of the number.
        EXPECT_TRUE(same(sys.DT, 3600));
    }

    // Written back as Windows-1250 with CR LF, as other programs reading the format expect.
    std::vector<std::string> lines = kTwoBodyLines;
    lines[4] = "Słońce";
    lines[6] = "Księżyc";
    const SystemFile sys = parsed(file_of(lines, "\n"), "UTF-8 with line feeds");
    // Split again for the hex escape: c and e are hex digits and would be drawn into \xF1.
    lines[4] = "S\xB3o\xF1"
               "ce";
    lines[6] = "Ksi\xEA\xBFyc";
    EXPECT_EQ(written(sys), file_of(lines));

    // Names whose Windows-1250 bytes would be taken for UTF-8 (Ĺ and ‚ are C5 82, "ł" in
    // UTF-8) are marked so on line 1 and read back as they were; other files are not marked.
    SystemFile ambiguous = sys;
    ambiguous.bodies[0].name = "Ĺ‚";
    // The other name must be plain ASCII here. Księżyc in Windows-1250 is not UTF-8, so it would
    // settle the encoding of the whole file and leave nothing ambiguous to mark.
    ambiguous.bodies[1].name = "Ziemia";
    const std::string marked = written(ambiguous);
    EXPECT_EQ(marked.substr(0, marked.find("\r\n")), "3600 cp1250");
    EXPECT_EQ(parsed(marked, "marked").bodies[0].name, "Ĺ‚");
    // The mark itself does not stick to the system as data; it is worked out again from the names
    // at each save and must come out the same.
    EXPECT_EQ(written(parsed(marked, "marked")), marked);
    ambiguous.method = IntegrationMethod::leapfrog;
    const std::string marked_leapfrog = written(ambiguous);
    // With both words on the line the method stands first and the encoding mark second. The two
    // checks below read each of them back.
    EXPECT_EQ(marked_leapfrog.substr(0, marked_leapfrog.find("\r\n")), "3600 leapfrog cp1250");
    EXPECT_EQ(parsed(marked_leapfrog, "marked, leapfrog").method, IntegrationMethod::leapfrog);
    EXPECT_EQ(parsed(marked_leapfrog, "marked, leapfrog").bodies[0].name, "Ĺ‚");
    EXPECT_EQ(written(sys).substr(0, 6), "3600\r\n");

    // The limit counts characters, not bytes: 21 of them are refused.
    lines = kTwoBodyLines;
    // 21 letters of two bytes each. The twenty-letter name in the table above takes 40 bytes and
    // is accepted, so a limit in bytes would fail one of the two cases.
    lines[4] = "ŻŹĆŃĄŚŁĘÓżźćńąśłęóŻŹĆ";
    const SystemFileParseResult r = parse_system_file(file_of(lines));
    EXPECT_FALSE(r.system.has_value());
    EXPECT_EQ(r.error.message, "Błąd w wierszu 5: nazwa ciała 1 ma więcej niż 20 znaków.");
}

// Hand-made files: what the reader tolerates, each against the system it must give.
TEST(SystemFile, ReadsHandMadeFiles) {
    // The expected systems are built from the two-body one by changing only the fields that the
    // file text changes.
    const SystemFile two = two_body_system();
    SystemFile trace_off = two;
    trace_off.bodies[1].trace = false;
    SystemFile scales = two;
    scales.SkalaX = 2e-9;
    scales.SkalaY = -5;
    // Zero steps and scales, zero or negative masses and the two extreme 16-bit sizes are all read
    // as they stand; the reader checks that a value can be held, not whether it makes sense.
    SystemFile odd_values = two;
    odd_values.DT = 0;
    odd_values.SkalaX = odd_values.SkalaY = 0;
    odd_values.bodies[0].m = 0;
    odd_values.bodies[0].r = -32768;
    odd_values.bodies[1].m = -6e24;
    odd_values.bodies[1].r = 32767;
    SystemFile tiny = two;
    tiny.bodies[0].x = 0;
    // The sign matters because the comparison is by bits: -0.0000001e-99999999999999 must give -0,
    // and a plain 0 would fail.
    tiny.bodies[0].y = -0.0;

    // Whatever follows the last value expected on a line is skipped, without a limit on its
    // length, hence the 400 signs after the scales.
    std::vector<std::string> comments = kTwoBodyLines;
    comments[0] = "3600 s";
    comments[1] = "1e-09 1e-09 piksela na metr, " + std::string(400, '#');
    comments[3] = "2 ciala";
    comments[5] = "2e+30 0 0 0 0 15 0 gwiazda centralna";
    comments[7] = "6e+24 1.5e+11 0 0 29800 5 1 ; 1 = slad";

    // Every spelling must give the same bits as the usual one: a leading plus, a point with digits
    // on one side only, a capital E, tabs and blanks in front, and shifted exponents such as 15e10
    // for 1.5e+11.
    std::vector<std::string> notations = kTwoBodyLines;
    notations[0] = "+3600.000";
    notations[1] = "\t 1E-9   .000000001 ";
    notations[2] = "0.0000000000667";
    notations[5] = "2000000000000000000000000000000. 0.0 0e5 +0 0 15 0";
    notations[7] = "6E24 15e10 0 0 2.98e+4 5 1";

    const struct Case {
        const char* what;
        std::string file;
        // A reference to one of the systems above, several cases sharing the same one. They have
        // to be complete before the table is used, since a later change to one would alter what
        // its cases expect.
        const SystemFile& expected;
    } cases[] = {
        {"CR LF", file_of(kTwoBodyLines), two},
        {"LF only", file_of(kTwoBodyLines, "\n"), two},
        {"no line end after the last line",
         file_of(std::vector<std::string>(kTwoBodyLines.begin(), kTwoBodyLines.end() - 1)) +
             kTwoBodyLines.back(),
         two},
        {"Ctrl-Z ends the file", file_of(kTwoBodyLines) + "\x1a" + "3\r\nsmieci\r\n", two},
        {"what follows a Ctrl-Z does not count towards the size limit",
         file_of(kTwoBodyLines) + "\x1a" + std::string(kSystemFileMaxBytes, 'x'), two},
        {"Ctrl-Z right after the last number",
         file_of(kTwoBodyLines).substr(0, file_of(kTwoBodyLines).size() - 2) + "\x1a", two},
        {"lines after the last body are ignored", file_of(kTwoBodyLines) + "Trzecie\r\n1 2\r\n",
         two},
        {"text after the numbers", file_of(comments), two},
        {"usual decimal notations", file_of(notations), two},
        {"numbers spread over lines",
         file_of({"3600", "1e-09", "", "  1e-09 ignored", "6.67e-11", "2", "Gwiazda", "2e+30 0",
                  "0", "0 0 15", "0 rest", "Planeta", "6e+24 1.5e+11 0 0 29800 5 1"}),
         two},
        {"trace 2 is off",
         file_of({"3600", "1e-09 1e-09", "6.67e-11", "2", "Gwiazda", "2e+30 0 0 0 0 15 0",
                  "Planeta", "6e+24 1.5e+11 0 0 29800 5 2"}),
         trace_off},
        {"trace -1 is off",
         file_of({"3600", "1e-09 1e-09", "6.67e-11", "2", "Gwiazda", "2e+30 0 0 0 0 15 0",
                  "Planeta", "6e+24 1.5e+11 0 0 29800 5 -1"}),
         trace_off},
        {"two scales",
         file_of({"3600", "2e-09 -5", "6.67e-11", "2", "Gwiazda", "2e+30 0 0 0 0 15 0", "Planeta",
                  "6e+24 1.5e+11 0 0 29800 5 1"}),
         scales},
        {"values are not checked",
         file_of({"0", "0 0", "6.67e-11", "2", "Gwiazda", "0 0 0 0 0 -32768 0", "Planeta",
                  "-6e+24 1.5e+11 0 0 29800 32767 1"}),
         odd_values},
        {"too small for a double is zero of its sign",
         file_of({"3600", "1e-09 1e-09", "6.67e-11", "2", "Gwiazda",
                  "2e+30 1e-400 -0.0000001e-99999999999999 0 0 15 0", "Planeta",
                  "6e+24 1.5e+11 0 0 29800 5 1"}),
         tiny},
        {"a lone CR is dropped, not a line end",
         "36\r00\r\n1e-09 1e-09\r\n6.67e-11\r\n2\r\nGwia\rzda\r\n2e+30 0 0 0 0 15 0\r\nPlaneta\r\n"
         "6e+24 1.5e+11 0 0 29800 5 1\r\n",
         two},
    };
    // The cases show that line ends do not bound the numbers: a value missing on one line is
    // looked for on the next, and the rest of a line is dropped only after the last value of its
    // group. Ctrl-Z ends the file even for the size limit, and a trace is on for 1 alone, so 2 and
    // -1 are off.
    for (const Case& c : cases)
        expect_same(parsed(c.file, c.what), c.expected, c.what);
}

TEST(SystemFile, RefusesWhatItCannotReadAndNamesTheLine) {
    // The two-body file with line `index` (0-based) replaced by `text`.
    const auto with_line = [](std::size_t index, const std::string& text) {
        std::vector<std::string> lines = kTwoBodyLines;
        lines[index] = text;
        return file_of(lines);
    };
    // The two-body file cut after `n` bytes.
    const auto cut = [](std::size_t n) { return file_of(kTwoBodyLines).substr(0, n); };
    const struct Case {
        const char* what;
        // A std::string and not a char pointer, because one case has a NUL inside a name and
        // passes its length of 8 explicitly.
        std::string file;
        // Counted from 1, at the place where the reader stopped, so after two blank lines it is 3.
        // A file that is too large has no such place and gives 0.
        int line;
        const char* message;
    } cases[] = {
        {"empty file", "", 1,
         "Błąd w wierszu 1: plik kończy się za wcześnie, brak kroku czasowego."},
        {"only blanks", " \r\n\t\r\n", 3,
         "Błąd w wierszu 3: plik kończy się za wcześnie, brak kroku czasowego."},
        {"ends before the scales", cut(6), 2,
         "Błąd w wierszu 2: plik kończy się za wcześnie, brak skali poziomej."},
        {"ends before the second scale", "3600\r\n1e-09\r\n", 3,
         "Błąd w wierszu 3: plik kończy się za wcześnie, brak skali pionowej."},
        {"ends before G", cut(19), 3,
         "Błąd w wierszu 3: plik kończy się za wcześnie, brak stałej grawitacji."},
        {"ends before the count", cut(29), 4,
         "Błąd w wierszu 4: plik kończy się za wcześnie, brak liczby ciał."},
        {"ends before the first name", cut(32), 5,
         "Błąd w wierszu 5: plik kończy się za wcześnie, brak nazwy ciała 1."},
        {"count without a line end", cut(30), 4,
         "Błąd w wierszu 4: plik kończy się za wcześnie, brak nazwy ciała 1."},
        {"ends before the data", cut(41), 6,
         "Błąd w wierszu 6: plik kończy się za wcześnie, brak masy ciała 1."},
        {"ends within the data", cut(49), 6,
         "Błąd w wierszu 6: plik kończy się za wcześnie, brak położenia y ciała 1."},
        {"ends before the trace", cut(58), 6,
         "Błąd w wierszu 6: plik kończy się za wcześnie, brak znacznika śladu ciała 1."},
        {"ends before the second name", cut(61), 7,
         "Błąd w wierszu 7: plik kończy się za wcześnie, brak nazwy ciała 2."},
        {"Ctrl-Z before the end", cut(70) + "\x1a" + file_of(kTwoBodyLines).substr(70), 8,
         "Błąd w wierszu 8: plik kończy się za wcześnie, brak masy ciała 2."},
        {"count 11", with_line(3, "11"), 4,
         "Błąd w wierszu 4: liczba ciał musi wynosić od 0 do 10."},
        {"count -1", with_line(3, "-1"), 4,
         "Błąd w wierszu 4: liczba ciał musi wynosić od 0 do 10."},
        {"count beyond int", with_line(3, "99999999999999999999999"), 4,
         "Błąd w wierszu 4: liczba ciał musi wynosić od 0 do 10."},
        {"count not a number", with_line(3, "dwa"), 4,
         "Błąd w wierszu 4: liczba ciał nie jest liczbą całkowitą."},
        {"DT not a number", with_line(0, "godzina"), 1,
         "Błąd w wierszu 1: krok czasowy nie jest liczbą."},
        {"decimal comma reads 1, then ',5' is no scale", with_line(1, "1,5 1,5"), 2,
         "Błąd w wierszu 2: skala pionowa nie jest liczbą."},
        {"exponent mark without digits", with_line(2, "6.67e"), 3,
         "Błąd w wierszu 3: stała grawitacji nie jest liczbą."},
        {"exponent sign without digits", with_line(2, "6.67e-x"), 3,
         "Błąd w wierszu 3: stała grawitacji nie jest liczbą."},
        {"a bare point", with_line(5, ". 0 0 0 0 15 0"), 6,
         "Błąd w wierszu 6: masa ciała 1 nie jest liczbą."},
        {"a bare sign", with_line(5, "2e+30 - 0 0 0 15 0"), 6,
         "Błąd w wierszu 6: położenie x ciała 1 nie jest liczbą."},
        {"inf", with_line(5, "inf 0 0 0 0 15 0"), 6,
         "Błąd w wierszu 6: masa ciała 1 nie jest liczbą."},
        {"nan", with_line(7, "6e+24 1.5e+11 0 nan 29800 5 1"), 8,
         "Błąd w wierszu 8: prędkość vx ciała 2 nie jest liczbą."},
        {"overflow", with_line(5, "2e+30 0 0 0 -1e309 15 0"), 6,
         "Błąd w wierszu 6: prędkość vy ciała 1 wykracza poza zakres liczb."},
        {"long mantissa overflow", with_line(7, "6" + std::string(400, '0') + " 0 0 0 0 5 1"), 8,
         "Błąd w wierszu 8: masa ciała 2 wykracza poza zakres liczb."},
        {"21-character name", with_line(4, "123456789012345678901"), 5,
         "Błąd w wierszu 5: nazwa ciała 1 ma więcej niż 20 znaków."},
        {"NUL in a name", with_line(6, std::string("Plan\0eta", 8)), 7,
         "Błąd w wierszu 7: nazwa ciała 2 zawiera znak NUL."},
        {"size 40000", with_line(5, "2e+30 0 0 0 0 40000 0"), 6,
         "Błąd w wierszu 6: rozmiar ciała 1 musi wynosić od -32768 do 32767."},
        {"size -32769", with_line(7, "6e+24 1.5e+11 0 0 29800 -32769 1"), 8,
         "Błąd w wierszu 8: rozmiar ciała 2 musi wynosić od -32768 do 32767."},
        {"size with a fraction leaves no trace", with_line(5, "2e+30 0 0 0 0 15.5 0"), 6,
         "Błąd w wierszu 6: znacznik śladu ciała 1 nie jest liczbą całkowitą."},
        {"trace beyond int", with_line(5, "2e+30 0 0 0 0 15 2147483648"), 6,
         "Błąd w wierszu 6: znacznik śladu ciała 1 wykracza poza zakres liczb całkowitych."},
        {"value on a later line", file_of({"3600", "", "", "x"}), 4,
         "Błąd w wierszu 4: skala pozioma nie jest liczbą."},
        {"too large", std::string(kSystemFileMaxBytes + 1, ' '), 0,
         "Plik jest zbyt duży (ponad 1 MB), by mógł zawierać układ ciał."},
    };
    // Some refusals come one value later than the odd text suggests. In 1,5 the 1 is read as the
    // horizontal scale and the vertical one fails at the comma; a size of 15.5 is read as 15, and
    // .5 then fails as the trace.
    for (const Case& c : cases) {
        const SystemFileParseResult r = parse_system_file(c.file);
        EXPECT_FALSE(r.system.has_value()) << c.what;
        EXPECT_EQ(r.error.line, c.line) << c.what;
        // The whole message is compared, so a change of wording in the reader has to be made in
        // the table as well.
        EXPECT_EQ(r.error.message, c.message) << c.what;
    }
}

TEST(SystemFile, WriterRefusesWhatTheFileCannotHoldAndNamesTheBody) {
    const struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so each case can carry
        // its own change to the system.
        void (*change)(SystemFile&);
        // Counted from 1; 0 stands for a refusal that concerns no single body, such as an infinite
        // step or too many bodies.
        int body;
        // The name is quoted after the body's number only where it can be shown: the messages for
        // control characters and malformed UTF-8 give the number alone.
        const char* message;
    } cases[] = {
        {"character outside Windows-1250", [](SystemFile& s) { s.bodies[1].name = "Pla☃neta"; }, 2,
         "Nie można zapisać układu: nazwa ciała 2 („Pla☃neta”) zawiera znak „☃” (U+2603), którego "
         "nie można zapisać w pliku."},
        {"line end in a name", [](SystemFile& s) { s.bodies[0].name = "Gwi\nazda"; }, 1,
         "Nie można zapisać układu: nazwa ciała 1 zawiera znak sterujący U+000A, którego nie można "
         "zapisać w pliku."},
        {"Ctrl-Z in a name", [](SystemFile& s) { s.bodies[0].name = "\x1a"; }, 1,
         "Nie można zapisać układu: nazwa ciała 1 zawiera znak sterujący U+001A, którego nie można "
         "zapisać w pliku."},
        {"malformed UTF-8", [](SystemFile& s) { s.bodies[0].name = "\xC5"; }, 1,
         "Nie można zapisać układu: nazwa ciała 1 nie jest poprawnym tekstem UTF-8."},
        {"21 characters", [](SystemFile& s) { s.bodies[1].name = "ąąąąąąąąąąąąąąąąąąąąą"; }, 2,
         "Nie można zapisać układu: nazwa ciała 2 („ąąąąąąąąąąąąąąąąąąąąą”) ma więcej niż 20 "
         "znaków."},
        {"infinite mass",
         [](SystemFile& s) { s.bodies[1].m = std::numeric_limits<double>::infinity(); }, 2,
         "Nie można zapisać układu: masa ciała 2 („Planeta”) nie jest liczbą skończoną."},
        {"NaN position", [](SystemFile& s) { s.bodies[0].y = std::nan(""); }, 1,
         "Nie można zapisać układu: położenie y ciała 1 („Gwiazda”) nie jest liczbą skończoną."},
        {"infinite step", [](SystemFile& s) { s.DT = -std::numeric_limits<double>::infinity(); }, 0,
         "Nie można zapisać układu: krok czasowy nie jest liczbą skończoną."},
        {"size beyond 16 bits", [](SystemFile& s) { s.bodies[0].r = 40000; }, 1,
         "Nie można zapisać układu: rozmiar ciała 1 („Gwiazda”) wykracza poza zakres od -32768 do "
         "32767."},
        {"eleven bodies", [](SystemFile& s) { s.bodies.resize(11, s.bodies[0]); }, 0,
         "Nie można zapisać układu: układ ma więcej niż 10 ciał."},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's change cannot cause the refusal that the next
        // one expects.
        SystemFile sys = two_body_system();
        c.change(sys);
        const SystemFileWriteResult w = write_system_file(sys);
        EXPECT_FALSE(w.bytes.has_value()) << c.what;
        EXPECT_EQ(w.error.body, c.body) << c.what;
        EXPECT_EQ(w.error.message, c.message) << c.what;
    }
}

TEST(SystemFile, SaveLoadSaveIsByteIdentical) {
    // 1/7 cannot be written exactly with six places, so the first save already rounds. That is why
    // the test compares two saves and never the system read back with this one.
    SystemFile sys{1.0 / 7, 3.14159265358979e-9, 2.718281828e-10, 6.6743e-11, {}};
    // Values on both sides of the change of notation, the extremes of a double, a negative zero
    // and numbers with more digits than are kept.
    const double values[] = {1.0 / 3, -2.0 / 3,  0.00009999999,  9999999.6, 1e-300,
                             -5e-324, 1.797e308, 123456.7890123, 0.5e-4,    -0.0};
    // Ten bodies, the most a file may hold. The index (k + j) % 10 shifts the list by one place
    // per field, so over the ten bodies each value appears once as mass, x, y, vx and vy. The
    // names begin with a blank and have letters outside ASCII.
    for (int k = 0; k < 10; ++k)
        sys.bodies.push_back({" Ciało nr " + std::to_string(k) + " żółw", values[k],
                              values[(k + 1) % 10], values[(k + 2) % 10], values[(k + 3) % 10],
                              values[(k + 4) % 10], k * 7 - 30, k % 3 == 0});
    const std::string first = written(sys);
    const std::string second = written(parsed(first, "first save"));
    EXPECT_EQ(first, second);
}

// Inputs kept from fuzzing: whatever reads must write, read back and write the same bytes.
TEST(SystemFile, FuzzRegressionsHoldTheRoundTrip) {
    const std::filesystem::path dir =
        std::filesystem::path(KULMERA_SOURCE_DIR) / "fuzz" / "regressions" / "system_file_fuzz";
    // The folder may be absent from a source tree, in which case there is nothing to run and the
    // test is skipped, not failed.
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no regression files";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Binary mode keeps CR LF and Ctrl-Z as they are on disk; text mode on Windows would
        // change what the parser sees.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const SystemFileParseResult r = parse_system_file(bytes);
        // An input that the reader refuses is a valid outcome and asks for nothing further; only
        // accepted ones enter the round trip.
        if (!r.system) continue;
        const SystemFileWriteResult w1 = write_system_file(*r.system);
        // Whatever the reader accepts, the writer must be able to store. If it accepted a name or
        // a number that the writer refuses, a file could be opened but not saved.
        ASSERT_TRUE(w1.bytes) << entry.path() << ": " << w1.error.message;
        const SystemFileParseResult r2 = parse_system_file(*w1.bytes);
        ASSERT_TRUE(r2.system) << entry.path() << ": " << r2.error.message;
        const SystemFileWriteResult w2 = write_system_file(*r2.system);
        // The second save is compared with the first and not with the input, which may spell the
        // same system differently, with other line ends, notations or trailing text.
        EXPECT_EQ(w2.bytes, w1.bytes) << entry.path();
    }
}

} // namespace
