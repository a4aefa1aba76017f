// page_bridge.h - the host's calls into the page's script (page/kulmera-page.js, the object
// Module.page), and the one call that sleeps.
//
// Only the host calls these; the page never calls the program: it queues what happens (input,
// a button pressed in a dialog, a file chosen) and the host takes it with TakeEvent. The one
// import that sleeps is PageWait, which the module is built to unwind and resume (ASYNCIFY):
// while it sleeps the browser runs the page, which wakes it when an event is queued.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kulmera::web {

// What the page queues (PageEvent::kind), with the meaning of its fields.
enum class PageEventKind : int {
    None = 0,
    Mouse = 1,         // window, action (0 move, 1 press, 2 double click, 3 release), button
                       // (0 none, 1 left, 2 right, 3 middle, 4 other), held (bits: 1 left,
                       // 2 right, 4 middle, 8 Shift, 16 Ctrl), x, y (surface pixels)
    Key = 2,           // window, 1 down / 0 up, on the keypad, typed (0/1); text: the key's name
    Command = 3,       // window, id: a menu item was chosen
    MenuHover = 4,     // window, x, y (page pixels): the pointer moves over the menu bar
    Viewport = 5,      // the browser window changed its size or density
    Close = 6,         // window: its close button
    Activate = 7,      // window, 1 active / 0 inactive
    DialogCommand = 8, // id: a push button of the dialog
    DialogKey = 9,     // 0 Enter, 1 Escape, 2 Tab, 3 Shift+Tab, 4 an arrow forward (Down,
                       // Right), 5 back (Up, Left); index of the widget with the focus (-1 none)
    BoxAnswer = 10,    // answer (IDOK, IDCANCEL, IDYES, IDNO)
    FileChosen = 11,   // a: filter index; text: an open dialog's path in the page's file
                       // system, or the name a save dialog was given
    FileCancelled = 12,
    OpenFile = 13,       // text: a path: a file dropped on the page, or a link opened
    CopyLink = 14,       // the page's "Kopiuj odnośnik do układu"
    Visibility = 15,     // 1 hidden / 0 visible
    DialogMeasured = 16, // text: the width each widget's text needs, pixels, comma-separated
    Wheel = 17,          // window, turn (WHEEL_DELTA a notch, away from the user positive),
                         // held (as Mouse), x, y (surface pixels)
};

struct PageEvent {
    PageEventKind kind = PageEventKind::None;
    int window = 0; // HWND value, where the kind names one
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    std::string text;
};

// The next queued event, or one of kind None.
PageEvent TakeEvent();
// Sleeps until an event is queued or `timeout_ms` passes (negative: no timeout; 0: only lets
// the browser run what waits, through a message to the page itself, never a clamped timer).
void PageWait(double timeout_ms);

double PageNowMs();
bool PageHidden();
// The browser window's inner size in device pixels; the page's decoration around the main
// window's client area (frame, caption and menu bar) in CSS pixels at its own size, which
// grows with the zoom (see WebHost); the device's pixels per CSS pixel, times 1000.
struct Viewport {
    int width = 0, height = 0;
    int decoration_width = 0, decoration_height = 0;
    int device_ratio_1000 = 1000;
};
Viewport PageViewport();

void PageCreateWindow(std::uint32_t window, const std::string& json);
void PageShowWindow(std::uint32_t window, bool shown);
void PageDestroyWindow(std::uint32_t window);
void PageSetTitle(std::uint32_t window, const std::string& title);
void PageSetMenu(std::uint32_t window, const std::string& json);
// `rgba`: width x height pixels, 4 bytes each, to be put at (x, y) of the window's canvas.
void PagePresent(std::uint32_t window, const std::uint8_t* rgba, int x, int y, int width,
                 int height);
// Each surface pixel as zoom x zoom device pixels.
void PageSetZoom(int zoom);
// `argb`: 0xAARRGGBB pixels; `key` names the cursor for the page to keep it.
void PageSetCursor(std::uint32_t key, const std::uint32_t* argb, int width, int height, int hot_x,
                   int hot_y, bool system_arrow);
void PageSetIcon(const std::uint32_t* argb, int width, int height);

void PageShowBox(const std::string& json);
void PageHideBox();
void PageOpenDialog(const std::string& json);
void PageUpdateDialog(const std::string& json);
// The widgets where the texts they show have room: {"width": client width, "boxes": [[l, t, r,
// b] ...]}.
void PagePlaceDialog(const std::string& json);
void PageCloseDialog();
// The focus to the dialog's widget `index` (-1: none moves).
void PageFocusDialogWidget(int index);
std::string PageDialogText(int index);
bool PageDialogChecked(int index);
void PageOpenFiles(const std::string& json);
void PageCloseFiles();
// A saved file's bytes for the browser: `link` makes them a link copied for the user, else
// they are downloaded (or written where the save picker chose).
void PageSaved(bool link, std::string_view name, std::string_view bytes);
void PageSaveAbandoned();
// A document's bytes shown by the browser in a tab of its own (its kind by the name's
// extension); false when the browser refuses.
bool PageOpenDocument(std::string_view name, std::string_view bytes);
void PageProgramEnded(int status);

} // namespace kulmera::web
