// pace.cpp - the pace budget, its title text, the value of --speed and the step pacer.
#include "pace/pace.h"

#include "i18n/i18n.h"
#include "model/number_chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

double g_rate = kDefaultStepsPerSecond;
double g_measured = 0;

// A lag beyond which a paced loop stops trying to catch up.
constexpr std::uint64_t kMaxLagUs = 100000;
// An unpaced pass shorter than this says little about the machine's pace.
constexpr std::uint64_t kMinMeasuredUs = 50000;

double Clamp(double rate) {
    return std::clamp(rate, kMinStepsPerSecond, kMaxStepsPerSecond);
}

} // namespace

double StepsPerSecond() {
    return g_rate;
}

void SetStepsPerSecond(double rate) {
    g_rate = rate == 0 ? 0 : Clamp(rate);
}

void FasterPace() {
    if (g_rate > 0) g_rate = Clamp(g_rate * 2);
}

void SlowerPace() {
    if (g_rate > 0)
        g_rate = Clamp(g_rate / 2);
    else
        g_rate = g_measured > 0 ? Clamp(g_measured / 2) : kDefaultStepsPerSecond;
}

double MeasuredStepsPerSecond() {
    return g_measured;
}

void RecordUnpacedRun(std::uint64_t steps, std::uint64_t microseconds) {
    if (microseconds >= kMinMeasuredUs) g_measured = double(steps) * 1e6 / double(microseconds);
}

std::string PaceTitle(std::string_view program, double rate) {
    std::string title(program);
    if (rate == kDefaultStepsPerSecond) return title;
    title += " — ";
    // TRANSLATORS: the pace of an unpaced run, in the window's title.
    if (rate <= 0) return title + i18n::tr("bez ograniczenia");

    // Two decimals at most, the language's decimal separator, no trailing zeros; to_chars
    // ignores the locale.
    char digits[64];
    char* const last = digits + sizeof digits;
    char* const end = FormatDouble(digits, last, rate, std::chars_format::fixed, 2);
    std::string number(digits, end == last ? digits : end);
    bool fraction = false;
    if (const std::size_t point = number.find('.'); point != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') {
            number.pop_back();
        } else {
            number.replace(point, 1, i18n::DecimalSeparator());
            fraction = true;
        }
    }
    // Polish: 1 krok, 2-4 kroki (but 12-14 kroków), 5 kroków; a fraction takes kroku.
    if (fraction)
        // TRANSLATORS: a pace with a fraction of a step, in the window's title: "187,5 kroku/s".
        return title + i18n::format(i18n::tr("%s kroku/s"), number);
    const auto n = static_cast<std::uint64_t>(std::llround(rate));
    // TRANSLATORS: a pace of whole steps a second, in the window's title.
    return title + i18n::format(i18n::ntr("%s krok/s", "%s kroki/s", "%s kroków/s", n), number);
}

std::optional<double> ParseSpeed(std::string_view text) {
    if (text == "max") return 0.0;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = ParseDouble(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    if (value < kMinStepsPerSecond || value > kMaxStepsPerSecond) return std::nullopt;
    return value;
}

StepPacer::StepPacer(double rate, std::uint64_t now_us)
    : rate_(rate), epoch_us_(now_us),
      quantum_(rate > 0 ? std::max<std::uint64_t>(1, std::uint64_t(std::ceil(rate / 100))) : 1) {}

std::uint64_t StepPacer::due(std::uint64_t n) const {
    return epoch_us_ + std::uint64_t(std::llround(double(n) * 1e6 / rate_));
}

std::uint64_t StepPacer::after_step(std::uint64_t now_us) {
    if (!paced()) return 0;
    ++steps_;
    const std::uint64_t next = due(steps_);
    if (now_us >= next) {
        if (now_us - next > kMaxLagUs) {
            epoch_us_ = now_us;
            steps_ = 0;
        }
        return 0;
    }
    // Ahead: sleep until a whole quantum is due, then run it as one burst.
    return due(steps_ + quantum_ - 1);
}
