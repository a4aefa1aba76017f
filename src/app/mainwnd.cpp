// mainwnd.cpp - the main window's construction, window class, set-up, closing, size and
// activation handling, the About box, and the binding of every handler.
#include "app/mainwnd.h"

#include "app/globproc.h"
#include "app/program_data.h"
#include "energy/energywnd.h"
#include "help/guide.h"
#include "views/orbit_window.h"

#include "app/star_random.h"
#include "i18n/i18n.h"
#include "model/simulation.h"

#include <filesystem>
#include <system_error>
#include <utility>

std::int16_t WorkPictureNumber = 7;

HCURSOR I_Cursor;
HCURSOR M_Cursor;
HCURSOR V1_Cursor;
HCURSOR V2_Cursor;
HCURSOR Arr_Cursor;

namespace {

std::uint32_t g_star_seed = 1;

// Resource ids of the tool cursors.
constexpr int kInfoCursor = 116;
constexpr int kMeasureCursor = 117;
constexpr int kVel1Cursor = 118;
constexpr int kVel2Cursor = 119;

// 32-bit signed product, wrapping as the real system's int arithmetic does.
std::int32_t Mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * b);
}

HINSTANCE ApplicationInstance() {
    TApplication* app = ::GetApplication();
    return app ? app->hInstance : ProgramInstance();
}

} // namespace

int StarRandom() {
    g_star_seed = g_star_seed * 22695477u + 1u;
    return static_cast<int>((g_star_seed >> 16) & 32767u);
}

void SeedStarRandom(std::uint32_t seed) {
    g_star_seed = seed;
}

TMainWnd::TMainWnd(TWindowsObject* Parent, const char* Title) : TWindow(Parent, Title) {
    AssignMenu("MainMenu");
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 640;
    Attr.H = 480;

    DT = 1;
    SkalaX = SkalaY = 1e-5;

    // The bodies' names are the program's texts until the user gives others.
    pm[0].init(i18n::tr("Ziemia"), 6e24, 0, 0, 0, 0, 10);
    pm[1].init(i18n::tr("Księżyc"), 1000, 6.4e6, 0, 0, 8000, 1);
    PMNumber = 2;

    CurrentWork = SIMUL;
    WorkPictureNumber = 7;

    // Frames from x = 5 to 95, six cells of size class 1, labelled by the picture in the slot.
    ds[0].init(5, 5, 95, 1, 6, "gif", "0");
    ds[1].init(5, 50, 95, 1, 6, "gif", "1");
    ds[2].init(5, 95, 95, 1, 6, "gif", "2");
    ds[3].init(5, 145, 95, 1, 6, "gif", "3");
    ds[4].init(5, 190, 95, 1, 6, "gif", "4");
    ds[5].init(5, 5, 95, 1, 6, "gif", "12");
    ds[6].init(5, 50, 95, 1, 6, "gif", "13");

    ytmp = xtmp = -1;

    const HINSTANCE instance = ApplicationInstance();
    I_Cursor = LoadCursor(instance, kInfoCursor);
    M_Cursor = LoadCursor(instance, kMeasureCursor);
    V1_Cursor = LoadCursor(instance, kVel1Cursor);
    V2_Cursor = LoadCursor(instance, kVel2Cursor);
    Arr_Cursor = LoadCursor(HINSTANCE(), IDC_ARROW);

    BindHandlers();
}

TMainWnd::~TMainWnd() {
    if (xtmp != -1) {
        DeleteDC(Tmp_DC);
        DeleteObject(Tmp_BMP);
    }
}

void TMainWnd::BindHandlers() {
    Bind(WM_ACTIVATE, &TMainWnd::WMActivate);
    Bind(WM_LBUTTONDOWN, &TMainWnd::WMLButtonDown);
    Bind(WM_LBUTTONUP, &TMainWnd::WMLButtonUp);
    Bind(WM_RBUTTONDOWN, &TMainWnd::WMRButtonDown);
    Bind(WM_RBUTTONUP, &TMainWnd::WMRButtonUp);
    Bind(WM_MOUSEMOVE, &TMainWnd::WMouseMove);
    Bind(WM_ERASEBKGND, &TMainWnd::WMEraseBkgnd);
    Bind(WM_SIZE, &TMainWnd::WMSize);
    Bind(WM_COMMAND, &TMainWnd::WMCommand);
    Bind(WM_CHAR, &TMainWnd::WMChar);
    Bind(WM_KEYDOWN, &TMainWnd::WMKeyDown);
    Bind(WM_LOADSTARTUPFILE, &TMainWnd::WMLoadStartupFile);
    Bind(WM_MOUSEWHEEL, &TMainWnd::WMMouseWheel);
    Bind(WM_MBUTTONDOWN, &TMainWnd::WMMButtonDown);
    Bind(WM_MBUTTONUP, &TMainWnd::WMMButtonUp);

    Bind(CM_FIRST + 100, &TMainWnd::CMFileLoad);
    Bind(CM_FIRST + 101, &TMainWnd::CMFileSave);
    Bind(CM_FIRST + 102, &TMainWnd::CMAbout);
    Bind(CM_FIRST + 103, &TMainWnd::CMQiut);
    Bind(CM_FIRST + 400, &TMainWnd::CMVelocity1);
    Bind(CM_FIRST + 401, &TMainWnd::CMVelocity2);
    Bind(CM_FIRST + 207, &TMainWnd::CMEnergy);
    Bind(CM_FIRST + 104, &TMainWnd::CMHelp);
}

void TMainWnd::GetWindowClass(WNDCLASS& WndClass) {
    TWindow::GetWindowClass(WndClass);
    WndClass.hIcon = LoadIcon(ApplicationInstance(), "ProgramIcon");
    // No class cursor: the mouse-move handler sets the pointer for the tool mode.
    WndClass.hCursor = HCURSOR();
    // One brush for the life of the program, however often the class is asked for.
    static const HBRUSH background = CreateSolidBrush(RGB(0, 0, 64));
    WndClass.hbrBackground = background;
}

void TMainWnd::SetupWindow() {
    TWindow::SetupWindow();
    ShowPace(); // a pace given on the command line
    ds[0].set(HWindow, static_cast<float>(StalaG));
    ds[1].set(HWindow, static_cast<float>(1 / SkalaX));
    ViewBodiesChanged();
    startup_method_ = TakeStartupMethod();
    if (startup_method_) UseMethod(*startup_method_);
    // Loaded from the queue, after the first size change and activation that showing brings.
    startup_file_ = TakeStartupFile();
    if (!startup_file_.empty()) PostMessage(HWindow, WM_LOADSTARTUPFILE, 0, 0);
}

void TMainWnd::WMLoadStartupFile(TMessage&) {
    const std::string path = std::exchange(startup_file_, std::string());
    if (path.empty()) return;
    // A refusal box then stands over the window as it started, not over an empty frame.
    UpdateWindow(HWindow);
    // The file dialogs then start beside it, as after a file chosen in one.
    std::error_code error;
    RememberFolder(std::filesystem::absolute(path, error).c_str());
    OpenSystemFile(path.c_str());
    if (startup_method_) UseMethod(*startup_method_);
}

BOOL TMainWnd::CanClose() {
    return MessageBox(HWindow, i18n::tr("Czy chcesz zakończyć pracę z programem?"), "Kulmera",
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TMainWnd::CMAbout(TMessage&) {
    MessageBox(HWindow, i18n::tr("Kulmera v.1.0\nInteraktywny symulator grawitacji dwuwymiarowej."),
               i18n::tr("O programie"), MB_OK | MB_ICONINFORMATION);
}

void TMainWnd::CMHelp(TMessage&) {
    ShowGuide(HWindow, ProgramDataDirectories());
}

void TMainWnd::CMQiut(TMessage&) {
    CloseWindow();
}

void TMainWnd::WMSize(TMessage& Msg) {
    TWindow::WMSize(Msg);
    // Minimised, then restored at the size it had: the scene is where it was (the window's
    // pixels kept it), and the run goes on.
    if (Msg.WParam == SIZE_MINIMIZED) {
        Minimised = true;
        return;
    }
    RECT rc;
    GetClientRect(HWindow, &rc);
    const bool restored =
        std::exchange(Minimised, false) && rc.right == LaidOut.right && rc.bottom == LaidOut.bottom;
    LaidOut = rc;
    if (restored) return;

    // The world origin at the centre of the scene; 16-bit divisions truncating toward zero.
    const auto width = static_cast<std::int16_t>(rc.right - rc.left - X_PANEL);
    const auto height = static_cast<std::int16_t>(rc.bottom - rc.top);
    ShiftX = static_cast<std::int16_t>(width / 2 + X_PANEL);
    ShiftY = static_cast<std::int16_t>(height / 2);

    for (int i = 0; i < PMNumber; i++)
        pm[i].pxo = kNoPicture;
    // A frame's origin stands at the new centre, the overlays keep to the new scene.
    view.SizeChanged(rc.right, rc.bottom, SceneRect());

    // A new star field from the continuing series, 32-bit arithmetic truncating toward zero.
    NStars = static_cast<std::int16_t>(20 + Mul32(StarRandom(), 20) / 32768);
    for (int i = 0; i < NStars; i++) {
        StarX[i] = static_cast<std::int16_t>(100 + Mul32(StarRandom(), rc.right - 100) / 32768);
        StarY[i] = static_cast<std::int16_t>(Mul32(StarRandom(), rc.bottom) / 32768);
        StarT[i] = Mul32(StarRandom(), 5) / 32768 == 0 ? 1 : 0;
    }

    // A table shown in the old picture would be put back over the new one: end its pause.
    ResumeFromDataTable();
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TMainWnd::WMActivate(TMessage& Msg) {
    TWindow::WMActivate(Msg);
    if (Msg.WParam == WA_INACTIVE) return;
    // The window's pixels outlive any window or box that covered them: nothing is repainted.
    // A shown data table closes, the screen under it put back, and the run goes on.
    if (CurrentWork == DATATABLE) CloseTable();
}

void TMainWnd::ResumeFromDataTable() {
    if (CurrentWork != DATATABLE) return;
    // The whole window is about to be repainted: the saved area is dropped, not put back.
    DropDataTable(*this);
    Simulate = TablePausedRun ? 1 : 0;
}

void TMainWnd::ShowTime() {
    ds[2].set(HWindow, static_cast<float>(GlobalT / 3600));
}

void TMainWnd::StopRun() {
    Simulate = 0;
    ShowTime();
}

void TMainWnd::CalcF() {
    compute_forces(std::span<PunktMaterialny>(pm, PMNumber));
}
