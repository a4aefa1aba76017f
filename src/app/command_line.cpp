/*
 * Turns the program's arguments into one CommandLine value: a request to run, a request for help,
 * or an error with its message. Arguments are decoded to Qt strings and split by
 * QCommandLineParser, then the speed, the zoom and the file are checked in that order, and the
 * first fault ends the work. Nothing is printed here; usage and error texts go back to the caller.
 */
#include "app/command_line.h"

#include "app/pace.h"

#include <QCommandLineParser>
#include <QStringList>

#include <charconv>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Użycie: kulmera [--speed N | --speed max] [--zoom N] [PLIK.kul]\n"
    "Usage:  kulmera [--speed N | --speed max] [--zoom N] [FILE.kul]\n"
    "\n"
    "  PLIK.kul     układ wczytany po starcie / a system loaded at start-up\n"
    "  --speed N    kroków symulacji na sekundę / simulation steps per second\n"
    "               (1 .. 16777216; domyślnie / default 1500)\n"
    "  --speed max  bez ograniczenia tempa / as fast as the machine allows\n"
    "  --zoom N     okno N razy większe, 1 .. 4 (domyślnie według ekranu) /\n"
    "               the window N times larger, 1 .. 4 (default: by the screen)\n"
    "  --help       ta informacja / this text\n"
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

// The whole text must be one number in range: from_chars stops at the first character it can't
// use, so "2x" leaves ptr short of end and is refused, as are "", "+2" and " 2". A number too
// large for int comes back in ec.
std::optional<int> ParseZoom(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < kMinZoom || value > kMaxZoom)
        return std::nullopt;
    return value;
}

} // namespace

const char* UsageText() {
    return kUsage;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    // Starts at 0 because the parser takes the first entry as the program's name and skips it.
    for (int i = 0; i < argc; i++)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Makes "-speed 5" mean the same as "--speed 5" instead of a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption speed("speed", {}, "N");
    const QCommandLineOption zoom("zoom", {}, "N");
    parser.addOptions({help, speed, zoom});
    parser.addPositionalArgument("file", {});

    // parse() only reports failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.front();
            return Failed("nieznana opcja / unknown option " +
                          Utf8((name.size() == 1 ? "-" : "--") + name));
        }
        return Failed("błąd w wierszu poleceń / bad command line: " + Utf8(parser.errorText()));
    }
    // Tested before the values, so "--help --zoom 9" still gives the help.
    if (parser.isSet(help)) {
        CommandLine result;
        result.action = CommandLine::Action::Help;
        return result;
    }

    CommandLine result;
    if (parser.isSet(speed)) {
        // An option given twice counts with its last value.
        const std::string text = Utf8(parser.values(speed).back());
        result.speed = ParseSpeed(text);
        if (!result.speed) return Failed("błędna wartość --speed / bad --speed value: " + text);
    }
    if (parser.isSet(zoom)) {
        const std::string text = Utf8(parser.values(zoom).back());
        result.zoom = ParseZoom(text);
        if (!result.zoom) return Failed("błędna wartość --zoom / bad --zoom value: " + text);
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Failed("najwyżej jeden plik / at most one file: " + Utf8(files[1]));
    if (files.size() == 1) {
        // The name as the system gave it: a file name need not be valid text.
        result.file = Utf8(files.front());
        // Compares decoded forms but keeps the raw bytes of the match; index 0, the program's
        // name, is left out.
        for (int i = argc - 1; i > 0; i--)
            if (QString::fromLocal8Bit(argv[i]) == files.front()) {
                result.file = argv[i];
                break;
            }
    }
    return result;
}
