#include "platform/host/qt/qt_host.h"

#include "platform/host/qt/cursor_art.h"
#include "platform/host/qt/dialog.h"
#include "platform/host/qt/file_dialog.h"
#include "platform/host/qt/host_style.h"
#include "platform/host/qt/main_window.h"
#include "platform/host/qt/menu_bar.h"
#include "platform/host/qt/message_box.h"
#include "platform/host/qt/post.h"
#include "platform/host/qt/qt_language.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using kulmera::qt::ClientArea;
using kulmera::qt::MainWindow;

namespace {

constexpr std::uint64_t kDefaultPresentIntervalUs = 16667; // ~60 presentations a second
// The window services pace their presentations by the same interval on their own clock
// reading; a frame that comes a little early is not held back for a whole interval.
constexpr std::uint64_t kPresentSlackUs = 2000;

// What a window manager adds around a window (title bar, borders), which is not known before
// the window is shown: the title bar as the style draws one, and a few pixels of border.
QSize DecorationAllowance(const QWidget& window) {
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    constexpr int kBorder = 8;
    return {2 * kBorder, title + 2 * kBorder};
}

QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

struct QtHost::Impl {
    struct Window {
        std::unique_ptr<MainWindow> widget;
        QSize wanted_client;        // the client size the window services asked for
        QRect held;                 // presented but not shown yet (client pixels)
        std::uint64_t shown_at = 0; // now_us() of the last presentation shown
        bool ever_shown = false;
    };

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::uint64_t present_interval = kDefaultPresentIntervalUs;
    // For windows created from now on; kZoomByScreen: chosen by the screen for the next one,
    // which all later ones then take.
    int zoom = 1;
    // The zoom of the program's pixels, in which it sees the screen: 1 until it is known.
    int program_zoom() const { return zoom == kZoomByScreen ? 1 : zoom; }
    std::map<std::uint32_t, Window> windows;
    std::map<std::uint32_t, QDialog*> dialogs; // the dialogs running now, by their handle
    std::map<std::pair<std::uint32_t, int>, QCursor> cursors; // by handle and scale factor
    HCURSOR cursor_shown;
    QTimer present_timer; // shows held presentations when nothing else comes by
    QTimer wake_timer;    // ends a wait at its deadline

    Impl() {
        present_timer.setSingleShot(true);
        present_timer.setTimerType(Qt::PreciseTimer);
        wake_timer.setSingleShot(true);
        wake_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&present_timer, &QTimer::timeout, [this] { show_due(now()); });
        QObject::connect(&wake_timer, &QTimer::timeout, [] {});
    }

    std::uint64_t now() const {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
    }

    Window* find(HWND hwnd) {
        auto it = windows.find(hwnd.value);
        return it == windows.end() ? nullptr : &it->second;
    }

    // The widget a modal thing for `owner` goes over: its dialog or window, else whatever is
    // modal now, else the main window.
    QWidget* owner_widget(HWND owner) {
        if (auto d = dialogs.find(owner.value); d != dialogs.end()) return d->second;
        if (Window* w = find(owner)) return w->widget.get();
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        if (Window* w = find(MainWindowHandle())) return w->widget.get();
        return nullptr;
    }

    bool due(const Window& w, std::uint64_t at) const {
        return !w.ever_shown || at + kPresentSlackUs >= w.shown_at + present_interval;
    }

    void show_held(Window& w, std::uint64_t at) {
        // Painted at once: the pixels are ready now, and no event has to wake Qt for it.
        if (!w.held.isEmpty()) w.widget->client()->repaint(w.widget->client()->to_widget(w.held));
        w.held = QRect();
        w.shown_at = at;
        w.ever_shown = true;
    }

    // Shows what is held for every window whose interval has passed; arms the timer for the
    // rest.
    void show_due(std::uint64_t at) {
        std::uint64_t next = UINT64_MAX;
        for (auto& [_, w] : windows) {
            if (w.held.isEmpty()) continue;
            if (due(w, at))
                show_held(w, at);
            else
                next = std::min(next, w.shown_at + present_interval - at);
        }
        if (next != UINT64_MAX) arm_present_timer(next);
    }

    void arm_present_timer(std::uint64_t after_us) {
        if (present_timer.isActive()) return;
        present_timer.start(int((after_us + 999) / 1000));
    }

    // After a modal box, dialog or chooser the window it was over is active again, as the real
    // system does (without a window manager nobody else would give it the keyboard back).
    // `owner` is null when the program destroyed that window meanwhile (from a dialog).
    static void give_back_focus(const QPointer<QWidget>& owner) {
        if (owner && owner->isVisible()) owner->window()->activateWindow();
    }

    bool anything_held() const {
        for (const auto& [_, w] : windows)
            if (!w.held.isEmpty()) return true;
        return false;
    }

    int device_scale(const Window& w) const {
        return std::max(1, int(std::lround(w.widget->devicePixelRatioF())));
    }

    void show_cursor(Window& w) {
        const CursorImage* image = CursorImageOf(cursor_shown);
        if (!image) return;
        const auto key = std::make_pair(cursor_shown.value, device_scale(w));
        auto it = cursors.find(key);
        if (it == cursors.end())
            it = cursors.emplace(key, kulmera::qt::MakeCursor(*image, key.second)).first;
        w.widget->client()->setCursor(it->second);
    }
};

QtHost::QtHost() : impl_(std::make_unique<Impl>()) {
    Q_ASSERT_X(QApplication::instance(), "QtHost", "needs a QApplication");
    kulmera::qt::InstallQtLanguage();
}

QtHost::~QtHost() = default;

void QtHost::deliver_input() {
    if (impl_->anything_held()) impl_->show_due(impl_->now());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::wait_input(std::uint64_t deadline_us) {
    const std::uint64_t posted = kulmera::qt::PostedCount();
    for (;;) {
        // Whatever is held back is shown before the program goes idle (now or by the timer).
        impl_->show_due(impl_->now());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (kulmera::qt::PostedCount() != posted) return;
        const std::uint64_t at = impl_->now();
        if (at >= deadline_us) return;
        const std::uint64_t left = deadline_us - at;
        if (left < 1000) {
            // Below the resolution of Qt's timers: sleep it off; input waits that long at most.
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            continue;
        }
        if (deadline_us != UINT64_MAX)
            impl_->wake_timer.start(int(std::min<std::uint64_t>(left / 1000, INT32_MAX)));
        // Returns once Qt has handled something: input, a presentation, the wake-up.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        impl_->wake_timer.stop();
        if (kulmera::qt::PostedCount() != posted) return;
    }
}

std::uint64_t QtHost::now_us() {
    return impl_->now();
}

// In the program's pixels: a zoom of N makes each of them N screen pixels wide.
int QtHost::screen_width() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() / impl_->program_zoom() : 0;
}

int QtHost::screen_height() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() / impl_->program_zoom() : 0;
}

void QtHost::create_window(HWND window, const HostWindowSpec& spec) {
    Impl::Window& w = impl_->windows[window.value];
    w.widget = std::make_unique<MainWindow>(window);
    MainWindow& top = *w.widget;
    top.setWindowTitle(QString::fromStdString(spec.title));
    if (const IconImage* icon = IconImageOf(spec.icon))
        top.setWindowIcon(kulmera::qt::MakeIcon(*icon));
    if (spec.menu) menu_changed(window, spec.menu);
    w.wanted_client = QSize(std::max(spec.client_width, 0), std::max(spec.client_height, 0));
    // Chosen by the screen for the first window, the main one; the program's other windows
    // take the same, so that all of them show its pixels alike.
    if (impl_->zoom == kZoomByScreen) {
        const QScreen* screen = top.screen() ? top.screen() : QGuiApplication::primaryScreen();
        QSize decoration = DecorationAllowance(top);
        if (spec.menu) decoration.rheight() += top.menuBar()->sizeHint().height();
        impl_->zoom =
            screen ? ZoomThatFits(w.wanted_client, decoration, screen->availableGeometry().size())
                   : 1;
    }
    const int zoom = impl_->zoom;
    top.client()->set_zoom(zoom);
    top.set_client_size(w.wanted_client);
    // The program places its windows in its own pixels, as it sees the screen.
    top.move(spec.x * zoom, spec.y * zoom);
    if (!(spec.style & WS_THICKFRAME)) top.setFixedSize(top.size());
    if (!(spec.style & WS_MAXIMIZEBOX)) top.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    if (!(spec.style & WS_MINIMIZEBOX)) top.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

std::pair<int, int> QtHost::show_window(HWND window, int cmd_show) {
    Impl::Window* w = impl_->find(window);
    if (!w) return {0, 0};
    MainWindow& top = *w->widget;
    const bool activates = ShowCommandActivates(cmd_show);
    // The services send the first WM_SIZE and WM_ACTIVATE themselves, with what this answers:
    // what showing does to size and activation is theirs, and only later changes are posted.
    top.set_known_active(activates);
    top.client()->set_known_size(w->wanted_client);
    switch (cmd_show) {
    case SW_HIDE:
        top.hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        top.showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        top.showMaximized();
        break;
    default:
        top.showNormal();
        // The menu bar's height is known for sure only now.
        if (top.client()->surface_size() != w->wanted_client) top.set_client_size(w->wanted_client);
        break;
    }
    if (activates) {
        top.activateWindow();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) top.raise();
        top.client()->setFocus(Qt::ActiveWindowFocusReason);
    }
    const QSize size = top.isMinimized() ? QSize(0, 0) : top.client()->surface_size();
    top.client()->set_known_size(size);
    return {size.width(), size.height()};
}

void QtHost::destroy_window(HWND window) {
    auto it = impl_->windows.find(window.value);
    if (it == impl_->windows.end()) return;
    std::unique_ptr<MainWindow> widget = std::move(it->second.widget);
    impl_->windows.erase(it);
    widget->hide();
}

void QtHost::set_title(HWND window, const std::string& title) {
    if (Impl::Window* w = impl_->find(window))
        w->widget->setWindowTitle(QString::fromStdString(title));
}

void QtHost::menu_changed(HWND window, HMENU bar) {
    Impl::Window* w = impl_->find(window);
    if (!w) return;
    QMenuBar* menu = w->widget->menuBar();
    const QSize client = w->widget->client()->surface_size();
    const int before = menu->isVisible() ? menu->height() : -1;
    kulmera::qt::SyncMenuBar(menu, bar ? MenuSnapshot(bar) : std::vector<HostMenuItem>{},
                             [window](UINT id) { kulmera::qt::PostCommand(window, id); });
    menu->setVisible(!menu->actions().isEmpty());
    // A bar that changes its height keeps the client area's size where the window allows.
    if (w->widget->isVisible() && before >= 0 && menu->sizeHint().height() != before)
        w->widget->set_client_size(client);
}

void QtHost::set_min_client_size(HWND window, int width, int height) {
    Impl::Window* w = impl_->find(window);
    if (!w) return;
    const int zoom = w->widget->client()->zoom();
    w->widget->client()->setMinimumSize(std::max(0, width) * zoom, std::max(0, height) * zoom);
}

void QtHost::present(HWND window, const Surface&, const RECT& dirty) {
    Impl::Window* w = impl_->find(window);
    if (!w || dirty.right <= dirty.left || dirty.bottom <= dirty.top) return;
    w->held |= ToQRect(dirty);
    const std::uint64_t at = impl_->now();
    if (impl_->due(*w, at))
        impl_->show_held(*w, at);
    else
        impl_->arm_present_timer(w->shown_at + impl_->present_interval - at);
}

int QtHost::message_box(HWND owner, const std::string& text, const std::string& caption,
                        UINT style) {
    impl_->show_due(impl_->now());
    QWidget* over = impl_->owner_widget(owner);
    const int answer = kulmera::qt::RunMessageBox(over, text, caption, style);
    Impl::give_back_focus(over);
    return answer;
}

void QtHost::run_dialog(DialogInstance& dialog) {
    impl_->show_due(impl_->now());
    const QPointer<QWidget> owner = impl_->owner_widget(dialog.owner);
    // The template places the client area relative to the owner's client area, in the
    // owner's pixels: a zoomed owner's are larger, the dialog itself is not.
    QPoint position(dialog.box.left, dialog.box.top);
    if (Impl::Window* w = impl_->find(dialog.owner))
        position = w->widget->client()->mapToGlobal(position * w->widget->client()->zoom());
    else if (owner)
        position = owner->mapToGlobal(position);
    const std::uint32_t key = dialog.hwnd.value;
    kulmera::qt::RunDialog(
        owner, position, dialog, [this, key](QDialog* d) { impl_->dialogs[key] = d; },
        [this, key](QDialog*) { impl_->dialogs.erase(key); });
    Impl::give_back_focus(owner);
}

std::optional<FileDialogAnswer> QtHost::file_dialog(const FileDialogRequest& request) {
    impl_->show_due(impl_->now());
    QWidget* over = impl_->owner_widget(request.owner);
    auto answer = kulmera::qt::RunFileDialog(over, request);
    Impl::give_back_focus(over);
    return answer;
}

bool QtHost::open_document(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void QtHost::set_cursor(HCURSOR cursor) {
    if (cursor == impl_->cursor_shown || !CursorImageOf(cursor)) return;
    impl_->cursor_shown = cursor;
    for (auto& [_, w] : impl_->windows)
        impl_->show_cursor(w);
}

void QtHost::set_present_interval_us(std::uint64_t interval) {
    impl_->present_interval = interval;
}

void QtHost::set_zoom(int zoom) {
    impl_->zoom = zoom == kZoomByScreen ? zoom : std::clamp(zoom, 1, kQtHostMaxZoom);
}

int QtHost::zoom(HWND window) const {
    const Impl::Window* w = impl_->find(window);
    return w ? w->widget->client()->zoom() : 1;
}

void QtHost::flush_presentation() {
    for (auto& [_, w] : impl_->windows)
        impl_->show_held(w, impl_->now());
}

QWidget* QtHost::top_level(HWND window) const {
    Impl::Window* w = impl_->find(window);
    return w ? w->widget.get() : nullptr;
}

QWidget* QtHost::client_area(HWND window) const {
    Impl::Window* w = impl_->find(window);
    return w ? w->widget->client() : nullptr;
}

QMenuBar* QtHost::menu_bar(HWND window) const {
    Impl::Window* w = impl_->find(window);
    return w && w->widget->menuWidget() ? w->widget->menuBar() : nullptr;
}

int ZoomThatFits(const QSize& client, const QSize& decoration, const QSize& available) {
    return kulmera::host::ZoomThatFits(client.width(), client.height(), decoration.width(),
                                       decoration.height(), available.width(), available.height());
}

// ---- Session ---------------------------------------------------------------------------------

struct QtHostSession::Parts {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QtHost> host;
};

QtHostSession::QtHostSession(int& argc, char** argv) : parts_(std::make_unique<Parts>()) {
    // Every surface pixel becomes a whole number of device pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    parts_->application = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(kulmera::qt::NewHostStyle());
    parts_->host = std::make_unique<QtHost>();
    SetHost(parts_->host.get());
}

QtHostSession::~QtHostSession() {
    SetHost(nullptr);
    parts_->host.reset();
    parts_->application.reset();
}

QtHost& QtHostSession::host() {
    return *parts_->host;
}
