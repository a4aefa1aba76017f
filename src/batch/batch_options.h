// batch_options.h - what a batch run is asked to do, as the command line gives it.
#pragma once

#include "model/integration_method.h"

#include <cstdint>
#include <optional>
#include <string>

// --batch FILE --steps N [--every K] [--csv OUT] [--csv-pl OUT] [--png OUT] [--hash]
// [--method M]: a system file run with no display, its course and its end written out.
struct BatchOptions {
    std::string file;               // the system file, as the system named it
    std::uint64_t steps = 0;        // --steps N: the steps to take
    std::uint64_t every = 1500;     // --every K: a CSV row every K steps, K >= 1
    std::optional<std::string> csv; // --csv OUT: the course, one row every K steps
    std::optional<std::string> png; // --png OUT: the window's scene after the run
    bool hash = false;              // --hash: the digest of the last state on standard output
    // --method M: the integration method, over the file's own; nothing when not given.
    std::optional<IntegrationMethod> method;
    // --csv-pl OUT: the same rows for a spreadsheet in Polish: semicolons, decimal commas, a
    // header with units (in the language in use)
    std::optional<std::string> csv_pl;
};
