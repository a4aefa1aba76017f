#include "cli/command_line.h"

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

constexpr const char* kUsage =
    "Użycie: kulmera [--speed N | --speed max] [--zoom N] [--method M] [PLIK.kul]\n"
    "        kulmera --batch PLIK.kul --steps N [--every K] [--csv WYNIK.csv]\n"
    "                [--png OBRAZ.png] [--hash] [--method M]\n"
    "Usage:  kulmera [--speed N | --speed max] [--zoom N] [--method M] [FILE.kul]\n"
    "        kulmera --batch FILE.kul --steps N [--every K] [--csv OUT.csv]\n"
    "                [--png OUT.png] [--hash] [--method M]\n"
    "\n"
    "  PLIK.kul     układ wczytany po starcie / a system loaded at start-up\n"
    "  --speed N    kroków symulacji na sekundę / simulation steps per second\n"
    "               (1 .. 16777216; domyślnie / default 1500)\n"
    "  --speed max  bez ograniczenia tempa / as fast as the machine allows\n"
    "  --zoom N     okno N razy większe, 1 .. 4 (domyślnie według ekranu) /\n"
    "               the window N times larger, 1 .. 4 (default: by the screen)\n"
    "  --method M   metoda całkowania, także z --batch, ponad zapisaną w pliku /\n"
    "               the integration method, with --batch too, over the file's own:\n"
    "               euler (domyślna / default), leapfrog, yoshida4, ias15\n"
    "  --help       ta informacja / this text\n"
    "\n"
    "Bez okna / with no window:\n"
    "  --batch PLIK.kul  N kroków układu z pliku / N steps of the system in the file\n"
    "  --steps N         liczba kroków / the number of steps (0 or more)\n"
    "  --every K         wiersz CSV co K kroków / a CSV row every K steps (default 1500)\n"
    "  --csv WYNIK.csv   czas, ciała, energie i pędy / time, bodies, energies, momenta\n"
    "  --png OBRAZ.png   scena okna po N krokach / the window's scene after N steps\n"
    "  --hash            skrót SHA-256 stanu końcowego / SHA-256 of the final state\n"
    "\n"
    "Klawisze + i - podwajają i połowią tempo w czasie pracy.\n"
    "The keys + and - double and halve the pace while the program runs.\n";

CommandLine Failed(std::string why) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = "kulmera: " + std::move(why) + "\n";
    return result;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// A whole number of 0 or more, in decimal digits only.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The arguments as bytes, each where the parser finds it: an option with a value takes what
// follows its first '=' or else the next argument; "--" makes every later argument a file; a
// lone "-" is a file. A file name need not be valid text, and two names that differ only in
// bytes that are not text are two names, so names are taken from here and not from the
// parser, which holds them as text.
struct RawArguments {
    std::map<std::string, std::vector<std::string>, std::less<>> values; // by option name
    std::vector<std::string> files;
};

// Reads argv after the parser has accepted it.
RawArguments ReadRawArguments(int argc, const char* const* argv,
                              const QList<QCommandLineOption>& options) {
    std::set<std::string, std::less<>> with_value;
    for (const QCommandLineOption& option : options)
        if (!option.valueName().isEmpty())
            for (const QString& name : option.names())
                with_value.insert(Utf8(name));
    RawArguments raw;
    bool only_files = false;
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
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
        const std::size_t equals = spelled.find('=');
        const std::string_view name = spelled.substr(0, equals);
        if (!with_value.contains(name)) continue;
        std::vector<std::string>& values = raw.values[std::string(name)];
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
    if (!parser.isSet("method")) return true;
    bad = Utf8(parser.values("method").back());
    method = parse_integration_method(bad);
    return method.has_value();
}

CommandLine FailedMethod(const std::string& bad) {
    return Failed("błędna wartość --method / bad --method value: " + bad +
                  " (euler, leapfrog, yoshida4, ias15)");
}

std::optional<int> ParseZoom(std::string_view text) {
    const std::optional<std::uint64_t> value = ParseCount(text);
    if (!value || *value < std::uint64_t(kMinZoom) || *value > std::uint64_t(kMaxZoom))
        return std::nullopt;
    return int(*value);
}

// The options of --batch, which is given. The parser has read the command line.
CommandLine ParseBatch(const QCommandLineParser& parser, const RawArguments& raw) {
    for (const char* name : {"speed", "zoom"})
        if (parser.isSet(name))
            return Failed(std::string("--") + name + " nie działa z --batch / --" + name +
                          " does not go with --batch");
    if (!raw.files.empty())
        return Failed("plik podaje się po --batch / the file goes after --batch: " +
                      raw.files.front());
    if (!parser.isSet("steps")) return Failed("brak --steps / --steps is missing");

    CommandLine result;
    result.action = CommandLine::Action::Batch;
    CommandLine::BatchOptions& batch = result.batch;
    batch.file = raw.values.at("batch").back();
    const std::string steps = Utf8(parser.values("steps").back());
    const std::optional<std::uint64_t> step_count = ParseCount(steps);
    if (!step_count)
        return Failed("--steps wymaga liczby całkowitej / --steps needs a whole number: " + steps);
    batch.steps = *step_count;
    if (parser.isSet("every")) {
        const std::string every = Utf8(parser.values("every").back());
        const std::optional<std::uint64_t> rows = ParseCount(every);
        if (!rows || *rows == 0)
            return Failed("--every wymaga liczby od 1 / --every needs a whole number from 1: " +
                          every);
        batch.every = *rows;
    }
    if (parser.isSet("csv")) batch.csv = raw.values.at("csv").back();
    if (parser.isSet("png")) batch.png = raw.values.at("png").back();
    batch.hash = parser.isSet("hash");
    std::string bad;
    if (!ReadMethod(parser, batch.method, bad)) return FailedMethod(bad);
    return result;
}

} // namespace

const char* UsageText() {
    return kUsage;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; i++)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption speed("speed", {}, "N");
    const QCommandLineOption zoom("zoom", {}, "N");
    const QCommandLineOption batch("batch", {}, "FILE");
    const QCommandLineOption steps("steps", {}, "N");
    const QCommandLineOption every("every", {}, "K");
    const QCommandLineOption csv("csv", {}, "OUT");
    const QCommandLineOption png("png", {}, "OUT");
    const QCommandLineOption hash("hash");
    const QCommandLineOption method("method", {}, "M");
    const QList<QCommandLineOption> options{help,  speed, zoom, batch, steps,
                                            every, csv,   png,  hash,  method};
    parser.addOptions(options);
    parser.addPositionalArgument("file", {});

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.front();
            return Failed("nieznana opcja / unknown option " +
                          Utf8((name.size() == 1 ? "-" : "--") + name));
        }
        return Failed("błąd w wierszu poleceń / bad command line: " + Utf8(parser.errorText()));
    }
    if (parser.isSet(help)) {
        CommandLine result;
        result.action = CommandLine::Action::Help;
        return result;
    }

    const RawArguments raw = ReadRawArguments(argc, argv, options);
    assert(raw.files.size() == std::size_t(parser.positionalArguments().size()));
    if (parser.isSet(batch)) return ParseBatch(parser, raw);
    for (const QCommandLineOption* option : {&steps, &every, &csv, &png, &hash}) {
        const std::string name = "--" + Utf8(option->names().front());
        if (parser.isSet(*option))
            return Failed(name + " tylko z --batch / " + name + " only with --batch");
    }

    CommandLine result;
    if (parser.isSet(speed)) {
        const std::string text = Utf8(parser.values(speed).back());
        result.speed = ParseSpeed(text);
        if (!result.speed) return Failed("błędna wartość --speed / bad --speed value: " + text);
    }
    if (parser.isSet(zoom)) {
        const std::string text = Utf8(parser.values(zoom).back());
        result.zoom = ParseZoom(text);
        if (!result.zoom) return Failed("błędna wartość --zoom / bad --zoom value: " + text);
    }

    std::string bad;
    if (!ReadMethod(parser, result.method, bad)) return FailedMethod(bad);

    if (raw.files.size() > 1)
        return Failed("najwyżej jeden plik / at most one file: " + raw.files[1]);
    if (raw.files.size() == 1) result.file = raw.files.front();
    return result;
}
