// Windows: the window table, classes, creation, showing, destruction, metrics, the host and
// the input it posts.
#include "platform/user/user_state.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace user {
namespace {

// Keeps the window records and drives each one from creation through showing and host input to
// destruction. CreateWindow copies what it needs from a registered class, gives the window a
// surface and a host window, and sends WM_CREATE; ShowWindow sends the first WM_SIZE and
// WM_ACTIVATE. The HostPost functions are the way back in: they bring the record up to date at
// once and post a message for the application to read later. Window procedures may destroy windows
// while they run, so code that calls one looks the handle up again before touching the record.
SlotTable<Window> g_windows;
std::vector<WindowClass> g_classes;

// Windows 3.1 VGA metrics.
constexpr int kCaption = 20;
constexpr int kMenu = 18;
constexpr int kFrame = 4;
constexpr int kBorder = 1;
constexpr int kDialogFrame = 4;

// The result points into g_classes, so registering or unregistering a class can invalidate it. Use
// it at once and don't store it.
WindowClass* find_class(const char* name) {
    if (!name) return nullptr;
    for (WindowClass& c : g_classes)
        if (equal_no_case(c.name, name)) return &c;
    return nullptr;
}

// Outer size minus client size for a window of this style.
void frame_size(DWORD style, bool menu, int* dx, int* dy) {
    // The first matching style decides the side. WS_CAPTION contains the WS_BORDER bit, so a
    // captioned window without a thick or modal frame gets the 1-pixel border.
    int side = 0;
    if (style & WS_THICKFRAME)
        side = kFrame;
    else if (style & DS_MODALFRAME)
        side = kDialogFrame;
    else if (style & WS_BORDER)
        side = kBorder;
    *dx = 2 * side;
    *dy = 2 * side;
    // The caption's and the menu bar's heights include one border line each: the caption's
    // is shared with the frame above the client area, the menu bar has one of its own.
    if ((style & WS_CAPTION) == WS_CAPTION) *dy += kCaption - kBorder;
    // Example: WS_OVERLAPPEDWINDOW with a menu has side 4, so dx = 8 and dy = 8 + 19 + 19 = 46.
    if (menu) *dy += kMenu + kBorder;
}

// The length of the longest prefix of `text` of at most `max_bytes` bytes that ends on a
// character boundary.
std::size_t utf8_fit(const std::string& text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text.size();
    // The text is longer than max_bytes here, so text[n] is a valid index: it is the first byte
    // that would be cut off.
    std::size_t n = max_bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    // Example: "Błąd" is 6 bytes, 42 C5 82 C4 85 64. With max_bytes 4, text[4] is the continuation
    // byte 85, so n steps back to 3 and "Bł" is kept whole.
    return n;
}

} // namespace

// Records are held by unique_ptr, so the pointer survives growth of the slot table, but not the
// window's destruction. Null for a null or stale handle.
Window* find_window(HWND window) {
    return g_windows.find(window.value);
}

// A snapshot of raw pointers: if a window may be destroyed during the walk, collect handles
// instead, as DestroyWindow does. Slot order is not creation order, since freed slots are used
// again.
std::vector<Window*> all_windows() {
    std::vector<Window*> out;
    for (auto& s : g_windows.slots)
        if (s.item) out.push_back(s.item.get());
    return out;
}

// Compares byte by byte after checking the lengths; `b` must not be null. The casts to unsigned
// char are needed because tolower is undefined for negative values, which UTF-8 bytes can be in a
// signed char.
bool equal_no_case(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int copy_out(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is held back for the NUL. Size is at least 1 here, so the subtraction cannot wrap;
    // size 1 stores just the NUL and returns 0.
    const std::size_t n = utf8_fit(text, static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

Window* new_window(Window::Kind kind, HWND parent) {
    auto w = std::make_unique<Window>();
    Window* raw = w.get();
    const std::uint32_t handle = g_windows.add(std::move(w));
    // When the table is full the record has already been freed with the argument of add, so `raw`
    // must not be touched before this test.
    if (!handle) return nullptr;
    raw->kind = kind;
    raw->self = HWND(handle);
    raw->parent = parent;
    return raw;
}

} // namespace user

using namespace user;

// ---- Host ------------------------------------------------------------------------------------

void SetHost(Host* h) {
    queue().host = h;
    queue().poll_countdown = 1;
    queue().poll_interval = 1;
    // The time stamps restart from the new host's clock, because times taken from another host's
    // clock cannot be compared with it. Without a host they are 0.
    const std::uint64_t now = h ? h->now_us() : 0;
    queue().last_poll_us = queue().last_deliver_us = queue().last_present_us = now;
}

Host* GetHost() {
    return host();
}

// ---- Classes and windows ---------------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName) return FALSE;
    // Names that differ in case alone count as the same class, matching how CreateWindow looks
    // them up.
    if (find_class(windowClass->lpszClassName)) return FALSE;
    WindowClass c{*windowClass, windowClass->lpszClassName};
    c.wc.lpszClassName = nullptr; // the caller's string need not outlive the call
    c.wc.lpszMenuName = nullptr;
    g_classes.push_back(std::move(c));
    return TRUE;
}

BOOL UnregisterClass(const char* className, HINSTANCE instance) {
    (void)instance;
    const WindowClass* c = find_class(className);
    if (!c) return FALSE;
    // The pointer's distance from the start of the vector is the index to erase. Existing windows
    // are unaffected: CreateWindow copied the procedure, brush, cursor and icon into their
    // records.
    g_classes.erase(g_classes.begin() + (c - g_classes.data()));
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    if (!rect) return FALSE;
    int dx = 0, dy = 0;
    frame_size(style, menu != FALSE, &dx, &dy);
    const int side = dx / 2;
    rect->left -= side;
    rect->right += side;
    rect->bottom += side;
    // The top takes what is left of dy after the bottom's share. With a thick frame, caption and
    // menu, a client rectangle 0, 0, 640, 480 becomes -4, -42, 644, 484.
    rect->top -= dy - side;
    return TRUE;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    (void)instance;
    (void)param;
    const WindowClass* c = find_class(className);
    if (!c) return nullptr;
    // A null parent is fine, but a handle that no longer names a window makes the creation fail.
    if (parent && !find_window(parent)) return nullptr;
    Window* w = new_window(Window::Kind::TopLevel, parent);
    if (!w) return nullptr;
    w->title = title ? title : "";
    w->proc = c->wc.lpfnWndProc;
    w->background = c->wc.hbrBackground;
    w->cursor = c->wc.hCursor;
    w->icon = c->wc.hIcon;
    w->menu = menu;
    w->style = style;

    const int screen_w = GetSystemMetrics(SM_CXSCREEN);
    const int screen_h = GetSystemMetrics(SM_CYSCREEN);
    // CW_USEDEFAULT in x replaces y too, and in width replaces height too; y and height are not
    // tested themselves.
    if (x == CW_USEDEFAULT) x = y = 20;
    if (width == CW_USEDEFAULT) {
        width = screen_w * 3 / 4;
        height = screen_h * 3 / 4;
    }
    int dx = 0, dy = 0;
    frame_size(style, static_cast<bool>(menu), &dx, &dy);
    w->x = x;
    w->y = y;
    // The caller's size is the outer one. With no host, a default size is 480 x 360, which leaves
    // a 472 x 314 client area for an overlapped window with a menu. A size smaller than the frame
    // gives 0.
    w->client_width = std::max(0, width - dx);
    w->client_height = std::max(0, height - dy);
    w->surface = std::make_unique<Surface>(w->client_width, w->client_height, 0);
    w->surface->take_dirty();
    if (menu) menu_attach(menu, w->self);

    // Kept by value because the WM_CREATE handler may destroy the window, after which `w` dangles.
    const HWND self = w->self;
    if (host()) {
        HostWindowSpec spec;
        spec.title = w->title;
        spec.style = style;
        spec.x = x;
        spec.y = y;
        spec.client_width = w->client_width;
        spec.client_height = w->client_height;
        spec.icon = w->icon;
        spec.menu = menu;
        host()->create_window(self, spec);
        // From here on host_of finds the host for this window. A window made without a host keeps
        // the flag false, so later calls skip the host for it.
        w->host_window = true;
    }
    // A procedure that answers -1 to WM_CREATE refuses the window. It then goes through the full
    // DestroyWindow path, so the same procedure also receives WM_DESTROY.
    if (w->proc && w->proc(self, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(self);
        return nullptr;
    }
    return find_window(self) ? self : HWND();
}

BOOL ShowWindow(HWND window, int cmdShow) {
    Window* w = find_window(window);
    if (!w || w->kind != Window::Kind::TopLevel) return FALSE;
    const BOOL was_visible = w->visible ? TRUE : FALSE;
    // Hiding sends the window no message from here; the next show counts as a first one again and
    // repaints the whole client area.
    if (cmdShow == SW_HIDE) {
        w->visible = false;
        if (Host* h = host_of(*w)) h->show_window(window, SW_HIDE);
        return was_visible;
    }
    if (Host* h = host_of(*w)) {
        const auto [cw, ch] = h->show_window(window, cmdShow);
        // The host answers with the client size it really gave, for instance after maximising. An
        // answer with a zero dimension leaves the recorded size and the surface alone.
        if (cw > 0 && ch > 0 && (cw != w->client_width || ch != w->client_height)) {
            w->client_width = cw;
            w->client_height = ch;
            w->surface->resize(cw, ch, 0);
        }
    }
    // Messages go out on the change from hidden to visible; for a window already visible, just the
    // host call and a possible resize happen here.
    if (!was_visible) {
        w->visible = true;
        invalidate(*w, nullptr, true);
        WPARAM kind = SIZE_RESTORED;
        if (cmdShow == SW_SHOWMAXIMIZED) kind = SIZE_MAXIMIZED;
        if (cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINNOACTIVE)
            kind = SIZE_MINIMIZED;
        SendMessage(
            window, WM_SIZE, kind,
            MAKELONG(static_cast<WORD>(w->client_width), static_cast<WORD>(w->client_height)));
        // The WM_SIZE handler may have destroyed the window, so the handle is checked before the
        // second message.
        if (ShowCommandActivates(cmdShow) && find_window(window))
            SendMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    return was_visible;
}

BOOL DestroyWindow(HWND window) {
    Window* w = find_window(window);
    if (!w) return FALSE;
    // Children first, as the real system does. By handle: destroying one child takes its own
    // children with it, so records seen before may be gone (their handles are then refused).
    std::vector<HWND> children;
    for (const Window* child : all_windows())
        if (child->parent == window) children.push_back(child->self);
    for (const HWND child : children)
        DestroyWindow(child);
    w = find_window(window);
    if (!w) return TRUE; // destroyed by a child's WM_DESTROY handler
    // WM_DESTROY goes out while the record and handle are still valid, so the handler can use the
    // window. A dialog procedure is called when there is no window procedure.
    if (w->proc)
        w->proc(window, WM_DESTROY, 0, 0);
    else if (w->dialog_proc)
        w->dialog_proc(window, WM_DESTROY, 0, 0);
    // The handler may have destroyed this window itself; then the cleanup below is already done.
    w = find_window(window);
    if (!w) return TRUE;
    clear_update(*w);
    drop_messages(window);
    dialog_window_destroyed(*w);
    if (w->menu) {
        // The record lets go of the bar before the bar is taken down, so the window no longer
        // refers to it meanwhile.
        const HMENU bar = w->menu;
        w->menu = nullptr;
        menu_window_destroyed(window, bar);
    }
    if (Host* h = host_of(*w)) h->destroy_window(window);
    // Must come last: the steps above still read the record, which is freed here. The handle is
    // refused from now on.
    g_windows.remove(window.value);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return find_window(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    const Window* w = find_window(window);
    return w ? w->parent : HWND();
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    Window* w = find_window(window);
    if (!w) return 0;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        // The BeginPaint and EndPaint pair empties the update region. Without it the region would
        // stay and WM_PAINT would be made again and again.
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Erases through the context of the paint in progress (a context handle does not fit
        // the 16-bit WParam); outside painting there is nothing to erase.
        if (!w->background || !w->paint_dc) return 0;
        RECT all{0, 0, w->client_width, w->client_height};
        return FillRect(w->paint_dc, &all, w->background) ? 1 : 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by Windows itself, so they are masked
        // off: 0xF063 counts as SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

BOOL SetWindowText(HWND window, const char* text) {
    Window* w = find_window(window);
    if (!w) return FALSE;
    // A control's text lives in its dialog's item, not in `title`, so the call is passed on by
    // parent and control id.
    if (w->kind == Window::Kind::Control)
        return SetDlgItemText(w->parent, GetDlgCtrlID(window), text);
    w->title = text ? text : "";
    if (Host* h = host_of(*w)) h->set_title(window, w->title);
    return TRUE;
}

int GetWindowText(HWND window, char* buffer, int size) {
    const Window* w = find_window(window);
    if (!w) return 0;
    if (w->kind == Window::Kind::Control)
        return GetDlgItemText(w->parent, GetDlgCtrlID(window), buffer, size);
    return copy_out(w->title, buffer, size);
}

// An iconic window answers an empty rectangle, although client_width and client_height still hold
// the size it will be restored to.
BOOL GetClientRect(HWND window, RECT* rect) {
    const Window* w = find_window(window);
    if (!w || !rect) return FALSE;
    *rect = w->iconic ? RECT{} : RECT{0, 0, w->client_width, w->client_height};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    const Window* w = find_window(window);
    if (!w || !point) return FALSE;
    point->x -= w->x;
    point->y -= w->y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    const Window* w = find_window(window);
    if (!w || !point) return FALSE;
    point->x += w->x;
    point->y += w->y;
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    const Window* w = find_window(window);
    if (!w || !rect || w->kind != Window::Kind::TopLevel) return FALSE;
    int dx = 0, dy = 0;
    // The reverse of the sum in CreateWindow: a 472 x 314 client area at 20, 20 with thick frame,
    // caption and menu gives 20, 20, 500, 380, an outer size of 480 x 360.
    frame_size(w->style, static_cast<bool>(w->menu), &dx, &dy);
    *rect = RECT{w->x, w->y, w->x + w->client_width + dx, w->y + w->client_height + dy};
    return TRUE;
}

BOOL SetWindowMinSize(HWND window, int width, int height) {
    Window* w = find_window(window);
    if (!w || w->kind != Window::Kind::TopLevel) return FALSE;
    int dx = 0, dy = 0;
    // The host wants a client size, so the frame is taken off: with thick frame, caption and menu,
    // 300 x 200 becomes 292 x 154. A zero or negative dimension is passed as 0, meaning free.
    frame_size(w->style, static_cast<bool>(w->menu), &dx, &dy);
    if (Host* h = host_of(*w))
        h->set_min_client_size(window, width > 0 ? std::max(0, width - dx) : 0,
                               height > 0 ? std::max(0, height - dy) : 0);
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return host() ? host()->screen_width() : 640;
    case SM_CYSCREEN:
        return host() ? host()->screen_height() : 480;
    case SM_CYFULLSCREEN:
        // The screen height less one caption: 460 without a host.
        return (host() ? host()->screen_height() : 480) - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return kMenu;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kFrame;
    default:
        return 0;
    }
}

// ---- Input from the host ---------------------------------------------------------------------

namespace {

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Input for a window that has gone in the meantime is dropped silently.
    if (find_window(window)) PostMessage(window, message, wParam, lParam);
}

} // namespace

void HostPostMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
    Window* w = find_window(window);
    if (!w) return;
    // Relies on the mouse messages being numbered without gaps, 0x0200 to 0x0209. WM_MOUSEWHEEL,
    // 0x020A, falls outside and has its own function, as its parameters differ.
    if (message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK) return;
    queue().cursor_pos = POINT{w->x + x, w->y + y};
    // The class cursor is what the default WM_SETCURSOR handling shows over the client area.
    if (w->cursor) SetCursor(w->cursor);
    // Coordinates left of or above the client area are negative and travel as 16-bit two's
    // complement: x = -5 becomes 0xFFFB, so the reader must sign-extend each word.
    post(window, message, keys,
         MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(x)),
                  static_cast<WORD>(static_cast<std::int16_t>(y))));
}

void HostPostWheel(HWND window, int x, int y, int delta, WPARAM) {
    Window* w = find_window(window);
    if (!w) return;
    const POINT screen{w->x + x, w->y + y};
    queue().cursor_pos = screen;
    // Unlike the other mouse messages, this one carries screen coordinates. The sign of the turn
    // is kept in 16 bits: -120 becomes 0xFF88.
    post(window, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::int16_t>(delta)),
         MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(screen.x)),
                  static_cast<WORD>(static_cast<std::int16_t>(screen.y))));
}

void HostPostNonClientMouseMove(HWND window, WPARAM hit_test, int screen_x, int screen_y) {
    queue().cursor_pos = POINT{screen_x, screen_y};
    post(window, WM_NCMOUSEMOVE, hit_test,
         MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(screen_x)),
                  static_cast<WORD>(static_cast<std::int16_t>(screen_y))));
}

void HostPostKey(HWND window, UINT message, WPARAM virtual_key) {
    if (message != WM_KEYDOWN && message != WM_KEYUP) return;
    // LParam: repeat count 1; a key release also has the previous-state and transition bits.
    const LPARAM flags = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001u) : 1;
    post(window, message, virtual_key, flags);
}

void HostPostChar(HWND window, WPARAM code) {
    post(window, WM_CHAR, code, 1);
}

void HostPostCommand(HWND window, UINT id) {
    // LParam 0 marks a command that comes from no control; a push button's WM_COMMAND carries its
    // control there.
    post(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void HostPostSize(HWND window, int client_width, int client_height, WPARAM kind) {
    Window* w = find_window(window);
    if (!w || w->kind != Window::Kind::TopLevel) return;
    client_width = std::max(0, client_width);
    client_height = std::max(0, client_height);
    if (kind == SIZE_MINIMIZED) {
        // An iconic window has no client area and is not painted: what waits to be painted,
        // and what is invalidated meanwhile, waits for the restore; its pixels too, and what
        // is drawn meanwhile goes on into them.
        if (!w->iconic) {
            w->iconic = true;
            // Saved before clear_update empties the live region. The iconic test around this keeps
            // a second minimise report from overwriting the saved list with an empty one.
            w->iconic_update = w->update;
            w->iconic_erase = w->erase;
            clear_update(*w);
        }
        post(window, WM_SIZE, kind, 0);
        return;
    }
    // Back at the size it had, its pixels are the picture: only what was invalidated while
    // iconic is painted.
    const bool same_size =
        w->iconic && client_width == w->client_width && client_height == w->client_height;
    std::vector<RECT> waiting;
    // The swap takes the saved rectangles and leaves the window's own list empty for the next
    // minimise.
    waiting.swap(w->iconic_update);
    const bool erase = std::exchange(w->iconic_erase, false);
    w->iconic = false;
    clear_update(*w);
    w->client_width = client_width;
    w->client_height = client_height;
    // Compared with the surface's own size, not the recorded one, so pixels are kept whenever the
    // surface already fits.
    if (client_width != w->surface->width() || client_height != w->surface->height())
        w->surface->resize(client_width, client_height, 0);
    if (same_size) {
        for (const RECT& r : waiting)
            invalidate(*w, &r, erase);
    } else {
        // Also taken when a window that was not iconic is reported at an unchanged size: the whole
        // client area is erased and painted.
        invalidate(*w, nullptr, true);
    }
    // Posted after the record is updated, so a handler that calls GetClientRect sees the new size.
    post(window, WM_SIZE, kind,
         MAKELONG(static_cast<WORD>(client_width), static_cast<WORD>(client_height)));
}

void HostPostMove(HWND window, int x, int y) {
    Window* w = find_window(window);
    if (!w || w->kind != Window::Kind::TopLevel) return;
    if (w->x == x && w->y == y) return;
    w->x = x;
    w->y = y;
    // WM_MOVE carries where the client area now starts on the screen.
    int dx = 0, dy = 0;
    frame_size(w->style, static_cast<bool>(w->menu), &dx, &dy);
    const int side = dx / 2;
    // Example: a window with thick frame, caption and menu moved to 100, 50 has side 4 and dy 46,
    // so the message carries 104, 92. The record keeps the outer corner.
    post(window, WM_MOVE, 0,
         MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(x + side)),
                  static_cast<WORD>(static_cast<std::int16_t>(y + dy - side))));
}

void HostPostActivate(HWND window, bool active) {
    post(window, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

void HostPostClose(HWND window) {
    // A request, not a destruction: the window's procedure can refuse it, and DefWindowProc is
    // what turns it into DestroyWindow.
    post(window, WM_CLOSE, 0, 0);
}

// ---- Queries ---------------------------------------------------------------------------------

const Surface* WindowSurface(HWND window) {
    const Window* w = find_window(window);
    // The surface stays owned by the window, so the pointer is good until the window is destroyed.
    // Null for a bad handle or a window without a surface.
    return w ? w->surface.get() : nullptr;
}

HWND MainWindowHandle() {
    // Takes the first parentless top-level window in slot order; dialogs and controls don't count.
    // Null when there is none.
    for (Window* w : all_windows())
        if (w->kind == Window::Kind::TopLevel && !w->parent) return w->self;
    return nullptr;
}
