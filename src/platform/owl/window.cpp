// TWindow: the window class, creation, showing and painting of a framework window.
#include "platform/owl/owl.h"

namespace {

// The object whose window is being created: its procedure's first messages (WM_CREATE) come
// before CreateWindow has returned the handle.
TWindowsObject* g_creating = nullptr;

// Looks the object up by its handle. If none is linked yet, the object waiting in g_creating takes
// the handle, so Dispatch already sees a valid HWindow while the window is still being created.
// The pending pointer is cleared at once, or the next unlinked window would claim the same object.
LRESULT StdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = TWindowsObject::ObjectOf(window);
    if (!object && g_creating) {
        object = g_creating;
        g_creating = nullptr;
        object->AttachHandle(window);
    }
    if (!object) return DefWindowProc(window, message, wParam, lParam);
    const LONG result = object->Dispatch(message, wParam, lParam);
    // Unlinking waits until the handlers have run, because they still need HWindow. A handler may
    // also have deleted the object; its destructor then removed the map entry, so the lookup fails
    // and the dead pointer is compared but not followed.
    if (message == WM_DESTROY && TWindowsObject::ObjectOf(window) == object) object->DetachHandle();
    return result;
}

} // namespace

TWindow::TWindow(TWindowsObject* parent, const char* title) : TWindowsObject(parent) {
    Title = title ? title : "";
}

TWindow::~TWindow() {
    // A menu that never reached a window is still ours.
    if (Attr.Menu && !HWindow) DestroyMenu(Attr.Menu);
}

// Loads the new menu before touching the old one, so a failed load leaves the current menu in
// place. SetMenu comes before DestroyMenu because it takes the old menu off the window; destroying
// a menu still attached would report an empty bar to the host.
BOOL TWindow::AssignMenu(const char* menuName) {
    const TApplication* app = GetApplication();
    const HMENU menu = LoadMenu(app ? app->hInstance : ProgramInstance(), menuName);
    if (!menu) return FALSE;
    const HMENU old = Attr.Menu;
    Attr.Menu = menu;
    if (HWindow) SetMenu(HWindow, menu);
    if (old) DestroyMenu(old);
    return TRUE;
}

void TWindow::GetWindowClass(WNDCLASS& windowClass) {
    const TApplication* app = GetApplication();
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = StdWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = app ? app->hInstance : ProgramInstance();
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = GetClassName();
}

const char* TWindow::GetClassName() {
    return "OWLWindow";
}

void TWindow::Paint(HDC dc, PAINTSTRUCT& paint) {
    (void)dc;
    (void)paint;
}

BOOL TWindow::Create() {
    if (HWindow) return TRUE;
    WNDCLASS wc;
    GetWindowClass(wc);
    // Set again whatever GetWindowClass filled in: only StdWndProc links the new handle to its
    // object, and the class name must match the one given to CreateWindow below.
    wc.lpfnWndProc = StdWndProc;
    const char* className = GetClassName();
    wc.lpszClassName = className;
    // The latest definition of a class wins, so that each run gets the class it asks for.
    if (!RegisterClass(&wc)) {
        UnregisterClass(className, wc.hInstance);
        if (!RegisterClass(&wc)) return FALSE;
    }
    const TApplication* app = GetApplication();
    g_creating = this;
    const HWND window = CreateWindow(className, Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W,
                                     Attr.H, Parent ? Parent->HWindow : HWND(), Attr.Menu,
                                     app ? app->hInstance : ProgramInstance(), nullptr);
    // Cleared even if no message claimed it; otherwise a message for some later unlinked window
    // would be bound to this object.
    g_creating = nullptr;
    if (!window) return FALSE;
    // Covers a creation during which no message reached StdWndProc. SetupWindow may then rely on
    // HWindow in either case.
    if (!HWindow) AttachHandle(window);
    SetupWindow();
    return TRUE;
}

void TWindow::Show(int cmdShow) {
    if (HWindow) ShowWindow(HWindow, cmdShow);
}

void TWindow::WMPaint(TMessage& msg) {
    PAINTSTRUCT ps;
    // Without a device context there is nothing to draw on, so Paint is skipped and msg.Result is
    // left as it was.
    if (!BeginPaint(HWindow, &ps)) return;
    Paint(ps.hdc, ps);
    EndPaint(HWindow, &ps);
    msg.Result = 0;
}

void TWindow::WMSize(TMessage& msg) {
    DefWndProc(msg);
}
void TWindow::WMActivate(TMessage& msg) {
    DefWndProc(msg);
}
void TWindow::WMMove(TMessage& msg) {
    DefWndProc(msg);
}

// Runs only for messages that no bound handler took. Anything not listed here goes on to the base
// class, which deals with commands, closing and destruction.
void TWindow::DefaultDispatch(TMessage& msg) {
    switch (msg.Message) {
    case WM_PAINT:
        WMPaint(msg);
        break;
    case WM_SIZE:
        WMSize(msg);
        break;
    case WM_ACTIVATE:
        WMActivate(msg);
        break;
    case WM_MOVE:
        WMMove(msg);
        break;
    default:
        TWindowsObject::DefaultDispatch(msg);
        break;
    }
}
