#include "platform/host/qt/polish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kulmera::qt {

namespace {
QTranslator* g_translator = nullptr;
} // namespace

bool InstallPolishTranslation() {
    // Texts that Qt takes from the locale rather than from its catalogue (the file types of
    // the file dialog) are Polish too.
    QLocale::setDefault(QLocale(QLocale::Polish));
    if (g_translator) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The program speaks Polish whatever the user's locale is.
    if (!translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_translator = translator;
    // The translator dies with the application; forget it then, so a later application
    // (tests make several) loads its own.
    QObject::connect(translator, &QObject::destroyed, [] { g_translator = nullptr; });
    return true;
}

bool PolishTranslationInstalled() {
    return g_translator != nullptr;
}

} // namespace kulmera::qt
