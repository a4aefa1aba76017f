#include "model/system_file.h"

#include "i18n/i18n.h"
#include "model/cp1250.h"
#include "model/number_chars.h"
#include "model/punkt_materialny.h"
#include "model/utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

// Sections: value labels - number syntax - reader - number format - writer.

namespace {

// ---- Value labels: what a message calls each value of the file --------------------------

enum class Field { DT, SkalaX, SkalaY, StalaG, count, name, m, x, y, vx, vy, r, trace };

// The contexts of the labels in the catalogue: a label as the subject of a sentence, and after
// "brak" (missing), where Polish takes the genitive. label_of spells them out, for xgettext.
constexpr const char* kSubject = "system file value";
constexpr const char* kMissing = "system file value, after brak (missing)";

struct Label {
    const char* nominative; // "masa"
    const char* genitive;   // after "brak": "masy"
};

Label label_of(Field f) {
    switch (f) {
    case Field::DT:
        return {NC_("system file value", "krok czasowy"),
                NC_("system file value, after brak (missing)", "kroku czasowego")};
    case Field::SkalaX:
        return {NC_("system file value", "skala pozioma"),
                NC_("system file value, after brak (missing)", "skali poziomej")};
    case Field::SkalaY:
        return {NC_("system file value", "skala pionowa"),
                NC_("system file value, after brak (missing)", "skali pionowej")};
    case Field::StalaG:
        return {NC_("system file value", "stała grawitacji"),
                NC_("system file value, after brak (missing)", "stałej grawitacji")};
    case Field::count:
        return {NC_("system file value", "liczba ciał"),
                NC_("system file value, after brak (missing)", "liczby ciał")};
    case Field::name:
        return {NC_("system file value", "nazwa"),
                NC_("system file value, after brak (missing)", "nazwy")};
    case Field::m:
        return {NC_("system file value", "masa"),
                NC_("system file value, after brak (missing)", "masy")};
    case Field::x:
        return {NC_("system file value", "położenie x"),
                NC_("system file value, after brak (missing)", "położenia x")};
    case Field::y:
        return {NC_("system file value", "położenie y"),
                NC_("system file value, after brak (missing)", "położenia y")};
    case Field::vx:
        return {NC_("system file value", "prędkość vx"),
                NC_("system file value, after brak (missing)", "prędkości vx")};
    case Field::vy:
        return {NC_("system file value", "prędkość vy"),
                NC_("system file value, after brak (missing)", "prędkości vy")};
    case Field::r:
        return {NC_("system file value", "rozmiar"),
                NC_("system file value, after brak (missing)", "rozmiaru")};
    case Field::trace:
        return {NC_("system file value", "znacznik śladu"),
                NC_("system file value, after brak (missing)", "znacznika śladu")};
    }
    return {NC_("system file value", "wartość"),
            NC_("system file value, after brak (missing)", "wartości")};
}

// "masa ciała 2"; `body` is 1-based, 0 for the parameters.
std::string describe(Field f, int body, bool genitive = false) {
    const Label l = label_of(f);
    const std::string label =
        genitive ? i18n::trc(kMissing, l.genitive) : i18n::trc(kSubject, l.nominative);
    if (body == 0) return label;
    // TRANSLATORS: a value of a numbered body: "masa" and 2 give "masa ciała 2".
    return i18n::format(i18n::tr("%1$s ciała %2$s"), label, std::to_string(body));
}

// ---- Number syntax -----------------------------------------------------------------------
//
// The numbers of formatted stream extraction in the classic locale. A floating value is
// [+-] digits [. digits] [(e|E) [+-] digits] with at least one mantissa digit; an exponent
// mark must be followed by its digits, or the number fails (the stream takes the mark into
// the number and then cannot convert it). The scan stops at the first character that cannot
// continue the number, so "3600s" is 3600 and "1.2.3" is 1.2. A value beyond the double
// range fails; one too small for a double becomes zero of its sign, as the stream gives it.
// No "inf", "nan" or hexadecimal forms ("0x10" is 0 followed by "x10").

enum class Scan { ok, not_number, out_of_range };

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

struct FloatToken {
    Scan status = Scan::not_number;
    double value = 0;
    std::size_t end = 0; // one past the last character of the number
};

FloatToken scan_float(std::string_view s, std::size_t pos) {
    FloatToken t;
    std::size_t p = pos;
    const bool negative = p < s.size() && s[p] == '-';
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) ++p;
    const std::size_t digits_begin = p;
    std::size_t mantissa_digits = 0;
    bool nonzero = false;
    long long int_digits = 0; // from the first non-zero one
    while (p < s.size() && is_digit(s[p])) {
        if (!nonzero && s[p] != '0') nonzero = true;
        if (nonzero) ++int_digits;
        ++p, ++mantissa_digits;
    }
    // Decimal exponent of the first non-zero mantissa digit: with the exponent part, it tells
    // an overflow from an underflow when the value lies beyond the double range.
    long long lead = int_digits - 1;
    if (p < s.size() && s[p] == '.') {
        ++p;
        long long place = 0;
        while (p < s.size() && is_digit(s[p])) {
            --place;
            if (!nonzero && s[p] != '0') nonzero = true, lead = place;
            ++p, ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) return t;
    long long exponent = 0;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        ++p;
        const bool exp_negative = p < s.size() && s[p] == '-';
        if (p < s.size() && (s[p] == '-' || s[p] == '+')) ++p;
        if (p >= s.size() || !is_digit(s[p])) return t;
        while (p < s.size() && is_digit(s[p])) {
            // Saturates far beyond any double, so a long exponent cannot overflow the count.
            exponent = std::min<long long>(exponent * 10 + (s[p] - '0'), 1'000'000'000);
            ++p;
        }
        if (exp_negative) exponent = -exponent;
    }
    t.end = p;
    double magnitude = 0;
    const auto [ptr, ec] = ParseDouble(s.data() + digits_begin, s.data() + p, magnitude);
    if (ec == std::errc::result_out_of_range) {
        if (lead + exponent > 0) {
            t.status = Scan::out_of_range;
            return t;
        }
        magnitude = 0; // underflow
    } else if (ec != std::errc() || ptr != s.data() + p) {
        return t; // not reached: the scan above admits only what from_chars converts whole
    }
    t.status = Scan::ok;
    t.value = negative ? -magnitude : magnitude;
    return t;
}

struct IntToken {
    Scan status = Scan::not_number;
    long long value = 0; // saturated at +-kIntSaturation
    std::size_t end = 0;
};

constexpr long long kIntSaturation = 1LL << 62;

// [+-] digits, decimal.
IntToken scan_int(std::string_view s, std::size_t pos) {
    IntToken t;
    std::size_t p = pos;
    const bool negative = p < s.size() && s[p] == '-';
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) ++p;
    if (p >= s.size() || !is_digit(s[p])) return t;
    long long v = 0;
    while (p < s.size() && is_digit(s[p])) {
        const int d = s[p] - '0';
        v = v > (kIntSaturation - d) / 10 ? kIntSaturation : v * 10 + d;
        ++p;
    }
    t.status = Scan::ok;
    t.value = negative ? -v : v;
    t.end = p;
    return t;
}

// ---- Reader ------------------------------------------------------------------------------

// The file as a text-mode stream delivers it: without any CR (the caller has already cut it
// at the first Ctrl-Z).
std::string text_mode(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        if (c != '\r') text += c;
    return text;
}

// The word on line 1, after DT and the method's word, that says the names are Windows-1250
// whatever else the bytes might be read as.
constexpr std::string_view kCp1250Mark = "cp1250";

// Whether line 1 carries kCp1250Mark among the words after its first.
bool marked_cp1250(std::string_view bytes) {
    const std::string_view line = bytes.substr(0, bytes.find('\n'));
    std::size_t at = 0;
    for (int word = 0; at < line.size(); ++word) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (word > 0 && line.substr(at, end - at) == kCp1250Mark) return true;
        at = end;
    }
    return false;
}

// Whether the names of a file are read as UTF-8: a file edited in a UTF-8 editor is
// well-formed UTF-8 with some byte above 127 (plain ASCII reads the same either way), and
// every character of it is one a system file can store, so that it was written with letters
// the program knows, not with bytes of Windows-1250 that happen to form UTF-8 ("KSIĘŻYC" in
// Windows-1250 is well-formed UTF-8 too, with a character no system file holds). A file with
// the mark on line 1 is Windows-1250, whatever it looks like. `bytes` is without its byte
// order mark.
bool names_in_utf8(std::string_view bytes) {
    return !marked_cp1250(bytes) && utf8_well_formed(bytes) &&
           std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           utf8_to_cp1250(bytes).has_value();
}

class Reader {
public:
    // `utf8_names`: the names are UTF-8 text, not Windows-1250.
    Reader(std::string text, bool utf8_names) : text_(std::move(text)), utf8_names_(utf8_names) {}

    SystemFileError error;

    bool read_double(Field f, int body, double& out) {
        if (!skip_blanks(f, body)) return false;
        const FloatToken t = scan_float(text_, pos_);
        if (t.status == Scan::not_number)
            return fail(pos_, i18n::format(i18n::tr("%s nie jest liczbą."), describe(f, body)));
        if (t.status == Scan::out_of_range)
            return fail(
                pos_, i18n::format(i18n::tr("%s wykracza poza zakres liczb."), describe(f, body)));
        out = t.value;
        pos_ = t.end;
        return true;
    }

    // An integer within [lo, hi]; `range_message` tells what is wrong with one outside.
    bool read_int(Field f, int body, long long lo, long long hi, const std::string& range_message,
                  int& out) {
        if (!skip_blanks(f, body)) return false;
        const IntToken t = scan_int(text_, pos_);
        if (t.status != Scan::ok)
            return fail(pos_,
                        i18n::format(i18n::tr("%s nie jest liczbą całkowitą."), describe(f, body)));
        if (t.value < lo || t.value > hi) return fail(pos_, range_message);
        out = int(t.value);
        pos_ = t.end;
        return true;
    }

    // The word that follows on this line after one blank or more (spaces and tabs), up to the
    // next blank or line end; empty when no blank comes first or the line has no more. Nothing
    // is consumed.
    std::string_view next_word() const {
        std::size_t p = pos_;
        while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t'))
            ++p;
        if (p == pos_) return {};
        std::size_t end = p;
        while (end < text_.size() && text_[end] != ' ' && text_[end] != '\t' && text_[end] != '\n')
            ++end;
        return std::string_view(text_).substr(p, end - p);
    }

    // The rest of the line, however long, up to and including its line end.
    void skip_line() {
        const std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string::npos ? text_.size() : end + 1;
    }

    // A whole line, nothing skipped; the line end is consumed and not stored.
    bool read_name(int body, std::string& out) {
        if (pos_ >= text_.size()) return fail_at_end(Field::name, body);
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        const std::string_view line = std::string_view(text_).substr(pos_, end - pos_);
        // One Windows-1250 byte is one character; UTF-8 takes one to four.
        if ((utf8_names_ ? utf8_length(line) : line.size()) > std::size_t(kNameChars))
            return fail(pos_,
                        i18n::format(i18n::tr("%1$s ma więcej niż %2$s znaków."),
                                     describe(Field::name, body), std::to_string(kNameChars)));
        // The program holds a name NUL-terminated: a NUL would cut it short unseen.
        if (line.find('\0') != std::string_view::npos)
            return fail(
                pos_, i18n::format(i18n::tr("%s zawiera znak NUL."), describe(Field::name, body)));
        out = utf8_names_ ? std::string(line) : cp1250_to_utf8(line);
        pos_ = end < text_.size() ? end + 1 : end;
        return true;
    }

private:
    std::string text_;
    bool utf8_names_;
    std::size_t pos_ = 0;

    int line_at(std::size_t pos) const {
        return 1 + int(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(pos), '\n'));
    }

    bool fail(std::size_t pos, const std::string& detail) {
        error.line = line_at(pos);
        error.message =
            i18n::format(i18n::tr("Błąd w wierszu %1$s: %2$s"), std::to_string(error.line), detail);
        return false;
    }

    bool fail_at_end(Field f, int body) {
        return fail(text_.size(), i18n::format(i18n::tr("plik kończy się za wcześnie, brak %s."),
                                               describe(f, body, true)));
    }

    // Blanks and line ends before a number, as formatted extraction skips them.
    bool skip_blanks(Field f, int body) {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || (text_[pos_] >= '\t' && text_[pos_] <= '\r')))
            ++pos_;
        return pos_ < text_.size() || fail_at_end(f, body);
    }
};

bool read_system(Reader& in, SystemFile& sys) {
    if (!in.read_double(Field::DT, 0, sys.DT)) return false;
    // Any other text there is ignored, as it always was: "3600 s" is Euler's 3600 s.
    sys.method = parse_integration_method(in.next_word()).value_or(IntegrationMethod::euler);
    in.skip_line();
    if (!in.read_double(Field::SkalaX, 0, sys.SkalaX)) return false;
    if (!in.read_double(Field::SkalaY, 0, sys.SkalaY)) return false;
    in.skip_line();
    if (!in.read_double(Field::StalaG, 0, sys.StalaG)) return false;
    in.skip_line();
    int count = 0;
    if (!in.read_int(Field::count, 0, 0, kSystemFileMaxBodies,
                     i18n::format(i18n::tr("liczba ciał musi wynosić od 0 do %s."),
                                  std::to_string(kSystemFileMaxBodies)),
                     count))
        return false;
    in.skip_line();
    for (int k = 1; k <= count; ++k) {
        SystemFileBody b{};
        int trace = 0;
        if (!in.read_name(k, b.name) || !in.read_double(Field::m, k, b.m) ||
            !in.read_double(Field::x, k, b.x) || !in.read_double(Field::y, k, b.y) ||
            !in.read_double(Field::vx, k, b.vx) || !in.read_double(Field::vy, k, b.vy))
            return false;
        // The record holds the size in 16 bits; the trace is read into an int.
        if (!in.read_int(Field::r, k, INT16_MIN, INT16_MAX,
                         i18n::format(i18n::tr("%s musi wynosić od -32768 do 32767."),
                                      describe(Field::r, k)),
                         b.r) ||
            !in.read_int(Field::trace, k, INT_MIN, INT_MAX,
                         i18n::format(i18n::tr("%s wykracza poza zakres liczb całkowitych."),
                                      describe(Field::trace, k)),
                         trace))
            return false;
        in.skip_line();
        b.trace = trace == 1;
        sys.bodies.push_back(std::move(b));
    }
    return true;
}

} // namespace

SystemFileParseResult parse_system_file(std::string_view bytes) {
    SystemFileParseResult result;
    // What follows a Ctrl-Z is no part of the file as it is read.
    bytes = bytes.substr(0, bytes.find('\x1a'));
    if (bytes.size() > kSystemFileMaxBytes) {
        result.error.message = i18n::format(
            i18n::tr("Plik jest zbyt duży (ponad %s MB), by mógł zawierać układ ciał."),
            std::to_string(kSystemFileMaxBytes / (1024 * 1024)));
        return result;
    }
    // A file edited in a UTF-8 editor, its byte order mark, if any, no part of the text; anything
    // else is Windows-1250, as the program writes it.
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const bool utf8 = names_in_utf8(text);
    if (utf8) bytes = text;
    Reader in(text_mode(bytes), utf8);
    SystemFile sys{};
    if (read_system(in, sys))
        result.system = std::move(sys);
    else
        result.error = std::move(in.error);
    return result;
}

// ---- Number format -----------------------------------------------------------------------

namespace {

// Drops the zeros at the end of the digits after the point, and then a bare point.
void trim_fraction(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
}

} // namespace

std::string system_file_number(double value) {
    // Longest text: "-9999999.999999" or "-1.797693e+308".
    char buf[32];
    const auto fixed = [&] {
        std::string text(buf,
                         FormatDouble(buf, buf + sizeof buf, value, std::chars_format::fixed, 6));
        trim_fraction(text);
        return text;
    };
    // The value's own decimal exponent picks the notation: fixed for 10^-4 <= |v| < 10^7 and
    // for zero. The double 1e-4 lies just above 10^-4 and no double lies between them, so the
    // comparison is exact.
    const double magnitude = std::fabs(value);
    const bool in_fixed_range = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e7);
    if (in_fixed_range) {
        std::string text = fixed();
        // Only 9999999.9999995 and up round to eight digits before the point, "10000000",
        // which reads back as 1e7 and would be written "1e+07" at the next save: write it so
        // at once, and the file reads and saves as itself.
        const std::size_t point = std::min(text.find('.'), text.size());
        if (point - (text[0] == '-') <= 7) return text;
    }
    const std::string sci(
        buf, FormatDouble(buf, buf + sizeof buf, value, std::chars_format::scientific, 6));
    const std::size_t e = sci.find('e');
    if (e == std::string::npos) return sci; // "inf", "-inf", "nan"
    // Just below 10^-4 the digits can round up to "1.000000e-04", which reads back as 0.0001
    // and would be written "0.0001" at the next save: write it so at once.
    if (sci.compare(e, std::string::npos, "e-04") == 0) return fixed();
    std::string mantissa = sci.substr(0, e);
    trim_fraction(mantissa);
    return mantissa + sci.substr(e);
}

// ---- Writer ------------------------------------------------------------------------------

namespace {

std::string quoted(std::string_view text) {
    // TRANSLATORS: a name or a character quoted in a message.
    return i18n::format(i18n::tr("„%s”"), text);
}

// "ciała 2 („Ziemia”)"; with k = 0, the body not numbered: "„Ziemia”"
std::string body_named(int k, std::string_view name) {
    if (k == 0) return quoted(name);
    // TRANSLATORS: a body by its number and its name, after a value: "masa ciała 2 („Ziemia”)".
    return i18n::format(i18n::tr("ciała %1$s (%2$s)"), std::to_string(k), quoted(name));
}

// "nazwa ciała 2"; with k = 0: "nazwa"
std::string name_of(int k) {
    return describe(Field::name, k);
}

// "masa ciała 2 („Ziemia”)", "nazwa „Ziemia”"
std::string value_of_named(Field f, int k, std::string_view name) {
    // TRANSLATORS: a value and the body it belongs to: "masa" and "ciała 2 („Ziemia”)".
    return i18n::format(i18n::tr("%1$s %2$s"), i18n::trc(kSubject, label_of(f).nominative),
                        body_named(k, name));
}

// "U+XXXX": at least four upper-case hexadecimal digits.
std::string code_point_text(char32_t c) {
    char hex[16];
    const auto res = std::to_chars(hex, hex + sizeof hex, std::uint32_t(c), 16);
    std::string digits(hex, res.ptr);
    for (char& ch : digits)
        ch = char(ch >= 'a' ? ch - 'a' + 'A' : ch);
    return "U+" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// A name's bytes in the file; empty, with `fault` telling why, when it cannot be written.
std::optional<std::string> name_bytes(std::string_view utf8, int k, std::string& fault) {
    Cp1250Fault bad;
    std::optional<std::string> bytes = utf8_to_cp1250(utf8, &bad);
    if (!bytes) {
        fault =
            bad.malformed
                ? i18n::format(i18n::tr("%s nie jest poprawnym tekstem UTF-8."), name_of(k))
                : i18n::format(i18n::tr("%1$s zawiera znak %2$s (%3$s), którego nie można zapisać "
                                        "w pliku."),
                               value_of_named(Field::name, k, utf8),
                               quoted(utf8.substr(bad.offset, bad.length)),
                               code_point_text(bad.code_point));
        return std::nullopt;
    }
    // A line end would split the name line, a CR or a Ctrl-Z would be lost on reading,
    // and a NUL cannot be part of a name the program holds.
    for (const char c : *bytes)
        if (c == '\n' || c == '\r' || c == '\x1a' || c == '\0') {
            fault = i18n::format(
                i18n::tr("%1$s zawiera znak sterujący %2$s, którego nie można zapisać w pliku."),
                name_of(k), code_point_text(char32_t(c)));
            return std::nullopt;
        }
    if (bytes->size() > std::size_t(kNameChars)) {
        fault = i18n::format(i18n::tr("%1$s ma więcej niż %2$s znaków."),
                             value_of_named(Field::name, k, utf8), std::to_string(kNameChars));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::string> system_file_name_fault(std::string_view utf8, int k) {
    std::string fault;
    if (name_bytes(utf8, k, fault)) return std::nullopt;
    return fault;
}

namespace {

class Writer {
public:
    std::string out;
    SystemFileError error;

    bool write(const SystemFile& sys) {
        if (sys.bodies.size() > std::size_t(kSystemFileMaxBodies))
            return fail(0, i18n::format(i18n::tr("układ ma więcej niż %s ciał."),
                                        std::to_string(kSystemFileMaxBodies)));
        if (!number(sys.DT, describe(Field::DT, 0), 0)) return false;
        // Euler's step writes the line as it always was.
        if (sys.method != IntegrationMethod::euler) {
            out += ' ';
            out += integration_method_token(sys.method);
        }
        out += "\r\n";
        if (!number(sys.SkalaX, describe(Field::SkalaX, 0), 0)) return false;
        out += ' ';
        if (!number(sys.SkalaY, describe(Field::SkalaY, 0), 0)) return false;
        out += "\r\n";
        if (!number(sys.StalaG, describe(Field::StalaG, 0), 0)) return false;
        out += "\r\n";
        out += std::to_string(sys.bodies.size());
        out += "\r\n";
        int k = 0;
        for (const SystemFileBody& b : sys.bodies)
            if (!body(++k, b)) return false;
        return true;
    }

private:
    bool body(int k, const SystemFileBody& b) {
        if (!name(k, b.name)) return false;
        out += "\r\n";
        const auto what = [&](Field f) { return value_of_named(f, k, b.name); };
        for (const auto& [f, v] :
             {std::pair{Field::m, b.m}, std::pair{Field::x, b.x}, std::pair{Field::y, b.y},
              std::pair{Field::vx, b.vx}, std::pair{Field::vy, b.vy}}) {
            if (!number(v, what(f), k)) return false;
            out += ' ';
        }
        if (b.r < INT16_MIN || b.r > INT16_MAX)
            return fail(k, i18n::format(i18n::tr("%s wykracza poza zakres od -32768 do 32767."),
                                        what(Field::r)));
        out += std::to_string(b.r);
        out += b.trace ? " 1" : " 0";
        out += "\r\n";
        return true;
    }

    bool number(double v, const std::string& what, int body) {
        // Every finite double reads back: even the largest rounds down at seven digits.
        if (!std::isfinite(v))
            return fail(body, i18n::format(i18n::tr("%s nie jest liczbą skończoną."), what));
        out += system_file_number(v);
        return true;
    }

    bool name(int k, const std::string& utf8) {
        std::string fault;
        const std::optional<std::string> bytes = name_bytes(utf8, k, fault);
        if (!bytes) return fail(k, fault);
        out += *bytes;
        return true;
    }

    bool fail(int body, const std::string& detail) {
        error.body = body;
        error.message = i18n::format(i18n::tr("Nie można zapisać układu: %s"), detail);
        return false;
    }
};

} // namespace

SystemFileWriteResult write_system_file(const SystemFile& sys) {
    SystemFileWriteResult result;
    Writer w;
    if (w.write(sys)) {
        // Names whose Windows-1250 bytes would be read back as UTF-8 ("Ĺ‚" is "ł" in UTF-8)
        // are marked as what they are on line 1, which readers skip after its numbers; every
        // other file is written as it always was.
        if (names_in_utf8(w.out)) w.out.insert(w.out.find("\r\n"), " " + std::string(kCp1250Mark));
        result.bytes = std::move(w.out);
    } else
        result.error = std::move(w.error);
    return result;
}
