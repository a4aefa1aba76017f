// fixture.h - a headless host per test, a recording window class, and clean-up between tests.
#pragma once

#include "platform/host/headless/headless_host.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One message as a window procedure received it.
struct Logged {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hwnd;
    friend bool operator==(const Logged& a, const Logged& b) {
        return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
    }
    friend std::ostream& operator<<(std::ostream& os, const Logged& m) {
        return os << "{0x" << std::hex << m.message << ", 0x" << m.wParam << ", 0x"
                  << static_cast<DWORD>(m.lParam) << std::dec << "}";
    }
};

inline Logged Msg(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return Logged{message, wParam, lParam, HWND()};
}

// Everything the "Recorder" class's procedure sees, in order.
std::vector<Logged>& message_log();
// What the recorder does inside WM_PAINT, after BeginPaint (null: nothing).
extern void (*g_paint_body)(HWND window, const PAINTSTRUCT& ps);

class UserTest : public ::testing::Test {
protected:
    UserTest();
    ~UserTest() override;

    // A hidden top-level "Recorder" window with this client size (outer size through
    // AdjustWindowRect), background RGB(0, 0, 64); the log starts empty.
    HWND make_window(int client_width = 632, int client_height = 434);
    // Shows it and clears the log of what showing sent.
    HWND make_shown_window(int client_width = 632, int client_height = 434);
    // Dispatches until the queue is empty; returns what the recorder saw meanwhile.
    std::vector<Logged> pump();

    HeadlessHost host;
    ResourceTable resources;
};

inline constexpr COLORREF kSceneBlue = RGB(0, 0, 64);
inline constexpr std::uint32_t kSceneBluePixel = 0x000040;
