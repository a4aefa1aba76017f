// A bare Qt window with a label, the size of the program's window: the time of its first
// painted frame and its resident memory, as the program's are measured.
#include "child_common.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>

#include <cstdlib>

namespace {

class Label : public QLabel {
public:
    using QLabel::QLabel;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        painted = true;
    }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    Label label("Kulmera v.1.0");
    label.resize(632, 453);
    label.move(0, 0);
    label.show();
    while (!label.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("frame_ns=%llu rss_kb=%ld\n", (unsigned long long)app_bench::MonotonicNs(),
                app_bench::ResidentKb());
    std::fflush(stdout);
    std::_Exit(0);
}
