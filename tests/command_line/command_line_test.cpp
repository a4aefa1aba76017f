// The options: what each command line asks for, and every refusal with its message.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks ParseCommandLine against tables of command lines. Parse puts a program name in front of a
// row's arguments, as main would receive them, so the rows hold only what a user types. Accepted
// rows are compared field by field; refused rows must give Action::Error and a message that holds
// the row's text. The usage text is searched on its own for the options it must name.
CommandLine Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"kulmera"};
    argv.insert(argv.end(), args);
    // The vector has no null pointer after its last argument, so the parser must stop by the count
    // alone.
    return ParseCommandLine(int(argv.size()), argv.data());
}

using Action = CommandLine::Action;

// An empty optional means the option was not given, which is not the same as zero: "--speed=max"
// gives 0.0, no --speed gives no value.
struct Accepted {
    std::initializer_list<const char*> args;
    Action action;
    std::optional<double> speed;
    std::optional<int> zoom;
    std::optional<std::string> file;
};

TEST(CommandLine, ReadsEachOptionInEitherSpelling) {
    const Accepted cases[] = {
        {{}, Action::Run, {}, {}, {}},
        {{"--help"}, Action::Help, {}, {}, {}},
        {{"-h"}, Action::Help, {}, {}, {}},
        {{"--speed", "3000"}, Action::Run, 3000.0, {}, {}},
        {{"--speed=max"}, Action::Run, 0.0, {}, {}},
        {{"--speed", "10", "--speed", "20"}, Action::Run, 20.0, {}, {}},
        {{"--zoom", "2"}, Action::Run, {}, 2, {}},
        {{"--zoom=4", "układ.kul"}, Action::Run, {}, 4, "układ.kul"},
        {{"a.kul", "--speed", "max"}, Action::Run, 0.0, {}, "a.kul"},
        {{"--", "-dziwna nazwa.kul"}, Action::Run, {}, {}, "-dziwna nazwa.kul"},
        {{"--speed", "5", "--help"}, Action::Help, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const CommandLine got = Parse(c.args);
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(a) + " ";
        EXPECT_EQ(got.action, c.action) << shown << got.error;
        // After --help the other fields are left open: the row "--speed 5 --help" does not say
        // whether the 5 is kept.
        if (c.action != Action::Run) continue;
        EXPECT_EQ(got.speed, c.speed) << shown;
        EXPECT_EQ(got.zoom, c.zoom) << shown;
        EXPECT_EQ(got.file, c.file) << shown;
    }
}

TEST(CommandLine, KeepsTheBytesOfAFileNameThatIsNotText) {
    // The escape ends before the r, which is no hex digit, so \xf3 is one byte.
    const char* name = "zbi\xf3r.kul"; // Latin-2 'ó', not UTF-8
    EXPECT_EQ(Parse({name}).file, std::string(name));
}

struct Refused {
    std::initializer_list<const char*> args;
    const char* message; // a part of the error line
};

TEST(CommandLine, RefusesWhatItDoesNotKnowWithBothLanguages) {
    // "-platform" is typed with one dash but must be reported with two.
    const Refused cases[] = {
        {{"--fast"}, "nieznana opcja / unknown option --fast"},
        {{"-x"}, "nieznana opcja / unknown option -x"},
        {{"-platform", "xcb"}, "unknown option --platform"},
        {{"--speed"}, "bad command line"},
        {{"--speed", "0"}, "błędna wartość --speed / bad --speed value: 0"},
        {{"--speed", "fast"}, "bad --speed value: fast"},
        {{"--zoom", "5"}, "błędna wartość --zoom / bad --zoom value: 5"},
        {{"--zoom", "0"}, "bad --zoom value: 0"},
        {{"--zoom", "1.5"}, "bad --zoom value: 1.5"},
        {{"--zoom="}, "bad --zoom value: "},
        {{"a.kul", "b.kul"}, "najwyżej jeden plik / at most one file: b.kul"},
    };
    for (const auto& c : cases) {
        const CommandLine got = Parse(c.args);
        EXPECT_EQ(got.action, Action::Error) << *c.args.begin();
        EXPECT_NE(got.error.find(c.message), std::string::npos) << got.error;
        // rfind from position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(got.error.rfind("kulmera: ", 0), 0u) << got.error;
        EXPECT_EQ(got.error.back(), '\n');
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--speed N", "--speed max", "--zoom N", "--help", "PLIK.kul"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
