#include "i18n/mo_catalogue.h"

#include <string>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

class Words {
public:
    Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    // The 32-bit word at byte `at`; nothing past the end.
    std::optional<std::uint32_t> at(std::uint64_t at) const {
        if (at + 4 > bytes_.size()) return std::nullopt;
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[std::size_t(at) + std::size_t(i)]);
            w |= std::uint32_t(byte) << (swapped_ ? 8 * (3 - i) : 8 * i);
        }
        return w;
    }

    // String `index` of the table at `table`: its bytes without the closing NUL, which must
    // be there.
    std::optional<std::string_view> string(std::uint32_t table, std::uint32_t index) const {
        const std::uint64_t pair = std::uint64_t(table) + std::uint64_t(index) * 8;
        const std::optional<std::uint32_t> length = at(pair);
        const std::optional<std::uint32_t> offset = at(pair + 4);
        if (!length || !offset) return std::nullopt;
        const std::uint64_t end = std::uint64_t(*offset) + *length;
        if (end >= bytes_.size() || bytes_[std::size_t(end)] != '\0') return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

std::optional<bool> byte_order(std::string_view bytes) {
    const Words native(bytes, false);
    const std::optional<std::uint32_t> magic = native.at(0);
    if (!magic) return std::nullopt;
    if (*magic == kMagic) return false;
    if (*magic == kMagicSwapped) return true;
    return std::nullopt;
}

// The value of `name` in a catalogue header ("Plural-Forms: nplurals=2; plural=(n != 1);\n").
std::optional<std::string_view> header_line(std::string_view header, std::string_view name) {
    for (std::size_t at = 0; at < header.size();) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(at, end - at);
        if (line.substr(0, name.size()) == name) return line.substr(name.size());
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<MoCatalogue> MoCatalogue::parse(std::string_view bytes) {
    const std::optional<bool> swapped = byte_order(bytes);
    if (!swapped) return std::nullopt;
    const Words words(bytes, *swapped);
    const std::optional<std::uint32_t> revision = words.at(4);
    const std::optional<std::uint32_t> count = words.at(8);
    const std::optional<std::uint32_t> originals = words.at(12);
    const std::optional<std::uint32_t> translations = words.at(16);
    // Major revisions 0 and 1 share this layout (1 adds system-dependent strings, which the
    // catalogues of a C++ program built by msgfmt do not hold).
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations)
        return std::nullopt;
    // Each string takes at least its pair and its NUL: a count beyond that is a lie.
    if (std::uint64_t(*count) * 9 > bytes.size()) return std::nullopt;

    MoCatalogue catalogue;
    catalogue.entries_.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> original = words.string(*originals, i);
        const std::optional<std::string_view> translation = words.string(*translations, i);
        if (!original || !translation) return std::nullopt;
        if (original->empty()) {
            if (const auto forms = header_line(*translation, "Plural-Forms:"))
                if (auto rule = PluralRule::parse(*forms)) catalogue.rule_ = std::move(*rule);
            continue;
        }
        if (translation->empty()) continue;
        // "msgid\0msgid_plural": the singular is the key.
        const std::size_t nul = original->find('\0');
        const std::string_view key = original->substr(0, nul);
        catalogue.entries_[key] = Entry{*translation, nul != std::string_view::npos};
    }
    return catalogue;
}

const MoCatalogue::Entry* MoCatalogue::entry(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const char* MoCatalogue::find(std::string_view msgid) const {
    const Entry* e = entry(msgid);
    return e ? e->translation.data() : nullptr;
}

const char* MoCatalogue::find(std::string_view context, std::string_view msgid) const {
    std::string key;
    key.reserve(context.size() + 1 + msgid.size());
    key.append(context).append(1, '\x04').append(msgid);
    return find(key);
}

const char* MoCatalogue::find_plural(std::string_view msgid, std::uint64_t n) const {
    const Entry* e = entry(msgid);
    if (!e) return nullptr;
    if (!e->plural) return e->translation.data();
    // Form k starts after the k-th NUL; a catalogue with fewer forms than its rule gives
    // falls back to the last one it has.
    std::string_view forms = e->translation;
    std::size_t start = 0;
    for (int k = rule_.form(n); k > 0; --k) {
        const std::size_t nul = forms.find('\0', start);
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    return forms.data() + start;
}
