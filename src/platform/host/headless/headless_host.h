// headless_host.h - a host without a screen, for tests.
//
// Input is injected (it is posted at once, in call order) or scheduled on a virtual clock;
// message boxes, dialogs and file dialogs are answered from scripts, and everything shown is
// recorded. Nothing here waits for real time.
//
//   HeadlessHost host;                       // installs itself; uninstalls when destroyed
//   host.answer_box(IDYES);                  // the next message box answers Yes
//   host.drive_dialog([](DialogInstance& d) {
//       HeadlessHost::type(d, 104, "Mars");
//       HeadlessHost::press(d, 6);
//   });
//   host.then([&] { host.command(103); });   // when the program next waits for input
//   int status = app.Run();
//
// Failures of a script (a box, dialog or file dialog nobody scripted, a dialog left open by
// its script, a program waiting for input with nothing scheduled) go to `on_failure`. Its
// default prints the reason and aborts the process, so a forgotten script can never pass a
// test; a test fixture installs its own, e.g. [](const std::string& m) { ADD_FAILURE() << m; }.
// After a reported failure the host goes on as a cautious user would: a box answers IDCANCEL
// (IDNO when it has no Cancel button, IDOK when it has a single OK), a dialog is cancelled, a
// file dialog is cancelled, and a program waiting in vain is told to quit (WM_QUIT with -1).
//
// Virtual clock: it moves only when the program waits with a deadline (WaitMessageTimeout) or
// when a scheduled step comes due during a wait; busy loops see the time stand still.
#pragma once

#include "platform/host/host.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class HeadlessHost : public Host {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    // Installs itself with SetHost (and uninstalls in the destructor).
    explicit HeadlessHost(int screen_width = kScreenWidth, int screen_height = kScreenHeight);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // ---- Records ----------------------------------------------------------------------------

    struct BoxRecord {
        HWND owner;
        std::string text;
        std::string caption;
        UINT style = 0;
        int answer = 0;
    };
    struct DialogRecord {
        std::string name;
        std::string caption;
        std::vector<DialogItem> shown; // the controls as they were first shown
        int result = 0;                // as the dialog ended
    };

    const std::vector<BoxRecord>& boxes() const { return boxes_; }
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    const std::vector<FileDialogRequest>& file_requests() const { return file_requests_; }
    const std::vector<std::string>& failures() const { return failures_; }
    // The files handed to the desktop's program for them (ShellExecute), in order.
    const std::vector<std::string>& opened_documents() const { return opened_documents_; }
    // Whether the desktop opens the next files it is handed (it does, until told otherwise).
    void open_documents(bool opened) { documents_open_ = opened; }

    // The main window as the host knows it (null before creation and after destruction).
    HWND window() const { return window_; }
    const HostWindowSpec& window_spec() const { return spec_; }
    bool shown() const { return shown_; }
    int show_command() const { return show_command_; }
    // Its client pixels (an empty surface when there is no window).
    const Surface& pixels() const;
    int presents() const { return presents_; }
    RECT last_present() const { return last_present_; }
    int menu_changes() const { return menu_changes_; }
    HCURSOR cursor() const { return cursor_; }
    int cursor_changes() const { return cursor_changes_; }
    int idle_calls() const { return idle_calls_; }
    // The smallest client size each window asked for (SetWindowMinSize), by handle value.
    std::pair<int, int> min_client_size(HWND window) const;

    // ---- Input, posted at once to the main window ------------------------------------------

    void mouse(UINT message, int x, int y, WPARAM keys = 0);
    // A turn of the wheel by `delta` (WHEEL_DELTA a notch away from the user) at client (x, y).
    void wheel(int x, int y, int delta, WPARAM keys = 0);
    // WM_NCMOUSEMOVE over the caption (or the menu bar with HTMENU).
    void non_client_move(WPARAM hit_test = HTCAPTION);
    void key(UINT message, WPARAM virtual_key); // WM_KEYDOWN or WM_KEYUP
    void character(WPARAM code);
    void command(UINT id); // as if chosen from the menu
    // Chooses the item at this position path of the menu bar (e.g. {1, 0, 2}); false (and
    // nothing posted) when the path does not end at a command.
    bool choose_menu(const std::vector<int>& positions);
    void resize(int client_width, int client_height, WPARAM kind = SIZE_RESTORED);
    void move(HWND window, int x, int y) { HostPostMove(window, x, y); } // any window
    void activate(bool active);
    void close(); // the close button

    // ---- Schedule ---------------------------------------------------------------------------

    // Runs `step` once the virtual clock reaches `at_us` and the program, with nothing left in
    // its queue, lets the host deliver input or waits for it. Steps run in time order.
    void schedule(std::uint64_t at_us, std::function<void()> step);
    // The same at the current time: runs once the program has settled.
    void then(std::function<void()> step) { schedule(clock_us_, std::move(step)); }
    // Called whenever PeekMessage finds nothing (e.g. count a simulation loop's passes).
    void on_idle(std::function<void()> hook) { idle_hook_ = std::move(hook); }
    void advance(std::uint64_t microseconds) { clock_us_ += microseconds; }
    std::uint64_t clock_us() const { return clock_us_; }

    // Dispatches queued messages until none is left; false if WM_QUIT came (it is consumed).
    // A paint handler that loops until a message arrives needs an idle hook to end.
    bool run_until_idle(int max_messages = 100000);

    // ---- Scripts ----------------------------------------------------------------------------

    void answer_box(int answer);
    void drive_dialog(std::function<void(DialogInstance&)> script);
    void answer_file(std::string path, int filter_index = 0);
    void cancel_file();

    // Dialog helpers for scripts. type: the field's text as typed (cut to its text limit).
    static void type(DialogInstance& dialog, int id, const std::string& text);
    static void click_radio(DialogInstance& dialog, int id);
    static void press(DialogInstance& dialog, int id) { dialog.command(id); }
    static void enter(DialogInstance& dialog) { dialog.command(IDOK); }
    static void escape(DialogInstance& dialog) { dialog.command(IDCANCEL); }

    std::function<void(const std::string&)> on_failure;

    // ---- Host -------------------------------------------------------------------------------

    void deliver_input() override;
    void wait_input(std::uint64_t deadline_us) override;
    std::uint64_t now_us() override { return clock_us_; }
    void idle() override;
    int screen_width() override { return screen_width_; }
    int screen_height() override { return screen_height_; }
    void create_window(HWND window, const HostWindowSpec& spec) override;
    std::pair<int, int> show_window(HWND window, int cmd_show) override;
    void destroy_window(HWND window) override;
    void set_title(HWND window, const std::string& title) override;
    void menu_changed(HWND window, HMENU bar) override;
    void set_min_client_size(HWND window, int width, int height) override;
    void present(HWND window, const Surface& pixels, const RECT& dirty) override;
    int message_box(HWND owner, const std::string& text, const std::string& caption,
                    UINT style) override;
    void run_dialog(DialogInstance& dialog) override;
    std::optional<FileDialogAnswer> file_dialog(const FileDialogRequest& request) override;
    void set_cursor(HCURSOR cursor) override;
    bool open_document(const std::string& path) override;

private:
    struct Step {
        std::uint64_t at_us;
        std::uint64_t order;
        std::function<void()> run;
    };

    void fail(const std::string& reason);
    // Runs every step due by now; true if one ran.
    bool run_due_steps();

    int screen_width_;
    int screen_height_;
    std::uint64_t clock_us_ = 0;
    std::uint64_t step_order_ = 0;
    std::vector<Step> steps_;
    std::function<void()> idle_hook_;

    HWND window_;
    HostWindowSpec spec_;
    bool shown_ = false;
    int show_command_ = -1;
    int presents_ = 0;
    RECT last_present_;
    int menu_changes_ = 0;
    HCURSOR cursor_;
    int cursor_changes_ = 0;
    int idle_calls_ = 0;
    std::vector<std::pair<HWND, std::pair<int, int>>> min_sizes_;

    std::deque<int> box_answers_;
    std::deque<std::function<void(DialogInstance&)>> dialog_scripts_;
    std::deque<std::optional<FileDialogAnswer>> file_answers_;

    std::vector<BoxRecord> boxes_;
    std::vector<DialogRecord> dialogs_;
    std::vector<FileDialogRequest> file_requests_;
    std::vector<std::string> failures_;
    std::vector<std::string> opened_documents_;
    bool documents_open_ = true;
};
