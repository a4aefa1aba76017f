// owl.h - the application framework: TApplication, TWindow, TDialog, TWindowsObject, TMessage.
//
// A window or dialog class binds its message handlers by number in its constructor:
//
//   class TMainWnd : public TWindow {
//   public:
//       TMainWnd(TWindowsObject* parent, const char* title) : TWindow(parent, title) {
//           Bind(WM_SIZE, &TMainWnd::WMSize);           // a window message
//           Bind(CM_FIRST + 102, &TMainWnd::CMAbout);   // menu command 102
//       }
//       void WMSize(TMessage& msg) { TWindow::WMSize(msg); ... }
//   };
//
// Dispatch of a message: the handler bound to its number; otherwise the framework's own
// handling (WM_COMMAND -> WMCommand, WM_PAINT -> Paint between BeginPaint and EndPaint,
// WM_CLOSE -> CloseWindow, ...); otherwise DefWndProc. The default WMCommand sends a menu
// command n to the handler bound to CM_FIRST + n and a control's command to ID_FIRST + n; an
// id without a handler does nothing.
//
// Closing: the close button, the system menu and CloseWindow() all ask CanClose (for the main
// window: the application's CanClose, which asks the window's); on TRUE the window is
// destroyed, and destroying the main window ends TApplication::Run.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <string>
#include <vector>

class TApplication;
class TWindow;
class TDialog;

// Message numbers of command handlers: CM_FIRST + menu id, ID_FIRST + control id.
inline constexpr UINT ID_FIRST = 0x8000;
inline constexpr UINT CM_FIRST = 0xA000;

// The message record handed to every handler. Result is what the window procedure returns.
struct TMessage {
    HWND Receiver;
    WORD Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LONG Result = 0;

    WORD LPLo() const { return LOWORD(static_cast<DWORD>(LParam)); } // e.g. the mouse x
    WORD LPHi() const { return HIWORD(static_cast<DWORD>(LParam)); } // e.g. the mouse y
};
using RTMessage = TMessage&;

class TWindowsObject {
public:
    explicit TWindowsObject(TWindowsObject* parent);
    virtual ~TWindowsObject(); // destroys the window if it still exists
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    HWND HWindow;           // null until the window exists and after it is destroyed
    TWindowsObject* Parent; // null for the main window
    std::string Title;      // UTF-8

    // Called once the window (or the dialog's controls) exists, before it is shown.
    virtual void SetupWindow();
    // Asked before the window closes; FALSE keeps it.
    virtual BOOL CanClose();
    // Closes the window if CanClose (for the main window: the application's CanClose) agrees.
    virtual void CloseWindow();
    // Destroys the window without asking.
    virtual void ShutDownWindow();
    // The default command dispatch (see the header comment).
    virtual void WMCommand(TMessage& msg);
    // The system's default handling of a message (DefWindowProc), its answer in msg.Result.
    virtual void DefWndProc(TMessage& msg);

    // WM_CLOSE: CloseWindow(). WM_DESTROY: for the main window, PostQuitMessage(0).
    virtual void WMClose(TMessage& msg);
    virtual void WMDestroy(TMessage& msg);

    // Runs one message through the bound handlers and the framework's handling.
    LONG Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // The object behind a window handle made by the framework; null for any other.
    static TWindowsObject* ObjectOf(HWND window);

    TApplication* GetApplication() const;
    BOOL IsMainWindow() const;

protected:
    // Binds `handler` to the message number (a WM_* value, CM_FIRST + id or ID_FIRST + id);
    // a later Bind of the same number replaces the earlier one.
    template <class T>
    void Bind(UINT number, void (T::*handler)(TMessage&)) {
        T* self = static_cast<T*>(this);
        BindHandler(number, [self, handler](TMessage& msg) { (self->*handler)(msg); });
    }
    void BindHandler(UINT number, std::function<void(TMessage&)> handler);
    // True when a handler is bound to the number; calls it.
    bool CallBound(UINT number, TMessage& msg);
    // The framework's own handling of a message that has no bound handler.
    virtual void DefaultDispatch(TMessage& msg);

public:
    // Links a window handle to this object (and back) for dispatch; the framework's own use.
    void AttachHandle(HWND window);
    void DetachHandle();

private:
    struct Binding {
        UINT number;
        std::function<void(TMessage&)> handler;
    };
    std::vector<Binding> bindings_;
};

struct TWindowAttr {
    DWORD Style = WS_OVERLAPPEDWINDOW;
    // The outer window rectangle, as the real system measures it: the client area is what the
    // Windows 3.1 frame (4 pixels each side), caption (19) and menu bar (19) leave of it, so a
    // 640 x 480 window with a menu has a client area of 632 x 434.
    int X = CW_USEDEFAULT, Y = 0, W = CW_USEDEFAULT, H = 0;
    HMENU Menu;
    int Id = 0;
};

class TWindow : public TWindowsObject {
public:
    TWindow(TWindowsObject* parent, const char* title);
    ~TWindow() override;

    TWindowAttr Attr;

    // Loads the named menu resource as the window's menu bar (replacing an earlier one).
    BOOL AssignMenu(const char* menuName);
    // The window class, filled with the defaults first: CS_HREDRAW | CS_VREDRAW, the system
    // arrow cursor, a white background brush, the application's instance.
    virtual void GetWindowClass(WNDCLASS& windowClass);
    virtual const char* GetClassName();
    // Draws the window: called between BeginPaint and EndPaint for WM_PAINT, with the paint
    // context (clipped to the update region, already erased when that was asked).
    virtual void Paint(HDC dc, PAINTSTRUCT& paint);

    // Registers the class, creates the window (WM_CREATE), calls SetupWindow. FALSE on failure.
    BOOL Create();
    // Shows the window (the first WM_SIZE and WM_ACTIVATE are sent).
    void Show(int cmdShow);

    // The framework's own handling, for derived handlers to call first ("pass to the base").
    void WMPaint(TMessage& msg);
    void WMSize(TMessage& msg);
    void WMActivate(TMessage& msg);
    void WMMove(TMessage& msg);

protected:
    void DefaultDispatch(TMessage& msg) override;
};

class TDialog : public TWindowsObject {
public:
    // templateName: a dialog template of the resources (case does not matter).
    TDialog(TWindowsObject* parent, const char* templateName);
    ~TDialog() override;

    std::string TemplateName;
    BOOL IsModal = FALSE;

    // Runs the dialog modally; returns its result (-1 when it could not be shown).
    int Execute();
    // Ends the dialog with `result` if CanClose agrees.
    virtual void CloseWindow(int result);
    void CloseWindow() override;    // CloseWindow(IDOK)
    void ShutDownWindow() override; // ends the dialog with IDCANCEL, without asking
    virtual void ShutDownWindow(int result);

    // The framework's handlers of the OK (1) and Cancel (2) commands, bound at ID_FIRST + 1
    // and ID_FIRST + 2: CloseWindow(IDOK), ShutDownWindow(IDCANCEL).
    virtual void Ok(TMessage& msg);
    virtual void Cancel(TMessage& msg);

    // A push button n reaches the handler bound to ID_FIRST + n, then CM_FIRST + n.
    void WMCommand(TMessage& msg) override;

protected:
    void DefaultDispatch(TMessage& msg) override;

private:
    static BOOL DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

class TApplication {
public:
    TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                 int cmdShow);
    virtual ~TApplication(); // deletes MainWindow
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    std::string Name;
    HINSTANCE hInstance;
    HINSTANCE hPrevInstance;
    std::string lpCmdLine;
    int nCmdShow;
    TWindow* MainWindow = nullptr; // owned from InitMainWindow on
    int Status = 0;                // the exit code of WM_QUIT after Run

    virtual void InitApplication();
    virtual void InitInstance(); // InitMainWindow, then creates and shows the main window
    // Sets MainWindow; the default makes a plain TWindow titled with the application's name.
    virtual void InitMainWindow();
    // InitApplication (first instance only), InitInstance, then the message loop until
    // WM_QUIT; returns Status.
    virtual int Run();
    // GetMessage and DispatchMessage until WM_QUIT; whenever the queue has run dry, IdleAction
    // first, then the wait for the next message.
    virtual void MessageLoop();
    // The application's work while nothing waits; it may queue messages (a repaint, say), which
    // the loop then handles before it waits. The default does nothing.
    virtual void IdleAction();
    // Asked before the main window closes: the default asks MainWindow->CanClose().
    virtual BOOL CanClose();
    // Runs `dialog` modally, deletes it, returns its result.
    int ExecDialog(TDialog* dialog);
};

// The running application (the last one constructed and not yet destroyed).
TApplication* GetApplication();

// The program's entry point, defined by the program.
int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow);
// For a host's main(): calls WinMain with the program's instance, no previous instance, an
// empty command line and `cmdShow`; returns its result. A host must be installed first.
int RunWinMain(int cmdShow = SW_SHOWNORMAL);
// The instance handle that RunWinMain passes (resources are looked up by it).
HINSTANCE ProgramInstance();
