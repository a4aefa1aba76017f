// qt_host.h - the Qt 6 Widgets host: the real window, menu bar, dialogs, boxes and cursors.
//
// A program's main() (before anything of Qt exists):
//
//   std::string why;
//   if (!QtHostDisplayAvailable(why)) { std::fputs(why.c_str(), stderr); return 1; }
//   QtHostSession session(argc, argv); // QApplication, Qt in our language, the host installed
//   return RunWinMain();
//
// Our message loop drives Qt (processEvents); Qt's handlers only post messages into our queue,
// so nothing re-enters the program. The window shows each of the surface's pixels as a block
// of zoom x zoom pixels (each of them a whole number of device pixels on a dense screen), with
// no smoothing, and maps the pointer back onto the surface; the surface itself always draws at
// 1x. Changes are presented at most ~60 times a second; a change held back is shown at the
// next chance, never dropped.
#pragma once

#include "platform/host/common/zoom.h"
#include "platform/host/host.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;
class QMenuBar;
class QSize;

inline constexpr int kQtHostMaxZoom = kulmera::host::kMaxZoom;
// For QtHost::set_zoom: the next window takes the largest zoom at which it fits on its screen,
// and the windows after it take the same.
inline constexpr int kZoomByScreen = kulmera::host::kZoomByScreen;

// The largest zoom from 1 to kQtHostMaxZoom at which a window whose client area is `client`
// (surface pixels) and whose menu bar, title bar and borders take `decoration` more fits in
// `available` (the screen less its panels); 1 when not even that fits.
int ZoomThatFits(const QSize& client, const QSize& decoration, const QSize& available);

// True when there is a screen to show the window on: the X server that DISPLAY names takes a
// connection, or there is a Wayland session, or Qt is told which platform to use. Otherwise
// false, with `message` saying why (no display, or one that cannot be opened) and how to run
// the program (under xvfb-run). Call it before constructing the QApplication: Qt aborts when
// it cannot open a display.
bool QtHostDisplayAvailable(std::string& message);

class QtHost final : public Host {
public:
    // Needs a QApplication that outlives the host. Makes Qt speak the program's language
    // (i18n::Language(), chosen before): its catalogue and its locale.
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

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
    void set_min_client_size(HWND window, int width, int height) override;

    void present(HWND window, const Surface& pixels, const RECT& dirty) override;

    int message_box(HWND owner, const std::string& text, const std::string& caption,
                    UINT style) override;
    void run_dialog(DialogInstance& dialog) override;
    std::optional<FileDialogAnswer> file_dialog(const FileDialogRequest& request) override;

    void set_cursor(HCURSOR cursor) override;
    // QDesktopServices: the desktop's program for the file's kind (xdg-open on X11).
    bool open_document(const std::string& path) override;

    // The shortest time between two presentations of a window, in microseconds (16667 unless
    // changed; 0 shows every change at once, for measurements).
    void set_present_interval_us(std::uint64_t interval);
    // How many screen pixels each surface pixel takes across and down, in windows created from
    // now on: 1 to kQtHostMaxZoom, or kZoomByScreen. 1 unless changed. Window positions and the
    // screen's size (SM_CXSCREEN, SM_CYSCREEN) are in the same zoomed pixels.
    void set_zoom(int zoom);
    // The zoom of a window (1 for an unknown one).
    int zoom(HWND window) const;
    // Shows what present() has held back, now.
    void flush_presentation();

    // For tests: the top-level widget, its client-area widget and its menu bar (null when
    // the window is unknown or has no bar).
    QWidget* top_level(HWND window) const;
    QWidget* client_area(HWND window) const;
    QMenuBar* menu_bar(HWND window) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The whole Qt side of a program's run: the QApplication (whole-number scale factors on dense
// screens), the host, installed with SetHost; the destructor uninstalls and ends them.
// `argc` and `argv` must outlive the session.
class QtHostSession {
public:
    QtHostSession(int& argc, char** argv);
    ~QtHostSession();
    QtHostSession(const QtHostSession&) = delete;
    QtHostSession& operator=(const QtHostSession&) = delete;

    QtHost& host();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
