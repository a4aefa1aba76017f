// The Qt host on Qt's offscreen platform: what the simulation loop pays for a look at an empty
// queue, and what presenting a whole 640 x 480 frame costs next to drawing the same pixels
// with QPainter::drawImage alone, at 1x and enlarged to 2x.
#include "platform/host/qt/qt_host.h"
#include "platform/win16.h"
#include "ratio.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kZoom = 2;

// One application and one host for the whole run, with two shown windows whose client areas
// are kWidth x kHeight: one at 1x, one zoomed by kZoom.
struct Setup {
    int argc = 1;
    char name[16] = "host_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QtHost> host;
    HWND window;
    HWND zoomed;

    Setup() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = std::make_unique<QApplication>(argc, argv);
        host = std::make_unique<QtHost>();
        SetHost(host.get());
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = HINSTANCE(1u);
        wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 64));
        wc.lpszClassName = "HostBench";
        RegisterClass(&wc);
        window = MakeWindow();
        host->set_zoom(kZoom);
        zoomed = MakeWindow();
        host->set_zoom(1);
        settle();
    }

    static HWND MakeWindow() {
        RECT r{0, 0, kWidth, kHeight};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        const HWND made =
            CreateWindow("HostBench", "host_bench", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                         r.bottom - r.top, HWND(), HMENU(), HINSTANCE(1u), nullptr);
        ShowWindow(made, SW_SHOWNORMAL);
        return made;
    }

    // Handles everything that showing the window brought, and leaves nothing to paint.
    void settle() {
        MSG msg;
        for (int i = 0; i < 10; ++i) {
            host->deliver_input();
            while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            ValidateRect(window, nullptr);
            ValidateRect(zoomed, nullptr);
        }
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// A look at an empty queue, as the painting loop makes between two steps.
void BM_PeekMessageEmptyQtHost(benchmark::State& state) {
    Setup& s = TheSetup();
    s.settle();
    MSG msg;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
}
BENCHMARK(BM_PeekMessageEmptyQtHost);

// The same without a host: the queue's own cost.
void BM_PeekMessageEmptyNoHost(benchmark::State& state) {
    Setup& s = TheSetup();
    s.settle();
    SetHost(nullptr);
    MSG msg;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
    SetHost(s.host.get());
}
BENCHMARK(BM_PeekMessageEmptyNoHost);

// A whole frame through the host until it is in the window's backing store; the argument is
// the window's zoom.
void BM_PresentFullFrameQtHost(benchmark::State& state) {
    Setup& s = TheSetup();
    s.settle();
    s.host->set_present_interval_us(0);
    const HWND window = state.range(0) == 1 ? s.window : s.zoomed;
    const Surface* surface = WindowSurface(window);
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state)
        s.host->present(window, *surface, all);
    s.host->set_present_interval_us(16667);
}
BENCHMARK(BM_PresentFullFrameQtHost)->Arg(1)->Arg(kZoom);

// The floor: the window's pixels drawn with QPainter::drawImage alone, onto an image of the
// window's size in the offscreen backing store's format, enlarged `zoom` times (the argument).
void BM_BareDrawImage(benchmark::State& state) {
    Setup& s = TheSetup();
    const int zoom = int(state.range(0));
    const Surface* surface = WindowSurface(s.window);
    const QImage frame(reinterpret_cast<const uchar*>(surface->pixels().data()), kWidth, kHeight,
                       kWidth * 4, QImage::Format_RGB32);
    QImage target(kWidth * zoom, kHeight * zoom, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        if (zoom == 1)
            painter.drawImage(0, 0, frame);
        else
            painter.drawImage(target.rect(), frame);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_BareDrawImage)->Arg(1)->Arg(kZoom);

} // namespace

KULMERA_BENCH_RATIO(present_frame, "BM_PresentFullFrameQtHost/1", "BM_BareDrawImage/1", 1.2);
KULMERA_BENCH_RATIO(present_frame_zoom2, "BM_PresentFullFrameQtHost/2", "BM_BareDrawImage/2", 1.2);
KULMERA_BENCH_RATIO(peek_empty, "BM_PeekMessageEmptyQtHost", "BM_PeekMessageEmptyNoHost", 0);
