// main_qt.cpp - the program's main(): the command line, the display check, the Qt host, the
// resources, then WinMain.
#include "app/pace.h"
#include "platform/host/qt/qt_host.h"
#include "platform/owl/owl.h"
#include "resources/kulmera_resources.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Użycie: kulmera [--speed N | --speed max]\n"
    "Usage:  kulmera [--speed N | --speed max]\n"
    "\n"
    "  --speed N    kroków symulacji na sekundę / simulation steps per second\n"
    "               (1 .. 16777216; domyślnie / default 1500)\n"
    "  --speed max  bez ograniczenia tempa / as fast as the machine allows\n"
    "  --help       ta informacja / this text\n"
    "\n"
    "Klawisze + i - podwajają i połowią tempo w czasie pracy.\n"
    "The keys + and - double and halve the pace while the program runs.\n";

// Help and Error both print the usage text, but to different streams and with different exit
// codes.
enum class Parsed { Run, Help, Error };

// Reads the options; the rest of the command line is left to Qt (e.g. -platform).
Parsed ParseArguments(int argc, char** argv) {
    // Options take effect from left to right, and the first help request or error ends the scan. A
    // rate set before that point stays set, and with two speeds the later one is applied last.
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        std::optional<std::string_view> speed;
        if (arg == "--help" || arg == "-h") return Parsed::Help;
        if (arg == "--speed") {
            if (i + 1 >= argc) {
                std::fputs("kulmera: --speed wymaga wartości / needs a value\n", stderr);
                return Parsed::Error;
            }
            // Stepping the index here consumes the value, so it is not examined as an option
            // itself.
            speed = argv[++i];
        } else if (arg.starts_with("--speed=")) {
            speed = arg.substr(std::strlen("--speed="));
        } else if (arg.starts_with("--")) {
            // Only unknown words with two dashes are refused; "-platform" and the word after it
            // pass through untouched.
            std::fprintf(stderr, "kulmera: nieznana opcja / unknown option %s\n", argv[i]);
            return Parsed::Error;
        }
        if (speed) {
            const std::optional<double> rate = ParseSpeed(*speed);
            if (!rate) {
                // A string_view carries its own length and need not end in NUL, hence the explicit
                // precision.
                std::fprintf(stderr, "kulmera: błędna wartość --speed / bad --speed value: %.*s\n",
                             int(speed->size()), speed->data());
                return Parsed::Error;
            }
            SetStepsPerSecond(*rate);
        }
    }
    return Parsed::Run;
}

} // namespace

int main(int argc, char** argv) {
    // The arguments are settled before the display is checked, so the help text prints without one
    // too.
    switch (ParseArguments(argc, argv)) {
    case Parsed::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case Parsed::Error:
        std::fputs(kUsage, stderr);
        return 2;
    case Parsed::Run:
        break;
    }

    std::string why;
    if (!QtHostDisplayAvailable(why)) {
        std::fputs(why.c_str(), stderr);
        return 1;
    }
    // Qt ends the process itself when it finds no display, so the session starts only after the
    // check. As a local of main it outlives the whole run of RunWinMain.
    QtHostSession session(argc, argv);
    // The resources are in place before WinMain starts, since the windows created there load
    // menus, cursors and icons.
    InstallResources(KulmeraResources());
    return RunWinMain();
}
