#include "app/dialog_numbers.h"

#include "model/gcvt.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

std::string dialog_text(float value) {
    return gcvt_text(static_cast<double>(value), 3);
}

DialogNumber read_dialog_number(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // Find the longest plain decimal prefix ourselves, then convert exactly that part: strtod
    // alone would also take "inf", "nan" and "0x..." forms.
    const char* start = p;
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    const char* digits = q;
    while (std::isdigit(static_cast<unsigned char>(*q)))
        ++q;
    bool any = q != digits;
    if (*q == '.') {
        const char* frac = ++q;
        while (std::isdigit(static_cast<unsigned char>(*q)))
            ++q;
        any = any || q != frac;
    }
    if (!any) return {};
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (std::isdigit(static_cast<unsigned char>(*e))) {
            while (std::isdigit(static_cast<unsigned char>(*e)))
                ++e;
            q = e;
        }
    }
    const std::string number(start, q);
    // The program never changes the C locale, so the decimal point is '.'.
    const double wide = std::strtod(number.c_str(), nullptr);
    const auto narrow = static_cast<float>(wide);
    if (!std::isfinite(narrow)) return {0, false};
    return {narrow, true};
}

std::string out_of_range_message(const char* field) {
    return std::string("Wartość w polu \u201e") + field +
           "\u201d jest poza zakresem (największa dopuszczalna wartość to 3.4e+38)";
}
