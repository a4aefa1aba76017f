// number_chars.h - doubles to and from text without the locale, and bit casts, on every
// standard library the program is built with.
//
// Where the library has them these are std::to_chars, std::from_chars and std::bit_cast; a
// library without the floating-point forms (or bit_cast) gets the same results from the C
// functions they are defined by (printf's %f, %e and %g, strtod) in the "C" locale, which is
// the only one the program ever runs in.
//
//   char buf[32];
//   char* end = FormatDouble(buf, buf + sizeof buf, x, std::chars_format::fixed, 6);
//   const std::from_chars_result r = ParseDouble(text.data(), text.data() + text.size(), x);
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<bit>)
#include <bit>
#endif

// The bits of `from` as a `To` of the same size.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// std::to_chars(first, last, value, format, precision); returns the end of the text, or
// `last` when it does not fit (then the buffer's contents are unspecified).
inline char* FormatDouble(char* first, char* last, double value, std::chars_format format,
                          int precision) {
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result r = std::to_chars(first, last, value, format, precision);
    return r.ec == std::errc() ? r.ptr : last;
#else
    const char* spec = format == std::chars_format::fixed        ? "%.*f"
                       : format == std::chars_format::scientific ? "%.*e"
                                                                 : "%.*g";
    const int n = std::snprintf(first, std::size_t(last - first), spec, precision, value);
    return n < 0 || n >= last - first ? last : first + n;
#endif
}

// std::from_chars(first, last, value) for a double in the general format: on success the
// value and the end of what was read; result_out_of_range (value untouched) when the text
// stands for a number beyond the doubles or so small that it would read as zero.
inline std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    // from_chars takes no leading space, no '+', no hexadecimal prefix: strtod would.
    const char* p = first + (first != last && *first == '-');
    const bool starts_a_number = p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' ||
                                               *p == 'I' || *p == 'n' || *p == 'N');
    const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (!starts_a_number) return {first, std::errc::invalid_argument};
    const std::string text(first, hex ? p + 1 : last); // "0x..." reads as the "0" before it
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const std::ptrdiff_t used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    const char* stop = first + used;
    bool nonzero_digit = false;
    bool in_exponent = false;
    for (const char* q = first; q != stop; ++q) {
        if (*q == 'e' || *q == 'E') in_exponent = true;
        if (!in_exponent && *q >= '1' && *q <= '9') nonzero_digit = true;
    }
    const bool spelled_infinity = *p == 'i' || *p == 'I';
    if ((std::isinf(v) && !spelled_infinity) || (v == 0 && nonzero_digit))
        return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
#endif
}
