// A small program on the real Qt host, driven from outside by xvfb_run.sh: its client area
// shows four known colours, a left click draws a black square at once (a window context), and
// it reports on standard output what reached it.
//
//   ready <client width> <client height>   after the first paint
//   click <x> <y>, rclick, command <id>, answer <id of the box's button>, char <code>
//   report commands=<n> clicks=<n> rclicks=<n> moves=<n> chars=<text>   when 'q' closes it
#include "platform/host/qt/qt_host.h"
#include "platform/owl/owl.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 240;
constexpr UINT kCount = 301;
constexpr UINT kAsk = 302;

ResourceTable MakeResources() {
    using M = MenuResourceItem::Kind;
    ResourceTable t;
    t.menus.push_back(
        {"XMENU",
         {{M::Popup,
           0,
           "&Test",
           {{M::Command, kCount, "&Licz", {}}, {M::Command, kAsk, "&Pytanie", {}}}}}});
    return t;
}

class TTestWnd : public TWindow {
public:
    TTestWnd() : TWindow(nullptr, "Kulmera Xvfb") {
        AssignMenu("XMENU");
        RECT r{0, 0, kClientWidth, kClientHeight};
        AdjustWindowRect(&r, Attr.Style, TRUE);
        Attr.X = 40;
        Attr.Y = 40;
        Attr.W = r.right - r.left;
        Attr.H = r.bottom - r.top;
        Bind(WM_LBUTTONDOWN, &TTestWnd::WMLButtonDown);
        Bind(WM_RBUTTONDOWN, &TTestWnd::WMRButtonDown);
        Bind(WM_MOUSEMOVE, &TTestWnd::WMMouseMove);
        Bind(WM_CHAR, &TTestWnd::WMChar);
        Bind(CM_FIRST + kCount, &TTestWnd::CMCount);
        Bind(CM_FIRST + kAsk, &TTestWnd::CMAsk);
    }

    void Paint(HDC dc, PAINTSTRUCT&) override {
        RECT client;
        GetClientRect(HWindow, &client);
        const int mx = client.right / 2, my = client.bottom / 2;
        const struct {
            RECT r;
            COLORREF c;
        } quadrants[] = {
            {{0, 0, mx, my}, RGB(255, 0, 0)},
            {{mx, 0, client.right, my}, RGB(0, 255, 0)},
            {{0, my, mx, client.bottom}, RGB(0, 0, 255)},
            {{mx, my, client.right, client.bottom}, RGB(255, 255, 255)},
        };
        for (const auto& q : quadrants) {
            HBRUSH b = CreateSolidBrush(q.c);
            FillRect(dc, &q.r, b);
            DeleteObject(b);
        }
        if (!ready_) {
            ready_ = true;
            std::printf("ready %d %d\n", client.right, client.bottom);
            std::fflush(stdout);
        }
    }

    void WMLButtonDown(TMessage& msg) {
        ++clicks_;
        const int x = GET_X_LPARAM(msg.LParam), y = GET_Y_LPARAM(msg.LParam);
        HDC dc = GetDC(HWindow);
        const RECT square{x - 5, y - 5, x + 5, y + 5};
        FillRect(dc, &square, (HBRUSH)GetStockObject(BLACK_BRUSH));
        ReleaseDC(HWindow, dc);
        Say("click " + std::to_string(x) + " " + std::to_string(y));
    }
    void WMRButtonDown(TMessage&) {
        ++rclicks_;
        Say("rclick");
    }
    void WMMouseMove(TMessage&) { ++moves_; }
    void WMChar(TMessage& msg) {
        chars_ += char(msg.WParam);
        Say("char " + std::to_string(msg.WParam));
        if (msg.WParam == 'q') {
            Say("report commands=" + std::to_string(commands_) +
                " clicks=" + std::to_string(clicks_) + " rclicks=" + std::to_string(rclicks_) +
                " moves=" + std::to_string(moves_) + " chars=" + chars_);
            CloseWindow();
        }
    }
    void CMCount(TMessage&) {
        ++commands_;
        Say("command " + std::to_string(kCount));
    }

    void CMAsk(TMessage&) {
        const int answer = MessageBox(HWindow, "Czy dalej?", "Pytanie", MB_YESNO | MB_ICONQUESTION);
        Say("answer " + std::to_string(answer));
    }

private:
    static void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    bool ready_ = false;
    int clicks_ = 0, rclicks_ = 0, moves_ = 0, commands_ = 0;
    std::string chars_;
};

class TTestApp : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override { MainWindow = new TTestWnd(); }
};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// What the X11 platform's libraries keep until the process ends is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
#endif

int WinMain(HINSTANCE instance, HINSTANCE prev, const char* cmdLine, int cmdShow) {
    TTestApp app("XvfbApp", instance, prev, cmdLine, cmdShow);
    return app.Run();
}

int main(int argc, char** argv) {
    std::string why;
    if (!QtHostDisplayAvailable(why)) {
        std::fputs(why.c_str(), stderr);
        return 1;
    }
    static const ResourceTable resources = MakeResources();
    QtHostSession session(argc, argv);
    InstallResources(resources);
    return RunWinMain();
}
