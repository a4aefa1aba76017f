// The options: what each command line asks for, and every refusal with its message.
#include "cli/command_line.h"
#include "i18n/i18n.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

// Puts a program name in slot 0, as main() would receive it, and hands the pointers over
// unchanged, so bytes that are not UTF-8 reach the parser as written. It takes only a braced list,
// so tests that keep their arguments in a vector build argv themselves.
CommandLine Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"kulmera"};
    argv.insert(argv.end(), args);
    return ParseCommandLine(int(argv.size()), argv.data());
}

using Action = CommandLine::Action;

// One row of a table: an empty optional means the option was not given and must stay unset in the
// result. The default on method lets most rows leave it out. The list in args refers to an array
// that lives as long as the row initialised in place, so a copy must not outlive its table.
struct Accepted {
    std::initializer_list<const char*> args;
    Action action;
    std::optional<double> speed;
    std::optional<int> zoom;
    std::optional<std::string> file;
    std::optional<IntegrationMethod> method = {};
};

TEST(CommandLine, ReadsEachOptionInEitherSpelling) {
    // "--speed max" is expected as 0.0, which differs from an unset speed. A repeated option keeps
    // its last value, so 10 and then 20 gives 20. After "--" a name that starts with a dash is a
    // file, and --help wins even after a valid --speed.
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
        {{"--method", "leapfrog", "a.kul"},
         Action::Run,
         {},
         {},
         "a.kul",
         IntegrationMethod::leapfrog},
        {{"--method=euler"}, Action::Run, {}, {}, {}, IntegrationMethod::euler},
    };
    for (const auto& c : cases) {
        const CommandLine got = Parse(c.args);
        // Joins the arguments into one string, so a failed check shows which row it came from.
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(a) + " ";
        EXPECT_EQ(got.action, c.action) << shown << got.error;
        // Rows that ask for help say nothing about the other fields: the one with "--speed 5"
        // leaves speed empty in the table, so comparing further would test something it does not
        // state.
        if (c.action != Action::Run) continue;
        // Both sides are optionals, so an unset speed does not pass for 0.0.
        EXPECT_EQ(got.speed, c.speed) << shown;
        EXPECT_EQ(got.zoom, c.zoom) << shown;
        EXPECT_EQ(got.file, c.file) << shown;
        EXPECT_EQ(got.method, c.method) << shown;
    }
}

TEST(CommandLine, KeepsTheBytesOfAFileNameThatIsNotText) {
    // The escape ends at 'r', which is not a hex digit. In UTF-8 the byte f3 would need
    // continuation bytes after it, so decoding this name as text and encoding it again could not
    // give the same bytes back.
    const char* name = "zbi\xf3r.kul"; // Latin-2 'ó', not UTF-8
    EXPECT_EQ(Parse({name}).file, std::string(name));
}

// Message is searched for inside the error, so a row may give only the English half or the end of
// the line.
struct Refused {
    std::initializer_list<const char*> args;
    const char* message; // a part of the error line
};

TEST(CommandLine, RefusesWhatItDoesNotKnowWithBothLanguages) {
    // A long name after a single dash is reported with two, as "--platform", while "-x" keeps its
    // one. A missing value gives the general "bad command line", but an empty one, as in
    // "--zoom=", is a bad value of that option. Method names are case-sensitive: "euler" is
    // accepted and "Euler" refused.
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
        {{"--method", "rk4"},
         "błędna wartość --method / bad --method value: rk4 (euler, leapfrog, yoshida4, ias15)"},
        {{"--method", "Euler"}, "bad --method value: Euler"},
        {{"--batch", "a.kul", "--steps", "1", "--method="}, "bad --method value: "},
    };
    for (const auto& c : cases) {
        const CommandLine got = Parse(c.args);
        EXPECT_EQ(got.action, Action::Error) << *c.args.begin();
        EXPECT_NE(got.error.find(c.message), std::string::npos) << got.error;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // when the prefix is there and npos otherwise.
        EXPECT_EQ(got.error.rfind("kulmera: ", 0), 0u) << got.error;
        EXPECT_EQ(got.error.back(), '\n');
    }
}

TEST(CommandLine, ReadsTheBatchOptions) {
    struct Case {
        std::initializer_list<const char*> args;
        // Filled by position in the rows below: file, steps, every, csv, png, hash, method,
        // csv_pl. Changing the order of the fields in BatchOptions means changing each row.
        CommandLine::BatchOptions batch;
    };
    // Without --every the expected value is 1500. Zero steps are allowed, and so is
    // 18446744073709551615, the largest 64-bit unsigned number. A value may start with a dash, as
    // "-a.kul" does after --batch, and --csv-pl leaves csv unset.
    const Case cases[] = {
        {{"--batch", "a.kul", "--steps", "0"}, {"a.kul", 0, 1500, {}, {}, false, {}, {}}},
        {{"--steps=12", "--batch=układ.kul", "--every", "1", "--hash"},
         {"układ.kul", 12, 1, {}, {}, true, {}, {}}},
        {{"--batch", "a.kul", "--steps", "18446744073709551615", "--csv", "o.csv", "--png",
          "o.png"},
         {"a.kul", 18446744073709551615u, 1500, "o.csv", "o.png", false, {}, {}}},
        {{"--batch", "-a.kul", "--steps", "3", "--csv=-b.csv"},
         {"-a.kul", 3, 1500, "-b.csv", {}, false, {}, {}}},
        {{"--batch", "a.kul", "--steps", "3", "--csv-pl", "arkusz.csv", "--lang", "en"},
         {"a.kul", 3, 1500, {}, {}, false, {}, "arkusz.csv"}},
        {{"--batch", "a.kul", "--steps", "3", "--method", "ias15"},
         {"a.kul", 3, 1500, {}, {}, false, IntegrationMethod::ias15, {}}},
        {{"--method=leapfrog", "--batch", "a.kul", "--steps", "3", "--method", "yoshida4"},
         {"a.kul", 3, 1500, {}, {}, false, IntegrationMethod::yoshida4, {}}},
    };
    for (const auto& c : cases) {
        const CommandLine got = Parse(c.args);
        // Stops the test at a refused row, since the batch fields mean nothing unless the action
        // is Batch.
        ASSERT_EQ(got.action, Action::Batch) << got.error;
        EXPECT_EQ(got.batch.file, c.batch.file);
        EXPECT_EQ(got.batch.steps, c.batch.steps);
        EXPECT_EQ(got.batch.every, c.batch.every);
        EXPECT_EQ(got.batch.csv, c.batch.csv);
        EXPECT_EQ(got.batch.png, c.batch.png);
        EXPECT_EQ(got.batch.hash, c.batch.hash);
        EXPECT_EQ(got.batch.csv_pl, c.batch.csv_pl);
        EXPECT_EQ(got.batch.method, c.batch.method);
    }
    const char* name = "zbi\xf3r.kul"; // Latin-2 'ó', not UTF-8
    EXPECT_EQ(Parse({"--steps", "1", "--batch", name, "--png", name}).batch.png, std::string(name));
    EXPECT_EQ(Parse({"--steps", "1", "--batch", name}).batch.file, std::string(name));
}

// Names that differ only in bytes that are not text (Latin-2 'ł' and 'ą') are two names, each
// kept byte for byte in whichever spelling of its option, the last one given counting.
TEST(CommandLine, KeepsNamesThatDifferOnlyInBytesThatAreNotTextApart) {
    // Bytes b3 and b1 are both stray continuation bytes in UTF-8. A decoder that puts a
    // replacement character for each would turn the two names into the same text, which is what
    // these rows would catch.
    const char* a = "a\xb3.kul";
    const char* b = "a\xb1.kul";
    // Kept in a variable declared before the table because a row stores only its c_str() pointer;
    // a temporary string would be gone before the row is parsed.
    const std::string b_value = std::string("--csv=") + b;
    struct Case {
        std::vector<const char*> args;
        std::string file, csv, png;
    };
    // In the third row --csv is given first as a and then as b, so b is expected. A single dash
    // works for long names here too, with the value apart or after "=". In the last row "--"
    // follows an option that needs a value, so it is taken as the file name and does not end the
    // options.
    const Case cases[] = {
        {{"--batch", a, "--steps", "1", "--csv", b, "--png", a}, a, b, a},
        {{"--batch=a\xb1.kul", "--steps", "1", "-csv", a, "--png=a\xb3.kul"}, b, a, a},
        {{"--batch", b, "--steps", "1", "--csv", a, b_value.c_str(), "-png=a\xb1.kul"}, b, b, b},
        {{"--batch", a, "--steps", "1", "--csv", "--", "--png", "--"}, a, "--", "--"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"kulmera"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine got = ParseCommandLine(int(argv.size()), argv.data());
        ASSERT_EQ(got.action, Action::Batch) << got.error;
        EXPECT_EQ(got.batch.file, c.file);
        EXPECT_EQ(got.batch.csv, c.csv);
        EXPECT_EQ(got.batch.png, c.png);
    }
    EXPECT_EQ(Parse({"--zoom", "2", b}).file, std::string(b));
    EXPECT_EQ(Parse({"--", a}).file, std::string(a));
    // The error carries the name's raw bytes as well, so the whole message is compared and not a
    // part of it.
    EXPECT_EQ(Parse({a, b}).error,
              std::string("kulmera: najwyżej jeden plik / at most one file: ") + b + "\n");
    EXPECT_EQ(Parse({"--batch", a, "--steps", "1", b}).error,
              std::string("kulmera: plik podaje się po --batch / the file goes after --batch: ") +
                  b + "\n");
}

TEST(CommandLine, RefusesBatchOptionsThatDoNotFit) {
    // Step counts are plain digits: a sign, an exponent or an empty value is refused, and so is
    // 99999999999999999999, which is above the 64-bit limit. In the row with the empty value the
    // newline in the expected text shows that nothing follows the colon. Batch options need
    // --batch, while --zoom, --speed and a separate file name are refused beside it.
    const Refused cases[] = {
        {{"--batch", "a.kul"}, "brak --steps / --steps is missing"},
        {{"--batch", "a.kul", "--steps", "-1"}, "--steps needs a whole number: -1"},
        {{"--batch", "a.kul", "--steps", "+1"}, "--steps needs a whole number: +1"},
        {{"--batch", "a.kul", "--steps", "1e3"}, "--steps wymaga liczby całkowitej"},
        {{"--batch", "a.kul", "--steps", ""}, "--steps needs a whole number: \n"},
        {{"--batch", "a.kul", "--steps", "99999999999999999999"}, "whole number"},
        {{"--batch", "a.kul", "--steps", "5", "--every", "0"},
         "--every wymaga liczby od 1 / --every needs a whole number from 1: 0"},
        {{"--batch", "a.kul", "--steps", "5", "--every", "x"}, "from 1: x"},
        {{"--steps", "5"}, "--steps tylko z --batch / --steps only with --batch"},
        {{"--csv", "o.csv"}, "--csv only with --batch"},
        {{"--csv-pl", "o.csv"}, "--csv-pl tylko z --batch / --csv-pl only with --batch"},
        {{"--png", "o.png", "a.kul"}, "--png only with --batch"},
        {{"--hash"}, "--hash only with --batch"},
        {{"--every", "3"}, "--every only with --batch"},
        {{"--batch", "a.kul", "--steps", "5", "--zoom", "2"},
         "--zoom nie działa z --batch / --zoom does not go with --batch"},
        {{"--batch", "a.kul", "--steps", "5", "--speed", "max"}, "--speed does not go with"},
        {{"--batch", "a.kul", "--steps", "5", "b.kul"},
         "plik podaje się po --batch / the file goes after --batch: b.kul"},
        {{"--batch"}, "bad command line"},
        {{"--batch", "a.kul", "--steps", "5", "--csv"}, "bad command line"},
    };
    for (const auto& c : cases) {
        const CommandLine got = Parse(c.args);
        EXPECT_EQ(got.action, Action::Error) << *c.args.begin();
        EXPECT_NE(got.error.find(c.message), std::string::npos) << got.error;
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    // The list holds both "PLIK.kul" and "FILE.kul", so it fits the usage text in its two-language
    // form and not the English one.
    for (const char* option :
         {"--lang pl|en", "--speed N", "--speed max", "--zoom N", "--help", "PLIK.kul",
          "--batch PLIK.kul", "--steps N", "--every K", "--csv WYNIK.csv", "--csv-pl WYNIK.csv",
          "--png", "--hash", "--method M", "ias15", "Usage:", "FILE.kul"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// --lang chooses a language the program speaks; main() reads it before the rest, so that every
// message is in it.
TEST(CommandLine, ReadsTheLanguageBeforeAndWithTheOtherOptions) {
    // The last --lang counts, "--" ends the search, and a missing value gives an empty string
    // instead of an error.
    const std::pair<std::vector<const char*>, const char*> before[] = {
        {{}, ""},
        {{"--lang", "en"}, "en"},
        {{"--lang=pl", "a.kul"}, "pl"},
        {{"-lang", "en_GB"}, "en_GB"},
        {{"--lang", "en", "--lang", "de"}, "de"},
        {{"--", "--lang", "en"}, ""},
        {{"--lang"}, ""},
    };
    for (const auto& [args, language] : before) {
        std::vector<const char*> argv{"kulmera"};
        argv.insert(argv.end(), args.begin(), args.end());
        // The value comes back unchecked: "de" is returned here, and it is ParseCommandLine that
        // refuses it below.
        EXPECT_EQ(LanguageOfArguments(int(argv.size()), argv.data()), language);
    }
    EXPECT_EQ(Parse({"--lang", "en", "--zoom", "2"}).language, "en");
    EXPECT_EQ(Parse({"--zoom", "2"}).language, "");
    const CommandLine refused = Parse({"--lang", "de"});
    EXPECT_EQ(refused.action, Action::Error);
    EXPECT_EQ(refused.error, "kulmera: nieznany język / unknown language: de (pl, en)\n");
    EXPECT_EQ(Parse({"--lang", "C"}).action, Action::Error);
}

// In Polish every message says it in Polish and in English; in English in English alone.
TEST(CommandLine, SpeaksEnglishAloneInEnglish) {
    // The language is state shared by the whole process and not an argument of the parser, so it
    // has to be set before the calls below; if that fails, the comparisons would be pointless.
    ASSERT_TRUE(i18n::SetLanguage("en"));
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--fast"}, "kulmera: unknown option --fast\n"},
        {{"--zoom", "9"}, "kulmera: bad --zoom value: 9\n"},
        {{"a.kul", "b.kul"}, "kulmera: at most one file: b.kul\n"},
        {{"--batch", "a.kul"}, "kulmera: --steps is missing\n"},
        {{"--batch", "a.kul", "--steps", "x"}, "kulmera: --steps needs a whole number: x\n"},
        {{"--hash"}, "kulmera: --hash only with --batch\n"},
        {{"--lang", "xx"}, "kulmera: unknown language: xx (pl, en)\n"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<const char*> argv{"kulmera"};
        argv.insert(argv.end(), args.begin(), args.end());
        // Compares the whole line, since a search for a part would miss a Polish half left in
        // front of the English one.
        EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data()).error, message);
    }
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("Usage: kulmera", 0), 0u) << usage;
    // Single Polish letters are searched for along with whole words, to catch leftover fragments
    // that the words do not cover.
    for (const char* polish : {"Użycie", "PLIK", "kroków", "Bez okna", "ą", "ę", "ł", "ó"})
        EXPECT_EQ(usage.find(polish), std::string::npos) << polish;
    EXPECT_STREQ(HelpHint(), "The program's options: kulmera --help\n");
    // Puts Polish back for tests that run later in the same process and expect messages in both
    // languages. The checks in the loops above do not end the test when they fail, so this line is
    // still reached.
    i18n::SetLanguage("pl");
    EXPECT_STREQ(HelpHint(), "Opcje programu / the program's options: kulmera --help\n");
}

} // namespace
