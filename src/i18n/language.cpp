/*
 * Cuts locale names and language tags down to a bare language code, and runs the environment's
 * variables through that cut until one gives a code `available` accepts.
 */
#include "i18n/language.h"

#include <cctype>

std::string LanguageOfCode(std::string_view code) {
    // The language ends where the territory, the codeset or the modifier begins.
    const std::size_t end = code.find_first_of("_-.@");
    // With no delimiter `end` is npos and the whole code is kept, so "pl" stays "pl".
    const std::string_view language = code.substr(0, end);
    std::string lower;
    for (const char c : language)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "c" || lower == "posix") return {};
    return lower;
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const std::function<bool(std::string_view)>& available) {
    const auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        // An unset variable reads like an empty one, so the code below needs only one test.
        return v ? std::string_view(v) : std::string_view();
    };
    for (std::string_view list = value("LANGUAGE"); !list.empty();) {
        const std::size_t colon = list.find(':');
        const std::string language = LanguageOfCode(list.substr(0, colon));
        if (!language.empty() && available(language)) return language;
        // npos is handled apart because npos + 1 wraps to 0, which would search the same list
        // again without end.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = value(name);
        if (locale.empty()) continue;
        // The first locale that is set decides, even when it names no language of ours.
        const std::string language = LanguageOfCode(locale);
        return !language.empty() && available(language) ? language : std::string();
    }
    return {};
}
