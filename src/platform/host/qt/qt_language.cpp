#include "platform/host/qt/qt_language.h"

#include "i18n/i18n.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace kulmera::qt {

namespace {
QTranslator* g_translator = nullptr;
QString g_translated; // the language g_translator speaks
} // namespace

QLocale ProgramLocale() {
    const QString language = QString::fromUtf8(i18n::Language());
    // The desktop's own locale where it speaks the program's language (English as written in
    // Britain or in America), else the language's main one.
    const QLocale system = QLocale::system();
    if (QLocale::languageToCode(system.language()) == language) return system;
    return QLocale(language);
}

bool InstallQtLanguage() {
    const QLocale locale = ProgramLocale();
    QLocale::setDefault(locale);
    const QString language = QString::fromUtf8(i18n::Language());
    if (g_translator && g_translated == language) return true;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
        g_translator = nullptr;
    }
    // Qt's texts are written in English.
    if (language == QStringLiteral("en")) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The program's language whatever the user's locale is.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_translator = translator;
    g_translated = language;
    // The translator dies with the application; forget it then, so a later application
    // (tests make several) loads its own.
    QObject::connect(translator, &QObject::destroyed, [] { g_translator = nullptr; });
    return true;
}

bool QtSpeaksTheLanguage() {
    const QString language = QString::fromUtf8(i18n::Language());
    return language == QStringLiteral("en") || (g_translator && g_translated == language);
}

} // namespace kulmera::qt
