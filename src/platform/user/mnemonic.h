// mnemonic.h - the mnemonic of a menu text ('&' before the letter) and the key that chooses it.
//
// A letter with a diacritic is chosen by its own key and by the plain letter's key too, so that
// "&Ładuj" answers L where the keyboard has no Ł (or has it only with AltGr).
#pragma once

#include <string_view>

// The character marked by the first '&' of a UTF-8 menu text that is not part of "&&" and has
// a character after it; 0 when the text marks none.
char32_t MenuMnemonic(std::string_view text);
// The plain upper-case Latin letter of a letter with a diacritic (Ł -> L, ś -> S, é -> E), the
// upper case of a plain Latin letter, and any other character unchanged.
char32_t MnemonicBaseLetter(char32_t c);
