// command_line.h - the program's options, read by one parser (Qt's QCommandLineParser, from
// QtCore alone: reading them needs no display).
//
//   const CommandLine options = ParseCommandLine(argc, argv);
//   if (options.action == CommandLine::Action::Error) { print options.error and UsageText() }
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
        Error, // print `error`, then UsageText(), on standard error and exit 2
        Batch, // run `batch` with no window (RunBatch) and exit with its status
    };
    // --batch FILE --steps N [--every K] [--csv OUT] [--png OUT] [--hash] [--method M].
    using BatchOptions = ::BatchOptions;
    Action action = Action::Run;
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
    // For Action::Error: one line (ending in a newline) that says what was wrong, in Polish
    // and in English.
    std::string error;
};

// Reads the options after argv[0]. Every argument that begins with '-' must be one of ours;
// at most one other argument, the file, is taken. The batch options come with --batch alone,
// which takes neither the window's options nor a file of its own.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The help text, in Polish and in English.
const char* UsageText();
