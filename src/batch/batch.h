// batch.h - the program without a screen: a system file run for a number of steps on the
// headless host, its course written as CSV, its last scene as PNG, its last state as a digest.
//
//   const CommandLine options = ParseCommandLine(argc, argv);
//   if (options.action == CommandLine::Action::Batch) return RunBatch(options.batch);
#pragma once

#include "batch/batch_options.h"
#include "model/integration_method.h"
#include "model/punkt_materialny.h"

#include <span>
#include <string>

// Runs the batch and tells on standard error what went wrong, in Polish and in English. The
// exit status: 0 done; 2 the file cannot be read or holds no system, or an output would
// replace the input or the other output (nothing is run then); 1 an output cannot be written
// (the run is then not started, or its other outputs are still written).
int RunBatch(const BatchOptions& options);

// SHA-256, as 64 lower-case hex digits, of the state that the step writes: for each body x, y,
// vx, vy, fx, fy, then the time t, each as the eight bytes of an IEEE 754 double, least
// significant first; then, for any method but Euler's, a blank and the method's word
// (integration_method_token), so that runs by two methods never share a digest while Euler's
// keep the digests they always had. Equal on every machine that ran the same steps.
std::string StateDigest(std::span<const PunktMaterialny> bodies, double t,
                        IntegrationMethod method = IntegrationMethod::euler);
