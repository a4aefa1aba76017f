// units.h - numbers as the scene's legend and the orbit table write them: the language's
// decimal separator (a comma in Polish), thousands grouped from five digits up, powers of ten
// with superscripts.
//
//   const NiceNumber v = NiceAtLeast(12345);   // 2 * 10^4
//   FormatSpeed(v);                            // "20 km/s"
//   FormatForce(NiceAtLeast(4.2e23));          // "5·10²³ N"
#pragma once

#include <string>

namespace views {

// digit * 10^exponent, digit one of 1, 2, 5: the round values a legend can name.
struct NiceNumber {
    int digit = 1;
    int exponent = 0;
    double value() const;
};

// The smallest round value not below `x`; 1 for anything not positive and finite.
NiceNumber NiceAtLeast(double x);

// A round speed or force with the unit that keeps its digits few: "500 m/s", "0,02 m/s",
// "20 km/s", "2·10⁻⁵ m/s"; "10 kN", "5 GN", "5·10²³ N".
std::string FormatSpeed(NiceNumber v);
std::string FormatForce(NiceNumber f);

// `value` with `decimals` digits after the comma ("0,0549"); "-" for a value not finite.
std::string FormatFixed(double value, int decimals);
// `value` to `significant` digits, never in powers of ten: "6554", "0,3871", "384 399".
std::string FormatSignificant(double value, int significant);
// A distance: kilometres below a million of them ("6554 km"), astronomical units above
// ("0,3871 au").
std::string FormatDistance(double metres);
// A duration: seconds below 10^5 of them ("5270 s"), days above ("87,97 d").
std::string FormatDuration(double seconds);

} // namespace views
