// gcvt.h - numbers as the run-time library's gcvt writes them, for the displays and dialogs.
#pragma once

#include <string>

// `value` with `digits` significant digits, in the shorter of fixed and exponent notation as
// printf's %g chooses: exponent notation when the decimal exponent is below -4 or at least
// `digits`; trailing zeros after the point and a bare point dropped; the exponent as e, a sign
// and at least two digits. gcvt_text(123.456, 5) == "123.46", gcvt_text(1234567, 5) ==
// "1.2346e+06", gcvt_text(0.5, 3) == "0.5". A negative value starts with '-'. `digits` below 1
// counts as 1, above 17 as 17 (a double holds no more). Not-a-number and infinities come out as
// "nan" and "inf", with '-' when negative.
std::string gcvt_text(double value, int digits);
