/*
 * Keeps the parsed catalogues and the language in use, and turns Polish source texts into that
 * language. The state is one Catalogues object, built from the embedded catalogues on first use;
 * SetLanguage chooses the current one, and tr, trc and ntr consult it at each call. The Polish
 * text is both the lookup key and the fallback, so a missing translation shows as Polish.
 * format_list then fills arguments into a finished text.
 */
#include "i18n/i18n.h"

#include "i18n/embedded_catalogues.h"
#include "i18n/language.h"
#include "i18n/mo_catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace i18n {

namespace {

struct Catalogues {
    std::map<std::string, MoCatalogue, std::less<>> by_language;
    // Points into by_language. Map nodes do not move when others are added, so it stays valid as
    // catalogues come in.
    const MoCatalogue* current = nullptr; // null: Polish
    std::string language{kSourceLanguage};

    Catalogues() {
        for (std::size_t i = 0; i < kEmbeddedCatalogueCount; ++i) {
            const EmbeddedCatalogue& e = kEmbeddedCatalogues[i];
            const std::string_view bytes(reinterpret_cast<const char*>(e.bytes), e.size);
            // A catalogue that does not parse is skipped, and its language is then not offered.
            if (std::optional<MoCatalogue> c = MoCatalogue::parse(bytes))
                by_language.insert_or_assign(e.language, std::move(*c));
        }
    }
};

Catalogues& catalogues() {
    static Catalogues c;
    return c;
}

// Polish plural categories: 1; 2-4 but not 12-14; the rest.
const char* polish_form(const char* one, const char* few, const char* many, std::uint64_t n) {
    // 22 has units 2 and tens 22, so it takes few; 112 has units 2 but tens 12, so it takes many,
    // as do 0 and 21.
    if (n == 1) return one;
    const std::uint64_t units = n % 10, tens = n % 100;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return few;
    return many;
}

} // namespace

bool HasLanguage(std::string_view code) {
    const std::string language = LanguageOfCode(code);
    // A code that yields no language counts as Polish here, as it does in SetLanguage.
    if (language.empty() || language == kSourceLanguage) return true;
    return catalogues().by_language.contains(language);
}

bool SetLanguage(std::string_view code) {
    Catalogues& c = catalogues();
    std::string language = LanguageOfCode(code);
    if (language.empty()) language = kSourceLanguage;
    if (language == kSourceLanguage) {
        c.current = nullptr;
        c.language = language;
        return true;
    }
    const auto it = c.by_language.find(language);
    // An unknown language leaves the former choice in force.
    if (it == c.by_language.end()) return false;
    c.current = &it->second;
    c.language = std::move(language);
    return true;
}

std::string_view Language() {
    return catalogues().language;
}

std::vector<std::string> Languages() {
    std::vector<std::string> all{std::string(kSourceLanguage)};
    for (const auto& [language, catalogue] : catalogues().by_language)
        if (language != kSourceLanguage) all.push_back(language);
    return all;
}

std::string FirstAvailable(const std::vector<std::string>& preferences) {
    for (const std::string& code : preferences) {
        const std::string language = LanguageOfCode(code);
        // The check for empty comes first because HasLanguage answers true to an empty code.
        if (!language.empty() && HasLanguage(language)) return language;
    }
    return {};
}

std::string LanguageOfEnvironment() {
    const std::string language =
        LanguageFromEnvironment([](const char* name) { return std::getenv(name); },
                                [](std::string_view l) { return HasLanguage(l); });
    return language.empty() ? std::string(kSourceLanguage) : language;
}

bool AddCatalogue(std::string_view language, std::string_view mo_bytes) {
    std::optional<MoCatalogue> parsed = MoCatalogue::parse(mo_bytes);
    const std::string key = LanguageOfCode(language);
    // Polish is refused: its texts are the keys themselves, and a null current stands for it.
    if (!parsed || key.empty() || key == kSourceLanguage) return false;
    Catalogues& c = catalogues();
    const bool in_use = c.language == key;
    c.by_language.insert_or_assign(key, std::move(*parsed));
    // When the language in use gets a new catalogue, lookups go to it at once, without another
    // SetLanguage.
    if (in_use) c.current = &c.by_language.find(key)->second;
    return true;
}

const char* tr(const char* msgid) {
    const MoCatalogue* c = catalogues().current;
    if (!c || !msgid) return msgid;
    const char* text = c->find(msgid);
    return text ? text : msgid;
}

const char* trc(const char* context, const char* msgid) {
    const MoCatalogue* c = catalogues().current;
    if (!c || !msgid || !context) return msgid;
    const char* text = c->find(context, msgid);
    return text ? text : msgid;
}

const char* ntr(const char* one, const char* few, const char* many, std::uint64_t n) {
    const MoCatalogue* c = catalogues().current;
    // The singular alone is the lookup key, and the catalogue picks the form for n; polish_form
    // serves only when it gives none.
    if (c && one)
        if (const char* text = c->find_plural(one, n)) return text;
    return polish_form(one, few, many, n);
}

std::string format_list(std::string_view pattern, const std::vector<std::string_view>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t next = 0; // the argument of the next "%s"
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A "%" that ends the pattern is copied as it is.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (pattern[i + 1] == 's') {
            // A "%s" with no argument left becomes nothing.
            if (next < args.size()) out += args[next];
            ++next;
            ++i;
            continue;
        }
        // "%N$s": argument N, counted from 1.
        std::size_t j = i + 1, number = 0;
        // The bound keeps number from overflowing: in "%12345$s" reading stops at 1234, the next
        // character is not "$", and the whole text is copied literally.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && number < 1000)
            number = number * 10 + std::size_t(pattern[j++] - '0');
        if (j > i + 1 && j + 1 < pattern.size() && pattern[j] == '$' && pattern[j + 1] == 's') {
            // With arguments a and b, "%2$s %s" gives "b a": a numbered place does not advance
            // next. A number out of range becomes nothing.
            if (number >= 1 && number <= args.size()) out += args[number - 1];
            i = j + 1;
            continue;
        }
        // Any other "%" is plain text, so "%d" comes out unchanged.
        out += c;
    }
    return out;
}

// The context keeps this "," apart from a comma translated elsewhere; with no translation the
// Polish comma stays.
const char* DecimalSeparator() {
    // TRANSLATORS: the character between the whole part and the fraction of a number.
    return trc("decimal separator", ",");
}

} // namespace i18n
