// file_dialog_memory: the heap that each opening of the file chooser keeps, against Qt's bare
// QFileDialog opened the same way in the same run, each with Qt's pixmap cache kept and with
// it emptied after every opening. Offscreen unless told otherwise.
//
//   file_dialog_memory [FOLDER [OPENINGS]]      (defaults: the current folder, 400)
//
// Each opening shows the dialog until its folder is read and drawn, then closes it. The bytes
// are glibc's in-use heap (mallinfo2) after malloc_trim, measured after a warm-up of 20.
#include "platform/host/qt/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPixmapCache>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

std::size_t InUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Bytes kept per opening over `openings` runs of `open`.
double KeptPerOpening(const std::function<void()>& open, int openings, bool empty_cache) {
    const auto once = [&] {
        QTimer::singleShot(100, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (empty_cache) QPixmapCache::clear();
    };
    for (int i = 0; i < 20; i++)
        once();
    const std::size_t before = InUse();
    for (int i = 0; i < openings; i++)
        once();
    return (double(InUse()) - double(before)) / openings;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const int openings = argc > 2 ? std::atoi(argv[2]) : 400;

    FileDialogRequest request;
    request.filters = {{"Ładunki(*.kul)", "*.kul"}, {"Wszystkie zbiory(*.*)", "*.*"}};
    request.initial_dir = folder.toStdString();
    const auto ours = [&] { kulmera::qt::RunFileDialog(nullptr, request); };
    const auto bare = [&] {
        QFileDialog chooser(nullptr, QString(), folder);
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.exec();
    };
    std::printf("pixmap cache limit: %d KB; %d openings of %s\n", QPixmapCache::cacheLimit(),
                openings, qPrintable(folder));
    for (const bool empty_cache : {false, true}) {
        const double kept_ours = KeptPerOpening(ours, openings, empty_cache);
        const double kept_bare = KeptPerOpening(bare, openings, empty_cache);
        std::printf("%s: chooser %.0f B, bare QFileDialog %.0f B per opening\n",
                    empty_cache ? "pixmap cache emptied after each" : "pixmap cache kept",
                    kept_ours, kept_bare);
    }
    return 0;
}
