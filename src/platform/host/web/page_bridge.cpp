// page_bridge.cpp - the imports from the page's script. Each one calls a method of Module.page
// (page/kulmera-page.js); strings cross as UTF-8 in the module's memory.
#include "platform/host/web/page_bridge.h"

#include <emscripten.h>

#include <vector>

// clang-format off
EM_JS(int, kulmera_page_take_event, (int* fields), {
    return Module.page.takeEvent(HEAP32, fields >> 2);
});
// Counts UTF-8 bytes without the closing zero, so a reader has to reserve one byte more than this
// returns.
EM_JS(int, kulmera_page_text_length, (), {
    return lengthBytesUTF8(Module.page.text);
});
// `size` covers the closing zero as well: stringToUTF8 cuts the text short rather than write past
// `size` bytes.
EM_JS(void, kulmera_page_copy_text, (char* out, int size), {
    stringToUTF8(Module.page.text, out, size);
});
// The one import that sleeps (ASYNCIFY_IMPORTS).
EM_JS(void, kulmera_page_wait, (double timeout_ms), {
    return Asyncify.handleSleep(function(wakeUp) { Module.page.sleep(timeout_ms, wakeUp); });
});
EM_JS(double, kulmera_page_now, (), { return performance.now(); });
EM_JS(int, kulmera_page_hidden, (), { return Module.page.hidden() ? 1 : 0; });
// Shifting the byte address right by 2 turns it into an index into HEAP32, whose elements are 4
// bytes wide.
EM_JS(void, kulmera_page_viewport, (int* out), { Module.page.viewport(HEAP32, out >> 2); });
EM_JS(void, kulmera_page_create_window, (unsigned window, const char* json), {
    Module.page.createWindow(window, JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kulmera_page_show_window, (unsigned window, int shown), {
    Module.page.showWindow(window, shown != 0);
});
EM_JS(void, kulmera_page_destroy_window, (unsigned window), {
    Module.page.destroyWindow(window);
});
EM_JS(void, kulmera_page_set_title, (unsigned window, const char* title), {
    Module.page.setTitle(window, UTF8ToString(title));
});
EM_JS(void, kulmera_page_set_menu, (unsigned window, const char* json), {
    Module.page.setMenu(window, JSON.parse(UTF8ToString(json)));
});
// subarray gives a view of the module's memory, not a copy. The page has to take the pixels before
// this returns, because WebHost::present fills the same buffer again for its next call.
EM_JS(void, kulmera_page_present, (unsigned window, const unsigned char* rgba, int x, int y,
                                   int w, int h), {
    Module.page.present(window, HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h);
});
EM_JS(void, kulmera_page_set_zoom, (int zoom), { Module.page.setZoom(zoom); });
// A null `argb` with w and h of 0 gives an empty view, which is how WebHost selects a cursor whose
// pixels it has already sent.
EM_JS(void, kulmera_page_set_cursor, (unsigned key, const unsigned* argb, int w, int h,
                                      int hot_x, int hot_y, int arrow), {
    Module.page.setCursor(key, HEAPU32.subarray(argb >> 2, (argb >> 2) + w * h), w, h, hot_x,
                          hot_y, arrow != 0);
});
EM_JS(void, kulmera_page_set_icon, (const unsigned* argb, int w, int h), {
    Module.page.setIcon(HEAPU32.subarray(argb >> 2, (argb >> 2) + w * h), w, h);
});
EM_JS(void, kulmera_page_show_box, (const char* json), {
    Module.page.showBox(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kulmera_page_hide_box, (), { Module.page.hideBox(); });
EM_JS(void, kulmera_page_open_dialog, (const char* json), {
    Module.page.openDialog(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kulmera_page_update_dialog, (const char* json), {
    Module.page.updateDialog(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kulmera_page_place_dialog, (const char* json), {
    Module.page.placeDialogWidgets(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kulmera_page_close_dialog, (), { Module.page.closeDialog(); });
EM_JS(void, kulmera_page_focus_dialog_widget, (int index), {
    Module.page.focusDialogWidget(index);
});
// Returns nothing itself: the widget's text is left in Module.page.text, the same slot that events
// use, and has to be read from there before something else is put in it.
EM_JS(void, kulmera_page_dialog_text, (int index), {
    Module.page.text = Module.page.dialogText(index);
});
EM_JS(int, kulmera_page_dialog_checked, (int index), {
    return Module.page.dialogChecked(index) ? 1 : 0;
});
EM_JS(void, kulmera_page_open_files, (const char* json), {
    Module.page.openFiles(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, kulmera_page_close_files, (), { Module.page.closeFiles(); });
// slice copies the bytes, unlike the subarray used for pixels, so the page may keep them after the
// caller's buffer is gone. The name carries its length because it comes from a string_view, which
// need not end in a zero.
EM_JS(void, kulmera_page_saved, (int link, const char* name, int name_size,
                                 const unsigned char* bytes, int size), {
    Module.page.saved(link != 0, UTF8ToString(name, name_size),
                      HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, kulmera_page_save_abandoned, (), { Module.page.saveAbandoned(); });
// The bytes are copied here too, since the browser may go on reading the document after the call
// has returned.
EM_JS(int, kulmera_page_open_document, (const char* name, int name_size,
                                        const unsigned char* bytes, int size), {
    return Module.page.openDocument(UTF8ToString(name, name_size),
                                    HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(void, kulmera_page_program_ended, (int status), { Module.page.programEnded(status); });
// clang-format on

namespace kulmera::web {

namespace {

// Reads Module.page.text in two steps, the length and then the bytes, with no wait between them,
// so the text cannot change in the meantime. "Łódź" has length 7 (2 + 2 + 1 + 2 bytes): the buffer
// gets 8 bytes for the closing zero, and the resize then drops that zero.
std::string TakeText() {
    const int length = kulmera_page_text_length();
    std::string text(std::size_t(length) + 1, '\0');
    kulmera_page_copy_text(text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

} // namespace

// The page fills seven ints: the window, the values a to e, and a flag that says whether a text
// goes with the event. The kind is the import's return value.
PageEvent TakeEvent() {
    int fields[7] = {};
    PageEvent event;
    event.kind = static_cast<PageEventKind>(kulmera_page_take_event(fields));
    if (event.kind == PageEventKind::None) return event;
    event.window = fields[0];
    event.a = fields[1];
    event.b = fields[2];
    event.c = fields[3];
    event.d = fields[4];
    event.e = fields[5];
    // The text has to be fetched now, before another event or PageDialogText puts its own text in
    // the same slot. Without the flag, event.text stays empty.
    if (fields[6]) event.text = TakeText();
    return event;
}

// Asyncify saves the C++ stack and restores it when the page calls wakeUp, so callers go on as
// after an ordinary blocking call, with their locals intact.
void PageWait(double timeout_ms) {
    kulmera_page_wait(timeout_ms);
}

double PageNowMs() {
    return kulmera_page_now();
}

bool PageHidden() {
    return kulmera_page_hidden() != 0;
}

Viewport PageViewport() {
    int out[5] = {};
    kulmera_page_viewport(out);
    // A ratio of zero or less becomes 1000, one device pixel per CSS pixel, so the zoom
    // calculation gets a positive scale.
    return {out[0], out[1], out[2], out[3], out[4] > 0 ? out[4] : 1000};
}

void PageCreateWindow(std::uint32_t window, const std::string& json) {
    kulmera_page_create_window(window, json.c_str());
}
void PageShowWindow(std::uint32_t window, bool shown) {
    kulmera_page_show_window(window, shown ? 1 : 0);
}
void PageDestroyWindow(std::uint32_t window) {
    kulmera_page_destroy_window(window);
}
void PageSetTitle(std::uint32_t window, const std::string& title) {
    kulmera_page_set_title(window, title.c_str());
}
void PageSetMenu(std::uint32_t window, const std::string& json) {
    kulmera_page_set_menu(window, json.c_str());
}
void PagePresent(std::uint32_t window, const std::uint8_t* rgba, int x, int y, int width,
                 int height) {
    kulmera_page_present(window, rgba, x, y, width, height);
}
void PageSetZoom(int zoom) {
    kulmera_page_set_zoom(zoom);
}
// For a cursor the page already has, `argb` may be null as long as width and height are 0.
void PageSetCursor(std::uint32_t key, const std::uint32_t* argb, int width, int height, int hot_x,
                   int hot_y, bool system_arrow) {
    kulmera_page_set_cursor(key, reinterpret_cast<const unsigned*>(argb), width, height, hot_x,
                            hot_y, system_arrow ? 1 : 0);
}
void PageSetIcon(const std::uint32_t* argb, int width, int height) {
    kulmera_page_set_icon(reinterpret_cast<const unsigned*>(argb), width, height);
}
void PageShowBox(const std::string& json) {
    kulmera_page_show_box(json.c_str());
}
void PageHideBox() {
    kulmera_page_hide_box();
}
void PageOpenDialog(const std::string& json) {
    kulmera_page_open_dialog(json.c_str());
}
void PageUpdateDialog(const std::string& json) {
    kulmera_page_update_dialog(json.c_str());
}
void PagePlaceDialog(const std::string& json) {
    kulmera_page_place_dialog(json.c_str());
}
void PageCloseDialog() {
    kulmera_page_close_dialog();
}
void PageFocusDialogWidget(int index) {
    kulmera_page_focus_dialog_widget(index);
}
std::string PageDialogText(int index) {
    // The order matters: this call puts the widget's text in the shared slot, and TakeText then
    // copies it out.
    kulmera_page_dialog_text(index);
    return TakeText();
}
bool PageDialogChecked(int index) {
    return kulmera_page_dialog_checked(index) != 0;
}
void PageOpenFiles(const std::string& json) {
    kulmera_page_open_files(json.c_str());
}
void PageCloseFiles() {
    kulmera_page_close_files();
}
// Both views cross with explicit lengths, so the file's bytes may contain zeros and neither view
// needs a closing one.
void PageSaved(bool link, std::string_view name, std::string_view bytes) {
    kulmera_page_saved(link ? 1 : 0, name.data(), int(name.size()),
                       reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
}
void PageSaveAbandoned() {
    kulmera_page_save_abandoned();
}
bool PageOpenDocument(std::string_view name, std::string_view bytes) {
    return kulmera_page_open_document(name.data(), int(name.size()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      int(bytes.size())) != 0;
}
void PageProgramEnded(int status) {
    kulmera_page_program_ended(status);
}

} // namespace kulmera::web
