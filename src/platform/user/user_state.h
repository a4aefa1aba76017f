// user_state.h - the window services' own state, shared by the files of this folder only.
//
// One thread: nothing here is locked. Windows and menus live in slot tables; a handle is the
// slot number plus one in the low 16 bits and a generation above, so a destroyed handle is
// refused instead of reaching a new window in the same slot.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/host/host.h"
#include "platform/win16.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace user {

inline constexpr std::uint32_t kSlotBits = 16;
inline constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

// A generation-checked slot table. T needs a `bool alive` member.
template <class T>
struct SlotTable {
    struct Slot {
        std::uint32_t generation = 0;
        std::unique_ptr<T> item;
    };
    std::vector<Slot> slots;

    T* find(std::uint32_t handle) {
        const std::uint32_t index = (handle & kSlotMask) - 1;
        if ((handle & kSlotMask) == 0 || index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        if (!s.item || s.generation != (handle >> kSlotBits)) return nullptr;
        return s.item.get();
    }
    // Stores `item`; returns its handle value (0 when the table is full).
    std::uint32_t add(std::unique_ptr<T> item) {
        std::size_t index = 0;
        while (index < slots.size() && slots[index].item)
            ++index;
        if (index == slots.size()) {
            if (index >= kSlotMask) return 0;
            slots.emplace_back();
        }
        Slot& s = slots[index];
        s.generation = (s.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
        if (s.generation == 0) s.generation = 1;
        s.item = std::move(item);
        return (s.generation << kSlotBits) | static_cast<std::uint32_t>(index + 1);
    }
    void remove(std::uint32_t handle) {
        if (find(handle)) slots[(handle & kSlotMask) - 1].item.reset();
    }
};

// ---- Windows ---------------------------------------------------------------------------------

struct DialogState; // dialogs.cpp

struct Window {
    enum class Kind { TopLevel, Dialog, Control };
    Kind kind = Kind::TopLevel;
    HWND self;
    HWND parent;
    std::string title; // top-level windows and dialogs; a control's text is its item's
    WNDPROC proc = nullptr;
    DLGPROC dialog_proc = nullptr; // Kind::Dialog
    HBRUSH background;
    HCURSOR cursor;
    HICON icon;
    HMENU menu;
    DWORD style = 0;                         // WS_* as created
    int x = 0, y = 0;                        // outer top-left corner, screen pixels
    int client_width = 0, client_height = 0; // while iconic: the size it is restored to
    bool visible = false;
    // Minimised (top-level windows): no client area and no painting; `surface` keeps its
    // pixels (and takes what is drawn meanwhile) for a restore to the same size, which then
    // paints only what was invalidated while iconic: `iconic_update`, `iconic_erase`.
    bool iconic = false;
    std::vector<RECT> iconic_update;
    bool iconic_erase = false;
    bool host_window = false;         // the host holds a window for it
    std::unique_ptr<Surface> surface; // top-level windows: the client pixels

    // Update region: rectangles of client pixels whose union is to be painted.
    std::vector<RECT> update;
    bool erase = false;
    HDC paint_dc; // between BeginPaint and EndPaint

    // Dialogs and their controls.
    DialogState* dialog = nullptr; // Kind::Dialog
    int item_index = -1;           // Kind::Control: index into the dialog's items
};

struct WindowClass {
    WNDCLASS wc;
    std::string name; // as registered; looked up without regard to case
};

Window* find_window(HWND window);
// A new window record of this kind (the caller fills in the rest); null when the table is full.
Window* new_window(Window::Kind kind, HWND parent);
std::vector<Window*> all_windows(); // alive windows in slot order

// ---- Queue -----------------------------------------------------------------------------------

struct QueueState {
    Host* host = nullptr;
    std::deque<MSG> posted;
    bool quit = false;
    int quit_code = 0;
    int invalid_windows = 0; // windows whose update region is not empty

    // Host polling from PeekMessage: the clock is read once every `poll_interval` calls.
    int poll_countdown = 1;
    int poll_interval = 1;
    std::uint64_t last_poll_us = 0;
    std::uint64_t last_deliver_us = 0;
    std::uint64_t last_present_us = 0;
    POINT cursor_pos; // screen pixels, from the last mouse message
};

QueueState& queue();
inline Host* host() {
    return queue().host;
}
// The host that holds a window for `w`; null when there is no host or it was made without one.
inline Host* host_of(const Window& w) {
    return w.host_window ? host() : nullptr;
}

// Region bookkeeping (paint.cpp).
void invalidate(Window& w, const RECT* rect, bool erase);
void clear_update(Window& w);
bool has_update(const Window& w);
// Presents every window's dirty pixels now (force) or when a frame is due (~60 a second);
// `now_us` is the host's clock, already read.
void present_windows(bool force, std::uint64_t now_us);
void present_windows_now();

// Drops queued messages of a window being destroyed.
void drop_messages(HWND window);
// Takes part of a menu tree down with its window (menus.cpp).
void menu_window_destroyed(HWND window, HMENU bar);
void menu_attach(HMENU bar, HWND window);
// Dialog bookkeeping (dialogs.cpp).
void dialog_window_destroyed(Window& w);
LONG control_message(Window& control, UINT message, WPARAM wParam, LPARAM lParam);

// Copies `text` into a caller's buffer of `size` bytes (whole characters, NUL added);
// returns the bytes copied. A null buffer or size <= 0 copies nothing.
int copy_out(const std::string& text, char* buffer, int size);

bool equal_no_case(const std::string& a, const char* b);

} // namespace user
