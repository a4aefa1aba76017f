// host.h - the seam between the window services and the outside world.
//
// The window services (user/) call a Host for everything outside the process: input, time,
// the screen, the menu bar, modal boxes and dialogs, file choosers, the pointer. A host never
// calls the program: it only posts input with the Host* functions below, which append to the
// one message queue, so nothing re-enters. Everything runs on the user-interface thread.
//
//   MyHost host;
//   SetHost(&host);            // before the first window is created
//   ... the program runs; the services call host.deliver_input(), host.present(...) ...
//   SetHost(nullptr);
//
// Section index: shared records (menus, dialogs, files, cursors, icons) - the Host class -
// the posting functions - queries a host may make.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/user/resource.h"
#include "platform/win16.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// ---- Menus -----------------------------------------------------------------------------------

// A snapshot of a menu tree, for a host to rebuild its menu bar from.
struct HostMenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    UINT id = 0;      // commands: the WM_COMMAND id the host posts when the item is chosen
    std::string text; // UTF-8, '&' marks the mnemonic ("&&" is a literal '&')
    HMENU popup;      // popups: the child menu's handle
    std::vector<HostMenuItem> items; // popups: the child menu's items
    bool checked = false;            // commands: shown with a check mark
    bool radio = false; // commands: one choice of several, the checked one shown with a bullet
};

// The items of `menu` in position order, popups expanded; empty for a bad handle.
std::vector<HostMenuItem> MenuSnapshot(HMENU menu);

// ---- Dialogs ---------------------------------------------------------------------------------

// Dialog units to pixels, the same for every host: the classic system-font base units
// (8 x 16 pixels per average character) give 2 pixels per unit in both directions.
inline constexpr int kDialogUnitPixels = 2;
constexpr int DialogUnitsToPixels(int units) {
    return units * kDialogUnitPixels;
}

// One control of a running dialog.
struct DialogItem {
    HWND hwnd;   // the control's own window handle
    int id = -1; // template id (-1: none)
    DialogControlKind kind = DialogControlKind::Static;
    DWORD style = 0;                  // template style bits
    std::string text;                 // UTF-8; edit fields: the current contents
    bool checked = false;             // radio buttons
    int group = 0;                    // index of the control group (template group starts)
    bool tab_stop = false;            // reachable with Tab, in template order
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units, relative to the client area
    RECT box;                         // the same in pixels (DialogUnitsToPixels)
    int text_limit = 0;               // edit fields: at most this many characters (code points)
};

// A modal dialog built from a template; the host shows it and drives it.
//
// Protocol of Host::run_dialog: show `items` (in order, which is also the tab order). When the
// user presses a push button, presses Enter outside a push button (IDOK), Escape (IDCANCEL) or
// closes the window (close(), which is IDCANCEL): copy every widget's text and check state
// into `items`, then call command(id). The program's handler runs inside that call and may
// change texts and checks, show message boxes, or end the dialog. After the call, refresh the
// widgets from `items`, and return from run_dialog once `ended` is set.
struct DialogInstance {
    HWND hwnd;           // the dialog's window handle (GetDlgItemText(hwnd, id, ...))
    HWND owner;          // the window it is modal over
    std::string name;    // template name as the program asked for it
    std::string caption; // UTF-8
    int x = 0, y = 0, cx = 0,
        cy = 0; // dialog units: position relative to the owner's client area, size
    RECT box;   // the same in pixels, size of the client area
    DWORD style = 0;
    std::vector<DialogItem> items;
    bool ended = false;
    int result = 0; // valid once ended

    // The control with this id (the first one in template order); null when there is none.
    DialogItem* item(int id);
    const DialogItem* item(int id) const;
    // Delivers a command (push button id, IDOK, IDCANCEL) to the program's handler.
    void command(int id);
    // The window's Close: the same as IDCANCEL.
    void close() { command(IDCANCEL); }
    // Checks the radio button `id` and clears the others of its group (what a click does).
    void click_radio(int id);

    // The keyboard's way through the controls, as the dialog manager leads it (indices into
    // `items`; -1: none). Tab (`forward`) and Shift+Tab go from tab stop to tab stop in
    // template order, wrapping; a tab stop that is a radio button stands for its whole group,
    // which takes the focus on its checked button (the tab stop itself when none is checked),
    // and Tab from inside a group leaves it. `from` -1 gives the first (last) stop.
    int next_tab_stop(int from, bool forward) const;
    // An arrow key on a radio button: the next (forward: Down, Right) or previous radio button
    // of its group in template order, wrapping, which the arrow also checks; `from` itself when
    // it is no radio button.
    int next_in_group(int from, bool forward) const;

    std::function<void(DialogInstance&, int)> on_command; // set by the dialog manager
};

// ---- File dialogs ----------------------------------------------------------------------------

struct FileDialogRequest {
    bool save = false; // save: accept a new name; ask before overwriting an existing file
    HWND owner;
    std::string title; // empty: the host's own ("Otwórz" / "Zapisz jako", in the language in use)
    std::vector<std::pair<std::string, std::string>> filters; // (description, pattern), UTF-8
    int filter_index = 0;    // 0-based index into `filters` of the preselected pair
    std::string initial_dir; // absolute; already the current directory when none was given
    std::string file_name;   // the starting name (often empty)
    std::string default_ext; // without the dot; the services add FileDialogExtension to an
                             // answer without an extension, so a host may return the name
                             // as typed
    DWORD flags = 0;         // OFN_* of the request
};

// The extension, without the dot, that a name typed without one gets when the pair at
// `filter_index` (0-based) is the one chosen: none unless the request has a default extension;
// then the chosen pattern's own when it is a single "*.ext" ("Ładunki(*.kul)" gives "kul",
// "*.*" gives none), else the default one.
std::string FileDialogExtension(const FileDialogRequest& request, int filter_index);

struct FileDialogAnswer {
    std::string path;     // full path, UTF-8
    int filter_index = 0; // 0-based, the pair chosen last
};

// ---- Cursors and icons -----------------------------------------------------------------------

// A monochrome cursor: screen = (screen AND and_mask) XOR xor_mask, per pixel, each mask a
// byte 0 or 1 per pixel, row-major.
struct CursorImage {
    int width = 0, height = 0;
    int hot_x = 0, hot_y = 0;
    std::vector<std::uint8_t> and_mask;
    std::vector<std::uint8_t> xor_mask;
    bool system_arrow = false; // IDC_ARROW: a host may show its own arrow instead
};

// A colour icon: pixels 0x00RRGGBB row-major; transparent[i] is 1 where the icon shows what
// lies beneath.
struct IconImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> transparent;
};

// The images behind the handles; null for a bad handle.
const CursorImage* CursorImageOf(HCURSOR cursor);
const IconImage* IconImageOf(HICON icon);

// ---- The host --------------------------------------------------------------------------------

struct HostWindowSpec {
    std::string title; // UTF-8
    DWORD style = 0;   // WS_* of the window
    int x = 0, y = 0;  // outer top-left corner, screen pixels (CreateWindow has replaced
                       // CW_USEDEFAULT by a position of its own)
    int client_width = 0, client_height = 0;
    HICON icon; // may be null
    HMENU menu; // the menu bar; may be null
};

// Whether showing a window with this SW_* command makes it the active window.
constexpr bool ShowCommandActivates(int cmd_show) {
    return cmd_show != SW_HIDE && cmd_show != SW_SHOWNOACTIVATE && cmd_show != SW_SHOWNA &&
           cmd_show != SW_SHOWMINNOACTIVE && cmd_show != SW_MINIMIZE;
}

class Host {
public:
    virtual ~Host() = default;

    // Post what has arrived since the last call (Host* functions), without waiting. Called by
    // PeekMessage at most about once a millisecond, and by GetMessage and WaitMessageTimeout.
    virtual void deliver_input() = 0;
    // Wait until input arrives or now_us() reaches `deadline_us` (UINT64_MAX: no deadline),
    // then post what has arrived. Never spins the processor.
    virtual void wait_input(std::uint64_t deadline_us) = 0;
    // A monotonic clock in microseconds; cheap to read.
    virtual std::uint64_t now_us() = 0;
    // Called by PeekMessage when it finds nothing for the caller; may post input.
    virtual void idle() {}

    // Screen size in pixels (SM_CXSCREEN, SM_CYSCREEN).
    virtual int screen_width() = 0;
    virtual int screen_height() = 0;

    // The top-level window: created hidden, then shown (cmd_show: SW_*). show_window answers
    // the client size that the window really got (a window manager may change it).
    virtual void create_window(HWND window, const HostWindowSpec& spec) = 0;
    virtual std::pair<int, int> show_window(HWND window, int cmd_show) = 0;
    virtual void destroy_window(HWND window) = 0;
    virtual void set_title(HWND window, const std::string& title) = 0;
    // The window's menu bar changed (items, texts, or the whole bar; null: no bar any more).
    virtual void menu_changed(HWND window, HMENU bar) = 0;
    // The user may not shrink the window's client area below this size (0: no limit).
    virtual void set_min_client_size(HWND window, int width, int height) {
        (void)window;
        (void)width;
        (void)height;
    }

    // Show `dirty` of the window's client pixels (same size as the client area).
    virtual void present(HWND window, const Surface& pixels, const RECT& dirty) = 0;

    // A modal message box. style: MB_OK / MB_OKCANCEL / MB_YESNO / MB_YESNOCANCEL | MB_ICON*.
    // Answers IDOK, IDCANCEL, IDYES or IDNO.
    virtual int message_box(HWND owner, const std::string& text, const std::string& caption,
                            UINT style) = 0;
    // A modal dialog; see DialogInstance for the protocol.
    virtual void run_dialog(DialogInstance& dialog) = 0;
    // A modal file chooser; nullopt when cancelled.
    virtual std::optional<FileDialogAnswer> file_dialog(const FileDialogRequest& request) = 0;

    // Show this pointer shape over the window (CursorImageOf gives its masks).
    virtual void set_cursor(HCURSOR cursor) = 0;

    // Open the local file at `path` (absolute, UTF-8) in the program the desktop gives its kind
    // (an HTML file: the browser), without waiting for it; false when that cannot be done.
    // Called only for a file that exists. A host without such a program keeps the default.
    virtual bool open_document(const std::string& path) {
        (void)path;
        return false;
    }
};

// Installs the host (null: none; the services then behave as if nothing ever arrives).
void SetHost(Host* host);
Host* GetHost();

// ---- Input a host posts ----------------------------------------------------------------------
//
// Each appends one message to the queue, in call order. They may be called at any time on the
// user-interface thread (from deliver_input, wait_input, idle, or the host's own code).

// WM_MOUSEMOVE, WM_[LRM]BUTTON(DOWN|UP|DBLCLK): client pixels; keys: MK_* held after the
// event.
void HostPostMouse(HWND window, UINT message, int x, int y, WPARAM keys);
// WM_MOUSEWHEEL for a turn of the wheel by `delta` (WHEEL_DELTA a notch away from the user)
// with the pointer at client pixel (x, y); keys: MK_* held (the message has no room for them).
void HostPostWheel(HWND window, int x, int y, int delta, WPARAM keys);
// WM_NCMOUSEMOVE over the title or the menu bar: hit_test HTCAPTION / HTMENU, screen pixels.
void HostPostNonClientMouseMove(HWND window, WPARAM hit_test, int screen_x, int screen_y);
// WM_KEYDOWN / WM_KEYUP with a virtual key.
void HostPostKey(HWND window, UINT message, WPARAM virtual_key);
// WM_CHAR; `code` is the character's Unicode value (below 0x10000).
void HostPostChar(HWND window, WPARAM code);
// WM_COMMAND from the menu: WParam id, LParam 0.
void HostPostCommand(HWND window, UINT id);
// The client area got this size: GetClientRect follows at once, the surface is resized, the
// whole client area becomes invalid (with erase) and WM_SIZE(kind, MAKELONG(w, h)) is posted.
// SIZE_MINIMIZED (the size is not read): no client area and no painting until the restore,
// the surface and what waits to be painted kept; a restore to the size it had invalidates
// only what was invalid before and meanwhile: the surface is the picture.
void HostPostSize(HWND window, int client_width, int client_height, WPARAM kind = SIZE_RESTORED);
// The user moved the window: its outer top-left corner is now at (x, y), screen pixels;
// GetWindowRect follows at once, and WM_MOVE is posted (nothing when it stands there already).
void HostPostMove(HWND window, int x, int y);
// WM_ACTIVATE with WA_ACTIVE / WA_INACTIVE.
void HostPostActivate(HWND window, bool active);
// The window's close button or its system menu's Close: WM_CLOSE.
void HostPostClose(HWND window);

// ---- Queries ---------------------------------------------------------------------------------

// The window's client pixels; null for a bad handle or a window without its own surface.
const Surface* WindowSurface(HWND window);
// The top-level window of the program (the first one created and not yet destroyed).
HWND MainWindowHandle();
// The cursor last set with SetCursor (null before the first).
HCURSOR CurrentCursor();
// True when nothing waits: no posted message, no WM_QUIT, no window with a pending paint.
bool QueueIsEmpty();
