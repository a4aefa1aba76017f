/*
 * Turns the argument vector into a CommandLine value: an error with its message, a request for
 * help, a batch run, or a start with a window. Qt's parser decides whether the line is well
 * formed, and a second pass over the same argv then collects file names as bytes, so both must
 * split the arguments by the same rules. ParseCommandLine drives this: parse, help, language, and
 * then either ParseBatch or the checks for a run with a window. A failure is an ordinary return
 * value made by Failed, and nothing is printed here. LanguageOfArguments scans argv by itself and
 * needs no earlier parse.
 */
#include "cli/command_line.h"

#include "i18n/i18n.h"
#include "i18n/language.h"
#include "pace/pace.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cassert>
#include <charconv>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace {

// TRANSLATORS: the help of the command line. The Polish program gives it in Polish and in
// English; a translation gives it in its own language alone.
constexpr const char* kUsage =
    N_("Użycie: kulmera [--lang pl|en] [--speed N | --speed max] [--zoom N] [--method M]\n"
       "                [PLIK.kul]\n"
       "        kulmera --batch PLIK.kul --steps N [--every K] [--csv WYNIK.csv]\n"
       "                [--csv-pl WYNIK.csv] [--png OBRAZ.png] [--hash] [--method M]\n"
       "Usage:  kulmera [--lang pl|en] [--speed N | --speed max] [--zoom N] [--method M]\n"
       "                [FILE.kul]\n"
       "        kulmera --batch FILE.kul --steps N [--every K] [--csv OUT.csv]\n"
       "                [--csv-pl OUT.csv] [--png OUT.png] [--hash] [--method M]\n"
       "\n"
       "  PLIK.kul      układ wczytany po starcie / a system loaded at start-up\n"
       "  --lang pl|en  język programu (domyślnie ten, o który prosi pulpit, a gdy o żaden\n"
       "                z tych, polski) / the program's language (default: the one the\n"
       "                desktop asks for, Polish when it asks for neither)\n"
       "  --speed N     kroków symulacji na sekundę / simulation steps per second\n"
       "                (1 .. 16777216; domyślnie / default 1500)\n"
       "  --speed max   bez ograniczenia tempa / as fast as the machine allows\n"
       "  --zoom N      okno N razy większe, 1 .. 4 (domyślnie według ekranu) /\n"
       "                the window N times larger, 1 .. 4 (default: by the screen)\n"
       "  --method M    metoda całkowania, także z --batch, ponad zapisaną w pliku /\n"
       "                the integration method, with --batch too, over the file's own:\n"
       "                euler (domyślna / default), leapfrog, yoshida4, ias15\n"
       "  --help        ta informacja / this text\n"
       "\n"
       "Bez okna / with no window:\n"
       "  --batch PLIK.kul    N kroków układu z pliku / N steps of the system in the file\n"
       "  --steps N           liczba kroków / the number of steps (0 or more)\n"
       "  --every K           wiersz CSV co K kroków / a CSV row every K steps (default 1500)\n"
       "  --csv WYNIK.csv     czas, ciała, energie i pędy / time, bodies, energies, momenta\n"
       "  --csv-pl WYNIK.csv  te same wiersze dla arkusza po polsku: średniki, przecinki\n"
       "                      dziesiętne, nagłówek z jednostkami / the same rows for a Polish\n"
       "                      spreadsheet: semicolons, decimal commas, a header with units\n"
       "  --png OBRAZ.png     scena okna po N krokach / the window's scene after N steps\n"
       "  --hash              skrót SHA-256 stanu końcowego / SHA-256 of the final state\n"
       "\n"
       "Klawisze + i - podwajają i połowią tempo w czasie pracy.\n"
       "The keys + and - double and halve the pace while the program runs.\n");

// The messages below: the Polish program says each in Polish and in English; a translation
// says it in its own language alone and may leave out any %N$s it has no need of.
template <typename... Args>
CommandLine Failed(const char* message, const Args&... args) {
    // The message is looked up before its arguments are put in, so callers pass the untranslated
    // text with its placeholders; a text already filled in would not match its translation.
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = "kulmera: " + i18n::format(i18n::tr(message), args...) + "\n";
    return result;
}

// Fit for option names, numbers and words. A file name that is not valid text has already lost its
// bytes in the QString, which is why paths come from RawArguments.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// A whole number of 0 or more, in decimal digits only.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no blank, no "+" and, for an unsigned type, no "-". It stops at the first
    // other character, so "12x" leaves ptr at the "x" and is refused; 18446744073709551616, one
    // past the largest value, comes back as an error in ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The arguments as bytes, each where the parser finds it: an option with a value takes what
// follows its first '=' or else the next argument; "--" makes every later argument a file; a
// lone "-" is a file. A file name need not be valid text, and two names that differ only in
// bytes that are not text are two names, so names are taken from here and not from the
// parser, which holds them as text.
struct RawArguments {
    // Keys carry no dashes. Each list keeps the values in the order given, so back() is the last
    // one, the same choice the callers make with the parser's own lists.
    std::map<std::string, std::vector<std::string>, std::less<>> values; // by option name
    std::vector<std::string> files;
};

// Reads argv after the parser has accepted it.
RawArguments ReadRawArguments(int argc, const char* const* argv,
                              const QList<QCommandLineOption>& options) {
    // The names that take a value are drawn from the very options given to the parser, so the two
    // readings cannot differ on which options swallow the next argument.
    std::set<std::string, std::less<>> with_value;
    for (const QCommandLineOption& option : options)
        if (!option.valueName().isEmpty())
            for (const QString& name : option.names())
                with_value.insert(Utf8(name));
    RawArguments raw;
    bool only_files = false;
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        // The length is tested before arg[0] is looked at, since an empty argument has no first
        // character; it counts as a file, like a lone "-".
        if (only_files || arg.size() < 2 || arg[0] != '-') {
            raw.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            only_files = true;
            continue;
        }
        // One dash or two: single-dash words are long options.
        const std::string_view spelled = arg.substr(arg[1] == '-' ? 2 : 1);
        // Only the first "=" separates: "--csv=a=b.csv" gives the name "csv" and the value
        // "a=b.csv". With no "=", npos makes the name the whole word.
        const std::size_t equals = spelled.find('=');
        const std::string_view name = spelled.substr(0, equals);
        // Options without a value, such as --hash, end here; the parser answers for them through
        // isSet.
        if (!with_value.contains(name)) continue;
        std::vector<std::string>& values = raw.values[std::string(name)];
        // Taking the next argument also moves i past it, so that a value is not read again as a
        // file or an option, even when it begins with a dash.
        if (equals != std::string_view::npos)
            values.emplace_back(spelled.substr(equals + 1));
        else if (i + 1 < argc)
            values.emplace_back(argv[++i]);
    }
    return raw;
}

// --method's value, when there is one; false for a word that names no method.
bool ReadMethod(const QCommandLineParser& parser, std::optional<IntegrationMethod>& method,
                std::string& bad) {
    // Without --method the caller's value stays as it was and the result is still true. When the
    // option is given, bad receives its last word whether or not it names a method, so it means
    // something to the caller only after false.
    if (!parser.isSet("method")) return true;
    bad = Utf8(parser.values("method").back());
    method = parse_integration_method(bad);
    return method.has_value();
}

// The accepted words are written out by hand here and in kUsage; a method added to
// parse_integration_method needs both lists extended.
CommandLine FailedMethod(const std::string& bad) {
    // xgettext:no-c-format
    return Failed(N_("błędna wartość %1$s / bad %1$s value: %2$s"), "--method",
                  bad + " (euler, leapfrog, yoshida4, ias15)");
}

// The range is checked in 64 bits before the value is narrowed to int. Narrowed first, 4294967298
// would turn into 2 and pass.
std::optional<int> ParseZoom(std::string_view text) {
    const std::optional<std::uint64_t> value = ParseCount(text);
    if (!value || *value < std::uint64_t(kMinZoom) || *value > std::uint64_t(kMaxZoom))
        return std::nullopt;
    return int(*value);
}

// The options of --batch, which is given. The parser has read the command line.
CommandLine ParseBatch(const QCommandLineParser& parser, const RawArguments& raw) {
    // These options are refused rather than ignored. --lang is not among them: the caller has
    // already checked it and adds it to the result.
    for (const char* name : {"speed", "zoom"})
        if (parser.isSet(name))
            // xgettext:no-c-format
            return Failed(N_("%1$s nie działa z --batch / %1$s does not go with --batch"),
                          std::string("--") + name);
    if (!raw.files.empty())
        // xgettext:no-c-format
        return Failed(N_("plik podaje się po --batch / the file goes after --batch: %s"),
                      raw.files.front());
    // Only a missing --steps is an error here; "--steps 0" goes through and asks for the state as
    // loaded.
    if (!parser.isSet("steps")) return Failed(N_("brak --steps / --steps is missing"));

    CommandLine result;
    result.action = CommandLine::Action::Batch;
    CommandLine::BatchOptions& batch = result.batch;
    // at() finds its key because the caller has seen --batch set and the raw reading stores the
    // value under the same name. The same holds for the isSet tests before the output paths below.
    batch.file = raw.values.at("batch").back();
    const std::string steps = Utf8(parser.values("steps").back());
    const std::optional<std::uint64_t> step_count = ParseCount(steps);
    if (!step_count)
        // xgettext:no-c-format
        return Failed(N_("--steps wymaga liczby całkowitej / --steps needs a whole number: %s"),
                      steps);
    batch.steps = *step_count;
    if (parser.isSet("every")) {
        const std::string every = Utf8(parser.values("every").back());
        const std::optional<std::uint64_t> rows = ParseCount(every);
        // Zero must not get through: the run takes the step number modulo this value to decide
        // when a CSV row is due.
        if (!rows || *rows == 0)
            // xgettext:no-c-format
            return Failed(
                N_("--every wymaga liczby od 1 / --every needs a whole number from 1: %s"), every);
        batch.every = *rows;
    }
    // A path is set only when its option was given, and the batch run acts on that: it opens a
    // table only for a set path, and a set PNG path makes it step through the window's own loop.
    if (parser.isSet("csv")) batch.csv = raw.values.at("csv").back();
    if (parser.isSet("csv-pl")) batch.csv_pl = raw.values.at("csv-pl").back();
    if (parser.isSet("png")) batch.png = raw.values.at("png").back();
    batch.hash = parser.isSet("hash");
    std::string bad;
    // Without the option batch.method stays empty, and the run then keeps the method that the
    // loaded system brought.
    if (!ReadMethod(parser, batch.method, bad)) return FailedMethod(bad);
    return result;
}

} // namespace

const char* UsageText() {
    // kUsage is only marked for translation; the lookup is made at each call.
    return i18n::tr(kUsage);
}

const char* HelpHint() {
    // TRANSLATORS: after a message on what was wrong with the command line.
    return i18n::tr("Opcje programu / the program's options: kulmera --help\n");
}

// Returns the last --lang value unchecked, or an empty string when there is none. It also gives an
// answer for a line that ParseCommandLine refuses.
std::string LanguageOfArguments(int argc, const char* const* argv) {
    std::string language;
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        // What follows "--" is a file name, even if it reads "--lang".
        if (arg == "--") break;
        for (const std::string_view spelled : {"--lang", "-lang"}) {
            // The prefix is compared with its "=" included, so "--language=en" does not match. For
            // "--lang=en" the first seven characters are "--lang=" and the value starts at the
            // eighth. A "--lang" that ends the line matches neither branch.
            if (arg == spelled && i + 1 < argc)
                language = argv[i + 1];
            else if (arg.substr(0, spelled.size() + 1) == std::string(spelled) + "=")
                language = arg.substr(spelled.size() + 1);
        }
    }
    return language;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    // The program's name goes in too, because the parser skips the first entry; the raw reading
    // starts at index 1 for the same reason.
    QStringList arguments;
    for (int i = 0; i < argc; i++)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Makes "-speed 5" mean "--speed 5" instead of a bundle of one-letter options.
    // ReadRawArguments and LanguageOfArguments accept one dash on the strength of this, so the
    // mode cannot change alone.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    // The third argument is the value's name, and its presence is what makes an option take a
    // value, both for Qt and for ReadRawArguments. The descriptions stay empty because the help
    // text is kUsage.
    const QCommandLineOption lang("lang", {}, "LL");
    const QCommandLineOption speed("speed", {}, "N");
    const QCommandLineOption zoom("zoom", {}, "N");
    const QCommandLineOption batch("batch", {}, "FILE");
    const QCommandLineOption steps("steps", {}, "N");
    const QCommandLineOption every("every", {}, "K");
    const QCommandLineOption csv("csv", {}, "OUT");
    const QCommandLineOption csv_pl("csv-pl", {}, "OUT");
    const QCommandLineOption png("png", {}, "OUT");
    const QCommandLineOption hash("hash");
    const QCommandLineOption method("method", {}, "M");
    // This one list feeds the parser and the raw reading; an option left out of it is unknown to
    // both.
    const QList<QCommandLineOption> options{help,  lang, speed,  zoom, batch, steps,
                                            every, csv,  csv_pl, png,  hash,  method};
    parser.addOptions(options);
    parser.addPositionalArgument("file", {});

    // parse() reports failure by its result, whereas Qt's process() would end the program itself,
    // so every error can go back to the caller.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // Qt gives the name without its dashes. They are put back by length, so "-foo" is
            // reported as "--foo" and "-x" as "-x".
            const QString& name = unknown.front();
            // xgettext:no-c-format
            return Failed(N_("nieznana opcja / unknown option %s"),
                          Utf8((name.size() == 1 ? "-" : "--") + name));
        }
        // xgettext:no-c-format
        return Failed(N_("błąd w wierszu poleceń / bad command line: %s"),
                      Utf8(parser.errorText()));
    }
    // Help comes before any value is examined, so "--help --speed abc" still shows it; a line that
    // the parser refused never gets this far.
    if (parser.isSet(help)) {
        CommandLine result;
        result.action = CommandLine::Action::Help;
        return result;
    }

    const RawArguments raw = ReadRawArguments(argc, argv, options);
    // Both readings must find the same number of files. A difference would mean that they disagree
    // on which arguments are option values, and the paths taken from raw could then belong to the
    // wrong option.
    assert(raw.files.size() == std::size_t(parser.positionalArguments().size()));
    std::string language;
    if (parser.isSet(lang)) {
        language = Utf8(parser.values(lang).back());
        // The word has to be known to both i18n and LanguageOfCode. The error lists what i18n
        // offers, joined by commas.
        if (!i18n::HasLanguage(language) || LanguageOfCode(language).empty()) {
            std::string known;
            for (const std::string& l : i18n::Languages())
                known += (known.empty() ? "" : ", ") + l;
            // xgettext:no-c-format
            return Failed(N_("nieznany język / unknown language: %1$s (%2$s)"), language, known);
        }
    }
    // The batch branch returns here, so the checks below concern only a run with a window. The
    // language is set on the result even when ParseBatch has failed.
    if (parser.isSet(batch)) {
        CommandLine result = ParseBatch(parser, raw);
        result.language = language;
        return result;
    }
    // The first of these found, in the order of this list and not of the command line, is the one
    // named in the error.
    for (const QCommandLineOption* option : {&steps, &every, &csv, &csv_pl, &png, &hash}) {
        const std::string name = "--" + Utf8(option->names().front());
        if (parser.isSet(*option))
            // xgettext:no-c-format
            return Failed(N_("%1$s tylko z --batch / %1$s only with --batch"), name);
    }

    CommandLine result;
    result.language = language;
    if (parser.isSet(speed)) {
        const std::string text = Utf8(parser.values(speed).back());
        result.speed = ParseSpeed(text);
        // xgettext:no-c-format
        if (!result.speed)
            return Failed(N_("błędna wartość %1$s / bad %1$s value: %2$s"), "--speed", text);
    }
    if (parser.isSet(zoom)) {
        const std::string text = Utf8(parser.values(zoom).back());
        result.zoom = ParseZoom(text);
        // xgettext:no-c-format
        if (!result.zoom)
            return Failed(N_("błędna wartość %1$s / bad %1$s value: %2$s"), "--zoom", text);
    }

    std::string bad;
    if (!ReadMethod(parser, result.method, bad)) return FailedMethod(bad);

    // The second file is the one named, being the first too many. With no file at all result.file
    // is left untouched.
    if (raw.files.size() > 1)
        // xgettext:no-c-format
        return Failed(N_("najwyżej jeden plik / at most one file: %s"), raw.files[1]);
    if (raw.files.size() == 1) result.file = raw.files.front();
    return result;
}
