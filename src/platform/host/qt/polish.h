// polish.h - Qt's own texts (standard buttons, the file dialog) in Polish.
#pragma once

namespace kulmera::qt {

// Loads Qt's Polish catalogue into the application once; false when it is not installed (the
// message boxes then set their button texts themselves). Needs a QCoreApplication.
bool InstallPolishTranslation();
bool PolishTranslationInstalled();

} // namespace kulmera::qt
