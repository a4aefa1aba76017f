/*
 * Runs the whole application on a headless host, so that tests can advance it and inspect bodies
 * and pixels. SetUp() resets the program's globals and empties the message queue, and Start()
 * loads the pictures and creates the window. RunSteps() and RunMessageLoop() then hand control to
 * the program and get it back through hooks that send a key press. TearDown() destroys the
 * application before the host it runs on.
 */
#include "app_fixture.h"

#include "app/globproc.h"
#include "app/star_random.h"
#include "image/gif_table.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "resources/kulmera_resources.h"

#include <filesystem>

// The record follows the base call, so it holds the values Paint left, not those it began with.
void SpyWnd::Paint(HDC DC, PAINTSTRUCT& PaintInfo) {
    TMainWnd::Paint(DC, PaintInfo);
    passes.push_back({GlobalT, Simulate});
}

// wnd() casts MainWindow to SpyWnd unchecked, so the window created here must be one.
void SpyApp::InitMainWindow() {
    MainWindow = new SpyWnd(nullptr, "Kulmera v.1.0");
}

bool BuildTreeHasPictures() {
    std::error_code error;
    // The error_code overload reports an unreadable path as false instead of throwing.
    for (int k = 0; k < 17; k++)
        if (!std::filesystem::is_regular_file(
                std::filesystem::path(KULMERA_TEST_PICTURES) / PictureFileName(k), error))
            return false;
    return true;
}

// Comparison is exact, so this suits only a body that has not moved since it was made.
void ExpectBody(const PunktMaterialny& p, const Body& b) {
    SCOPED_TRACE(b.name);
    EXPECT_STREQ(p.name, b.name);
    EXPECT_EQ(p.m, b.m);
    EXPECT_EQ(p.x, b.x);
    EXPECT_EQ(p.x0, b.x);
    EXPECT_EQ(p.y, b.y);
    EXPECT_EQ(p.y0, b.y);
    EXPECT_EQ(p.vx, b.vx);
    EXPECT_EQ(p.vx0, b.vx);
    EXPECT_EQ(p.vy, b.vy);
    EXPECT_EQ(p.vy0, b.vy);
    EXPECT_EQ(p.r, b.r);
    EXPECT_EQ(p.Trace, b.trace);
    EXPECT_EQ(p.pxo, p.px);
    EXPECT_EQ(p.pyo, p.py);
}

std::uint64_t AppTest::SceneRightOfPanelHash() const {
    // FNV-1a over the pixels, row by row.
    const Surface& s = host_->pixels();
    std::uint64_t h = 14695981039346656037u;
    for (int y = 0; y < s.height(); y++)
        for (int x = X_PANEL; x < s.width(); x++) {
            // Whole pixel values go in, not single bytes, so compare the result only with others
            // from this method.
            h ^= s.pixel(x, y);
            h *= 1099511628211u;
        }
    return h;
}

void AppTest::SetUp() {
    host_ = std::make_unique<HeadlessHost>();
    host_->on_failure = [](const std::string& reason) { ADD_FAILURE() << reason; };
    InstallResources(KulmeraResources());
    // What a fresh process starts with.
    SeedStarRandom(1);
    StalaG = 6.67e-11;
    Simulate = 0;
    GlobalT = 0;
    ShiftX = ShiftY = 0;
    NazwaZbioru[0] = '\0';
    RememberWrittenFolder("");
    SetStepsPerSecond(0);
    // Whatever an earlier test left in the queue (its WM_QUIT above all).
    MSG msg;
    // PeekMessage returns WM_QUIT like any other message, where GetMessage would return 0, so only
    // an empty queue ends this loop.
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
}

void AppTest::TearDown() {
    app_.reset();
    FreePictures();
    host_.reset();
    SetStepsPerSecond(kDefaultStepsPerSecond);
}

void AppTest::Start(bool pictures) {
    if (pictures)
        SetPictureSearchPath({std::filesystem::path(KULMERA_TEST_PICTURES)});
    else
        SetPictureSearchPath({});
    LoadPictures();
    app_ = std::make_unique<SpyApp>("KMApp", ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
    app_->InitApplication();
    app_->InitInstance();
    // A failed ASSERT leaves Start() before RunSteps(0) needs the window, but the calling test
    // goes on.
    ASSERT_EQ(app_->Status, 0);
    ASSERT_NE(app_->MainWindow, nullptr);
    RunSteps(0);
}

void AppTest::RunSteps(int steps, const std::function<void()>& each) {
    // A loop that nothing ends would hang the whole suite: end it, and say so.
    static constexpr int kRunaway = 5000000;
    int idle = 0;
    host_->on_idle([this, steps, &idle, &each] {
        ++idle;
        // With steps = 3, each runs on idle calls 1, 2 and 3, and the key follows the third.
        if (each && idle <= steps) each();
        if (idle == steps) host_->key(WM_KEYDOWN, VK_SPACE);
        if (steps == 0 && idle == kRunaway) {
            ADD_FAILURE() << "the simulation loop was still running after " << kRunaway
                          << " steps with nothing to end it (RunSteps(n) ends it after n)";
            host_->key(WM_KEYDOWN, VK_SPACE);
        }
    });
    host_->run_until_idle();
    // The hook refers to the local idle and each, so it must be gone before they are.
    host_->on_idle(nullptr);
}

void AppTest::RunMessageLoop(std::uint64_t microseconds) {
    const auto end = [this] {
        // The loop's look at the queue is filtered to the window and does not see WM_QUIT.
        host_->key(WM_KEYDOWN, VK_SPACE);
        PostQuitMessage(0);
    };
    host_->schedule(host_->clock_us() + microseconds, end);
    // A message loop that spins (the clock stands still then) would never reach the end.
    static constexpr int kRunaway = 2000000;
    int idle = 0;
    host_->on_idle([&] {
        // Testing for equality reports the failure once, even if more idle calls follow.
        if (++idle != kRunaway) return;
        ADD_FAILURE() << "the queue was found empty " << kRunaway << " times: a spinning loop";
        end();
    });
    app_->MessageLoop();
    host_->on_idle(nullptr);
}

void AppTest::WritePng(const std::string& name) const {
    const std::filesystem::path file = std::filesystem::path(KULMERA_TEST_OUTPUT) / (name + ".png");
    host_->pixels().write_png(file.c_str());
}
