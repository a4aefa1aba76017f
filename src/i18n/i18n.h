// i18n.h - the texts the user reads, in the language chosen: one catalogue per language, the
// program's Polish texts being the source strings.
//
// Mark every text in the source and read it through the catalogue where it is shown:
//
//   i18n::SetLanguage("en");                       // once, at start-up ("pl" is the default)
//   MessageBox(w, i18n::tr("Błędna wartość masy"), i18n::tr("Błąd"), MB_ICONEXCLAMATION);
//   i18n::format(i18n::tr("Czy chcesz usunąć obiekt: %s ?"), name)
//   i18n::ntr("%s krok/s", "%s kroki/s", "%s kroków/s", n)   // Polish one, few, many
//   Command(100, N_("&Ładuj parametry układu"))    // marked here, read through tr() later
//
// With Polish chosen, every function answers its Polish argument itself, byte for byte; with
// another language, its translation, or the Polish text where the catalogue has none. The
// catalogues are built into the program (msgfmt at build time, from po/*.po), so choosing one
// needs no installed locale and no file: the same code runs on the desktop and in a browser.
// xgettext finds the marked texts by the names tr, trc:1c,2, ntr:1,3, N_ and NC_:1c,2.
//
// Everything here runs on the user-interface thread; the language is meant to be chosen
// before the first text is read (a text already handed out is not translated again).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text marked for the catalogue, left in Polish where it stands (tables of texts that are
// read through tr() where they are shown).
#define N_(text) text
// The same for a text read through trc(context, text).
#define NC_(context, text) text

namespace i18n {

// The language of the source strings, always available.
inline constexpr std::string_view kSourceLanguage = "pl";

// Chooses the language of `code` ("en", "en_GB.UTF-8", "en-GB", "pl"; see LanguageOfCode).
// False, and the language unchanged, when the program has no catalogue for it; an empty
// code or "C" chooses Polish.
bool SetLanguage(std::string_view code);
// The language in use: "pl" or one of Languages().
std::string_view Language();
// Whether `code` names a language the program speaks.
bool HasLanguage(std::string_view code);
// Every language the program speaks, Polish first.
std::vector<std::string> Languages();
// The first of `preferences` (codes in order, as a browser lists them) that the program speaks;
// empty when none is.
std::string FirstAvailable(const std::vector<std::string>& preferences);
// The language the desktop's environment asks for (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG:
// see LanguageFromEnvironment); Polish when it asks for none that the program speaks.
std::string LanguageOfEnvironment();

// Adds (or replaces) the catalogue of `language` from the bytes of a .mo file, which must
// outlive the program. False when the bytes are no catalogue. The built-in catalogues are
// there from the start.
bool AddCatalogue(std::string_view language, std::string_view mo_bytes);

// The text of `msgid` in the language in use.
const char* tr(const char* msgid);
// The same for a text that needs a context to be told apart from the same Polish words
// elsewhere.
const char* trc(const char* context, const char* msgid);
// A text that agrees with a count `n`, given in its three Polish forms: `one` (1), `few` (2-4,
// 22-24 ...) and `many` (0, 5-21, 25-31 ...). The catalogue keys it by `one` and `many` and
// holds the forms of its own language.
const char* ntr(const char* one, const char* few, const char* many, std::uint64_t n);

// `pattern` with its directives replaced: "%s" by the next argument, "%1$s", "%2$s" ... by the
// argument of that number (a translation may reorder them), "%%" by "%". Anything else is
// copied as it stands; a directive without an argument is left out.
std::string format_list(std::string_view pattern, const std::vector<std::string_view>& args);
template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return format_list(pattern, {std::string_view(args)...});
}

// The decimal separator of numbers shown in the language in use: "," in Polish.
const char* DecimalSeparator();

} // namespace i18n
