// winuser.h - the window services of the Windows 3.1 slice.
//
// One thread, one queue per application, in arrival order. WM_PAINT is made only when nothing
// else waits for the window and its update region is not empty. PeekMessage first lets the host
// deliver what has arrived (at most about once a millisecond), then answers from the queue.
// The outside world (screen, input, modal boxes) is reached through the host (host/host.h).
//
// Section index: messages and the queue - time - windows and painting - menus - message boxes
// - dialogs and their controls - cursors and icons - common file dialogs - classes and styles.
#pragma once

#include "platform/win16_base.h"

#include <cstdint>

// ---- Messages --------------------------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// Of the later Windows, in a 16-bit WParam: WParam the signed turn of the wheel, WHEEL_DELTA a
// notch away from the user (the later Windows' high word; the key state has no room); LParam
// the pointer in screen pixels.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr int WHEEL_DELTA = 120;
inline constexpr UINT WM_USER = 0x0400;

// WM_NCMOUSEMOVE WParam: what lies under the pointer.
inline constexpr WPARAM HTCAPTION = 2;
inline constexpr WPARAM HTSYSMENU = 3;
inline constexpr WPARAM HTMENU = 5;

// Key state in WParam of the mouse messages.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_SIZE WParam; LParam is the client width (low word) and height (high word).
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
// WM_ACTIVATE WParam.
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM WA_CLICKACTIVE = 2;
// WM_SYSCOMMAND WParam.
inline constexpr WPARAM SC_CLOSE = 0xF060;

// Virtual keys (WM_KEYDOWN WParam).
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_ADD = 0x6B;
inline constexpr WPARAM VK_SUBTRACT = 0x6D;

inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;

struct MSG {
    HWND hwnd;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// A null `window` takes messages for any window (and WM_QUIT); a window takes its own
// messages only. filterMin = filterMax = 0: every message number. A pending paint counts as
// WM_PAINT, reported only when nothing else waits; with PM_REMOVE it is handed out, and the
// update region stays until BeginPaint / ValidateRect empties it.
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits in the host (no spinning) until a message passes the filter. FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg); // no WM_CHAR of its own: the host posts those
LONG DispatchMessage(const MSG* msg);  // calls the window's procedure; 0 for a bad window
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam); // calls at once
void PostQuitMessage(int exitCode);
BOOL WaitMessage(); // waits until a message is queued

// ---- Time ------------------------------------------------------------------------------------

// Milliseconds since the host started (wraps after 49 days).
DWORD GetTickCount();
// Our own pacing helpers. A monotonic clock in microseconds (the host's; a test host's clock
// is virtual), and a wait until a message is queued or `microseconds` have passed: TRUE when a
// message waits.
std::uint64_t GetMicroseconds();
BOOL WaitMessageTimeout(DWORD microseconds);

// ---- Windows, painting -----------------------------------------------------------------------

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ShowWindow commands (also the cmdShow of WinMain).
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

struct WNDCLASS;
BOOL RegisterClass(const WNDCLASS* windowClass); // FALSE when the name is taken or missing
BOOL UnregisterClass(const char* className, HINSTANCE instance); // windows keep their copy
// A top-level window (parent null) with an outer rectangle x, y, width, height (CW_USEDEFAULT
// allowed); the client area is what AdjustWindowRect leaves of it. Created hidden: WM_CREATE
// is sent before it returns; ShowWindow sends the first WM_SIZE and WM_ACTIVATE.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL ShowWindow(HWND window, int cmdShow); // previous visibility
// The default handling: WM_CLOSE destroys the window, WM_PAINT validates, WM_SYSCOMMAND
// SC_CLOSE sends WM_CLOSE; everything else 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Grows a client rectangle to the outer rectangle of a window of this style (Windows 3.1
// metrics: thick frame SM_CXFRAME, caption SM_CYCAPTION, menu bar SM_CYMENU).
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
HWND GetParent(HWND window);

BOOL GetClientRect(HWND window, RECT* rect);
// Client pixels from screen pixels and back: the client area's top-left corner stands at the
// window's position (where the host reports the pointer, as the mouse messages do).
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
// The window's outer rectangle in screen pixels: where it stands (as created, then as the host
// reports its moves) and its client size grown by the frame of its style.
BOOL GetWindowRect(HWND window, RECT* rect);
// Not in Windows 3.1, whose windows give their smallest size in WM_GETMINMAXINFO (a record a
// 32-bit LPARAM cannot point at here): the smallest outer size to which the user may shrink a
// top-level window. 0 leaves a dimension free.
BOOL SetWindowMinSize(HWND window, int width, int height);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase); // null rect: whole client area
BOOL ValidateRect(HWND window, const RECT* rect);               // null rect: all of it
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);        // FALSE when nothing is invalid
BOOL UpdateWindow(HWND window); // sends WM_PAINT now when the update region is not empty
// The paint context is clipped to the update region; the region is erased first with the
// class brush when an InvalidateRect asked for it (fErase is then FALSE, as the erasing is
// done). The region is empty afterwards: invalidating during painting asks for the next paint.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window); // a window context: drawing shows at once, outside painting
int ReleaseDC(HWND window, HDC dc);
BOOL DestroyWindow(HWND window); // sends WM_DESTROY; children and menus go with the window
BOOL IsWindow(HWND window);

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
// Screen size from the host; the rest are the fixed Windows 3.1 VGA values (caption 20,
// menu bar 18, sizing frame 4, border 1, cursor and icon 32), 0 for an unknown index.
int GetSystemMetrics(int index);

// ---- Menus -----------------------------------------------------------------------------------

// A menu is a list of items: commands (id and UTF-8 text, '&' before the mnemonic), separators
// and popups (a child menu; for MF_POPUP the `id` argument carries the child's HMENU value).
// Positions count from 0; inserting or removing moves the later items by one. Every change of
// a window's menu tree is shown at once. MF_BYCOMMAND searches popups too, depth first.
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MFT_RADIOCHECK = 0x0200; // a checked command shows a bullet, not a tick
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu); // with its popups
// A copy of the named menu resource (names compare without regard to case); null if unknown.
HMENU LoadMenu(HINSTANCE instance, const char* name);
BOOL SetMenu(HWND window, HMENU menu);
// The handle a menu API expects for MF_POPUP in its `id` argument.
inline UINT MenuHandleToId(HMENU menu) {
    return menu.value;
}
HMENU GetMenu(HWND window);
HMENU GetSubMenu(HMENU menu, int position);   // null when the item there is not a popup
int GetMenuItemCount(HMENU menu);             // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position); // 0xFFFFFFFF for a popup or a bad position
// MF_POPUP / MF_SEPARATOR / MF_STRING of the item, with MF_CHECKED and MFT_RADIOCHECK for a
// command that has them; 0xFFFFFFFF when there is none.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Sets or clears the check mark of a command (MF_CHECKED in `check`, with MF_BYPOSITION or
// MF_BYCOMMAND); returns the mark it had, MF_CHECKED or MF_UNCHECKED, or 0xFFFFFFFF when there
// is no such command.
UINT CheckMenuItem(HMENU menu, UINT item, UINT check);
// Checks the command `check` and clears the others of the range first..last of the same menu
// (command ids with MF_BYCOMMAND, positions with MF_BYPOSITION); every command of the range
// gets the radio mark, so that a host can show the unchecked ones as choices too. FALSE when
// `check` is no command of the range.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Copies the item's text (whole UTF-8 characters only, NUL added); returns the bytes copied.
// A null buffer returns the text's length.
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
// A command inserted or modified with MF_CHECKED is checked, with MFT_RADIOCHECK radio-marked.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text);
BOOL DrawMenuBar(HWND window);

// ---- Message boxes ---------------------------------------------------------------------------

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Modal, through the host. A null caption is "Błąd" (in the language in use), as the real
// system's.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
int BWCCMessageBox(HWND owner, const char* text, const char* caption, UINT style);

// ---- Dialog controls -------------------------------------------------------------------------

// A modal dialog from a template of the installed resources (names compare without regard
// to case). `proc` receives WM_INITDIALOG once the controls exist, then WM_COMMAND for each
// push button (LParam: MAKELONG(control, BN_CLICKED)), for Enter outside a push button (IDOK),
// for Escape and for the window's Close (IDCANCEL). Returns EndDialog's result; -1 when the
// template is unknown or no host is installed.
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, int result);

inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
// Edit fields: at most wParam characters (0: the largest the field takes); the field's width
// limits the text as well, since edit fields do not scroll.
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
// Copies whole UTF-8 characters that fit `size` - 1 bytes, NUL added; returns bytes copied.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// Checks `checkId` and clears every other radio button whose id lies in firstId..lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id); // BST_CHECKED or BST_UNCHECKED
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
LONG SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Cursors and icons -----------------------------------------------------------------------

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDI_APPLICATION = 32512;

// Null instance: a system cursor (IDC_ARROW) or icon (IDI_APPLICATION); otherwise one of the
// installed resources. The same resource gives the same handle every time.
HCURSOR LoadCursor(HINSTANCE instance, int resourceId);
HCURSOR LoadCursor(HINSTANCE instance, const char* resourceName); // "#116" or a decimal id
HCURSOR SetCursor(HCURSOR cursor); // shown at once; returns the previous cursor
HICON LoadIcon(HINSTANCE instance, const char* resourceName);
HICON LoadIcon(HINSTANCE instance, int resourceId);

// ---- Common file dialogs ---------------------------------------------------------------------

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter; // pairs of NUL-terminated description and pattern, closed by ""
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based
    char* lpstrFile;    // in: starting name (may be ""); out: the chosen full path (UTF-8)
    DWORD nMaxFile;
    char* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const char* lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    const char* lpTemplateName;
};

// Non-zero when the user confirmed a name; zero when cancelled or when the name does not fit
// lpstrFile (CommDlgExtendedError tells the two apart).
// On success lpstrFile holds the full path, lpstrFileTitle (when given) the name part,
// nFileOffset and nFileExtension the byte offsets of the name and of its extension (the
// path's length when it has none), and nFilterIndex the 1-based pair chosen. A save dialog
// takes a new name and asks before overwriting.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
// Why the last GetOpenFileName or GetSaveFileName returned zero: 0 when the user cancelled,
// FNERR_BUFFERTOOSMALL when the chosen full path (with its NUL) did not fit nMaxFile.
DWORD CommDlgExtendedError();

// ---- The shell -------------------------------------------------------------------------------

inline constexpr int SE_ERR_FNF = 2;      // the file is not there
inline constexpr int SE_ERR_NOASSOC = 31; // nothing on the desktop opens a file of its kind

// Opens `file` (a UTF-8 path, absolute or from the working directory) with the program the
// desktop gives its kind, through the host; `operation` null or "open", `parameters` and
// `directory` null. Answers a value above 32 when the file was handed on, SE_ERR_FNF when it
// does not exist, SE_ERR_NOASSOC when the host cannot open it, 0 for other operations.
HINSTANCE ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                       const char* directory, int show);

// ---- Window classes and styles ---------------------------------------------------------------

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;      // null: the window sets the pointer itself
    HBRUSH hbrBackground; // erases invalidated areas before painting
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;
inline constexpr DWORD SS_LEFT = 0x00000000;
inline constexpr DWORD ES_LEFT = 0x00000000;
inline constexpr DWORD ES_AUTOHSCROLL = 0x00000080;
inline constexpr DWORD BS_PUSHBUTTON = 0x00000000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x00000009;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x8000);
