// qt_language.h - Qt's own texts (standard buttons, the file dialog) and its locale in the
// program's language (i18n::Language()).
#pragma once

#include <QLocale>

namespace kulmera::qt {

// Makes Qt speak the program's language, once per application: its locale (the file types,
// sizes and dates that Qt writes from it) and, for a language other than Qt's own English,
// Qt's catalogue of it. False when that catalogue is not installed (the message boxes then set
// their button texts themselves). Needs a QCoreApplication.
bool InstallQtLanguage();
// Whether Qt's own texts are in the program's language: English, or a catalogue loaded.
bool QtSpeaksTheLanguage();
// The locale of the program's language.
QLocale ProgramLocale();

} // namespace kulmera::qt
