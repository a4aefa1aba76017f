// The program's Qt tests run on Qt's offscreen platform unless told otherwise. Each test makes
// its own Qt session, as the program's main() does; nothing of Qt exists between tests.
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QtMessageHandler g_default_handler = nullptr;

// The offscreen platform says what it cannot do (raise, size hints) on every window.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    g_default_handler(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_default_handler = qInstallMessageHandler(QuietHandler);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
