// A Qt host installed over the window services, a test window class, and a way to drive
// modal boxes and dialogs from inside their own event loops.
#pragma once

#include "platform/host/qt/qt_host.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qt_test {

// The program's resources for these tests: menu "TESTMENU", dialog "TESTDIALOG" (the shape of
// the body dialog: fields, two radio groups, a push button), cursor 116, icon "TestIcon".
const ResourceTable& TestResources();
inline const HINSTANCE kInstance{1u};

// Every message taken from the queue, in order.
std::vector<MSG> DrainQueue();
// The messages of the queue with one of these numbers, in order (the rest are dropped).
std::vector<MSG> Drain(std::initializer_list<UINT> numbers);

// Runs `step` on the next modal widget that is not `after` (polling every few milliseconds),
// from inside whatever event loop is running then.
void OnNextModal(std::function<void(QWidget*)> step, QWidget* after = nullptr);

class QtHostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown top-level window of the test class with the menu "TESTMENU" (when asked for) and
    // a client area of 200 x 150; the queue is empty afterwards, what it held is in `shown`.
    HWND MakeWindow(bool with_menu = false);

    QtHost host;
    HWND window;
    std::vector<MSG> shown;

private:
    QTimer watchdog_; // ends modal loops a test left running, so nothing hangs
};

} // namespace qt_test
