#include "views/units.h"

#include "views/view_texts.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace views {
namespace {

constexpr double kAu = 149597870700.0;
constexpr double kDaySeconds = 86400;

// 10^exponent as superscript digits, the minus sign included.
std::string Superscript(int exponent) {
    static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out = "10";
    if (exponent < 0) out += "⁻";
    const std::string digits = std::to_string(std::abs(exponent));
    for (char c : digits)
        out += kDigits[c - '0'];
    return out;
}

// digit * 10^exponent written out, with the decimal separator below 1: "500", "0,02".
std::string Plain(int digit, int exponent) {
    if (exponent >= 0) return std::to_string(digit) + std::string(exponent, '0');
    return "0" + std::string(i18n::DecimalSeparator()) + std::string(-exponent - 1, '0') +
           std::to_string(digit);
}

struct Prefix {
    int exponent;
    const char* unit;
};

// The value in the largest unit that does not exceed it; plain while at most four digits
// before the comma or three after it, otherwise a power of ten of the base unit.
std::string FormatRound(NiceNumber v, const Prefix* prefixes, int count) {
    const Prefix* chosen = &prefixes[0];
    for (int i = 0; i < count; ++i)
        if (prefixes[i].exponent <= v.exponent) chosen = &prefixes[i];
    const int rest = v.exponent - chosen->exponent;
    if (rest >= -3 && rest <= 3) return Plain(v.digit, rest) + " " + chosen->unit;
    const std::string power = Superscript(v.exponent);
    return (v.digit == 1 ? power : std::to_string(v.digit) + "·" + power) + " " + prefixes[0].unit;
}

// Groups the integer digits of `text` (a plain number with an optional decimal separator) by
// three, when there are five or more of them: with spaces where the decimal separator is a
// comma (Polish), with commas where it is a point.
std::string GroupThousands(std::string text) {
    const std::string separator = i18n::DecimalSeparator();
    const char* group = separator == "," ? " " : ",";
    const std::size_t start = text[0] == '-' ? 1 : 0;
    std::size_t end = text.find(separator);
    if (end == std::string::npos) end = text.size();
    if (end - start < 5) return text;
    for (std::size_t at = end; at > start + 3;) {
        at -= 3;
        text.insert(at, group);
    }
    return text;
}

} // namespace

double NiceNumber::value() const {
    return digit * std::pow(10.0, exponent);
}

NiceNumber NiceAtLeast(double x) {
    if (!(x > 0) || !std::isfinite(x)) return {};
    int exponent = static_cast<int>(std::floor(std::log10(x)));
    // log10 may land a hair off for an exact power of ten.
    if (std::pow(10.0, exponent) > x) --exponent;
    if (std::pow(10.0, exponent + 1) <= x) ++exponent;
    for (int digit : {1, 2, 5})
        if (digit * std::pow(10.0, exponent) >= x * (1 - 1e-12)) return {digit, exponent};
    return {1, exponent + 1};
}

std::string FormatSpeed(NiceNumber v) {
    static const Prefix kPrefixes[] = {{0, texts::kMetresPerSecond},
                                       {3, texts::kKilometresPerSecond}};
    return FormatRound(v, kPrefixes, 2);
}

std::string FormatForce(NiceNumber f) {
    static const Prefix kPrefixes[] = {{0, texts::kNewton},
                                       {3, texts::kKiloNewton},
                                       {6, texts::kMegaNewton},
                                       {9, texts::kGigaNewton},
                                       {12, texts::kTeraNewton}};
    return FormatRound(f, kPrefixes, 5);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string out = buffer;
    if (const std::size_t dot = out.find('.'); dot != std::string::npos)
        out.replace(dot, 1, i18n::DecimalSeparator());
    // A negative value that rounds to zero is written as zero.
    if (out[0] == '-' && out.find_first_not_of("-0,.") == std::string::npos) out.erase(0, 1);
    return GroupThousands(out);
}

std::string FormatSignificant(double value, int significant) {
    if (!std::isfinite(value)) return "-";
    if (value == 0) return "0";
    const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
    int decimals = significant - 1 - magnitude;
    if (decimals < 0) decimals = 0;
    std::string out = FormatFixed(value, decimals);
    // Rounding up to the next power of ten gives one digit too many after the comma.
    if (decimals > 0 &&
        std::abs(value) * std::pow(10.0, decimals) >= std::pow(10.0, significant) - 0.5)
        out = FormatFixed(value, decimals - 1);
    return out;
}

std::string FormatDistance(double metres) {
    if (std::abs(metres) < 1e9)
        return FormatSignificant(metres / 1000, 4) + " " + texts::kKilometre;
    return FormatSignificant(metres / kAu, 4) + " " + texts::kAstronomicalUnit;
}

std::string FormatDuration(double seconds) {
    if (std::abs(seconds) < 1e5) return FormatSignificant(seconds, 4) + " " + texts::kSecond;
    return FormatSignificant(seconds / kDaySeconds, 4) + " " + texts::kDay;
}

} // namespace views
