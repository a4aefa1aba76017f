/*
 * Shows the orbit table in a window that can be served from inside a running loop. Paint asks
 * source_ for a fresh table and notes the time; Tick invalidates the window once that time is half
 * a second old, then dispatches its waiting messages, through which the painting comes.
 */
#include "views/orbit_window.h"

#include "views/view_texts.h"

#include <algorithm>

namespace views {
namespace {

constexpr std::uint64_t kRepaintUs = 500000;
constexpr int kWidth = 480;
constexpr int kHeight = 300;
constexpr int kTop = 500;
// A look at the queue handles at most this many messages, so the loop always goes on.
constexpr int kMaxMessages = 64;

} // namespace

TOrbitWnd::TOrbitWnd(TWindowsObject* parent, Source source)
    : TWindow(parent, i18n::tr(texts::kOrbitWindow)), source_(std::move(source)) {
    // On a screen 1024 pixels wide the left edge is min(640, 1024 - 480) = 544; a screen narrower
    // than the window gives 0.
    Attr.X = std::max(0, std::min(640, GetSystemMetrics(SM_CXSCREEN) - kWidth));
    Attr.Y = std::max(0, std::min(kTop, GetSystemMetrics(SM_CYSCREEN) - kHeight));
    Attr.W = kWidth;
    Attr.H = kHeight;
}

void TOrbitWnd::GetWindowClass(WNDCLASS& WndClass) {
    TWindow::GetWindowClass(WndClass);
    WndClass.hIcon = LoadIcon(WndClass.hInstance, "ProgramIcon");
    static const HBRUSH background = CreateSolidBrush(RGB(192, 192, 192));
    WndClass.hbrBackground = background;
}

const char* TOrbitWnd::GetClassName() {
    return "KulmeraOrbits";
}

void TOrbitWnd::Paint(HDC DC, PAINTSTRUCT&) {
    RECT client;
    GetClientRect(HWindow, &client);
    DrawOrbitTable(DC, client, source_());
    painted_at_ = GetMicroseconds();
}

void TOrbitWnd::Open() {
    if (HWindow) {
        ShowWindow(HWindow, SW_SHOWNORMAL);
        return;
    }
    if (Create()) Show(SW_SHOWNORMAL);
}

void TOrbitWnd::Changed() {
    // No erase is asked for, since DrawOrbitTable fills the whole client area itself.
    if (HWindow) InvalidateRect(HWindow, nullptr, FALSE);
}

void TOrbitWnd::Tick() {
    if (!HWindow) return;
    if (GetMicroseconds() - painted_at_ >= kRepaintUs) InvalidateRect(HWindow, nullptr, FALSE);
    MSG msg;
    // HWindow is tested in each round because a dispatched message may close the window.
    for (int n = 0; n < kMaxMessages && HWindow; n++) {
        if (!PeekMessage(&msg, HWindow, 0, 0, PM_REMOVE)) break;
        DispatchMessage(&msg);
    }
}

} // namespace views
