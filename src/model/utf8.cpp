#include "model/utf8.h"

#include <cstdint>

namespace {

// Length of the character that starts with byte `lead`; 1 for a stray continuation byte.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// Bytes of the character at `pos`, never past the end and never over a byte that is not a
// continuation byte (so broken text still advances one character at a time).
std::size_t char_bytes(std::string_view text, std::size_t pos) {
    const std::size_t want = sequence_length(static_cast<unsigned char>(text[pos]));
    std::size_t n = 1;
    while (n < want && pos + n < text.size() &&
           (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += char_bytes(text, pos))
        ++count;
    return count;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_chars) {
    std::size_t pos = 0;
    for (std::size_t count = 0; count < max_chars && pos < text.size(); ++count)
        pos += char_bytes(text, pos);
    return text.substr(0, pos);
}

std::string_view utf8_prefix_bytes(std::string_view text, std::size_t max_bytes) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t n = char_bytes(text, pos);
        if (n > max_bytes - pos) break;
        pos += n;
    }
    return text.substr(0, pos);
}

std::size_t utf8_decode(std::string_view s, std::size_t pos, char32_t& c) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(s[pos + i]); };
    const std::uint8_t b0 = byte(0);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t len;
    std::uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - pos < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const std::uint8_t b = byte(i);
        if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    return len;
}

bool utf8_well_formed(std::string_view text) {
    char32_t c = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = utf8_decode(text, pos, c);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}
