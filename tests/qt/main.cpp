// The Qt host's tests run on Qt's offscreen platform unless told otherwise.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
    // A HOME of its own, empty, so that a test can see what Qt writes there.
    std::string home = (std::filesystem::temp_directory_path() / "kulmera_qt_home_XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    g_default_handler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
