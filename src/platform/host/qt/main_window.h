// main_window.h - the program's top-level window: a menu bar over a client area that shows
// the window's surface, each surface pixel as a block of zoom x zoom widget pixels.
//
// The widgets never call the program: input becomes messages posted into our queue, an expose
// repaints from the surface's pixels as they stand (it never invalidates our window), and the
// close button posts WM_CLOSE and leaves the decision to the program.
#pragma once

#include "platform/host/host.h"
#include "platform/host/qt/input_map.h"

#include <QMainWindow>
#include <QWidget>

namespace kulmera::qt {

class ClientArea final : public QWidget {
public:
    explicit ClientArea(HWND window, QWidget* parent = nullptr);

    // Widget pixels across and down per surface pixel (1 to kQtHostMaxZoom).
    void set_zoom(int zoom) { zoom_ = zoom; }
    int zoom() const { return zoom_; }
    // The surface pixels the widget shows whole; a width or height that is no multiple of
    // the zoom leaves a black strip on the right or at the bottom.
    QSize surface_size() const { return {width() / zoom_, height() / zoom_}; }
    // The widget pixels that show a rectangle of surface pixels.
    QRect to_widget(const QRect& surface_rect) const {
        return {surface_rect.topLeft() * zoom_, surface_rect.size() * zoom_};
    }

    // The size (surface pixels) the window services believe the client area has; a resize to
    // another size is posted as a size change, one to the same size is not (the services made
    // it themselves).
    void set_known_size(QSize size) { known_size_ = size; }
    QSize known_size() const { return known_size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void post_mouse(QMouseEvent* event);

    HWND window_;
    host::WheelNotches wheel_;
    int zoom_ = 1;
    QSize known_size_{-1, -1};
};

class MainWindow final : public QMainWindow {
public:
    explicit MainWindow(HWND window);

    ClientArea* client() const { return client_; }
    // Resizes the window so that the client area shows `size` surface pixels, whatever the
    // menu bar takes.
    void set_client_size(QSize size);
    // The window services know it is (in)active; only changes are posted from now on.
    void set_known_active(bool active) { known_active_ = active; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HWND window_;
    ClientArea* client_;
    bool known_active_ = false;
    bool minimized_ = false;
};

} // namespace kulmera::qt
