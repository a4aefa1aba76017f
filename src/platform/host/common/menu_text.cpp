// menu_text.cpp - mnemonics and key texts of menu items.
#include "platform/host/common/menu_text.h"

#include <algorithm>

namespace kulmera::host {

namespace {

// The length of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
    // The tests must run from the highest range down, since each one also accepts every larger
    // lead byte.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// "&&" becomes '&'; single markers are dropped (only the first one means anything).
std::string Unmarked(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // The second '&' is consumed with the first, so it cannot be read as a marker:
            // "A&&B&C" becomes "A&BC". An '&' at the very end is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

struct CasePair {
    std::string_view lower, upper;
};
// Non-ASCII letters take several bytes in UTF-8, so they are paired as strings; arithmetic on a
// single char would not work.
constexpr CasePair kPolishLetters[] = {
    {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
    {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"},
};

} // namespace

std::size_t MnemonicMarker(std::string_view text) {
    // Stops one short of the end: a final '&' has no letter to mark, and text[i + 1] stays in
    // range. Empty text skips the loop, as 0 + 1 < 0 is false.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return i;
        // Steps over the pair, so in "&&&A" the marker found is at offset 2.
        ++i;
    }
    return std::string_view::npos;
}

// "E&xit\tAlt" gives before "E", mnemonic "x", after "it" and key_text "Alt". The key text is
// split off first, so an '&' behind the tab cannot become the mnemonic.
MenuLabel ParseMenuText(std::string_view text) {
    MenuLabel label;
    const std::size_t tab = text.find('\t');
    if (tab != std::string_view::npos) {
        label.key_text = Unmarked(text.substr(tab + 1));
        text = text.substr(0, tab);
    }
    const std::size_t marker = MnemonicMarker(text);
    if (marker == std::string_view::npos) {
        label.before = Unmarked(text);
        return label;
    }
    const std::size_t letter = marker + 1;
    // MnemonicMarker guarantees a byte at `letter`; the minimum keeps a character cut short at the
    // end of the text from reaching past it.
    const std::size_t length =
        std::min(CharLength(static_cast<unsigned char>(text[letter])), text.size() - letter);
    // Offsets refer to the raw text, so it is cut first and each piece unmarked afterwards.
    label.before = Unmarked(text.substr(0, marker));
    label.mnemonic = std::string(text.substr(letter, length));
    label.after = Unmarked(text.substr(letter + length));
    return label;
}

std::string MnemonicKey(std::string_view letter) {
    if (letter.size() == 1) {
        const char c = letter[0];
        return std::string(1, c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    for (const CasePair& p : kPolishLetters)
        if (letter == p.lower) return std::string(p.upper);
    return std::string(letter);
}

// The result has one entry per item, separators included, so its indices match those of `bar`.
// "&File" followed by "&format" gives true, false, as both reduce to the key "F".
std::vector<bool> BarMnemonicsKept(const std::vector<HostMenuItem>& bar) {
    std::vector<bool> kept;
    std::vector<std::string> taken; // the earlier menus' letters, upper case
    for (const HostMenuItem& item : bar) {
        const MenuLabel label = ParseMenuText(item.text);
        if (item.kind == HostMenuItem::Kind::Separator || label.mnemonic.empty()) {
            kept.push_back(false);
            continue;
        }
        const std::string key = MnemonicKey(label.mnemonic);
        const bool fresh = std::find(taken.begin(), taken.end(), key) == taken.end();
        if (fresh) taken.push_back(key);
        kept.push_back(fresh);
    }
    return kept;
}

// An offset past the end, npos included, leaves the text unchanged. Any "&&" stays doubled, so the
// result is still marked-up text.
std::string WithoutMarker(std::string_view text, std::size_t marker) {
    std::string out(text);
    if (marker < out.size()) out.erase(marker, 1);
    return out;
}

} // namespace kulmera::host
