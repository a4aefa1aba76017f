// utf8.h - small helpers for the UTF-8 text the program holds inside.
#pragma once

#include <cstddef>
#include <string_view>

// Number of characters (code points) in `text`; a stray byte counts as one character.
std::size_t utf8_length(std::string_view text);
// The longest prefix of `text` with at most `max_chars` characters, never cutting one apart.
std::string_view utf8_prefix(std::string_view text, std::size_t max_chars);
// The longest prefix of `text` with at most `max_bytes` bytes, never cutting one apart.
std::string_view utf8_prefix_bytes(std::string_view text, std::size_t max_bytes);
// Decodes the well-formed UTF-8 sequence at `pos` into `c` (no overlong forms, no surrogates,
// nothing above U+10FFFF). Returns its length, or 0 when the bytes there are not one.
std::size_t utf8_decode(std::string_view text, std::size_t pos, char32_t& c);
// Whether all of `text` is well-formed UTF-8.
bool utf8_well_formed(std::string_view text);
