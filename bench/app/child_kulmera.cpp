// The program on the Qt host, as main() starts it, for measurements:
//   app_bench_kulmera first-frame     prints the time of the first painted frame and the RSS
//   app_bench_kulmera paced SECONDS [ZOOM [overlays]]
//                                     then runs the start-up system at the default pace for
//                                     SECONDS in a window zoomed ZOOM times (1 unless given),
//                                     with every overlay of "Widok" on and the view following
//                                     the centre of mass when asked, and prints the processor
//                                     time it took
#include "app/mainwnd.h"
#include "app/program_data.h"
#include "app/winmain.h"
#include "child_common.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "platform/host/qt/qt_host.h"
#include "resources/kulmera_resources.h"
#include "views/teacher_view.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

namespace {

double ProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Handles everything queued, painting included.
void HandleQueue() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "first-frame";
    const int zoom = mode == "paced" && argc > 3 ? std::atoi(argv[3]) : 1;
    const bool overlays = mode == "paced" && argc > 4 && std::string(argv[4]) == "overlays";
    QtHostSession session(argc, argv);
    session.host().set_zoom(zoom);
    InstallResources(KulmeraResources());
    SetPictureSearchPath({KULMERA_BENCH_PICTURES});
    LoadPictures();
    TestApp app("KMApp", ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
    app.InitApplication();
    app.InitInstance();
    HandleQueue();
    session.host().flush_presentation();
    QCoreApplication::processEvents();
    std::printf("frame_ns=%llu rss_kb=%ld\n", (unsigned long long)app_bench::MonotonicNs(),
                app_bench::ResidentKb());

    if (mode == "paced") {
        const double seconds = argc > 2 ? std::atof(argv[2]) : 3;
        const HWND window = app.MainWindow->HWindow;
        bool stopped = false;
        QTimer::singleShot(int(seconds * 1000), [&] {
            HostPostKey(window, WM_KEYDOWN, VK_SPACE);
            stopped = true;
        });
        SetStepsPerSecond(kDefaultStepsPerSecond);
        if (overlays) {
            for (WPARAM key : {'V', 'F', 'N', 'C'})
                HostPostKey(window, WM_KEYDOWN, key);
            HostPostCommand(window, views::kCmdFollowCentre);
            HandleQueue();
        }
        const double cpu0 = ProcessorSeconds();
        const std::uint64_t wall0 = app_bench::MonotonicNs();
        HostPostCommand(window, 203);
        MSG msg;
        while (!stopped && GetMessage(&msg, HWND(), 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        HandleQueue();
        const double wall = double(app_bench::MonotonicNs() - wall0) * 1e-9;
        std::printf("cpu_s=%.6f wall_s=%.6f steps=%.0f\n", ProcessorSeconds() - cpu0, wall,
                    GlobalT / DT);
    }
    std::fflush(stdout);
    // The measurement is over: no closing question, no orderly shutdown to time.
    std::_Exit(0);
}
