// language.h - which language the user asks for: a language code as the desktop or a browser
// gives it, and the desktop's environment.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The language part of a locale name or a language tag, in lower case: "en_GB.UTF-8@euro",
// "en-GB" and "EN" all give "en". Empty for "", "C" and "POSIX" (and "C.UTF-8"), which ask
// for no language: the program's own texts.
std::string LanguageOfCode(std::string_view code);

// The language the environment asks for, among `available` (which answers whether the
// program has a catalogue for a language from LanguageOfCode): the first entry of LANGUAGE
// (a colon-separated list of preferences) that is available; otherwise the language of the
// locale of messages, LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not
// empty), when it is available. Empty when none of them asks for an available language.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const std::function<bool(std::string_view)>& available);
