// energywnd.cpp - the "Bilans energii" window.
#include "energy/energywnd.h"

#include "energy/energy_place.h"
#include "energy/energy_plot.h"
#include "i18n/i18n.h"

#include <algorithm>

namespace {

// The shortest time between two repaints for new points, wall clock.
constexpr std::uint64_t kFrameUs = 100000;
// Outer size as the window first opens, where the screen has room for it.
constexpr int kWidth = 480;
constexpr int kHeight = 480;
// A look at the queue handles at most this many messages, so the loop always goes on.
constexpr int kMaxMessages = 64;

// The outer size of a window of `style` whose client area is w x h.
PixelSize OuterSize(DWORD style, int w, int h) {
    RECT r{0, 0, w, h};
    AdjustWindowRect(&r, style, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

TEnergyWnd::TEnergyWnd(TWindowsObject* Parent, const EnergySeries& series)
    : TWindow(Parent, i18n::tr("Bilans energii")), series_(series) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    // Where the user puts the window, and at what size, it opens again this session.
    Bind(WM_MOVE, &TEnergyWnd::WMMove);
    Bind(WM_SIZE, &TEnergyWnd::WMSize);
}

void TEnergyWnd::Place(const EnergyWindowScene& scene) {
    const HWND owner = Parent ? Parent->HWindow : HWND();
    RECT main{}, client{};
    GetWindowRect(owner, &main);
    GetClientRect(owner, &client);
    // The main window's client area on the screen: inside its frame, under its menu bar.
    const int side = (main.right - main.left - client.right) / 2;
    const RECT main_client{main.left + side, main.bottom - side - client.bottom,
                           main.left + side + client.right, main.bottom - side};
    const RECT at = PlaceEnergyWindow(
        main, main_client, main_client.left + scene.panel_right, main_client.left + scene.centre_x,
        {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, {kWidth, kHeight},
        OuterSize(Attr.Style, kEnergyMinClientWidth, kEnergyMinClientHeight));
    Attr.X = at.left;
    Attr.Y = at.top;
    Attr.W = at.right - at.left;
    Attr.H = at.bottom - at.top;
}

void TEnergyWnd::Remember() {
    RECT r;
    if (!HWindow || !GetWindowRect(HWindow, &r)) return;
    Attr.X = r.left;
    Attr.Y = r.top;
    Attr.W = r.right - r.left;
    Attr.H = r.bottom - r.top;
}

void TEnergyWnd::WMMove(TMessage& Msg) {
    TWindow::WMMove(Msg);
    Remember();
}

void TEnergyWnd::WMSize(TMessage& Msg) {
    TWindow::WMSize(Msg);
    // A minimised window keeps the size it comes back with.
    if (Msg.WParam != SIZE_MINIMIZED) Remember();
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

void TEnergyWnd::Open(const EnergyWindowScene& scene) {
    if (HWindow) {
        ShowWindow(HWindow, SW_SHOWNORMAL);
        return;
    }
    if (!placed_) {
        Place(scene);
        placed_ = true;
    }
    if (!Create()) return;
    const PixelSize least = OuterSize(Attr.Style, kEnergyMinClientWidth, kEnergyMinClientHeight);
    SetWindowMinSize(HWindow, least.width, least.height);
    Show(SW_SHOWNORMAL);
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
