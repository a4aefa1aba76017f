// The headless host: scripted answers, recorded output, a virtual clock.
#include "platform/host/headless/headless_host.h"

#include "platform/host/common/dialog_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The answer a cautious user gives to a box nobody scripted: the way out that changes least.
int cautious_answer(UINT style) {
    // The low four bits hold the button set and the icon bits lie above them, so a Yes/No box with
    // a question icon, 0x24, is masked to 4, MB_YESNO.
    switch (style & 0x000F) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    default:
        // Both OK/Cancel and Yes/No/Cancel land here; only the sets without a Cancel button need a
        // case of their own.
        return IDCANCEL;
    }
}

bool box_has_button(UINT style, int answer) {
    switch (style & 0x000F) {
    case MB_OK:
        return answer == IDOK;
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    // A button set not listed above is not checked: whatever the script answers is accepted.
    default:
        return true;
    }
}

} // namespace

HeadlessHost::HeadlessHost(int screen_width, int screen_height)
    : screen_width_(screen_width), screen_height_(screen_height) {
    // A handler is in place from the start, so a test that installs none still stops at the first
    // failure.
    on_failure = [](const std::string& reason) {
        std::fprintf(stderr, "HeadlessHost: %s\n", reason.c_str());
        std::abort();
    };
    SetHost(this);
}

HeadlessHost::~HeadlessHost() {
    // Another host may have been installed since; it must stay in place when this one goes.
    if (GetHost() == this) SetHost(nullptr);
}

void HeadlessHost::fail(const std::string& reason) {
    // Recorded before the handler runs, since the handler may not return. When it does return, or
    // when none is set, the caller carries on with its fallback answer.
    failures_.push_back(reason);
    if (on_failure) on_failure(reason);
}

const Surface& HeadlessHost::pixels() const {
    static const Surface empty;
    const Surface* s = WindowSurface(window_);
    return s ? *s : empty;
}

// ---- Input -----------------------------------------------------------------------------------

void HeadlessHost::mouse(UINT message, int x, int y, WPARAM keys) {
    HostPostMouse(window_, message, x, y, keys);
}

void HeadlessHost::wheel(int x, int y, int delta, WPARAM keys) {
    HostPostWheel(window_, x, y, delta, keys);
}

void HeadlessHost::non_client_move(WPARAM hit_test) {
    // A point on the caption bar of the window.
    HostPostNonClientMouseMove(window_, hit_test, spec_.x + 40, spec_.y + 10);
}

void HeadlessHost::key(UINT message, WPARAM virtual_key) {
    HostPostKey(window_, message, virtual_key);
}

void HeadlessHost::character(WPARAM code) {
    HostPostChar(window_, code);
}

void HeadlessHost::command(UINT id) {
    HostPostCommand(window_, id);
}

// Walks a snapshot of the menu tree one level per position. For {1, 0, 2}, items 1 and 0 must be
// popups and item 2 of the inner one a command. Separators are items too, so they count as
// positions.
bool HeadlessHost::choose_menu(const std::vector<int>& positions) {
    std::vector<HostMenuItem> items = MenuSnapshot(GetMenu(window_));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int p = positions[i];
        if (p < 0 || static_cast<std::size_t>(p) >= items.size()) return false;
        // A copy, not a reference: the assignment to `items` below replaces the vector this item
        // came from.
        HostMenuItem item = items[static_cast<std::size_t>(p)];
        const bool last = i + 1 == positions.size();
        if (last) {
            if (item.kind != HostMenuItem::Kind::Command) return false;
            command(item.id);
            return true;
        }
        if (item.kind != HostMenuItem::Kind::Popup) return false;
        items = std::move(item.items);
    }
    // Reached only with an empty path; any other path returns from inside the loop.
    return false;
}

void HeadlessHost::resize(int client_width, int client_height, WPARAM kind) {
    HostPostSize(window_, client_width, client_height, kind);
}

void HeadlessHost::activate(bool active) {
    HostPostActivate(window_, active);
}

void HeadlessHost::close() {
    HostPostClose(window_);
}

// ---- Schedule --------------------------------------------------------------------------------

void HeadlessHost::schedule(std::uint64_t at_us, std::function<void()> step) {
    // The running number breaks ties, so steps set for the same time run in the order they were
    // scheduled.
    steps_.push_back(Step{at_us, step_order_++, std::move(step)});
}

// Picks the earliest due step, runs it and looks again. A step that posts a message ends the loop,
// because the queue is no longer empty; the other due steps wait until the program has handled
// that message and asks for input again.
bool HeadlessHost::run_due_steps() {
    bool ran = false;
    // One step at a time, each on a settled program.
    while (QueueIsEmpty()) {
        auto due = steps_.end();
        for (auto it = steps_.begin(); it != steps_.end(); ++it) {
            if (it->at_us > clock_us_) continue;
            if (due == steps_.end() || it->at_us < due->at_us ||
                (it->at_us == due->at_us && it->order < due->order))
                due = it;
        }
        if (due == steps_.end()) return ran;
        // Taken out of the list before it runs, because the step may call schedule(), whose
        // push_back can invalidate `due`.
        const std::function<void()> step = std::move(due->run);
        steps_.erase(due);
        step();
        ran = true;
    }
    return ran;
}

// PeekMessage lets the host deliver input, so due steps run in here as well, but the clock is not
// moved: steps set for later stay in the list.
bool HeadlessHost::run_until_idle(int max_messages) {
    MSG msg;
    for (int n = 0; n < max_messages; ++n) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
        // The quit message is already off the queue and is not dispatched; false is the caller's
        // only sign of it.
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    fail("run_until_idle: the queue never ran dry (a message that keeps coming back?)");
    return true;
}

// ---- Scripts ---------------------------------------------------------------------------------

void HeadlessHost::answer_box(int answer) {
    box_answers_.push_back(answer);
}

void HeadlessHost::drive_dialog(std::function<void(DialogInstance&)> script) {
    dialog_scripts_.push_back(std::move(script));
}

void HeadlessHost::answer_file(std::string path, int filter_index) {
    file_answers_.push_back(FileDialogAnswer{std::move(path), filter_index});
}

void HeadlessHost::cancel_file() {
    // An empty entry keeps its place in the queue, so cancels and answers are used up in the order
    // they were scripted.
    file_answers_.push_back(std::nullopt);
}

void HeadlessHost::type(DialogInstance& dialog, int id, const std::string& text) {
    DialogItem* item = dialog.item(id);
    // An id that is missing or is not an edit field is ignored without a failure.
    if (!item || item->kind != DialogControlKind::Edit) return;
    item->text = kulmera::host::TextWithinLimit(text, item->text_limit);
}

void HeadlessHost::click_radio(DialogInstance& dialog, int id) {
    dialog.click_radio(id);
}

// ---- Host ------------------------------------------------------------------------------------

void HeadlessHost::deliver_input() {
    run_due_steps();
}

// Returns at once if a message is queued or a due step ran; otherwise it jumps the clock instead
// of sleeping. At clock 1000 with a step at 5000, a deadline of 3000 moves the clock to 3000 and
// runs nothing; a later wait until 8000 stops at 5000 and runs the step.
void HeadlessHost::wait_input(std::uint64_t deadline_us) {
    if (!QueueIsEmpty()) return;
    if (run_due_steps()) return;
    std::uint64_t next = UINT64_MAX;
    for (const Step& s : steps_)
        next = std::min(next, s.at_us);
    if (next != UINT64_MAX && next <= deadline_us) {
        // The maximum keeps the clock from ever running backwards, as now_us() promises; below, it
        // covers a deadline already past.
        clock_us_ = std::max(clock_us_, next);
        run_due_steps();
        return;
    }
    if (deadline_us != UINT64_MAX) {
        clock_us_ = std::max(clock_us_, deadline_us);
        return;
    }
    // No step is left and there is no deadline, so nothing could end this wait. The quit message
    // lets the program's loop finish if the failure handler returns.
    fail("the program waits for input, but nothing more is scheduled");
    PostQuitMessage(-1);
}

void HeadlessHost::idle() {
    // Counted before the hook runs, so a hook reading idle_calls() sees its own pass included.
    ++idle_calls_;
    if (idle_hook_) idle_hook_();
}

void HeadlessHost::create_window(HWND window, const HostWindowSpec& spec) {
    // Only the first window is tracked as the main one; later windows are ignored until
    // destroy_window clears the handle, after which the next one created takes its place.
    if (!window_) {
        window_ = window;
        spec_ = spec;
        shown_ = false;
    }
}

std::pair<int, int> HeadlessHost::show_window(HWND window, int cmd_show) {
    if (window == window_) {
        shown_ = cmd_show != SW_HIDE;
        show_command_ = cmd_show;
    }
    RECT client;
    // The window gets exactly the client size it already has. A client rectangle starts at (0, 0),
    // so right and bottom are its width and height.
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

void HeadlessHost::destroy_window(HWND window) {
    if (window == window_) {
        window_ = nullptr;
        shown_ = false;
    }
}

void HeadlessHost::set_title(HWND window, const std::string& title) {
    if (window == window_) spec_.title = title;
}

void HeadlessHost::menu_changed(HWND window, HMENU bar) {
    if (window == window_) {
        ++menu_changes_;
        spec_.menu = bar;
    }
}

void HeadlessHost::set_min_client_size(HWND window, int width, int height) {
    // One entry per window: a repeated request overwrites the earlier size.
    for (auto& [w, size] : min_sizes_)
        if (w == window) {
            size = {width, height};
            return;
        }
    min_sizes_.push_back({window, {width, height}});
}

std::pair<int, int> HeadlessHost::min_client_size(HWND window) const {
    for (const auto& [w, size] : min_sizes_)
        if (w == window) return size;
    return {0, 0};
}

void HeadlessHost::present(HWND window, const Surface& pixels, const RECT& dirty) {
    (void)pixels;
    // Only presents of the main window count. The pixels are not copied; pixels() reads the
    // window's surface when asked.
    if (window != window_) return;
    ++presents_;
    last_present_ = dirty;
}

int HeadlessHost::message_box(HWND owner, const std::string& text, const std::string& caption,
                              UINT style) {
    BoxRecord record{owner, text, caption, style, 0};
    if (box_answers_.empty()) {
        // Stored before the failure is reported, so a handler can already find the box in boxes(),
        // with answer 0 until the fallback is filled in.
        boxes_.push_back(record);
        fail("unexpected message box \"" + caption + "\": \"" + text + "\"");
        boxes_.back().answer = cautious_answer(style);
        return boxes_.back().answer;
    }
    int answer = box_answers_.front();
    box_answers_.pop_front();
    // The unusable answer is used up all the same, so the next box gets the next one in the
    // script.
    if (!box_has_button(style, answer)) {
        fail("scripted answer " + std::to_string(answer) + " is not a button of the box \"" + text +
             "\"");
        answer = cautious_answer(style);
    }
    record.answer = answer;
    boxes_.push_back(record);
    return answer;
}

void HeadlessHost::run_dialog(DialogInstance& dialog) {
    // An index, because a script may open another dialog, and the record added for that one can
    // reallocate `dialogs_`.
    const std::size_t index = dialogs_.size();
    // The items are copied before the script touches them, which keeps the texts and checks as
    // first shown.
    dialogs_.push_back(DialogRecord{dialog.name, dialog.caption, dialog.items, 0});
    if (dialog_scripts_.empty()) {
        fail("unexpected dialog \"" + dialog.name + "\"");
        dialog.close();
    } else {
        // Moved out and popped before it runs, so a dialog opened from inside this script takes
        // the next script, not the same one.
        const std::function<void(DialogInstance&)> script = std::move(dialog_scripts_.front());
        dialog_scripts_.pop_front();
        script(dialog);
        if (!dialog.ended) {
            fail("the script of dialog \"" + dialog.name + "\" left it open");
            dialog.close();
        }
    }
    // The handler decides whether close() really ends the dialog; if it is still open, the record
    // says IDCANCEL.
    dialogs_[index].result = dialog.ended ? dialog.result : IDCANCEL;
}

std::optional<FileDialogAnswer> HeadlessHost::file_dialog(const FileDialogRequest& request) {
    // Recorded before the answer is looked up, so unscripted and cancelled requests appear in
    // file_requests() too.
    file_requests_.push_back(request);
    if (file_answers_.empty()) {
        fail(std::string("unexpected ") + (request.save ? "save" : "open") + " file dialog");
        return std::nullopt;
    }
    std::optional<FileDialogAnswer> answer = std::move(file_answers_.front());
    file_answers_.pop_front();
    return answer;
}

bool HeadlessHost::open_document(const std::string& path) {
    // The path is recorded even when the answer is a refusal.
    opened_documents_.push_back(path);
    return documents_open_;
}

void HeadlessHost::set_cursor(HCURSOR cursor) {
    cursor_ = cursor;
    // Counts calls, not differences: setting the same cursor again adds one.
    ++cursor_changes_;
}
