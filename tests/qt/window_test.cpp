// The real window: client size, input posted as messages, presentation, closing, cursors.
#include "qt_fixture.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

using qt_test::Drain;
using qt_test::DrainQueue;
using qt_test::QtHostTest;

namespace {

// Hands the event straight to the widget, with no search for what lies under the pointer, so
// positions outside the widget arrive as they do while the mouse is captured. `button` is the one
// that changed and `buttons` are those held afterwards: a left release has LeftButton and then
// NoButton.
void SendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(to, &event);
}

// What the screen shows at a client pixel (the window's backing store, not a fresh paint).
QRgb ShownPixel(QWidget* client, int x, int y) {
    // grabWindow counts from the corner of the top-level window, which also holds the menu bar, so
    // a client position has to be mapped first.
    const QPoint at = client->mapTo(client->window(), QPoint(x, y));
    const QPixmap shot =
        client->screen()->grabWindow(client->window()->winId(), at.x(), at.y(), 1, 1);
    return shot.toImage().pixel(0, 0);
}

} // namespace

TEST_F(QtHostTest, WindowGetsTheAskedClientSizeTitleAndIcon) {
    MakeWindow(true);
    QWidget* client = host.client_area(window);
    ASSERT_NE(client, nullptr);
    // The menu bar must not take its height from these 150 rows; MakeWindow asked for an outer
    // size with room for it.
    EXPECT_EQ(client->size(), QSize(200, 150));
    RECT r;
    GetClientRect(window, &r);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 150);
    EXPECT_EQ(host.top_level(window)->windowTitle(), QStringLiteral("Okno testowe"));
    EXPECT_FALSE(host.top_level(window)->windowIcon().isNull());
    // Showing sent the first WM_SIZE and WM_ACTIVATE; the host posted no second ones.
    for (const MSG& m : shown) {
        EXPECT_NE(m.message, WM_SIZE);
        EXPECT_NE(m.message, WM_ACTIVATE);
    }
}

TEST_F(QtHostTest, MouseInputArrivesInOrderWithClientCoordinatesAndKeyState) {
    MakeWindow(true);
    QWidget* client = host.client_area(window);
    SendMouse(client, QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
    SendMouse(client, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier);
    SendMouse(client, QEvent::MouseMove, {11, 21}, Qt::NoButton, Qt::LeftButton);
    SendMouse(client, QEvent::MouseButtonRelease, {12, 22}, Qt::LeftButton, Qt::NoButton);
    // 199, 149 is the last pixel of the 200 x 150 client area.
    SendMouse(client, QEvent::MouseButtonPress, {199, 149}, Qt::RightButton, Qt::RightButton,
              Qt::ControlModifier);
    SendMouse(client, QEvent::MouseButtonRelease, {199, 149}, Qt::RightButton, Qt::NoButton);
    // Captured while held: the pointer left the client area to the left.
    SendMouse(client, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(client, QEvent::MouseMove, {-4, 3}, Qt::NoButton, Qt::LeftButton);

    struct Expected {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // wParam holds the buttons and keys down after the event: a press includes its own button, a
    // release no longer does, and Shift or Control come from the event's modifiers.
    const Expected expected[] = {
        {WM_MOUSEMOVE, 0, MAKELONG(5, 6)},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELONG(10, 20)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(11, 21)},
        {WM_LBUTTONUP, 0, MAKELONG(12, 22)},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELONG(199, 149)},
        {WM_RBUTTONUP, 0, MAKELONG(199, 149)},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(3, 3)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(WORD(-4), 3)},
    };
    // Double clicks are asked for as well, so that the second left press turning into one would
    // show up here.
    const std::vector<MSG> got = Drain({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                                        WM_RBUTTONUP, WM_LBUTTONDBLCLK});
    // Ends the test on a wrong count, because the loop indexes both lists by the same number.
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].hwnd, window);
        EXPECT_EQ(got[i].message, expected[i].message) << i;
        EXPECT_EQ(got[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(got[i].lParam, expected[i].lParam) << i;
    }
    // The x coordinate travels in 16 bits, where -4 is 0xFFFC. GET_X_LPARAM restores the sign;
    // read as unsigned it would be 65532.
    EXPECT_EQ(GET_X_LPARAM(got.back().lParam), -4);
}

TEST_F(QtHostTest, MovesOverTheMenuBarAreNonClientMoves) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    ASSERT_NE(bar, nullptr);
    SendMouse(bar, QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton);
    // Both kinds are drained, so a move reported as a client move, alone or in addition, would
    // fail the count.
    const std::vector<MSG> got = Drain({WM_NCMOUSEMOVE, WM_MOUSEMOVE});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_NCMOUSEMOVE);
    // A non-client move carries a hit-test code in wParam instead of the button state.
    EXPECT_EQ(got[0].wParam, HTMENU);
    const QPoint screen = bar->mapToGlobal(QPoint(4, 4));
    // Non-client messages use screen coordinates, unlike WM_MOUSEMOVE; each is cut to 16 bits
    // before the two are packed.
    EXPECT_EQ(got[0].lParam, MAKELONG(WORD(screen.x()), WORD(screen.y())));
}

TEST_F(QtHostTest, KeysArriveAsKeyDownCharAndKeyUp) {
    MakeWindow();
    QWidget* client = host.client_area(window);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, "+");
    QKeyEvent plus_up(QEvent::KeyRelease, Qt::Key_Plus, Qt::ShiftModifier, "+");
    // The keypad modifier makes the difference: this minus must arrive as VK_SUBTRACT, not as the
    // code of the main keyboard's key.
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, "-");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    for (QKeyEvent* e : {&plus, &plus_up, &minus, &tab})
        QApplication::sendEvent(client, e);
    const std::vector<MSG> got = Drain({WM_KEYDOWN, WM_KEYUP, WM_CHAR});
    // Each WM_CHAR stands right behind its WM_KEYDOWN. The drain translates no keys itself, so the
    // characters have to be in the queue already. Minus and Tab are never released here and have
    // no WM_KEYUP.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, 0xBB}, {WM_CHAR, '+'},       {WM_KEYUP, 0xBB}, {WM_KEYDOWN, VK_SUBTRACT},
        {WM_CHAR, '-'},     {WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, expected[i].first) << i;
        EXPECT_EQ(got[i].wParam, expected[i].second) << i;
    }
    // Tab stayed with the window: no focus moved away from the client area.
    EXPECT_TRUE(client->hasFocus() || !QApplication::focusWidget());
}

TEST_F(QtHostTest, CloseButtonPostsCloseAndTheProgramDecides) {
    MakeWindow();
    QWidget* top = host.top_level(window);
    // close() returns false when the widget refused the close event, which leaves the decision to
    // whoever handles WM_CLOSE.
    EXPECT_FALSE(top->close());
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(Drain({WM_CLOSE}).size(), 1u);
    // The program agrees: DefWindowProc destroys the window, and the widget goes with it.
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // The host is asked again instead of reading `top`, since that pointer no longer has a widget
    // behind it.
    EXPECT_EQ(host.top_level(window), nullptr);
}

TEST_F(QtHostTest, HidingHidesTheRealWindowAndShowingBringsItBack) {
    MakeWindow(true);
    QWidget* top = host.top_level(window);
    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(top->isVisible());
    // `top` is used again after this, so hiding must keep the same widget and not destroy it.
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(host.client_area(window)->size(), QSize(200, 150));
    // The services sent WM_SIZE themselves; the host posts no second one.
    EXPECT_TRUE(Drain({WM_SIZE}).empty());
}

TEST_F(QtHostTest, ResizingPostsTheNewClientSizeOnce) {
    MakeWindow(true);
    QWidget* top = host.top_level(window);
    // Frame and menu bar keep their height, so the client area takes the whole change: 200 + 40 =
    // 240 and 150 + 30 = 180.
    top->resize(top->width() + 40, top->height() + 30);
    const std::vector<MSG> got = Drain({WM_SIZE});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(got[0].lParam, MAKELONG(240, 180));
    // The surface the program draws on must have the new size as well, not only the message.
    EXPECT_EQ(WindowSurface(window)->width(), 240);
    EXPECT_EQ(WindowSurface(window)->height(), 180);
    // Showing posted nothing of its own: the services sent the first WM_SIZE themselves.
    top->resize(top->size());
    // A resize to the size it already has is no change and must post nothing.
    EXPECT_TRUE(Drain({WM_SIZE}).empty());
}

TEST_F(QtHostTest, MinimisedAndRestoredTheWindowKeepsItsPixelsAndPaintsNothing) {
    MakeWindow(true);
    // An interval of 0 means no present is held back, so the pixels can be checked right after the
    // events have run.
    host.set_present_interval_us(0);
    QWidget* top = host.top_level(window);
    // Empties the update region first, so anything found in it at the end must come from
    // minimising or restoring.
    ValidateRect(window, nullptr);
    HDC dc = GetDC(window);
    // Drawn outside WM_PAINT, and the test's window procedure could not draw it again: if the
    // pixel is there at the end, it was kept.
    SetPixel(dc, 150, 100, RGB(0, 255, 0));
    ReleaseDC(window, dc);
    WaitMessageTimeout(0);

    top->showMinimized();
    // Lets Qt handle the change of window state, from which the size message follows.
    QApplication::processEvents();
    std::vector<MSG> got = Drain({WM_SIZE});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, SIZE_MINIMIZED);
    top->showNormal();
    QApplication::processEvents();
    got = Drain({WM_SIZE});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, SIZE_RESTORED);
    // Restoring reports the client size from before, although the window was never resized in
    // between.
    EXPECT_EQ(got[0].lParam, MAKELONG(200, 150));
    RECT update;
    // GetUpdateRect returns false when there is nothing to paint.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    QApplication::processEvents();
    EXPECT_EQ(ShownPixel(host.client_area(window), 150, 100), qRgb(0, 255, 0));
}

TEST_F(QtHostTest, PresentationShowsTheDirtyPixelsAndExposesNeverInvalidate) {
    MakeWindow();
    host.set_present_interval_us(0);
    QWidget* client = host.client_area(window);
    ValidateRect(window, nullptr);
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are not part of the rectangle: 59, 49 is its last red pixel and 60, 50 lies
    // outside, which the checks below use.
    RECT box{20, 30, 60, 50};
    FillRect(dc, &box, red);
    // A second change far away from the box, so that showing just one of the two places would be
    // noticed.
    SetPixel(dc, 150, 100, RGB(0, 255, 0));
    ReleaseDC(window, dc);
    DeleteObject(red);
    WaitMessageTimeout(0); // the services present what changed
    QApplication::processEvents();

    EXPECT_EQ(ShownPixel(client, 20, 30), qRgb(255, 0, 0));
    EXPECT_EQ(ShownPixel(client, 59, 49), qRgb(255, 0, 0));
    EXPECT_EQ(ShownPixel(client, 150, 100), qRgb(0, 255, 0));
    EXPECT_NE(ShownPixel(client, 60, 50), qRgb(255, 0, 0));

    // An expose paints from the pixels: the window's update region stays empty.
    client->repaint();
    RECT update;
    // Had the expose invalidated the window, the program would be asked to paint pixels that the
    // surface still has.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(ShownPixel(client, 21, 31), qRgb(255, 0, 0));
}

TEST_F(QtHostTest, HeldBackPresentationIsShownLaterNeverDropped) {
    MakeWindow();
    host.set_present_interval_us(0);
    QWidget* client = host.client_area(window);
    const Surface* surface = WindowSurface(window);
    ASSERT_NE(surface, nullptr);

    // Changes one pixel and calls present directly with just that pixel as the dirty rectangle; 5,
    // 5 to 6, 6 is one pixel wide and high.
    auto paint = [&](COLORREF colour) {
        HDC dc = GetDC(window);
        SetPixel(dc, 5, 5, colour);
        ReleaseDC(window, dc);
        host.present(window, *surface, RECT{5, 5, 6, 6});
        QApplication::processEvents();
    };
    paint(RGB(255, 255, 0));
    EXPECT_EQ(ShownPixel(client, 5, 5), qRgb(255, 255, 0));
    // The unit is microseconds, so this is 60 ms, counted from the yellow pixel shown just before.
    host.set_present_interval_us(60'000);
    paint(RGB(0, 0, 255));   // too soon after the last one: held back
    paint(RGB(255, 0, 255)); // still held: the last change is the one that counts
    // Blue and magenta are on the surface by now, but the screen still shows yellow.
    EXPECT_EQ(ShownPixel(client, 5, 5), qRgb(255, 255, 0));

    // Waiting for input shows it once its time has come.
    host.wait_input(host.now_us() + 120'000);
    QApplication::processEvents();
    // The wait may last 120 ms, twice the interval, so the held present falls due inside it. Blue
    // is never shown, as magenta replaced it on the surface.
    EXPECT_EQ(ShownPixel(client, 5, 5), qRgb(255, 0, 255));
}

TEST_F(QtHostTest, WaitEndsAtTheDeadlineOrWithInput) {
    MakeWindow();
    const std::uint64_t start = host.now_us();
    host.wait_input(start + 30'000);
    // The deadline is an absolute time on the host's clock, so both ends are read from now_us().
    // Ending early is an error at any size, while the upper limit of one second only catches a
    // wait that hangs.
    const std::uint64_t waited = host.now_us() - start;
    EXPECT_GE(waited, 30'000u);
    EXPECT_LT(waited, 1'000'000u);

    // Input that comes while waiting ends the wait at once.
    QTimer::singleShot(10, [&] {
        // Runs from a timer inside the event loop of the wait below, 10 ms after it was started.
        SendMouse(host.client_area(window), QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::NoButton);
    });
    const std::uint64_t again = host.now_us();
    // This deadline never comes, so only the mouse move can end the wait.
    host.wait_input(UINT64_MAX);
    EXPECT_LT(host.now_us() - again, 1'000'000u);
    EXPECT_EQ(Drain({WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(QtHostTest, CursorComesFromTheResourceMasks) {
    MakeWindow();
    SetCursor(LoadCursor(qt_test::kInstance, 116));
    const QCursor shown = host.client_area(window)->cursor();
    EXPECT_EQ(shown.hotSpot(), QPoint(3, 4));
    const QImage image = shown.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Pixels are read as alpha, red, green, blue, so the leading FF also checks that the cursor is
    // opaque there.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);  // black
    EXPECT_EQ(image.pixel(0, 15), 0xFF000000u); // inverted: drawn black
    // Row 20 lies in the white lower half, rows 16 to 31.
    EXPECT_EQ(image.pixel(0, 20), 0xFFFFFFFFu); // white
    // A null instance asks for one of the system's cursors, which must become Qt's own arrow shape
    // and not a pixmap.
    SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
    EXPECT_EQ(host.client_area(window)->cursor().shape(), Qt::ArrowCursor);
}

namespace {

// What the screen shows of the whole client area.
QImage ShownClientArea(QWidget* client) {
    // The result is brought to one fixed format because QImage's == also compares formats, and the
    // zoom test compares a grabbed image with a scaled one.
    const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
    return client->screen()
        ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Lone pixels, an odd-sized box and a checkerboard: smoothing or an offset by one would show.
void DrawPattern(HWND window) {
    HDC dc = GetDC(window);
    // The colour is made from the position, so a pixel shown in the wrong place also has the wrong
    // colour. With x below 200 and y below 150 each part stays within 0 to 255.
    for (int y = 0; y < 150; y += 7)
        for (int x = 0; x < 200; x += 5)
            SetPixel(dc, x, y, RGB(x, y, 255 - x));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // 33 pixels wide and high, from 31, 17 to 63, 49.
    RECT box{31, 17, 64, 50};
    FillRect(dc, &box, red);
    DeleteObject(red);
    for (int y = 100; y < 120; y++)
        for (int x = 150; x < 170; x++)
            if ((x + y) % 2) SetPixel(dc, x, y, RGB(255, 255, 255));
    // The very last pixel of the client area, the first to be lost if the image were shifted right
    // or down.
    SetPixel(dc, 199, 149, RGB(0, 255, 0));
    ReleaseDC(window, dc);
    WaitMessageTimeout(0); // the services present what changed
    QApplication::processEvents();
}

} // namespace

TEST_F(QtHostTest, ZoomedWindowShowsEachPixelAsABlock) {
    MakeWindow(true);
    host.set_present_interval_us(0);
    ValidateRect(window, nullptr);
    DrawPattern(window);
    // The same pattern without zoom serves as the reference for the zoomed window.
    const QImage plain = ShownClientArea(host.client_area(window));
    ASSERT_EQ(plain.size(), QSize(200, 150));
    DestroyWindow(window);
    DrainQueue();

    // Set while no window exists; the window made next has to take it.
    host.set_zoom(2);
    MakeWindow(true);
    QWidget* client = host.client_area(window);
    EXPECT_EQ(host.zoom(window), 2);
    EXPECT_EQ(client->size(), QSize(400, 300));
    RECT r;
    GetClientRect(window, &r);
    // The program still sees 200 x 150, and its surface has that size too; only the widget has
    // grown.
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 150);
    EXPECT_EQ(WindowSurface(window)->width(), 200);
    ValidateRect(window, nullptr);
    DrawPattern(window);
    const QImage zoomed = ShownClientArea(client);
    // FastTransformation repeats the nearest pixel without blending, so each pixel becomes a block
    // of 2 x 2.
    EXPECT_EQ(zoomed, plain.scaled(400, 300, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Surface pixel 199, 149 covers 398 to 399 across and 298 to 299 down; this and the next line
    // check two opposite corners of that block.
    EXPECT_EQ(zoomed.pixel(398, 298), qRgb(0, 255, 0));
    EXPECT_EQ(zoomed.pixel(399, 299), qRgb(0, 255, 0));
}

TEST_F(QtHostTest, ZoomedPointerAndSizesAreMappedBackToSurfacePixels) {
    host.set_zoom(3);
    MakeWindow(true);
    QWidget* client = host.client_area(window);
    // At zoom 3 the position is divided by 3 and rounded down: 32, 62 gives 10, 20, while 33, 63
    // is the first point of the next block, 11, 21. The last point of the 600 x 450 widget, 599,
    // 449, gives 199, 149.
    SendMouse(client, QEvent::MouseButtonPress, {32, 62}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(client, QEvent::MouseMove, {33, 63}, Qt::NoButton, Qt::LeftButton);
    SendMouse(client, QEvent::MouseMove, {599, 449}, Qt::NoButton, Qt::LeftButton);
    // Held beyond the left edge: still whole surface pixels, rounded down.
    SendMouse(client, QEvent::MouseMove, {-1, 5}, Qt::NoButton, Qt::LeftButton);
    // -4 / 3 rounded down is -2, and -1 above gives -1. Plain integer division would give -1 and
    // 0, and a pointer just outside the edge would seem to be inside.
    SendMouse(client, QEvent::MouseButtonRelease, {-4, 5}, Qt::LeftButton, Qt::NoButton);
    const std::vector<MSG> got = Drain({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
    const LPARAM expected[] = {MAKELONG(10, 20), MAKELONG(11, 21), MAKELONG(199, 149),
                               MAKELONG(WORD(-1), 1), MAKELONG(WORD(-2), 1)};
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); i++)
        EXPECT_EQ(got[i].lParam, expected[i]) << "message " << i;

    // A new size in surface pixels; what is left of a block is not the surface's.
    QWidget* top = host.top_level(window);
    // The widget becomes 661 x 482. Divided by 3 that is 220 with 1 left over and 160 with 2 left
    // over, and the remainders are dropped.
    top->resize(top->width() + 61, top->height() + 32);
    const std::vector<MSG> sizes = Drain({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELONG(220, 160));
    EXPECT_EQ(WindowSurface(window)->width(), 220);
    EXPECT_EQ(WindowSurface(window)->height(), 160);
}

TEST_F(QtHostTest, TheProgramsWindowsShareTheZoomChosenByTheScreenAndItsPixels) {
    host.set_zoom(kZoomByScreen);
    MakeWindow(); // 200 x 150 at 10, 10
    const int zoom = host.zoom(window);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // At a zoom of 1 every check below would hold without any mapping, so the test demands a
    // larger one.
    ASSERT_GT(zoom, 1) << "a screen of " << screen.width() << " x " << screen.height();
    // The program sees the screen, and places its windows, in its own pixels.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width() / zoom);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height() / zoom);
    // The window was created at 10, 10 in the program's pixels, which the host multiplies by the
    // zoom for the real position.
    EXPECT_EQ(host.top_level(window)->pos(), QPoint(10, 10) * zoom);

    // A window too large for that zoom on its own (wider than the screen at it) still takes
    // it, and stands where the program put it.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    // Its width is the screen's in program pixels plus 40, so at this zoom it cannot fit; chosen
    // by itself it would get a smaller zoom.
    const HWND second =
        CreateWindow("QtHostTest", "Drugie okno", WS_OVERLAPPEDWINDOW, x, 0,
                     screen.width() / zoom + 40, 100, HWND(), HMENU(), qt_test::kInstance, nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(host.zoom(second), zoom);
    EXPECT_EQ(host.top_level(second)->pos(), QPoint(x, 0) * zoom);
    // Only `window` is cleaned up by TearDown, so the second one has to be destroyed here.
    DestroyWindow(second);
    DrainQueue();
}

// Calls the calculation directly with made-up screens, so it needs neither the fixture nor a
// window.
TEST(QtHostZoom, ByTheScreenTakesTheLargestZoomThatFits) {
    const QSize client(632, 453);
    const QSize decoration(16, 70);
    // Zoom z needs 632 z + 16 across and 453 z + 70 down, as the decoration is not zoomed. For 2
    // that is 1280 x 976, which just fits, while one pixel less either way gives 1. For 3 it is
    // 1912 x 1429, so 2560 x 1400 is too low and stays at 2. A screen of 100 x 100 has no room
    // even for 1, which is still the smallest answer.
    const struct {
        QSize available;
        int zoom;
    } cases[] = {
        {{800, 600}, 1},   {{1366, 740}, 1},  {{1920, 1040}, 2}, {{1920, 1080}, 2},
        {{2560, 1400}, 2}, {{2560, 1600}, 3}, {{3840, 2120}, 4}, {{100, 100}, 1},
        {{1280, 976}, 2},  {{1279, 976}, 1},  {{1280, 975}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomThatFits(client, decoration, c.available), c.zoom)
            << c.available.width() << " x " << c.available.height();
}
