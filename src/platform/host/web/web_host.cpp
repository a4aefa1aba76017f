// web_host.cpp - the host in a browser.
//
// Section index: events from the page - waiting and the browser's turn - windows, menus and
// pixels - boxes, dialogs and file choosers - documents and cursors.
#include "platform/host/web/web_host.h"

#include "platform/host/common/cursor_pixels.h"
#include "platform/host/common/dialog_fit.h"
#include "platform/host/common/dialog_layout.h"
#include "platform/host/common/input_map.h"
#include "platform/host/common/menu_text.h"
#include "platform/host/common/message_box.h"
#include "platform/host/web/json_text.h"
#include "platform/host/web/page_bridge.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace kulmera::web {

namespace {

using kulmera::host::DialogKey;
using kulmera::host::DialogWidgetKind;

// Where saved files are written before the browser takes them, each in a folder of its own.
constexpr const char* kSaveFolder = "/pobrane";
// Names the file when a link is made without a chooser, and stands in for a chosen name that has
// no file part.
constexpr const char* kLinkName = "odnosnik.kul";

// A menu, dialog or box text as the page shows it: the parts around the mnemonic letter, the
// letter in upper case for comparing key presses, the key text after a tab.
void WriteLabel(JsonText& j, std::string_view text, bool keep_mnemonic = true) {
    // When the mnemonic is not to be kept, its marker is cut out before parsing, so the label
    // comes out without a mnemonic letter. A text that has no marker passes through unchanged.
    const std::string shown = keep_mnemonic || host::MnemonicMarker(text) == std::string::npos
                                  ? std::string(text)
                                  : host::WithoutMarker(text, host::MnemonicMarker(text));
    const host::MenuLabel label = host::ParseMenuText(shown);
    j.key("before").string(label.before);
    j.key("key").string(label.mnemonic);
    j.key("after").string(label.after);
    j.key("keyText").string(label.key_text);
    j.key("keyUpper").string(host::MnemonicKey(label.mnemonic));
}

// Check marks and radio choices, where the window services' menus have them.
template <class Item>
void WriteMarks(JsonText& j, const Item& item) {
    // The field is written only if the item's type has such a member, so this compiles for item
    // types with or without marks.
    if constexpr (requires { item.checked; }) j.key("checked").boolean(item.checked);
    if constexpr (requires { item.radio; }) j.key("radio").boolean(item.radio);
}

// `page_after`: the command after which the page's own item stands (0: none).
void WriteMenu(JsonText& j, const std::vector<HostMenuItem>& items, const std::vector<bool>* kept,
               UINT page_after) {
    // Writes one menu level as an array and calls itself for each popup. `kept` holds one flag per
    // item of this level, and null means that every mnemonic stays.
    j.open_array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const HostMenuItem& item = items[i];
        j.open_object();
        switch (item.kind) {
        case HostMenuItem::Kind::Separator:
            j.key("kind").string("separator");
            break;
        case HostMenuItem::Kind::Popup:
            j.key("kind").string("popup");
            WriteLabel(j, item.text, !kept || (*kept)[i]);
            j.key("items");
            // The flags describe the bar's own items and cannot be indexed with a submenu's, so
            // nested levels get null.
            WriteMenu(j, item.items, nullptr, page_after);
            break;
        case HostMenuItem::Kind::Command:
            j.key("kind").string("command");
            j.key("id").number(item.id);
            WriteLabel(j, item.text, !kept || (*kept)[i]);
            WriteMarks(j, item);
            break;
        }
        j.close_object();
        // The page's item goes into the same array right behind the matching command, so the array
        // can be longer than `items`. It has an action instead of an id and comes back as a
        // CopyLink event, not as a Command.
        if (item.kind == HostMenuItem::Kind::Command && page_after != 0 && item.id == page_after)
            j.open_object()
                .key("kind")
                .string("page")
                .key("action")
                .string("copyLink")
                .close_object();
    }
    j.close_array();
}

const char* WidgetKindName(DialogWidgetKind kind) {
    switch (kind) {
    case DialogWidgetKind::TextField:
        return "field";
    case DialogWidgetKind::SunkenPanel:
        return "panel";
    case DialogWidgetKind::RadioButton:
        return "radio";
    case DialogWidgetKind::PushButton:
        return "button";
    case DialogWidgetKind::Label:
        break;
    }
    return "label";
}

// The state of a dialog's items that the program may change in a handler.
void WriteItemStates(JsonText& j, const DialogInstance& dialog) {
    // One entry per dialog item, in the order of dialog.items. Entries carry no id, so position
    // alone ties them to widgets, and that order must not change while the dialog is open.
    j.key("items").open_array();
    for (const DialogItem& item : dialog.items) {
        j.open_object();
        j.key("text").string(item.text);
        WriteLabel(j, item.text);
        j.key("checked").boolean(item.checked);
        j.key("limit").number(item.text_limit);
        j.close_object();
    }
    j.close_array();
}

const char* IconName(host::BoxIcon icon) {
    switch (icon) {
    case host::BoxIcon::Stop:
        return "stop";
    case host::BoxIcon::Question:
        return "question";
    case host::BoxIcon::Exclamation:
        return "exclamation";
    case host::BoxIcon::Information:
        return "information";
    case host::BoxIcon::None:
        break;
    }
    return "";
}

// The regular files of a folder, by name, sorted; none when it cannot be read.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    if (folder.empty()) return names;
    // If the folder cannot be opened, the error_code overload yields an end iterator instead of
    // throwing, and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An empty file counts as read, with no bytes. After false, `bytes` should not be used.
bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

WebHost::WebHost() {
    SetHost(this);
    // No window exists yet, so this only stores the browser's measurements; the zoom is worked out
    // when the main window is created.
    viewport_changed();
    hidden_ = PageHidden();
    last_yield_ms_ = PageNowMs();
}

WebHost::~WebHost() {
    // Another host may have been installed since, and that one must stay.
    if (GetHost() == this) SetHost(nullptr);
}

void WebHost::set_file_commands(UINT open_command, UINT save_command) {
    open_command_ = open_command;
    save_command_ = save_command;
}

void WebHost::set_example_folder(std::string folder) {
    example_folder_ = std::move(folder);
}

// A fixed zoom is held between 1 and kMaxZoom. With kZoomByScreen the current zoom_ stays until
// create_window or viewport_changed works out a new one. The page is not told here: create_window
// sends the zoom together with the main window.
void WebHost::set_zoom(int zoom) {
    zoom_mode_ = zoom == host::kZoomByScreen ? zoom : std::clamp(zoom, 1, host::kMaxZoom);
    if (zoom_mode_ != host::kZoomByScreen) zoom_ = zoom_mode_;
}

void WebHost::program_ended(int status) {
    PageProgramEnded(status);
}

// ---- Events from the page --------------------------------------------------------------------

template <class Modal>
void WebHost::drain(Modal&& modal) {
    // Empties the queue completely before returning. Size and visibility changes are handled here
    // whatever is open, answers from boxes, dialogs and choosers go to `modal`, and the rest is
    // input for the program.
    for (;;) {
        const PageEvent event = TakeEvent();
        switch (event.kind) {
        case PageEventKind::None:
            return;
        case PageEventKind::Viewport:
            viewport_changed();
            break;
        case PageEventKind::Visibility:
            hidden_ = event.a != 0;
            break;
        case PageEventKind::DialogCommand:
        case PageEventKind::DialogKey:
        case PageEventKind::BoxAnswer:
        case PageEventKind::FileChosen:
        case PageEventKind::FileCancelled:
        case PageEventKind::DialogMeasured:
            modal(event);
            break;
        default:
            // While something modal is open, input is dropped, not kept for later. That covers
            // keys and the mouse as well as OpenFile and CopyLink.
            if (modal_depth_ == 0) post_input(event);
            break;
        }
    }
}

void WebHost::drain() {
    // With nothing modal to receive them, late answers, such as a second click on a box that has
    // just closed, are discarded.
    drain([](const PageEvent&) {});
}

void WebHost::post_input(const PageEvent& e) {
    const HWND window(static_cast<std::uint32_t>(e.window));
    // Mouse and Wheel both carry the held bits in `c`: 9 is 1 + 8, the left button with Shift. For
    // a Key event `c` is the typed character, so `held` means nothing there.
    const host::HeldKeys held{.left = (e.c & 1) != 0,
                              .right = (e.c & 2) != 0,
                              .middle = (e.c & 4) != 0,
                              .shift = (e.c & 8) != 0,
                              .control = (e.c & 16) != 0};
    switch (e.kind) {
    case PageEventKind::Wheel:
        // Each window has its own wheel accumulator. When add returns 0, nothing is posted and
        // posted_ stays as it is, so wait_input goes on sleeping.
        if (const int delta = wheels_[window.value].add(e.a)) {
            HostPostWheel(window, e.d, e.e, delta, host::MouseKeyState(held));
            ++posted_;
        }
        break;
    case PageEventKind::Mouse: {
        // Clamped so that the casts cannot give a value outside the ranges the page uses, 0 to 3
        // for the action and 0 to 4 for the button.
        const auto action = static_cast<host::MouseAction>(std::clamp(e.a, 0, 3));
        const auto button = static_cast<host::MouseButton>(std::clamp(e.b, 0, 4));
        if (const auto m = host::MouseMessage(action, button, held, e.d, e.e)) {
            HostPostMouse(window, m->message, m->x, m->y, m->keys);
            ++posted_;
        }
        break;
    }
    case PageEventKind::Key: {
        const WPARAM vk = host::VirtualKeyOfName(e.text, e.b != 0);
        if (e.a) {
            // `c` is one UTF-16 code unit, and 0 means that the key typed nothing. A single press
            // can give several messages, each of which is counted.
            const std::u16string typed = e.c ? std::u16string(1, char16_t(e.c)) : u"";
            for (const host::KeyInput& k : host::KeyPressMessages(vk, typed)) {
                if (k.message == WM_CHAR)
                    HostPostChar(window, k.code);
                else
                    HostPostKey(window, k.message, k.code);
                ++posted_;
            }
        } else if (const auto k = host::KeyReleaseMessage(vk)) {
            HostPostKey(window, k->message, k->code);
            ++posted_;
        }
        break;
    }
    case PageEventKind::Command:
        HostPostCommand(window, UINT(e.a));
        ++posted_;
        break;
    case PageEventKind::MenuHover:
        // These coordinates are page pixels, unlike the surface pixels of Mouse and Wheel.
        HostPostNonClientMouseMove(window, HTMENU, e.a, e.b);
        ++posted_;
        break;
    case PageEventKind::Close:
        HostPostClose(window);
        ++posted_;
        break;
    case PageEventKind::Activate:
        HostPostActivate(window, e.a != 0);
        ++posted_;
        break;
    case PageEventKind::OpenFile:
        // Needs the command from set_file_commands and a main window. The path waits in open_next_
        // until the posted command makes the program ask for a file; file_dialog then answers with
        // it and shows no chooser.
        if (!open_command_ || !main_) break;
        open_next_ = e.text;
        HostPostCommand(main_, open_command_);
        ++posted_;
        break;
    case PageEventKind::CopyLink:
        // Works like OpenFile, but through the save command: link_next_ makes the next save
        // request in file_dialog answer itself and marks that save as a link.
        if (!save_command_ || !main_) break;
        link_next_ = true;
        HostPostCommand(main_, save_command_);
        ++posted_;
        break;
    default:
        break;
    }
}

// Takes over the page's measurements and, if the zoom follows the screen, fits the main window
// again. The page hears of the zoom only when it changes.
void WebHost::viewport_changed() {
    const Viewport v = PageViewport();
    viewport_width_ = v.width;
    viewport_height_ = v.height;
    decoration_width_ = v.decoration_width;
    decoration_height_ = v.decoration_height;
    device_ratio_1000_ = v.device_ratio_1000;
    if (zoom_mode_ != host::kZoomByScreen) return;
    auto it = windows_.find(main_.value);
    // Before the main window is created, or after it is destroyed, there is no size to fit, so
    // only the measurements are kept.
    if (it == windows_.end()) return;
    const int zoom = zoom_that_fits(it->second.width, it->second.height);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    PageSetZoom(zoom_);
}

// The page's caption, menu bar, dialogs and boxes grow with the zoom, so that they stay as
// large beside the canvas as on the desktop: at zoom z a CSS pixel of theirs takes z device
// pixels, never less than the device's own ratio.
int WebHost::zoom_that_fits(int width, int height) const {
    // Tries zooms from the largest down, because the decoration's size depends on the zoom being
    // tried. At zoom 2 and a device ratio of 2500 the scale is max(2000, 2500) = 2500, so a
    // decoration 41 CSS pixels high takes (41 * 2500 + 999) / 1000 = 103 device pixels, which is
    // 102.5 rounded up.
    for (int zoom = host::kMaxZoom; zoom > 1; --zoom) {
        const int scale_1000 = std::max(zoom * 1000, device_ratio_1000_);
        const int dw = (decoration_width_ * scale_1000 + 999) / 1000;
        const int dh = (decoration_height_ * scale_1000 + 999) / 1000;
        // The result is only compared with the zoom under test: a larger answer would rest on
        // decoration measured for this smaller zoom.
        if (host::ZoomThatFits(width, height, dw, dh, viewport_width_, viewport_height_) >= zoom)
            return zoom;
    }
    // Zoom 1 is the floor, even when the window does not fit the browser at that size.
    return 1;
}

// ---- Waiting and the browser's turn ----------------------------------------------------------

void WebHost::yield() {
    PageWait(0);
    // Stamped after the wait, so that the interval measures how long the program has run since the
    // browser last had its turn.
    last_yield_ms_ = PageNowMs();
}

void WebHost::sleep_while_hidden() {
    // Stops the program for as long as the page is hidden. The wait has no timeout, so only a
    // queued event ends it, and drain clears hidden_ when the Visibility event arrives. Other
    // events are still posted meanwhile.
    while (hidden_) {
        PageWait(-1);
        last_yield_ms_ = PageNowMs();
        drain();
    }
}

void WebHost::deliver_input() {
    // The program is still running, so a file that is not there yet may still be written, and the
    // save stays pending.
    finish_save(false);
    drain();
    sleep_while_hidden();
    // Checked against the clock because letting the browser in means unwinding and resuming the
    // whole stack, which is too costly for every call. The queue is drained again afterwards,
    // since new events may have come in during that turn.
    if (PageNowMs() - last_yield_ms_ >= kYieldEveryMs) {
        yield();
        drain();
        sleep_while_hidden();
    }
}

void WebHost::wait_input(std::uint64_t deadline_us) {
    // The program has nothing left to do, so a file that is still missing counts as not written,
    // and the save is closed.
    finish_save(true);
    // Remembered before the first drain, so that events already in the queue end the wait at once.
    const std::uint64_t posted = posted_;
    for (;;) {
        drain();
        if (posted_ != posted) return;
        // The deadline is not watched while the page is hidden. After it is shown again, the loop
        // first looks for posted input and only then at the clock.
        if (hidden_) {
            sleep_while_hidden();
            continue;
        }
        const std::uint64_t now = now_us();
        if (now >= deadline_us) return;
        // UINT64_MAX means no deadline and becomes the negative timeout; otherwise microseconds
        // become milliseconds, so 16500 left gives 16.5. Waking proves nothing by itself, as the
        // event may post no message, so the loop checks again.
        PageWait(deadline_us == UINT64_MAX ? -1.0 : double(deadline_us - now) / 1000.0);
        last_yield_ms_ = PageNowMs();
    }
}

std::uint64_t WebHost::now_us() {
    // The page's clock runs in milliseconds. The deadlines given to wait_input are compared with
    // this value and must come from the same clock.
    return static_cast<std::uint64_t>(PageNowMs() * 1000.0);
}

// The browser window in the program's pixels.
int WebHost::screen_width() {
    // Whole program pixels only: 1921 device pixels at zoom 3 give 640, and the one left over is
    // not counted. The max keeps a zoom of 0 from dividing.
    return viewport_width_ / std::max(zoom_, 1);
}

int WebHost::screen_height() {
    return viewport_height_ / std::max(zoom_, 1);
}

// ---- Windows, menus and pixels ---------------------------------------------------------------

void WebHost::create_window(HWND window, const HostWindowSpec& spec) {
    // The first window becomes the main one, and so does the next one created after the main
    // window was destroyed, because main_ keeps its old value and is looked up in windows_.
    const bool main = !main_ || windows_.find(main_.value) == windows_.end();
    Window& w = windows_[window.value];
    w.main = main;
    w.width = std::max(spec.client_width, 0);
    w.height = std::max(spec.client_height, 0);
    if (main) {
        main_ = window;
        // The zoom is settled and sent before the window, so the page already has it when it
        // creates the main window.
        if (zoom_mode_ == host::kZoomByScreen) zoom_ = zoom_that_fits(w.width, w.height);
        PageSetZoom(zoom_);
    }
    JsonText j;
    j.open_object();
    j.key("main").boolean(main);
    j.key("title").string(spec.title);
    j.key("width").number(w.width);
    j.key("height").number(w.height);
    j.key("x").number(spec.x);
    j.key("y").number(spec.y);
    j.key("closable").boolean((spec.style & WS_SYSMENU) != 0);
    j.close_object();
    PageCreateWindow(window.value, j.str());
    if (main) {
        if (const IconImage* icon = IconImageOf(spec.icon)) {
            const std::vector<std::uint32_t> argb = host::IconArgb(*icon);
            PageSetIcon(argb.data(), icon->width, icon->height);
        }
    }
    // Has to come last: menu_changed ignores a window that is not in windows_, and the page must
    // have created the window before it gets a menu.
    if (spec.menu) menu_changed(window, spec.menu);
}

std::pair<int, int> WebHost::show_window(HWND window, int cmd_show) {
    auto it = windows_.find(window.value);
    if (it == windows_.end()) return {0, 0};
    // The page has no minimised or maximised windows: every showing shows the window as it is.
    PageShowWindow(window.value, cmd_show != SW_HIDE);
    // The client size recorded by create_window; an unknown window gives 0 by 0.
    return {it->second.width, it->second.height};
}

void WebHost::destroy_window(HWND window) {
    // main_ is left alone here, which is why its users check that windows_ still holds it.
    if (windows_.erase(window.value) == 0) return;
    PageDestroyWindow(window.value);
}

void WebHost::set_title(HWND window, const std::string& title) {
    if (windows_.count(window.value)) PageSetTitle(window.value, title);
}

void WebHost::menu_changed(HWND window, HMENU bar) {
    if (!windows_.count(window.value)) return;
    // A null bar becomes an empty list, so the page gets an empty array for the menu.
    const std::vector<HostMenuItem> items = bar ? MenuSnapshot(bar) : std::vector<HostMenuItem>{};
    const std::vector<bool> kept = host::BarMnemonicsKept(items);
    JsonText j;
    // The page's "copy a link to the system" goes with the save command that makes it.
    WriteMenu(j, items, &kept, save_command_);
    PageSetMenu(window.value, j.str());
}

void WebHost::present(HWND window, const Surface& pixels, const RECT& dirty) {
    if (!windows_.count(window.value)) return;
    // The dirty rectangle is cut to the surface, since it may reach beyond the pixels that exist;
    // if nothing remains, the page is not called.
    const int left = std::max<int>(dirty.left, 0), top = std::max<int>(dirty.top, 0);
    const int right = std::min<int>(dirty.right, pixels.width());
    const int bottom = std::min<int>(dirty.bottom, pixels.height());
    if (right <= left || bottom <= top) return;
    const int w = right - left, h = bottom - top;
    // Only the dirty part is packed, without gaps between rows: a rectangle from (10, 5) to (30,
    // 15) takes 20 * 10 * 4 = 800 bytes. The buffer is a member, so its memory is reused from one
    // call to the next.
    rgba_.resize(std::size_t(w) * std::size_t(h) * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = pixels.row(y) + left;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x]; // 0x00RRGGBB
            *out++ = std::uint8_t(p >> 16);
            *out++ = std::uint8_t(p >> 8);
            *out++ = std::uint8_t(p);
            *out++ = 0xFF;
        }
    }
    PagePresent(window.value, rgba_.data(), left, top, w, h);
}

// ---- Boxes, dialogs and file choosers --------------------------------------------------------

void WebHost::modal_begin() {
    // Only the outermost modal window deactivates the main one, as a box may open from inside a
    // dialog. The depth grows even without a main window, and each call needs its modal_end, or
    // drain goes on dropping input.
    if (modal_depth_++ == 0 && main_ && windows_.count(main_.value)) {
        HostPostActivate(main_, false);
        ++posted_;
    }
}

void WebHost::modal_end() {
    // The main window becomes active again only when the last modal window has closed, provided
    // that it still exists.
    if (--modal_depth_ == 0 && main_ && windows_.count(main_.value)) {
        HostPostActivate(main_, true);
        ++posted_;
    }
}

int WebHost::message_box(HWND owner, const std::string& text, const std::string& caption,
                         UINT style) {
    const host::BoxButtons set = host::MessageBoxButtons(style);
    JsonText j;
    j.open_object();
    j.key("owner").number(owner.value);
    j.key("caption").string(caption);
    j.key("text").string(text);
    j.key("icon").string(IconName(host::MessageBoxIcon(style)));
    j.key("buttons").open_array();
    for (const host::BoxButton& b : set.buttons) {
        j.open_object();
        j.key("answer").number(b.answer);
        WriteLabel(j, b.text);
        j.close_object();
    }
    j.close_array();
    j.key("default").number(set.default_answer);
    j.key("escape").number(set.escape_answer);
    j.close_object();

    // From here until modal_end the program's ordinary input is dropped, so it has to begin before
    // the box appears.
    modal_begin();
    PageShowBox(j.str());
    int answer = 0;
    // 0 stands for "not answered yet", so no button may use 0 as its answer.
    while (answer == 0) {
        PageWait(-1);
        drain([&](const PageEvent& e) {
            // The first valid answer wins. An id that belongs to none of the buttons is ignored,
            // and the box stays open.
            if (e.kind != PageEventKind::BoxAnswer || answer != 0) return;
            for (const host::BoxButton& b : set.buttons)
                if (b.answer == e.a) answer = e.a;
        });
    }
    PageHideBox();
    modal_end();
    return answer;
}

void WebHost::run_dialog(DialogInstance& dialog) {
    // The page names a widget by its index, which is used below for layout.widgets as well as for
    // dialog.items, so the two have to keep the same order.
    const host::DialogLayout layout = host::LayOutDialog(dialog);
    JsonText j;
    j.open_object();
    j.key("owner").number(dialog.owner.value);
    j.key("caption").string(dialog.caption);
    j.key("x").number(dialog.box.left);
    j.key("y").number(dialog.box.top);
    j.key("width").number(layout.width);
    j.key("height").number(layout.height);
    j.key("widgets").open_array();
    for (std::size_t i = 0; i < layout.widgets.size(); ++i) {
        const host::DialogWidget& w = layout.widgets[i];
        j.open_object();
        j.key("kind").string(WidgetKindName(w.kind));
        j.key("id").number(w.id);
        j.key("left").number(w.box.left);
        j.key("top").number(w.box.top);
        j.key("width").number(w.box.right - w.box.left);
        j.key("height").number(w.box.bottom - w.box.top);
        j.key("wraps").boolean(w.wraps);
        j.key("focusable").boolean(w.focusable);
        j.key("tabStop").boolean(w.tab_stop);
        j.key("group").number(w.radio_group);
        j.close_object();
    }
    j.close_array();
    // The stacking order is a separate list of indices, because reordering the widgets themselves
    // would break the match between index and item.
    j.key("stacking").open_array();
    for (std::size_t i : layout.stacking)
        j.number(std::int64_t(i));
    j.close_array();
    // Searching forward from -1 starts before the first item, so the focus begins at the first tab
    // stop.
    j.key("focus").number(dialog.next_tab_stop(-1, true));
    WriteItemStates(j, dialog);
    j.close_object();

    // The widgets' state into the items, the command to the program, and what it changed
    // back to the widgets.
    auto read_back = [&] {
        // Only edit fields and radio buttons are read. Text is cut to the item's limit here too,
        // whatever the page let the user enter.
        for (std::size_t i = 0; i < dialog.items.size(); ++i) {
            DialogItem& item = dialog.items[i];
            if (item.kind == DialogControlKind::Edit)
                item.text = host::TextWithinLimit(PageDialogText(int(i)), item.text_limit);
            else if (item.kind == DialogControlKind::Radio)
                item.checked = PageDialogChecked(int(i));
        }
    };
    // The order is fixed: the handler must see what the user entered, and the page must then see
    // what the handler changed. If the handler ended the dialog, no update is sent, as the dialog
    // is about to close.
    auto command = [&](int id) {
        read_back();
        dialog.command(id);
        if (dialog.ended) return;
        JsonText update;
        update.open_object();
        WriteItemStates(update, dialog);
        update.close_object();
        PageUpdateDialog(update.str());
    };

    // The page measures the widgets' texts in its own font; each gets room as FitDialog gives
    // it (a translation's texts are longer than the template's).
    auto fit = [&](const std::string& needs) {
        std::vector<host::FitControl> controls;
        std::size_t at = 0;
        for (const host::DialogWidget& w : layout.widgets) {
            // Takes the numbers in step with the widgets. With "40,75" the first widget gets 40
            // and `at` moves to 3, the second gets 75 and `at` moves to 6, past the end, so any
            // further widget gets 0.
            const std::size_t comma = std::min(needs.find(',', at), needs.size());
            const int need = at < needs.size() ? std::atoi(needs.c_str() + at) : 0;
            at = comma + 1;
            controls.push_back({w.box, w.kind == DialogWidgetKind::SunkenPanel, need});
        }
        // Starts from the original layout each time, so a second measurement replaces the first
        // result and does not add to it.
        const host::DialogFit placed = host::FitDialog(controls, layout.width);
        JsonText p;
        p.open_object().key("width").number(placed.width).key("boxes").open_array();
        for (const RECT& b : placed.boxes)
            p.open_array()
                .number(b.left)
                .number(b.top)
                .number(b.right)
                .number(b.bottom)
                .close_array();
        p.close_array().close_object();
        PagePlaceDialog(p.str());
    };

    modal_begin();
    PageOpenDialog(j.str());
    // Handlers run inside drain, on this same stack, so a command may open a box or another dialog
    // with a wait loop of its own before this one goes on.
    while (!dialog.ended) {
        PageWait(-1);
        drain([&](const PageEvent& e) {
            // One drain can deliver several events, and those behind the one that ended the dialog
            // must not reach its handler.
            if (dialog.ended) return;
            if (e.kind == PageEventKind::DialogMeasured) {
                fit(e.text);
            } else if (e.kind == PageEventKind::DialogCommand) {
                command(e.a);
            } else if (e.kind == PageEventKind::DialogKey && e.a >= 2) {
                // Tab and the arrows go the dialog manager's way, which depends on the checks.
                read_back();
                if (e.a <= 3) {
                    // 2 is Tab and searches forward, 3 is Shift+Tab and searches back, both from
                    // the widget that has the focus.
                    PageFocusDialogWidget(dialog.next_tab_stop(e.b, e.a == 2));
                } else {
                    const int to = dialog.next_in_group(e.b, e.a == 4);
                    // There is no other button to go to, so checks and focus stay as they are. The
                    // return leaves only this event's handler, not the dialog.
                    if (to == e.b || to < 0) return;
                    // An arrow selects the radio button it reaches as well as focusing it. The new
                    // checks are sent first, then the focus.
                    dialog.click_radio(dialog.items[std::size_t(to)].id);
                    JsonText update;
                    update.open_object();
                    WriteItemStates(update, dialog);
                    update.close_object();
                    PageUpdateDialog(update.str());
                    PageFocusDialogWidget(to);
                }
            } else if (e.kind == PageEventKind::DialogKey) {
                // With no focused widget the index is -1, and DialogKeyCommand then gets null in
                // place of a widget.
                const bool focused = e.b >= 0 && std::size_t(e.b) < layout.widgets.size();
                command(
                    host::DialogKeyCommand(e.a == 0 ? DialogKey::Enter : DialogKey::Escape,
                                           focused ? &layout.widgets[std::size_t(e.b)] : nullptr));
            }
        });
    }
    PageCloseDialog();
    modal_end();
}

std::optional<FileDialogAnswer> WebHost::file_dialog(const FileDialogRequest& request) {
    // A path left by an OpenFile event answers the request at once. The exchange clears it, so the
    // next request shows the chooser again.
    if (!request.save && open_next_) {
        FileDialogAnswer answer{std::exchange(open_next_, std::nullopt).value(),
                                request.filter_index};
        return answer;
    }
    // The flag is cleared before the save begins, so it applies to this one request only.
    if (request.save && link_next_) {
        link_next_ = false;
        return begin_save(kLinkName, request.filter_index, true);
    }

    JsonText j;
    j.open_object();
    j.key("save").boolean(request.save);
    j.key("title").string(request.title);
    j.key("filters").open_array();
    for (const auto& [description, pattern] : request.filters) {
        j.open_object();
        j.key("description").string(description);
        j.key("pattern").string(pattern);
        j.close_object();
    }
    j.close_array();
    j.key("filterIndex").number(request.filter_index);
    j.key("fileName").string(request.file_name);
    j.key("defaultExt").string(request.default_ext);
    j.key("exampleFolder").string(example_folder_);
    j.key("examples").open_array();
    for (const std::string& name : FilesIn(example_folder_))
        j.string(name);
    j.close_array();
    // If the program's folder is the example folder, `folder` and `files` go out empty, so that
    // the same files are not listed twice.
    const bool other_folder = request.initial_dir != example_folder_;
    j.key("folder").string(other_folder ? request.initial_dir : std::string());
    j.key("files").open_array();
    if (other_folder)
        for (const std::string& name : FilesIn(request.initial_dir))
            j.string(name);
    j.close_array();
    j.close_object();

    modal_begin();
    PageOpenFiles(j.str());
    std::optional<FileDialogAnswer> answer;
    bool done = false;
    while (!done) {
        PageWait(-1);
        drain([&](const PageEvent& e) {
            if (done) return;
            // A choice without a name is ignored and the chooser stays open; only a named file or
            // a cancel ends the loop.
            if (e.kind == PageEventKind::FileChosen && !e.text.empty()) {
                answer = FileDialogAnswer{e.text, e.a};
                done = true;
            } else if (e.kind == PageEventKind::FileCancelled) {
                done = true;
            }
        });
    }
    PageCloseFiles();
    modal_end();
    // A save names the file only; the program writes it, the browser gets it once it is there.
    if (answer && request.save) return begin_save(answer->path, answer->filter_index, false);
    return answer;
}

// Gives the program a path to write to and remembers it for finish_save, which hands the file to
// the browser later. The third save, named "a.kul", goes to /pobrane/3/a.kul; with a folder per
// save, whatever turns up there belongs to that save.
FileDialogAnswer WebHost::begin_save(const std::string& name, int filter_index, bool link) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(kSaveFolder) / std::to_string(++saves_);
    // Clears leftovers first, because finish_save would take an old file of the same name for the
    // new one.
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    // A name is never a path: what the page gives is the file's name alone.
    const std::string file = std::filesystem::path(name).filename().string();
    // A name that ends in a slash has no file part, and kLinkName takes its place.
    saving_ = PendingSave{folder.string(), file.empty() ? kLinkName : file, link};
    return FileDialogAnswer{(folder / saving_->name).string(), filter_index};
}

void WebHost::finish_save(bool idle) {
    if (!saving_) return;
    // The file as named, or with the extension the program added; nothing else is written
    // into the folder but for a moment its new file's temporary twin.
    std::vector<std::string> written = FilesIn(saving_->folder);
    // An exact match wins; failing that, the first sorted name that continues with a dot is taken,
    // so a save named "uklad" also finds "uklad.kul". The name actually found is the one the
    // browser gets.
    std::string found;
    for (const std::string& n : written)
        if (n == saving_->name || (found.empty() && n.rfind(saving_->name + ".", 0) == 0))
            found = n;
    // Nothing is there yet, but the program is still busy: saving_ stays set and the next call
    // looks again.
    if (found.empty() && !idle) return;
    // Clears saving_ before the work is done, so that each save is reported to the page once,
    // either as saved or as abandoned.
    const PendingSave done = *std::exchange(saving_, std::nullopt);
    std::string bytes;
    const bool read = !found.empty() && ReadFile(done.folder + "/" + found, bytes);
    std::error_code error;
    // The bytes are in memory by now, so the folder can go whether or not the read succeeded.
    std::filesystem::remove_all(done.folder, error);
    if (read)
        PageSaved(done.link, found, bytes);
    else
        PageSaveAbandoned(); // not written: the program has told the user why
}

// ---- Documents and cursors -------------------------------------------------------------------

bool WebHost::open_document(const std::string& path) {
    std::string bytes;
    if (!ReadFile(path, bytes)) return false;
    // The page gets only the last part of the path, whose extension tells the browser what kind of
    // document it is.
    return PageOpenDocument(std::filesystem::path(path).filename().string(), bytes);
}

void WebHost::set_cursor(HCURSOR cursor) {
    if (cursor == cursor_) return;
    const CursorImage* image = CursorImageOf(cursor);
    // A handle without an image changes nothing: the page keeps its cursor, and cursor_ still
    // names the one on show.
    if (!image) return;
    cursor_ = cursor;
    // insert reports true only the first time a handle is seen, so the pixels cross once per
    // cursor. After that the key alone selects the image the page has kept.
    if (cursors_sent_.insert(cursor.value).second) {
        const std::vector<std::uint32_t> argb = host::CursorArgb(*image);
        PageSetCursor(cursor.value, argb.data(), image->width, image->height, image->hot_x,
                      image->hot_y, image->system_arrow);
    } else {
        PageSetCursor(cursor.value, nullptr, 0, 0, 0, 0, image->system_arrow);
    }
}

} // namespace kulmera::web
