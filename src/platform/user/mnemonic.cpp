/*
 * Finds the character a menu text marks with '&' and reduces a letter to the plain capital that
 * also chooses it. MenuMnemonic scans bytes and decodes one UTF-8 character after the mark;
 * MnemonicBaseLetter then works on such a code point through a fixed table. No state is kept
 * between calls.
 */
#include "platform/user/mnemonic.h"

#include <cstdint>

namespace {

// One UTF-8 character at the start of `text`; 0xFFFD for a malformed one.
char32_t first_character(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Needs a text of at least one byte, which MenuMnemonic's loop bound guarantees.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return lead;
    // A lone continuation byte, 0x80 to 0xBF, gets length 0 and is malformed.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < std::size_t(length)) return 0xFFFD;
    // The shift keeps the lead's payload bits: for Ł, bytes C5 81, the mask is 0x1F, leaving 5,
    // and 5 << 6 | 1 is 0x141.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(std::size_t(i)) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(std::size_t(i)) & 0x3F);
    }
    return c;
}

struct Fold {
    char32_t letter;
    char base;
};

// The letters with diacritics of Polish and of Latin-1, lower and upper case.
constexpr Fold kFolds[] = {
    {U'ą', 'A'}, {U'Ą', 'A'}, {U'ć', 'C'}, {U'Ć', 'C'}, {U'ę', 'E'}, {U'Ę', 'E'}, {U'ł', 'L'},
    {U'Ł', 'L'}, {U'ń', 'N'}, {U'Ń', 'N'}, {U'ó', 'O'}, {U'Ó', 'O'}, {U'ś', 'S'}, {U'Ś', 'S'},
    {U'ź', 'Z'}, {U'Ź', 'Z'}, {U'ż', 'Z'}, {U'Ż', 'Z'}, {U'à', 'A'}, {U'á', 'A'}, {U'â', 'A'},
    {U'ã', 'A'}, {U'ä', 'A'}, {U'å', 'A'}, {U'À', 'A'}, {U'Á', 'A'}, {U'Â', 'A'}, {U'Ã', 'A'},
    {U'Ä', 'A'}, {U'Å', 'A'}, {U'ç', 'C'}, {U'Ç', 'C'}, {U'è', 'E'}, {U'é', 'E'}, {U'ê', 'E'},
    {U'ë', 'E'}, {U'È', 'E'}, {U'É', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'}, {U'ì', 'I'}, {U'í', 'I'},
    {U'î', 'I'}, {U'ï', 'I'}, {U'Ì', 'I'}, {U'Í', 'I'}, {U'Î', 'I'}, {U'Ï', 'I'}, {U'ñ', 'N'},
    {U'Ñ', 'N'}, {U'ò', 'O'}, {U'ô', 'O'}, {U'õ', 'O'}, {U'ö', 'O'}, {U'ø', 'O'}, {U'Ò', 'O'},
    {U'Ô', 'O'}, {U'Õ', 'O'}, {U'Ö', 'O'}, {U'Ø', 'O'}, {U'ù', 'U'}, {U'ú', 'U'}, {U'û', 'U'},
    {U'ü', 'U'}, {U'Ù', 'U'}, {U'Ú', 'U'}, {U'Û', 'U'}, {U'Ü', 'U'}, {U'ý', 'Y'}, {U'Ý', 'Y'},
};

} // namespace

char32_t MenuMnemonic(std::string_view text) {
    // Stopping one byte early ignores a trailing '&', which marks nothing.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return first_character(text.substr(i + 1));
        // Skips the second half of "&&", so "R&&D &Log" gives L and not D.
        ++i;
    }
    return 0;
}

char32_t MnemonicBaseLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    for (const Fold& f : kFolds)
        if (f.letter == c) return static_cast<char32_t>(f.base);
    return c;
}
