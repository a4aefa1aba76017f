// pace.h - the pace of the simulation loop: a budget of steps per second of wall-clock time.
//
// Unpaced, the loop runs its steps back to back, as fast as the machine allows; on a current
// processor the start-up Moon would then circle the Earth many times a second. With a budget
// the loop waits in the host whenever it is ahead of it, so the window stays responsive and a
// paced run leaves the processor idle between bursts of steps.
//
//   StepPacer pacer(StepsPerSecond(), GetMicroseconds());
//   ... one step ...
//   if (std::uint64_t due = pacer.after_step(GetMicroseconds())) { wait until `due` }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 1500 steps a second: the start-up Moon (about 5270 s per orbit at DT = 1 s) then takes about
// 3.5 s per orbit, the first cosmic velocity's satellite about as long, and the time display,
// refreshed every 1500 steps, ticks once a second.
inline constexpr double kDefaultStepsPerSecond = 1500;
inline constexpr double kMinStepsPerSecond = 1;
inline constexpr double kMaxStepsPerSecond = 16777216; // 2^24: beyond any machine's pace

// The budget in force, steps per second; 0: unpaced.
double StepsPerSecond();
// 0 makes the loop unpaced; any other value is kept within the bounds above.
void SetStepsPerSecond(double rate);
// '+': doubles the budget (up to the maximum); nothing when unpaced.
void FasterPace();
// '-': halves the budget (down to the minimum). Unpaced, it halves the pace the last unpaced
// loop reached, or falls back to the default when none has run yet.
void SlowerPace();
// What the last unpaced loop reached, steps per second; 0 when none has run long enough.
double MeasuredStepsPerSecond();
void RecordUnpacedRun(std::uint64_t steps, std::uint64_t microseconds);

// The main window's title for a pace: `program` alone at the default pace, otherwise followed
// by " — " and the pace in the language in use: "3000 kroków/s", "2 kroki/s", "187,5 kroku/s"
// (at most two decimals), "bez ograniczenia" when unpaced.
std::string PaceTitle(std::string_view program, double rate);

// The value of --speed: "max" (0, unpaced) or a number of steps per second within the bounds;
// nothing for anything else.
std::optional<double> ParseSpeed(std::string_view text);

// The budget of one pass of the loop, counted from its start. Steps may run in bursts: when
// the loop is ahead, it waits until a quantum of steps (a hundredth of a second's worth, at
// least one) is due, so a paced loop wakes at most about a hundred times a second. A loop
// that falls behind by more than a tenth of a second forgets the lag instead of racing to
// catch up.
class StepPacer {
public:
    StepPacer(double rate, std::uint64_t now_us);

    bool paced() const { return rate_ > 0; }
    // Called after each whole step: 0 when the next step may run now, otherwise the clock
    // time (microseconds) until which the loop is to wait.
    std::uint64_t after_step(std::uint64_t now_us);
    // The clock time at which step `n` of this pass (counted from 0) is due.
    std::uint64_t due(std::uint64_t n) const;

private:
    double rate_;
    std::uint64_t epoch_us_;
    std::uint64_t steps_ = 0;
    std::uint64_t quantum_;
};
