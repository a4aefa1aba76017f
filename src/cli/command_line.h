// command_line.h - the program's options, read by one parser (Qt's QCommandLineParser, from
// QtCore alone: reading them needs no display).
//
//   i18n::SetLanguage(LanguageOfArguments(argc, argv)) or the environment's: the messages and
//   the help are in the language chosen
//   const CommandLine options = ParseCommandLine(argc, argv);
//   if (options.action == CommandLine::Action::Error) { print options.error and HelpHint() }
#pragma once

#include "batch/batch_options.h"

#include <optional>
#include <string>

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 4;

struct CommandLine {
    enum class Action {
        Run,   // start the program's window
        Help,  // print UsageText() on standard output and exit 0
        Error, // print `error`, then HelpHint(), on standard error and exit 2
        Batch, // run `batch` with no window (RunBatch) and exit with its status
    };
    // --batch FILE --steps N [--every K] [--csv OUT] [--csv-pl OUT] [--png OUT] [--hash]
    // [--method M].
    using BatchOptions = ::BatchOptions;
    Action action = Action::Run;
    // --lang: a language the program speaks, as given; empty when not given (the desktop's).
    std::string language;
    // --speed: steps a second, 0 for "max"; nothing when not given.
    std::optional<double> speed;
    // --zoom: 1 to 4; nothing when not given (the host chooses by the screen).
    std::optional<int> zoom;
    // A system file to load once the window is up.
    std::optional<std::string> file;
    // --method: the integration method to start with, over the file's own.
    std::optional<IntegrationMethod> method;
    // For Action::Batch.
    BatchOptions batch;
    // For Action::Error: one line (ending in a newline) that says what was wrong, in the
    // language in use (the Polish program says it in Polish and in English).
    std::string error;
};

// Reads the options after argv[0]. Every argument that begins with '-' must be one of ours;
// at most one other argument, the file, is taken. The batch options come with --batch alone,
// which takes neither the window's options nor a file of its own; --lang goes with either.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The value of the last --lang before any "--" (as it stands, checked by nobody); empty when
// there is none. Read before the options are, so that what they say is in that language.
std::string LanguageOfArguments(int argc, const char* const* argv);

// The help text, in the language in use: in Polish and in English for the Polish program.
const char* UsageText();
// The line after a message on what was wrong: where the options are told.
const char* HelpHint();
