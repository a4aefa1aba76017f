#include "platform/host/qt/main_window.h"

#include "platform/host/qt/input_map.h"
#include "platform/host/qt/post.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace kulmera::qt {

namespace {

// The surface pixel under a pointer position (device-independent pixels, zoom of them to a
// surface pixel; the screen's scale factor is a whole number). Outside the widget too, while a
// button holds the pointer.
QPoint ClientPixel(QPointF position, int zoom) {
    return {int(std::floor(position.x() / zoom)), int(std::floor(position.y() / zoom))};
}

// The surface pixels of which some part lies in `widget_rect` (widget pixels, not negative).
QRect SurfaceRect(const QRect& widget_rect, int zoom) {
    return QRect(QPoint(widget_rect.left() / zoom, widget_rect.top() / zoom),
                 QPoint(widget_rect.right() / zoom, widget_rect.bottom() / zoom));
}

// Surface pixels are 0x00RRGGBB, so a target that keeps an alpha channel must get them with
// the alpha set; one without takes them as they are (the fast path).
bool TargetIgnoresAlpha(QPainter& painter) {
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    const QImage::Format format = static_cast<QImage*>(device)->format();
    return format == QImage::Format_RGB32;
}

} // namespace

ClientArea::ClientArea(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect wanted = event->rect();
    QRegion rest(wanted);
    if (const Surface* surface = WindowSurface(window_); surface && !surface->empty()) {
        // Wraps the pixels without copying them: they stay the surface's.
        const QImage image(reinterpret_cast<const uchar*>(surface->pixels().data()),
                           surface->width(), surface->height(), surface->width() * 4,
                           QImage::Format_RGB32);
        const QRect source = SurfaceRect(wanted, zoom_) & image.rect();
        if (!source.isEmpty()) {
            const QRect shown = to_widget(source);
            // Enlarged by whole blocks: the default (no smoothing) repeats each pixel.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            if (TargetIgnoresAlpha(painter))
                painter.drawImage(shown, image, source);
            else
                painter.drawImage(shown, image.copy(source).convertToFormat(QImage::Format_RGB32));
            rest -= shown;
        }
    }
    // Beyond the surface (the window grew and the program has not drawn there yet).
    for (const QRect& r : rest)
        painter.fillRect(r, Qt::black);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize now = surface_size();
    if (now == known_size_ || !window()->isVisible()) return;
    if (window()->isMinimized()) return; // reported as SIZE_MINIMIZED by the main window
    known_size_ = now;
    PostSize(window_, now.width(), now.height(),
             window()->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

void ClientArea::post_mouse(QMouseEvent* event) {
    const auto m = MouseMessage(event->type(), event->button(), event->buttons(),
                                event->modifiers(), ClientPixel(event->position(), zoom_));
    if (m) PostMouse(window_, m->message, m->x, m->y, m->keys);
    event->accept();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    post_mouse(event);
}
void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    post_mouse(event);
}
void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
    post_mouse(event);
}
void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    post_mouse(event);
}

void ClientArea::wheelEvent(QWheelEvent* event) {
    if (const int delta = wheel_.add(event->angleDelta().y())) {
        const QPoint at = ClientPixel(event->position(), zoom_);
        PostWheel(window_, at.x(), at.y(), delta,
                  MouseKeyState(event->buttons(), event->modifiers()));
    }
    event->accept();
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
    for (const KeyInput& k : KeyPressMessages(event->key(), event->modifiers(), event->text())) {
        if (k.message == WM_CHAR)
            PostChar(window_, k.code);
        else
            PostKey(window_, k.message, k.code);
    }
    event->accept();
}

void ClientArea::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its WM_KEYDOWN and WM_CHAR; it is released once.
    if (!event->isAutoRepeat())
        if (const auto k = KeyReleaseMessage(event->key(), event->modifiers()))
            PostKey(window_, k->message, k->code);
    event->accept();
}

// Tab is a key like any other for the program, not a focus move.
bool ClientArea::focusNextPrevChild(bool) {
    return false;
}

MainWindow::MainWindow(HWND window) : window_(window), client_(new ClientArea(window, this)) {
    setCentralWidget(client_);
    // The bar belongs to the window (never a desktop's global menu): the client area lies
    // under it, and moves over it are the window's non-client moves.
    menuBar()->setNativeMenuBar(false);
    menuBar()->setMouseTracking(true);
    menuBar()->installEventFilter(this);
    setMouseTracking(true);
    client_->setFocus();
}

void MainWindow::set_client_size(QSize surface_size) {
    const QSize size = surface_size * client_->zoom();
    int bar = 0;
    if (QMenuBar* b = menuWidget() ? menuBar() : nullptr; b && !b->actions().isEmpty()) {
        bar = b->heightForWidth(size.width());
        if (bar < 0) bar = b->sizeHint().height();
    }
    resize(size.width(), size.height() + bar);
    if (isVisible() && client_->size() != size) {
        // The bar took another height than it said: correct by what is missing.
        resize(width() + size.width() - client_->width(),
               height() + size.height() - client_->height());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program decides; destroying its window deletes this widget.
    event->ignore();
    PostClose(window_);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        if (active != known_active_) {
            known_active_ = active;
            PostActivate(window_, active);
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        if (minimized == minimized_) return;
        minimized_ = minimized;
        if (minimized) {
            client_->set_known_size(QSize(0, 0));
            PostSize(window_, 0, 0, SIZE_MINIMIZED);
        } else {
            const QSize now = client_->surface_size();
            client_->set_known_size(now);
            PostSize(window_, now.width(), now.height(),
                     isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
        }
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Where the user (or the window manager) put it, in the program's pixels; a minimised
    // window keeps the place it will come back to.
    if (isMinimized() || !isVisible()) return;
    const int zoom = client_->zoom();
    PostMove(window_, pos().x() / zoom, pos().y() / zoom);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched == menuWidget()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        PostNonClientMouseMove(window_, HTMENU, at.x(), at.y());
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kulmera::qt
