// The program on the Qt host, started as its main() starts it and driven through the real menu
// bar: the body dialog and the parameters dialog opened from the menu, filled and confirmed or
// refused, and what the program made of them in the body table, the submenus, the simulation
// parameters and the instrument panel. Each run ends with the closing question answered Yes.
#include "app/mainwnd.h"
#include "app/program_data.h"
#include "app/winmain.h"
#include "energy/energy_plot.h"
#include "energy/energywnd.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "platform/host/qt/qt_host.h"
#include "resources/kulmera_resources.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One step of a run: once `ready` holds, `act` runs.
struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

TMainWnd& Wnd() {
    return *static_cast<TMainWnd*>(GetApplication()->MainWindow);
}

// The item with `text` in a menu bar or menu; fails the test when there is none.
QAction* Item(const QWidget* menu, const char* text) {
    for (QAction* a : menu->actions())
        if (a->text() == U(text)) return a;
    ADD_FAILURE() << "no menu item \"" << text << "\"";
    return nullptr;
}

// The texts of a menu, separators as "-".
std::vector<std::string> Texts(const QWidget* menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu->actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

// The body entries (position 2 on) of the window's edit (0) or delete (1) submenu, read
// through the menu services: text and id.
std::vector<std::pair<std::string, UINT>> MenuEntries(int which) {
    const HMENU menu = GetSubMenu(GetSubMenu(GetMenu(MainWindowHandle()), 1), which);
    std::vector<std::pair<std::string, UINT>> entries;
    for (int pos = 2; pos < GetMenuItemCount(menu); pos++) {
        char text[64] = {};
        GetMenuString(menu, pos, text, sizeof text, MF_BYPOSITION);
        entries.emplace_back(text, GetMenuItemID(menu, pos));
    }
    return entries;
}

// The modal dialog with this caption that is open now (not a message box), or null.
QDialog* Dialog(const char* caption) {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || qobject_cast<QMessageBox*>(d) || !d->isVisible()) return nullptr;
    return d->windowTitle() == U(caption) ? d : nullptr;
}

// The message box that is open now, or null.
QMessageBox* Box() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

template <class W>
W* Control(QWidget* dialog, int id) {
    W* w = dialog->findChild<W*>(QStringLiteral("control_%1").arg(id));
    EXPECT_NE(w, nullptr) << "no control " << id;
    return w;
}

// Replaces the field's text as a user does: select it all, type over it.
void Retype(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, U(text));
}

// The cells of a panel display as the window shows them.
QImage Cells(QWidget* client, const display& d) {
    return client->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(QRect(QPoint(d.x2, d.y2), QPoint(d.x3, d.y3)));
}

class QtAppTest : public testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<QtHostSession>(argc_, argv_);
        InstallResources(KulmeraResources());
        SetPictureSearchPath({std::filesystem::path(KULMERA_TEST_PICTURES)});
        // What a fresh process starts with; the main window sets the scale and the step.
        StalaG = 6.67e-11;
        Simulate = 0;
        GlobalT = 0;
    }
    void TearDown() override { session_.reset(); }

    QtHost& host() { return session_->host(); }
    HWND Main() { return MainWindowHandle(); }

    // The main window is shown and painted, and nothing modal is open.
    bool Idle() {
        QWidget* top = host().top_level(Main());
        return top && top->isVisible() && !QApplication::activeModalWidget() &&
               !GetUpdateRect(Main(), nullptr, FALSE);
    }

    // Follows the popups of the menu bar by their texts and chooses the last item.
    void Choose(std::initializer_list<const char*> path) {
        const QWidget* menu = host().menu_bar(Main());
        ASSERT_NE(menu, nullptr);
        QAction* item = nullptr;
        for (const char* text : path) {
            ASSERT_NE(menu, nullptr) << "\"" << text << "\" is not in a popup";
            item = Item(menu, text);
            if (!item) return;
            menu = item->menu();
        }
        item->trigger();
    }

    // The popup reached from the menu bar by these texts.
    QMenu* Popup(std::initializer_list<const char*> path) {
        const QWidget* menu = host().menu_bar(Main());
        QMenu* popup = nullptr;
        for (const char* text : path) {
            QAction* item = menu ? Item(menu, text) : nullptr;
            if (!item) return nullptr;
            menu = popup = item->menu();
        }
        return popup;
    }

    // The closing question, answered Yes: the last step of every run.
    Step AnswerTheClosingQuestion() {
        return {"the closing question", [] { return Box() != nullptr; },
                [] {
                    QMessageBox* box = Box();
                    EXPECT_EQ(box->text(), U("Czy chcesz zakończyć pracę z programem?"));
                    EXPECT_EQ(box->windowTitle(), U("Kulmera"));
                    QAbstractButton* yes = box->button(QMessageBox::Yes);
                    ASSERT_NE(yes, nullptr);
                    EXPECT_EQ(yes->text().remove(QLatin1Char('&')), U("Tak"));
                    yes->click();
                }};
    }

    // Runs the program as main() does, WinMain and all, while `steps` are taken one after the
    // other from inside whatever event loop runs then; returns WinMain's result once the
    // program has ended. A run stuck for 20 s fails, and its windows are closed so that it ends.
    int RunProgram(std::vector<Step> steps) {
        std::size_t next = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (next >= steps.size() || !steps[next].ready()) return;
            // Out of this timer's call: an action that opens a modal window runs inside that
            // window's loop, where this timer goes on looking for the next step.
            QTimer::singleShot(0, [act = steps[next].act] { act(); });
            ++next;
        });
        QTimer rescue;
        rescue.setInterval(50);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
            else if (IsWindow(MainWindowHandle()))
                DestroyWindow(MainWindowHandle());
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ADD_FAILURE() << "stuck waiting for "
                          << (next < steps.size() ? steps[next].what : "the program to end");
            poll.stop();
            rescue.start();
        });
        watchdog.start(20000);
        poll.start();
        const int status = RunWinMain();
        EXPECT_EQ(next, steps.size()) << "the program ended before all steps were taken";
        return status;
    }

    QPointer<QDialog> dialog; // the dialog of the run, null once it has gone

private:
    std::unique_ptr<QtHostSession> session_;
    static inline char arg0_[] = "kulmera_qt_app_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    static inline int argc_ = 1;
};

TEST_F(QtAppTest, ANewBodyFromTheMenuJoinsTheTableAndBothSubmenus) {
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [this] {
             Choose({"Oddziaływania &grawitacyjne", "&Obiekt", "Wstaw &nowy obiekt"});
         }},
        {"the body dialog", [] { return Dialog("Dane obiektu") != nullptr; },
         [this] {
             dialog = Dialog("Dane obiektu");
             // A new body's defaults, in three significant digits.
             EXPECT_EQ(Control<QLineEdit>(dialog, 104)->text(), U("bez nazwy"));
             for (int id = 105; id <= 109; id++)
                 EXPECT_EQ(Control<QLineEdit>(dialog, id)->text(), id == 105 ? "1" : "0") << id;
             EXPECT_TRUE(Control<QRadioButton>(dialog, 111)->isChecked());
             EXPECT_TRUE(Control<QRadioButton>(dialog, 112)->isChecked());

             Retype(Control<QLineEdit>(dialog, 104), "Mars");
             Retype(Control<QLineEdit>(dialog, 105), "6.42e23");
             Retype(Control<QLineEdit>(dialog, 106), "2.28e11");
             Retype(Control<QLineEdit>(dialog, 107), "1.5e9");
             Retype(Control<QLineEdit>(dialog, 108), "-120");
             Retype(Control<QLineEdit>(dialog, 109), "24100");
             Control<QRadioButton>(dialog, 115)->click(); // "Duży"
             Control<QRadioButton>(dialog, 110)->click(); // "Tak"
             EXPECT_FALSE(Control<QRadioButton>(dialog, 112)->isChecked());
             EXPECT_FALSE(Control<QRadioButton>(dialog, 111)->isChecked());
             QPushButton* confirm = Control<QPushButton>(dialog, 6);
             EXPECT_EQ(confirm->text(), U("&Zatwierdź"));
             confirm->click();
         }},
        {"the body dialog to close", [this] { return dialog.isNull(); },
         [this] {
             TMainWnd& w = Wnd();
             ASSERT_EQ(w.PMNumber, 3);
             const PunktMaterialny& p = w.pm[2];
             EXPECT_STREQ(p.name, "Mars");
             EXPECT_EQ(p.m, double(6.42e23f));
             EXPECT_EQ(p.x0, double(2.28e11f));
             EXPECT_EQ(p.y0, double(1.5e9f));
             EXPECT_EQ(p.vx0, -120.0);
             EXPECT_EQ(p.vy0, 24100.0);
             // Every body starts again from its initial values.
             EXPECT_EQ(p.x, p.x0);
             EXPECT_EQ(p.y, p.y0);
             EXPECT_EQ(p.vx, p.vx0);
             EXPECT_EQ(p.vy, p.vy0);
             EXPECT_EQ(p.r, 15);
             EXPECT_EQ(p.Trace, 1);
             EXPECT_STREQ(w.pm[0].name, "Ziemia");

             // What the user sees in the menu bar ...
             const QMenu* edit = Popup({"Oddziaływania &grawitacyjne", "&Obiekt"});
             const QMenu* remove = Popup({"Oddziaływania &grawitacyjne", "&Usuń obiekt"});
             ASSERT_TRUE(edit && remove);
             EXPECT_EQ(Texts(edit), (std::vector<std::string>{"Wstaw &nowy obiekt", "-", "Ziemia",
                                                              "Księżyc", "Mars"}));
             EXPECT_EQ(Texts(remove), (std::vector<std::string>{"Usuń &wszystkie obiekty", "-",
                                                                "Ziemia", "Księżyc", "Mars"}));
             // ... and what the program reads back from its menus.
             using Entries = std::vector<std::pair<std::string, UINT>>;
             EXPECT_EQ(MenuEntries(0), (Entries{{"Ziemia", 500}, {"Księżyc", 501}, {"Mars", 502}}));
             EXPECT_EQ(MenuEntries(1), (Entries{{"Ziemia", 600}, {"Księżyc", 601}, {"Mars", 602}}));
             // The new entry is a working command: it opens the body's own dialog.
             if (QAction* mars = Item(edit, "Mars")) mars->trigger();
         }},
        {"the new body's dialog", [] { return Dialog("Dane obiektu") != nullptr; },
         [] {
             QDialog* d = Dialog("Dane obiektu");
             EXPECT_EQ(Control<QLineEdit>(d, 104)->text(), U("Mars"));
             EXPECT_EQ(Control<QLineEdit>(d, 105)->text(), U("6.42e+23"));
             EXPECT_EQ(Control<QLineEdit>(d, 106)->text(), U("2.28e+11"));
             EXPECT_EQ(Control<QLineEdit>(d, 109)->text(), U("2.41e+04"));
             EXPECT_TRUE(Control<QRadioButton>(d, 110)->isChecked());
             EXPECT_TRUE(Control<QRadioButton>(d, 115)->isChecked());
             d->reject();
         }},
        {"the main window again", [this] { return Idle(); },
         [this] {
             Choose({"&Plik", "Za&kończ pracę"});
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
}

TEST_F(QtAppTest, TheParametersDialogFromTheMenuSetsTheScaleTheStepAndThePanel) {
    QImage before;
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [&] {
             before = Cells(host().client_area(Main()), Wnd().ds[1]);
             Choose({"Oddziaływania &grawitacyjne", "&Parametry symulacji"});
         }},
        {"the parameters dialog", [] { return Dialog("Parametry symulacji") != nullptr; },
         [this] {
             dialog = Dialog("Parametry symulacji");
             EXPECT_EQ(Control<QLineEdit>(dialog, 101)->text(), U("6.67e-11"));
             EXPECT_EQ(Control<QLineEdit>(dialog, 102)->text(), U("1e+05"));
             EXPECT_EQ(Control<QLineEdit>(dialog, 103)->text(), U("1"));
             Retype(Control<QLineEdit>(dialog, 102), "200000");
             Retype(Control<QLineEdit>(dialog, 103), "10");
             QPushButton* keep = Control<QPushButton>(dialog, 6);
             EXPECT_EQ(keep->text(), U("&Zapamiętaj"));
             keep->click();
         }},
        {"the dialog to close and the window to be painted",
         [this] { return dialog.isNull() && Idle(); },
         [&] {
             EXPECT_EQ(SkalaX, 1 / 200000.0);
             EXPECT_EQ(SkalaY, 1 / 200000.0);
             EXPECT_EQ(DT, 10);
             EXPECT_EQ(StalaG, 6.67e-11); // left as shown: every bit kept
             EXPECT_EQ(Wnd().ds[0].war, 6.67e-11f);
             EXPECT_EQ(Wnd().ds[1].war, 200000.0f);
             EXPECT_NE(Cells(host().client_area(Main()), Wnd().ds[1]), before)
                 << "the scale display still shows the old value";
             // The window's own Close asks the same question as the menu.
             host().top_level(Main())->close();
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
}

TEST_F(QtAppTest, AValueLongerThanItsFieldIsShownWholeAndKeptWhenLeftAlone) {
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [this] {
             Wnd().pm[0].init("Ziemia", 5.972168e24, 1.0 / 3, -2.0 / 3, 0, 0, 10);
             Choose({"Oddziaływania &grawitacyjne", "&Obiekt", "Ziemia"});
         }},
        {"the Earth's dialog", [] { return Dialog("Dane obiektu") != nullptr; },
         [this] {
             dialog = Dialog("Dane obiektu");
             // Longer than the 15 characters the field takes from the keyboard.
             QLineEdit* x = Control<QLineEdit>(dialog, 106);
             EXPECT_EQ(x->text(), U("0.3333333333333333"));
             EXPECT_EQ(x->cursorPosition(), 0); // its start in sight
             EXPECT_EQ(Control<QLineEdit>(dialog, 107)->text(), U("-0.6666666666666666"));
             EXPECT_EQ(Control<QLineEdit>(dialog, 105)->text(), U("5.972168e+24"));
             Control<QPushButton>(dialog, 6)->click();
         }},
        {"the dialog to close", [this] { return dialog.isNull() && Idle(); },
         [this] {
             const PunktMaterialny& p = Wnd().pm[0];
             EXPECT_EQ(p.m, 5.972168e24);
             EXPECT_EQ(p.x0, 1.0 / 3);
             EXPECT_EQ(p.y0, -2.0 / 3);
             Choose({"&Plik", "Za&kończ pracę"});
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
}

TEST_F(QtAppTest, ARefusedMassKeepsTheDialogOpenAndEscapeWritesNothing) {
    int boxes = 0;
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [this] {
             Choose({"Oddziaływania &grawitacyjne", "&Obiekt", "Ziemia"});
         }},
        {"the Earth's dialog", [] { return Dialog("Dane obiektu") != nullptr; },
         [this] {
             dialog = Dialog("Dane obiektu");
             EXPECT_EQ(Control<QLineEdit>(dialog, 104)->text(), U("Ziemia"));
             EXPECT_EQ(Control<QLineEdit>(dialog, 105)->text(), U("6e+24"));
             Retype(Control<QLineEdit>(dialog, 104), "Gaja");
             Retype(Control<QLineEdit>(dialog, 105), "-5");
             Control<QRadioButton>(dialog, 110)->click();
             Control<QPushButton>(dialog, 6)->click();
         }},
        {"the refusal", [] { return Box() != nullptr; },
         [&] {
             ++boxes;
             QMessageBox* box = Box();
             EXPECT_EQ(box->text(), U("Błędna wartość masy"));
             EXPECT_EQ(box->windowTitle(), U("Błąd"));
             EXPECT_EQ(box->icon(), QMessageBox::Warning);
             EXPECT_EQ(box->parentWidget(), dialog.data());
             box->button(QMessageBox::Ok)->click();
         }},
        {"the dialog, still open", [] { return Dialog("Dane obiektu") != nullptr; },
         [&] {
             EXPECT_EQ(boxes, 1);
             EXPECT_FALSE(dialog.isNull());
             EXPECT_STREQ(Wnd().pm[0].name, "Ziemia");
             // The texts stay as typed.
             QLineEdit* mass = Control<QLineEdit>(dialog, 105);
             EXPECT_EQ(mass->text(), U("-5"));
             EXPECT_EQ(Control<QLineEdit>(dialog, 104)->text(), U("Gaja"));
             QTest::keyClick(mass, Qt::Key_Escape);
         }},
        {"the dialog to close", [this] { return dialog.isNull(); },
         [this] {
             const PunktMaterialny& p = Wnd().pm[0];
             EXPECT_STREQ(p.name, "Ziemia");
             EXPECT_EQ(p.m, 6e24);
             EXPECT_EQ(p.Trace, 0);
             EXPECT_EQ(Wnd().PMNumber, 2);
             using Entries = std::vector<std::pair<std::string, UINT>>;
             EXPECT_EQ(MenuEntries(0), (Entries{{"Ziemia", 500}, {"Księżyc", 501}}));
             EXPECT_EQ(MenuEntries(1), (Entries{{"Ziemia", 600}, {"Księżyc", 601}}));
             Choose({"&Plik", "Za&kończ pracę"});
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
}

TEST_F(QtAppTest, TheTitleNamesThePaceAndARunStartedFromTheKeyboardGoesOn) {
    SetStepsPerSecond(3000); // as --speed 3000 sets it before the window exists
    QWidget* client = nullptr;
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [&] {
             EXPECT_EQ(host().top_level(Main())->windowTitle(), U("Kulmera v.1.0 — 3000 kroków/s"));
             client = host().client_area(Main());
             QTest::keyClick(client, '-');
         }},
        {"the plain title at the default pace",
         [this] { return host().top_level(Main())->windowTitle() == U("Kulmera v.1.0"); },
         [&] { QTest::keyClick(client, Qt::Key_G, Qt::AltModifier); }},
        {"the menu opened by Alt+G",
         [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
         [] { QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S); }},
        // No pointer on the offscreen screen: nothing but the program itself keeps it going.
        {"a second of the run", [] { return Simulate && GlobalT >= 1500; },
         [this] {
             Choose({"&Plik", "Za&kończ pracę"});
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
    SetStepsPerSecond(kDefaultStepsPerSecond);
}

TEST_F(QtAppTest, ANumberLongerThanItsFieldIsTypedWholeAndEnterConfirms) {
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [this] {
             Choose({"Oddziaływania &grawitacyjne", "&Parametry symulacji"});
         }},
        {"the parameters dialog", [] { return Dialog("Parametry symulacji") != nullptr; },
         [this] {
             dialog = Dialog("Parametry symulacji");
             QLineEdit* g = Control<QLineEdit>(dialog, 101);
             Retype(g, "6,674083131313e-11"); // a comma, and far more than the box shows
             EXPECT_EQ(g->text(), U("6,674083131313e-11"));
             QTest::keyClick(g, Qt::Key_Return);
         }},
        {"the dialog to close", [this] { return dialog.isNull() && Idle(); },
         [this] {
             EXPECT_EQ(StalaG, double(6.674083131313e-11f));
             Choose({"&Plik", "Za&kończ pracę"});
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
}

} // namespace

// "Bilans energii" is a second top-level window on the Qt host: it shows its own pixels, takes
// a new size from the window system, goes with its own Close box without a question, and
// comes again from the menu to go with the main window.
TEST_F(QtAppTest, TheEnergyWindowOpensResizesAndClosesOnItsOwnAndWithTheMainWindow) {
    QPointer<QWidget> energy;
    const auto shown = [&] {
        TEnergyWnd* w = Wnd().EnergyWnd.get();
        return w && w->IsOpen() && host().top_level(w->HWindow) &&
               host().top_level(w->HWindow)->isVisible() &&
               !GetUpdateRect(w->HWindow, nullptr, FALSE);
    };
    const auto energy_hwnd = [] { return Wnd().EnergyWnd->HWindow; };
    const int status = RunProgram({
        {"the main window", [this] { return Idle(); },
         [this] {
             Choose({"Oddziaływania &grawitacyjne", "&Bilans energii"});
         }},
        {"the energy window", shown,
         [&] {
             energy = host().top_level(energy_hwnd());
             EXPECT_EQ(energy->windowTitle(), U("Bilans energii"));
             EXPECT_NE(energy, host().top_level(Main()));
             // Its client area shows the window's surface: the plot's blue inside the frame.
             const QImage shot = host().client_area(energy_hwnd())->grab().toImage();
             EXPECT_EQ(shot.pixel(200, 40) & 0xFFFFFF, 0x000040u);
             // No smaller than the plot needs to show everything whole.
             EXPECT_EQ(host().client_area(energy_hwnd())->minimumSize(),
                       QSize(kEnergyMinClientWidth, kEnergyMinClientHeight));
             energy->resize(360, 330);
             energy->move(210, 170);
         }},
        {"the new size and place",
         [&] {
             RECT r{};
             GetWindowRect(energy_hwnd(), &r);
             return WindowSurface(energy_hwnd())->width() == 360 && r.left == 210 && shown();
         },
         [&] { energy->close(); }},
        {"the energy window to go", [&] { return !Wnd().EnergyWnd->IsOpen() && Idle(); },
         [this] {
             EXPECT_TRUE(IsWindow(Main()));
             Choose({"Oddziaływania &grawitacyjne", "&Bilans energii"});
         }},
        {"the energy window again", shown,
         [&] {
             // Where the user left it, at its size.
             energy = host().top_level(energy_hwnd());
             EXPECT_EQ(energy->pos(), QPoint(210, 170));
             EXPECT_EQ(WindowSurface(energy_hwnd())->width(), 360);
             Choose({"&Plik", "Za&kończ pracę"});
         }},
        AnswerTheClosingQuestion(),
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(energy.isNull() || !energy->isVisible());
}
