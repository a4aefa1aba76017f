// The pace of the simulation loop: the --speed values, the '+' and '-' steps, and the budget
// of one pass of the loop against a clock given by the test.
#include "pace/pace.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct SpeedCase {
    std::string_view text;
    std::optional<double> rate;
};

TEST(Pace, ParseSpeedTakesMaxOrANumberWithinTheBounds) {
    const SpeedCase cases[] = {
        {"max", 0.0},
        {"1500", 1500.0},
        {"1", 1.0},
        {"2.5", 2.5},
        {"16777216", kMaxStepsPerSecond},
        {"0", std::nullopt},
        {"0.5", std::nullopt},
        {"-10", std::nullopt},
        {"16777217", std::nullopt},
        {"", std::nullopt},
        {"10x", std::nullopt},
        {" 10", std::nullopt},
        {"MAX", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSpeed(c.text), c.rate) << "'" << c.text << "'";
}

TEST(Pace, TitleNamesAnyPaceButTheDefaultInPolish) {
    const struct {
        double rate;
        const char* title;
    } cases[] = {
        {1500, "Kulmera v.1.0"},
        {3000, "Kulmera v.1.0 — 3000 kroków/s"},
        {0, "Kulmera v.1.0 — bez ograniczenia"},
        {750, "Kulmera v.1.0 — 750 kroków/s"},
        {1, "Kulmera v.1.0 — 1 krok/s"},
        {2, "Kulmera v.1.0 — 2 kroki/s"},
        {24, "Kulmera v.1.0 — 24 kroki/s"},
        {12, "Kulmera v.1.0 — 12 kroków/s"},
        {112, "Kulmera v.1.0 — 112 kroków/s"},
        {187.5, "Kulmera v.1.0 — 187,5 kroku/s"},
        {93.75, "Kulmera v.1.0 — 93,75 kroku/s"},
        {2.9296875, "Kulmera v.1.0 — 2,93 kroku/s"},
        {1.999, "Kulmera v.1.0 — 2 kroki/s"}, // as shown, rounded
        {kMaxStepsPerSecond, "Kulmera v.1.0 — 16777216 kroków/s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaceTitle("Kulmera v.1.0", c.rate), c.title) << c.rate;
}

TEST(Pace, KeysDoubleAndHalveWithinTheBounds) {
    SetStepsPerSecond(1500);
    FasterPace();
    EXPECT_EQ(StepsPerSecond(), 3000);
    SlowerPace();
    SlowerPace();
    EXPECT_EQ(StepsPerSecond(), 750);

    SetStepsPerSecond(kMaxStepsPerSecond);
    FasterPace();
    EXPECT_EQ(StepsPerSecond(), kMaxStepsPerSecond);
    SetStepsPerSecond(1.5);
    SlowerPace();
    EXPECT_EQ(StepsPerSecond(), kMinStepsPerSecond);
    SetStepsPerSecond(1e9);
    EXPECT_EQ(StepsPerSecond(), kMaxStepsPerSecond);
    SetStepsPerSecond(kDefaultStepsPerSecond);
}

TEST(Pace, UnpacedLoopStaysUnpacedOnPlusAndHalvesItsMeasuredPaceOnMinus) {
    SetStepsPerSecond(0);
    FasterPace();
    EXPECT_EQ(StepsPerSecond(), 0);
    RecordUnpacedRun(400000, 1000000); // 400 000 steps in one second
    RecordUnpacedRun(5, 10);           // too short a pass to say anything: ignored
    EXPECT_EQ(MeasuredStepsPerSecond(), 400000);
    SlowerPace();
    EXPECT_EQ(StepsPerSecond(), 200000);
    SetStepsPerSecond(kDefaultStepsPerSecond);
}

TEST(Pace, UnpacedPacerNeverWaits) {
    StepPacer pacer(0, 1000);
    EXPECT_FALSE(pacer.paced());
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(pacer.after_step(1000), 0u);
}

// Runs steps against a clock that moves only when the pacer asks to wait, as a loop on a very
// fast machine would: returns the clock after `steps` steps and the number of waits.
std::pair<std::uint64_t, int> RunFast(StepPacer& pacer, std::uint64_t start, int steps) {
    std::uint64_t now = start;
    int waits = 0;
    for (int i = 0; i < steps; i++) {
        if (std::uint64_t due = pacer.after_step(now)) {
            EXPECT_GT(due, now);
            now = due;
            waits++;
        }
    }
    return {now, waits};
}

TEST(Pace, FastLoopRunsInBurstsOfAHundredthOfASecond) {
    StepPacer pacer(1500, 5000000);
    // Quantum ceil(1500 / 100) = 15 steps: a wait follows every fifteenth step.
    auto [now, waits] = RunFast(pacer, 5000000, 1500);
    EXPECT_EQ(waits, 100);
    // 1500 steps at 1500 a second: the 1501st is due one second after the start.
    EXPECT_NEAR(double(now - 5000000), 1e6, 1e6 / 1500);
    EXPECT_EQ(pacer.due(1500), 5000000u + 1000000u);
}

TEST(Pace, SlowBudgetWaitsForEveryStep) {
    StepPacer pacer(10, 0);
    auto [now, waits] = RunFast(pacer, 0, 20);
    EXPECT_EQ(waits, 20);
    EXPECT_EQ(now, 2000000u); // step 20 due at 2 s
}

TEST(Pace, BehindTheBudgetRunsAtOnceAndForgetsALongLag) {
    StepPacer pacer(1000, 0);
    // One step took 50 ms: 49 steps are owed, and they run without waiting.
    EXPECT_EQ(pacer.after_step(50000), 0u);
    // A pause of a second: the owed steps are forgotten, not raced through.
    EXPECT_EQ(pacer.after_step(1050000), 0u);
    const std::uint64_t next = pacer.after_step(1050000);
    EXPECT_GT(next, 1050000u);
    EXPECT_LE(next, 1050000u + 10000u);
}

} // namespace
