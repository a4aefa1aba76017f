/*
 * Sets up what the Qt tests share: a table of resources, an installed host, a test window, and
 * helpers that empty the message queue or act on modal windows. SetUp installs the resources and
 * the host, after which a test calls MakeWindow, causes some input and reads the resulting
 * messages through Drain. The modal helper and the watchdog run from Qt timers, so they still get
 * their turn while a modal event loop holds up the test itself. TearDown takes things apart in the
 * opposite order, with the host last.
 */
#include "qt_fixture.h"

#include <QDialog>
#include <QMessageBox>

namespace qt_test {

namespace {

std::vector<std::string> Rows(int n, const std::string& row) {
    return std::vector(n, row);
}

ResourceTable MakeResources() {
    using K = DialogControlKind;
    using M = MenuResourceItem::Kind;
    ResourceTable t;
    t.menus.push_back({"TESTMENU",
                       {{M::Popup,
                         0,
                         "&Plik",
                         {{M::Command, 100, "&Otwórz", {}},
                          {M::Separator, 0, "", {}},
                          {M::Command, 103, "&Koniec", {}}}},
                        {M::Popup,
                         0,
                         "&Obiekty",
                         {{M::Command, 200, "&Nowy", {}}, {M::Popup, 0, "&Edytuj", {}}}}}});
    const DWORD edit = WS_BORDER | WS_TABSTOP | ES_LEFT;
    const DWORD radio = BS_AUTORADIOBUTTON;
    const DWORD first_radio = radio | WS_TABSTOP; // a group's first: Tab reaches the group
    // The four numbers after the name, and after each control's text, are x, y, width and height.
    // The tests may rely on ids such as 104 or 110; labels have -1 and cannot be told apart by id.
    t.dialogs.push_back(
        {"TESTDIALOG",
         15,
         13,
         125,
         110,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         "BorDlg",
         "Dane Obiektu",
         {
             {K::Static, -1, "Nazwa", 11, 10, 25, 8, SS_LEFT},
             {K::Edit, 104, "", 36, 8, 80, 12, edit},
             {K::Static, -1, "Masa", 11, 25, 20, 8, SS_LEFT},
             {K::Edit, 105, "", 36, 23, 60, 12, edit},
             {K::Shade, 100, "", 5, 5, 115, 35, 1},
             {K::Static, -1, "Ślad", 5, 47, 35, 8, SS_LEFT},
             {K::Radio, 110, "Tak", 10, 70, 25, 10, first_radio},
             {K::Radio, 111, "Nie", 10, 60, 25, 10, radio},
             {K::Shade, 100, "", 5, 55, 35, 30, 1},
             {K::Static, -1, "Rozmiar / promień", 45, 47, 75, 8, SS_LEFT},
             {K::Radio, 112, "Punkt", 50, 60, 32, 10, first_radio},
             {K::Radio, 113, "Mały", 50, 70, 32, 10, radio},
             {K::Shade, 100, "", 45, 55, 75, 30, 1},
             {K::PushButton, 6, "&Zatwierdź", 5, 90, 115, 14, BS_PUSHBUTTON | WS_TABSTOP},
         }});
    // A 32 x 32 cursor: black top half, an inverted row, white below; hot spot (3, 4).
    std::vector<std::string> rows = Rows(15, std::string(32, '#'));
    // This is row 15, after rows 0 to 14 in black and before rows 16 to 31 in white. The cursor
    // test reads rows 0, 15 and 20, one of each kind.
    rows.push_back(std::string(32, '~'));
    for (const std::string& r : Rows(16, std::string(32, 'o')))
        rows.push_back(r);
    t.cursors.push_back({116, 3, 4, rows});
    t.icons.push_back({"TestIcon", Rows(32, std::string(32, 'r')), {{'r', RGB(255, 0, 0)}}, '.'});
    return t;
}

// Leaves every message to DefWindowProc, so WM_CLOSE destroys the window and nothing is drawn
// beyond the default handling.
LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

const ResourceTable& TestResources() {
    // Built on the first call and kept until the program ends, so the reference stays valid across
    // tests.
    static const ResourceTable table = MakeResources();
    return table;
}

// Needs an installed host, because it asks the host to deliver its input before it reads the
// queue.
std::vector<MSG> DrainQueue() {
    GetHost()->deliver_input();
    std::vector<MSG> messages;
    MSG msg;
    // WM_PAINT stays reported until the window is painted: leave it out.
    while (PeekMessage(&msg, HWND(), 0, WM_PAINT - 1, PM_REMOVE))
        messages.push_back(msg);
    // The second pass means that messages numbered below WM_PAINT, such as WM_SIZE, come before
    // higher ones, such as WM_CLOSE. Within each pass the queue's order holds.
    while (PeekMessage(&msg, HWND(), WM_PAINT + 1, 0xFFFF, PM_REMOVE))
        messages.push_back(msg);
    return messages;
}

// Empties the whole queue, so messages to be compared with each other must be asked for in one
// call; a second call would no longer find them.
std::vector<MSG> Drain(std::initializer_list<UINT> numbers) {
    std::vector<MSG> kept;
    for (const MSG& m : DrainQueue())
        for (UINT n : numbers)
            if (m.message == n) kept.push_back(m);
    return kept;
}

void OnNextModal(std::function<void(QWidget*)> step, QWidget* after) {
    // A QPointer turns null when its widget is destroyed, so a new modal window that happens to
    // get the same address is not taken for the old one.
    QPointer<QWidget> previous = after;
    auto* poll = new QTimer(QApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, previous, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == previous.data() || !modal->isVisible()) return;
        // Stopped before the step runs, since the step may start an event loop of its own and
        // would otherwise be called again. The timer is deleted later because this code runs from
        // its own signal.
        poll->stop();
        poll->deleteLater();
        step(modal);
    });
    poll->start();
}

void QtHostTest::SetUp() {
    InstallResources(TestResources());
    SetHost(&host);
    watchdog_.setInterval(10000);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: closing it";
            // reject() ends a dialog's exec(); close() below also covers a modal widget that is no
            // QDialog. The timer repeats, so nested modal windows are closed one after another.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            modal->close();
        }
    });
    watchdog_.start();
}

// The window goes and the queue is emptied while the host is still installed, as DrainQueue calls
// it. A test may have destroyed the window already, hence IsWindow.
void QtHostTest::TearDown() {
    watchdog_.stop();
    if (window && IsWindow(window)) DestroyWindow(window);
    DrainQueue();
    SetHost(nullptr);
}

HWND QtHostTest::MakeWindow(bool with_menu) {
    // The window class outlives a single test, so it is registered once per run. If registration
    // fails, the flag stays false and the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.lpfnWndProc = TestWindowProc;
        wc.hInstance = kInstance;
        wc.hIcon = LoadIcon(kInstance, "TestIcon");
        wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 64));
        wc.lpszClassName = "QtHostTest";
        registered = RegisterClass(&wc);
    }
    // The outer size that leaves a client area of 200 x 150.
    RECT r{0, 0, 200, 150};
    const DWORD style = WS_OVERLAPPEDWINDOW;
    // Moves the edges outwards, so left and top can become negative; the size must be taken as the
    // differences used below.
    AdjustWindowRect(&r, style, with_menu);
    const HMENU menu = with_menu ? LoadMenu(kInstance, "TESTMENU") : HMENU();
    window = CreateWindow("QtHostTest", "Okno testowe", style, 10, 10, r.right - r.left,
                          r.bottom - r.top, HWND(), menu, kInstance, nullptr);
    EXPECT_TRUE(window);
    ShowWindow(window, SW_SHOWNORMAL);
    shown = DrainQueue();
    return window;
}

} // namespace qt_test
