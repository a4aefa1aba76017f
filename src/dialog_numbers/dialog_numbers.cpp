#include "dialog_numbers/dialog_numbers.h"

#include "i18n/i18n.h"
#include "model/gcvt.h"
#include "model/number_chars.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The blanks atof skips in the C locale.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string not_number_message(const char* field) {
    return i18n::format(i18n::tr("Wartość w polu „%s” nie jest liczbą"), field);
}

std::string out_of_range_message(const char* field) {
    return i18n::format(
        i18n::tr("Wartość w polu „%s” jest poza zakresem (największa dopuszczalna wartość to "
                 "3.4e+38)"),
        field);
}

} // namespace

namespace {

bool same_bits(double a, double b) {
    return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

// The value of a field's text read as a double, and as a changed field reads it.
double as_double(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}
double as_float(const std::string& text) {
    return static_cast<double>(static_cast<float>(as_double(text)));
}

// gcvt's text of `value` with the fewest digits, three at least, that `gives_back` accepts;
// with 17 digits every double reads back, so that is the last resort.
template <typename Accept>
std::string shortest_text(double value, Accept gives_back) {
    for (int digits = 3; digits < 17; ++digits) {
        std::string text = gcvt_text(value, digits);
        if (gives_back(text)) return text;
    }
    return gcvt_text(value, 17);
}

} // namespace

std::string dialog_text(double value) {
    return shortest_text(value, [&](const std::string& text) {
        return same_bits(as_double(text), value) || same_bits(as_float(text), value);
    });
}

std::string dialog_scale_text(double scale) {
    // The dialog stores 1 / S, divided in double.
    return shortest_text(1.0 / scale, [&](const std::string& text) {
        return same_bits(1.0 / as_double(text), scale) || same_bits(1.0 / as_float(text), scale);
    });
}

DialogNumber read_dialog_number(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin]))
        ++begin;
    while (end > begin && is_blank(text[end - 1]))
        --end;
    if (begin == end) return {};

    // The number's syntax, checked ourselves: strtod would also take "inf", "nan" and "0x..."
    // forms, and reads only a point as the decimal separator.
    std::string number;
    std::size_t i = begin;
    if (text[i] == '+' || text[i] == '-') number += text[i++];
    std::size_t digits = 0;
    for (; i < end && is_digit(text[i]); ++i, ++digits)
        number += text[i];
    if (i < end && (text[i] == '.' || text[i] == ',')) {
        number += '.';
        for (++i; i < end && is_digit(text[i]); ++i, ++digits)
            number += text[i];
    }
    if (digits == 0) return {0, DialogReading::not_number};
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) number += text[i++];
        std::size_t exponent_digits = 0;
        for (; i < end && is_digit(text[i]); ++i, ++exponent_digits)
            number += text[i];
        if (exponent_digits == 0) return {0, DialogReading::not_number};
    }
    if (i != end) return {0, DialogReading::not_number};

    // The program never changes the C locale, so strtod's decimal point is '.'. A value too
    // small for a double or a float becomes 0 (of its sign), as atof gives it.
    const auto narrow = static_cast<float>(std::strtod(number.c_str(), nullptr));
    if (!std::isfinite(narrow)) return {0, DialogReading::out_of_range};
    return {narrow, DialogReading::number};
}

bool read_number_field(HWND dialog, int id, const char* label, float& value) {
    const DialogNumber n = read_dialog_number(dialog_field_text(dialog, id));
    switch (n.reading) {
    case DialogReading::number:
        value = n.value;
        return true;
    case DialogReading::not_number:
        MessageBox(dialog, not_number_message(label).c_str(), i18n::tr("Błąd"), MB_ICONEXCLAMATION);
        return false;
    case DialogReading::out_of_range:
        MessageBox(dialog, out_of_range_message(label).c_str(), i18n::tr("Błąd"),
                   MB_ICONEXCLAMATION);
        return false;
    }
    return false;
}

std::string dialog_field_text(HWND dialog, int id) {
    const LONG length = SendDlgItemMessage(dialog, id, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    const int n = GetDlgItemText(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}
