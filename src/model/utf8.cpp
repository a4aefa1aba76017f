#include "model/utf8.h"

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
