// A bare Qt window the size of the program's, showing a 632 x 434 image as the program shows
// its client area (wrapped 32-bit pixels drawn with drawImage, the strip of the menu bar above
// it): the time of its first painted frame and its resident memory, as the program's are
// measured.
#include "child_common.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kClientWidth = 632, kClientHeight = 434, kMenuHeight = 19;

class Picture : public QWidget {
public:
    Picture() : pixels_(std::size_t(kClientWidth) * kClientHeight, 0x000040) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, kClientWidth, kMenuHeight) & event->rect(),
                         QColor(192, 192, 192));
        const QImage image(reinterpret_cast<const uchar*>(pixels_.data()), kClientWidth,
                           kClientHeight, kClientWidth * 4, QImage::Format_RGB32);
        painter.drawImage(QPoint(0, kMenuHeight), image);
        painted = true;
    }

private:
    std::vector<std::uint32_t> pixels_; // 0x00RRGGBB, the scene's dark blue
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    Picture window;
    window.setWindowTitle("Kulmera v.1.0");
    window.resize(kClientWidth, kMenuHeight + kClientHeight);
    window.move(0, 0);
    window.show();
    while (!window.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("frame_ns=%llu rss_kb=%ld\n", (unsigned long long)app_bench::MonotonicNs(),
                app_bench::ResidentKb());
    std::fflush(stdout);
    std::_Exit(0);
}
