// app_fixture.h - the whole program on the headless host, started as WinMain starts it.
//
//   class MyTest : public AppTest {};
//   TEST_F(MyTest, X) {
//       Start();                        // pictures, TestApp, window created and shown
//       host().command(203);
//       RunSteps(100);                  // the loop runs 100 steps, then a key ends it
//   }
#pragma once

#include "app/mainwnd.h"
#include "app/program_data.h"
#include "app/winmain.h"
#include "platform/host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The main window with a record of each pass of Paint: the simulated time and the run flag as
// Paint returned.
class SpyWnd : public TMainWnd {
public:
    using TMainWnd::TMainWnd;
    struct Pass {
        double global_t;
        int simulate;
    };
    std::vector<Pass> passes;
    void Paint(HDC DC, PAINTSTRUCT& PaintInfo) override;
};

class SpyApp : public TestApp {
public:
    using TestApp::TestApp;
    void InitMainWindow() override;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the pictures (none when `pictures` is false), creates the application and its
    // window as Run does, and handles what the start-up queued.
    void Start(bool pictures = false);
    HeadlessHost& host() { return *host_; }
    SpyWnd& wnd() { return *static_cast<SpyWnd*>(app_->MainWindow); }
    TApplication& app() { return *app_; }

    // Handles the queue until it is empty, letting a running loop take `steps` steps before a
    // key press (WM_KEYDOWN, VK_SPACE) ends it, and calling `each` after every one of them.
    // With steps = 0 no loop is expected: one that runs on is ended after millions of steps
    // as a test failure.
    void RunSteps(int steps, const std::function<void()>& each = {});
    // A menu command, then RunSteps(steps).
    void Command(UINT id, int steps = 0) {
        host_->command(id);
        RunSteps(steps);
    }
    // Handles the queue; a loop entered now must be ended by the test's own hook.
    bool RunUntilIdle() { return host_->run_until_idle(); }
    // RunSteps and RunUntilIdle stand in for the message loop without its idle action, so a
    // loop that a message ended stays ended. This runs the application's own message loop
    // instead, idle action and all, for `microseconds` of the virtual clock (a paced loop
    // moves it; an unpaced one never would); then a key ends a running loop and WM_QUIT the
    // message loop.
    void RunMessageLoop(std::uint64_t microseconds);

    // The window's pixels: their hash, and a PNG in the test's build folder.
    std::uint64_t SceneHash() const { return host_->pixels().hash(); }
    // A hash of the pixels right of the instrument panel only.
    std::uint64_t SceneRightOfPanelHash() const;
    void WritePng(const std::string& name) const;

private:
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<SpyApp> app_;
};

// A body as a command made it: current and initial values alike, drawn where it stands.
struct Body {
    const char* name;
    double m, x, y, vx, vy;
    int r, trace;
};
void ExpectBody(const PunktMaterialny& p, const Body& b);

// The picture files in the build tree; empty when they have not been made.
bool BuildTreeHasPictures();
