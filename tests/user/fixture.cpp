/*
 * Gives each test a clean window system and a window class that logs the messages it receives. The
 * log, the paint hook and the class outlive a single test, so the constructor resets them and the
 * destructor removes windows and queued messages. Tests create a window, act on the host, then
 * call pump to collect what arrived.
 */
#include "tests/user/fixture.h"

namespace {

// Logs before handling, so messages sent from within a handler appear after the one that caused
// them.
LRESULT recorder_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    message_log().push_back(Logged{message, wParam, lParam, window});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        if (g_paint_body) g_paint_body(window, ps);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HBRUSH scene_brush() {
    // Created once and shared by all tests, so re-registering the class does not create another
    // brush.
    static const HBRUSH brush = CreateSolidBrush(kSceneBlue);
    return brush;
}

} // namespace

void (*g_paint_body)(HWND, const PAINTSTRUCT&) = nullptr;

std::vector<Logged>& message_log() {
    static std::vector<Logged> log;
    return log;
}

UserTest::UserTest() {
    host.on_failure = [](const std::string& reason) { ADD_FAILURE() << reason; };
    InstallResources(resources);
    message_log().clear();
    g_paint_body = nullptr;
    WNDCLASS wc;
    wc.lpfnWndProc = recorder_proc;
    wc.hbrBackground = scene_brush();
    wc.lpszClassName = "Recorder";
    // The class may remain from the previous test, and its name must be free before it is
    // registered again.
    UnregisterClass("Recorder", nullptr);
    RegisterClass(&wc);
}

UserTest::~UserTest() {
    // Hooks of the test body may refer to its locals, which are gone now.
    host.on_idle(nullptr);
    host.on_failure = [](const std::string& reason) { ADD_FAILURE() << reason; };
    while (HWND w = MainWindowHandle())
        DestroyWindow(w);
    MSG msg;
    // Empties the queue, including what destroying the windows posted, so nothing reaches the next
    // test.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetCursor(nullptr);
    g_paint_body = nullptr;
}

HWND UserTest::make_window(int client_width, int client_height) {
    RECT r{0, 0, client_width, client_height};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND w = CreateWindow("Recorder", "Test", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    message_log().clear();
    return w;
}

HWND UserTest::make_shown_window(int client_width, int client_height) {
    const HWND w = make_window(client_width, client_height);
    ShowWindow(w, SW_SHOWNORMAL);
    message_log().clear();
    return w;
}

std::vector<Logged> UserTest::pump() {
    message_log().clear();
    host.run_until_idle();
    return message_log();
}
