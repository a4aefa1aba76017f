#include "model/gcvt.h"

#include <algorithm>
#include <cstdio>

std::string gcvt_text(double value, int digits) {
    digits = std::clamp(digits, 1, 17);
    // The longest text: '-', 17 digits, '.', "e-308" and the NUL.
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (n < 0) return {};
    return std::string(text, std::min<std::size_t>(std::size_t(n), sizeof text - 1));
}
