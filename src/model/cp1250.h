// cp1250.h - Windows-1250, the code page of the system files, and UTF-8, the program's text.
//
// The mapping pairs all 256 bytes with 256 code points, one to one: the five bytes to which
// Windows-1250 gives no character (0x81, 0x83, 0x88, 0x90, 0x98) stand for the C1 control
// of the same value (U+0081, U+0083, U+0088, U+0090, U+0098). So every byte string comes
// back unchanged from cp1250_to_utf8 followed by utf8_to_cp1250.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The character of one Windows-1250 byte.
char32_t cp1250_to_code_point(unsigned char byte);
// The Windows-1250 byte of `c`, or -1 when the code page cannot store `c`.
int cp1250_from_code_point(char32_t c);

// Windows-1250 text as UTF-8; total and lossless.
std::string cp1250_to_utf8(std::string_view bytes);

// Where utf8_to_cp1250 stopped: the first character that Windows-1250 cannot store, or the
// first byte that does not begin a well-formed UTF-8 sequence (`malformed`, `length` 1).
struct Cp1250Fault {
    std::size_t offset = 0; // bytes from the start of the UTF-8 text
    std::size_t length = 0; // bytes of that character
    bool malformed = false;
    char32_t code_point = 0; // the character that cannot be stored; 0 when `malformed`
};

// UTF-8 text as Windows-1250, or nothing when some character cannot be stored (a character
// is never dropped or replaced); then `*fault`, when given, says which one.
std::optional<std::string> utf8_to_cp1250(std::string_view utf8, Cp1250Fault* fault = nullptr);
