// web_host.h - the host in a browser: the page's canvases, HTML menu bar, dialogs, boxes and
// file choosers, its cursors and its title, through the page's script (page/kulmera-page.js).
//
// The program's blocking calls keep their shape: waiting for input, a modal dialog, a box or
// a file chooser sleeps in the one import that may (PageWait), which the module unwinds and
// resumes (emscripten's ASYNCIFY), and the browser runs the page meanwhile. A run that never
// waits gives the browser its turn from deliver_input at least every kYieldEveryMs, between
// two whole steps; a hidden page stops the program there until it is shown again.
//
//   WebHost host;                       // installs itself
//   host.set_file_commands(100, 101);   // how the page's own file actions reach the program
//   ... RunWinMain() ...
//   host.program_ended(status);
#pragma once

#include "platform/host/common/input_map.h"
#include "platform/host/common/zoom.h"
#include "platform/host/host.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kulmera::web {

struct PageEvent;

class WebHost final : public Host {
public:
    // The longest a run goes on without giving the browser its turn (it draws, takes input).
    static constexpr double kYieldEveryMs = 8;

    // Installs itself with SetHost (and uninstalls in the destructor).
    WebHost();
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The page's own file actions go through the program's menu: a file dropped on the page
    // or a link opened posts `open_command` and answers its open dialog with that file; "copy
    // a link to the system" posts `save_command` and answers its save dialog with a file of
    // the host's, whose bytes make the link.
    void set_file_commands(UINT open_command, UINT save_command);
    // The folder of the example systems, which the open dialog always offers.
    void set_example_folder(std::string folder);
    // 1 to kMaxZoom, or kZoomByScreen: the largest zoom at which the main window fits the
    // browser window, following its size.
    void set_zoom(int zoom);
    int zoom() const { return zoom_; }
    // The program has ended with `status`: the page says so.
    void program_ended(int status);

    void deliver_input() override;
    void wait_input(std::uint64_t deadline_us) override;
    std::uint64_t now_us() override;

    int screen_width() override;
    int screen_height() override;

    void create_window(HWND window, const HostWindowSpec& spec) override;
    std::pair<int, int> show_window(HWND window, int cmd_show) override;
    void destroy_window(HWND window) override;
    void set_title(HWND window, const std::string& title) override;
    void menu_changed(HWND window, HMENU bar) override;

    void present(HWND window, const Surface& pixels, const RECT& dirty) override;

    int message_box(HWND owner, const std::string& text, const std::string& caption,
                    UINT style) override;
    void run_dialog(DialogInstance& dialog) override;
    std::optional<FileDialogAnswer> file_dialog(const FileDialogRequest& request) override;

    void set_cursor(HCURSOR cursor) override;
    // In a tab of the browser's own, from the bytes of the page's file.
    bool open_document(const std::string& path) override;

private:
    struct Window {
        bool main = false;
        int width = 0, height = 0; // client pixels
    };
    // A file the program is saving, to be handed to the browser once written: the program
    // writes it into a folder of its own (it may add an extension to the name).
    struct PendingSave {
        std::string folder;
        std::string name;  // as chosen
        bool link = false; // for the link to the system, not a download
    };
    // A new empty folder for the next saved file; answers `name` in it.
    FileDialogAnswer begin_save(const std::string& name, int filter_index, bool link);

    // Takes every queued event. Those a modal part of the page answers go to `modal` (dropped
    // when there is none); input for the windows is posted unless something modal runs.
    template <class Modal>
    void drain(Modal&& modal);
    void drain();
    void post_input(const PageEvent& event);
    void viewport_changed();
    // The zoom that fits the main window of `width` x `height` surface pixels in the browser
    // window.
    int zoom_that_fits(int width, int height) const;
    // The browser's turn: what waits on the page runs, then the host goes on at once.
    void yield();
    // While the page is hidden the program sleeps here.
    void sleep_while_hidden();
    // A modal box, dialog or chooser opens or closes over the main window, which loses and
    // then regains the activation as on the desktop.
    void modal_begin();
    void modal_end();
    // Hands a file the program has written to the browser; `idle`: the program waits for
    // input, so a file still not there was never written.
    void finish_save(bool idle);

    std::map<std::uint32_t, Window> windows_;
    HWND main_;
    int zoom_mode_ = kulmera::host::kZoomByScreen;
    int zoom_ = 1;
    int viewport_width_ = 0, viewport_height_ = 0;
    int decoration_width_ = 0, decoration_height_ = 0;
    int device_ratio_1000_ = 1000;
    double last_yield_ms_ = 0;
    std::uint64_t posted_ = 0; // messages posted from page events
    int modal_depth_ = 0;
    bool hidden_ = false;
    UINT open_command_ = 0, save_command_ = 0;
    std::string example_folder_;
    std::optional<std::string> open_next_; // answers the next open dialog
    bool link_next_ = false;               // the next save dialog makes the link
    std::optional<PendingSave> saving_;
    unsigned saves_ = 0;
    HCURSOR cursor_;
    std::set<std::uint32_t> cursors_sent_;
    std::vector<std::uint8_t> rgba_;
    std::map<std::uint32_t, host::WheelNotches> wheels_; // by window: turns not a notch yet
};

} // namespace kulmera::web
