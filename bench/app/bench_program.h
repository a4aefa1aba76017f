// bench_program.h - the program on a headless host, started as WinMain starts it, with the
// pictures, unpaced; for the benchmarks of the loop.
//
//   BenchProgram<> program;            // or BenchProgram<MyHost>
//   program.host.command(203);
#pragma once

#include "app/mainwnd.h"
#include "app/program_data.h"
#include "app/winmain.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "platform/host/headless/headless_host.h"
#include "resources/kulmera_resources.h"

#include <memory>

template <class H = HeadlessHost>
struct BenchProgram {
    H host;
    std::unique_ptr<TestApp> app;

    BenchProgram() {
        // As a fresh process starts: stopped, and nothing left in the queue by an earlier run.
        Simulate = 0;
        GlobalT = 0;
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        }
        InstallResources(KulmeraResources());
        SetPictureSearchPath({KULMERA_BENCH_PICTURES});
        LoadPictures();
        SetStepsPerSecond(0);
        app = std::make_unique<TestApp>("KMApp", ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        app->InitApplication();
        app->InitInstance();
        host.run_until_idle();
    }
    ~BenchProgram() {
        app.reset();
        FreePictures();
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    TMainWnd& wnd() { return *static_cast<TMainWnd*>(app->MainWindow); }
};
