// energywnd.cpp - the "Bilans energii" window.
#include "energy/energywnd.h"

#include "energy/energy_plot.h"
#include "i18n/i18n.h"

#include <algorithm>

namespace {

// The shortest time between two repaints for new points, wall clock.
constexpr std::uint64_t kFrameUs = 100000;
// Outer size; the window stands right of the main window where the screen allows.
constexpr int kWidth = 480;
constexpr int kHeight = 480;
constexpr int kLeft = 640;
// A look at the queue handles at most this many messages, so the loop always goes on.
constexpr int kMaxMessages = 64;

} // namespace

TEnergyWnd::TEnergyWnd(TWindowsObject* Parent, const EnergySeries& series)
    : TWindow(Parent, i18n::tr("Bilans energii")), series_(series) {
    Attr.X = std::max(0, std::min(kLeft, GetSystemMetrics(SM_CXSCREEN) - kWidth));
    Attr.Y = 0;
    Attr.W = kWidth;
    Attr.H = kHeight;
}

void TEnergyWnd::GetWindowClass(WNDCLASS& WndClass) {
    TWindow::GetWindowClass(WndClass);
    WndClass.hIcon = LoadIcon(WndClass.hInstance, "ProgramIcon");
    // One brush for the life of the program; Paint covers the whole client area anyway.
    static const HBRUSH background = CreateSolidBrush(RGB(192, 192, 192));
    WndClass.hbrBackground = background;
}

const char* TEnergyWnd::GetClassName() {
    return "KulmeraEnergy";
}

void TEnergyWnd::Paint(HDC DC, PAINTSTRUCT&) {
    RECT client;
    GetClientRect(HWindow, &client);
    DrawEnergyPlot(DC, client, series_);
    painted_at_ = GetMicroseconds();
    behind_ = false;
}

void TEnergyWnd::Open() {
    if (HWindow) {
        ShowWindow(HWindow, SW_SHOWNORMAL);
        return;
    }
    if (Create()) Show(SW_SHOWNORMAL);
}

void TEnergyWnd::SeriesChanged() {
    if (HWindow) InvalidateRect(HWindow, nullptr, FALSE);
}

void TEnergyWnd::Sampled() {
    if (!HWindow) return;
    behind_ = true;
    if (GetMicroseconds() - painted_at_ >= kFrameUs) InvalidateRect(HWindow, nullptr, FALSE);
    HandleWaiting();
}

void TEnergyWnd::HandleWaiting() {
    MSG msg;
    for (int n = 0; n < kMaxMessages && HWindow; n++) {
        if (!PeekMessage(&msg, HWindow, 0, 0, PM_REMOVE)) break;
        DispatchMessage(&msg);
    }
}

void TEnergyWnd::LoopEnded() {
    if (HWindow && behind_) InvalidateRect(HWindow, nullptr, FALSE);
}
