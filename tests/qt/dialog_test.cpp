// A dialog template driven end to end through DialogBox: fields, radio groups, the push
// button, Enter, Escape, Close, and a nested message box from the handler.
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <string>

using qt_test::OnNextModal;
using qt_test::QtHostTest;

namespace {

// What the handler saw of the dialog the last time it was confirmed.
struct Seen {
    std::string name, mass;
    bool trace = false;
    bool small = false;
    int refused = 0; // confirmations refused with a message box
    std::vector<int> commands;
};
Seen g_seen;
// When not 0, the next IDOK narrows field 104 to this many characters and keeps the dialog open.
int g_limit_on_ok = 0;

// The body dialog's pattern: fields and radios set at start; button 6 checks the mass, writes
// back and ends with 6 or refuses with a box; OK and Cancel end with their ids.
BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, 104, "Ziemia");
        SetDlgItemText(dialog, 105, "6e+24");
        CheckRadioButton(dialog, 110, 111, 111);
        CheckRadioButton(dialog, 112, 113, 112);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    g_seen.commands.push_back(wParam);
    if (wParam == IDOK && g_limit_on_ok) {
        SendDlgItemMessage(dialog, 104, EM_LIMITTEXT, WPARAM(g_limit_on_ok), 0);
        g_limit_on_ok = 0;
        return TRUE;
    }
    if (wParam == 6) {
        char name[256], mass[256];
        GetDlgItemText(dialog, 104, name, sizeof name);
        GetDlgItemText(dialog, 105, mass, sizeof mass);
        if (std::atof(mass) <= 0) {
            ++g_seen.refused;
            MessageBox(dialog, "Błędna wartość masy", "Błąd", MB_ICONEXCLAMATION);
            return TRUE;
        }
        g_seen.name = name;
        g_seen.mass = mass;
        g_seen.trace = IsDlgButtonChecked(dialog, 110) == BST_CHECKED;
        g_seen.small = IsDlgButtonChecked(dialog, 113) == BST_CHECKED;
        EndDialog(dialog, 6);
    } else if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(dialog, int(wParam));
    }
    return TRUE;
}

// Enter destroys the window the dialog is over, as a program that ends itself from a dialog.
BOOL DestroyOwnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDOK) DestroyWindow(GetParent(dialog));
    return TRUE;
}

// Types `text` into `widget` key by key, as a keyboard with those characters would.
void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

template <class W>
W* Control(QWidget* dialog, int id) {
    return dialog->findChild<W*>(QStringLiteral("control_%1").arg(id));
}

class QtDialogTest : public QtHostTest {
protected:
    void SetUp() override {
        QtHostTest::SetUp();
        g_seen = Seen{};
        g_limit_on_ok = 0;
        MakeWindow();
    }
    int Run() { return DialogBox(qt_test::kInstance, "TestDialog", window, TestDialogProc); }
};

} // namespace

TEST_F(QtDialogTest, ControlsAreBuiltFromTheTemplate) {
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dane Obiektu"));
        // Dialog units are two pixels.
        EXPECT_EQ(dialog->size(), QSize(250, 220));
        QLineEdit* name = Control<QLineEdit>(dialog, 104);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->geometry(), QRect(72, 16, 160, 24));
        EXPECT_EQ(name->text(), QStringLiteral("Ziemia"));
        EXPECT_EQ(name->maxLength(), 20);       // what an 80-unit field holds
        EXPECT_EQ(dialog->focusWidget(), name); // the first tab stop
        EXPECT_TRUE(Control<QRadioButton>(dialog, 111)->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(dialog, 110)->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, 112)->isChecked());
        auto* button = Control<QPushButton>(dialog, 6);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("&Zatwierdź"));
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
        // The panels lie under the controls drawn over them.
        const QList<QFrame*> shades = dialog->findChildren<QFrame*>("control_100");
        EXPECT_EQ(shades.size(), 3);
        const QObjectList& order = dialog->children();
        for (QFrame* shade : shades)
            EXPECT_LT(order.indexOf(shade), order.indexOf(name)) << "a panel above a field";
        dialog->reject();
    });
    EXPECT_EQ(Run(), IDCANCEL);
}

// Tab goes through the tab stops in template order and reaches each radio group once, at its
// checked button; Shift+Tab goes back the same way; the arrows move within a group and check.
TEST_F(QtDialogTest, TabReachesTheRadioGroupsAndTheArrowsMoveWithinThem) {
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        const auto focused_id = [dialog] {
            QWidget* w = dialog->focusWidget();
            return w ? w->objectName() : QString();
        };
        const auto key = [dialog](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(dialog->focusWidget(), k, m);
        };
        EXPECT_EQ(focused_id(), "control_104");
        QStringList seen;
        for (int i = 0; i < 5; i++) {
            key(Qt::Key_Tab);
            seen << focused_id();
        }
        EXPECT_EQ(seen, (QStringList{"control_105", "control_111", "control_112", "control_6",
                                     "control_104"}));
        key(Qt::Key_Tab, Qt::ShiftModifier); // back to the button
        key(Qt::Key_Tab, Qt::ShiftModifier); // the size group, at "Punkt"
        EXPECT_EQ(focused_id(), "control_112");
        key(Qt::Key_Down); // "Mały", checked
        EXPECT_EQ(focused_id(), "control_113");
        EXPECT_TRUE(Control<QRadioButton>(dialog, 113)->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(dialog, 112)->isChecked());
        key(Qt::Key_Down); // wraps round to "Punkt"
        EXPECT_EQ(focused_id(), "control_112");
        key(Qt::Key_Up);
        EXPECT_EQ(focused_id(), "control_113");
        key(Qt::Key_Tab, Qt::ShiftModifier); // the trace group, at "Nie"
        EXPECT_EQ(focused_id(), "control_111");
        key(Qt::Key_Up); // "Tak"; the size group keeps "Mały"
        EXPECT_TRUE(Control<QRadioButton>(dialog, 110)->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, 113)->isChecked());
        QTest::mouseClick(Control<QPushButton>(dialog, 6), Qt::LeftButton);
    });
    EXPECT_EQ(Run(), 6);
    EXPECT_TRUE(g_seen.trace);
    EXPECT_TRUE(g_seen.small);
}

TEST_F(QtDialogTest, ADialogStandsWhereItsTemplatePutsItOverAZoomedWindowToo) {
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        DestroyWindow(window);
        host.set_zoom(zoom);
        MakeWindow();
        QWidget* client = host.client_area(window);
        // The template's 15, 13 dialog units: 30, 26 of the window's pixels, each `zoom` wide;
        // the dialog's frame goes there.
        const QPoint expected = client->mapToGlobal(QPoint(30, 26) * zoom);
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->frameGeometry().topLeft(), expected);
            EXPECT_EQ(dialog->size(), QSize(250, 220)); // the dialog itself is not zoomed
            qobject_cast<QDialog*>(dialog)->reject();
        });
        EXPECT_EQ(Run(), IDCANCEL);
    }
}

TEST_F(QtDialogTest, FieldsAndRadiosReachTheHandlerOfThePushButton) {
    OnNextModal([](QWidget* dialog) {
        QLineEdit* name = Control<QLineEdit>(dialog, 104);
        name->selectAll();
        Type(name, QString::fromUtf8("Księżyc"));
        QLineEdit* mass = Control<QLineEdit>(dialog, 105);
        mass->clear();
        QTest::keyClicks(mass, "7.35e22");
        QTest::mouseClick(Control<QRadioButton>(dialog, 110), Qt::LeftButton);
        QTest::mouseClick(Control<QRadioButton>(dialog, 113), Qt::LeftButton);
        // One exclusive group per template group: each click cleared only its own partner.
        EXPECT_FALSE(Control<QRadioButton>(dialog, 111)->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(dialog, 112)->isChecked());
        QTest::mouseClick(Control<QPushButton>(dialog, 6), Qt::LeftButton);
    });
    EXPECT_EQ(Run(), 6);
    EXPECT_EQ(g_seen.name, "Księżyc");
    EXPECT_EQ(g_seen.mass, "7.35e22");
    EXPECT_TRUE(g_seen.trace);
    EXPECT_TRUE(g_seen.small);
    EXPECT_EQ(g_seen.commands, std::vector<int>{6});
}

TEST_F(QtDialogTest, AFieldKeepsToItsTextLimit) {
    OnNextModal([](QWidget* dialog) {
        QLineEdit* name = Control<QLineEdit>(dialog, 104);
        name->clear();
        QTest::keyClicks(name, QString(30, QLatin1Char('x')));
        QTest::mouseClick(Control<QPushButton>(dialog, 6), Qt::LeftButton);
    });
    EXPECT_EQ(Run(), 6);
    EXPECT_EQ(g_seen.name, std::string(20, 'x'));
}

TEST_F(QtDialogTest, ALimitSetByAHandlerHoldsForWhatIsTypedNext) {
    g_limit_on_ok = 5;
    OnNextModal([](QWidget* dialog) {
        QLineEdit* name = Control<QLineEdit>(dialog, 104);
        name->clear();
        QTest::keyClick(name, Qt::Key_Return); // the handler narrows the field to 5
        QTest::keyClicks(name, QString(10, QLatin1Char('y')));
        EXPECT_EQ(name->maxLength(), 5);
        QTest::mouseClick(Control<QPushButton>(dialog, 6), Qt::LeftButton);
    });
    EXPECT_EQ(Run(), 6);
    EXPECT_EQ(g_seen.name, std::string(5, 'y'));
    EXPECT_EQ(g_seen.commands, (std::vector<int>{IDOK, 6}));
}

TEST_F(QtDialogTest, DestroyingTheWindowUnderAnOpenDialogEndsTheDialog) {
    struct Case {
        const char* what;
        DLGPROC proc;
        std::function<void(QWidget*)> act;
    };
    const Case cases[] = {
        {"from outside the dialog", TestDialogProc, [this](QWidget*) { DestroyWindow(window); }},
        {"from the dialog's handler", DestroyOwnerProc,
         [](QWidget* d) { QTest::keyClick(Control<QLineEdit>(d, 105), Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        if (!IsWindow(window)) MakeWindow();
        const HWND owner = window;
        OnNextModal(c.act);
        EXPECT_EQ(DialogBox(qt_test::kInstance, "TestDialog", owner, c.proc), IDCANCEL) << c.what;
        EXPECT_FALSE(IsWindow(owner)) << c.what;
        EXPECT_EQ(host.top_level(owner), nullptr) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}

TEST_F(QtDialogTest, EnterAndEscapeAndCloseAreOkAndCancel) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        int result;
    };
    const Case cases[] = {
        {"Enter in a field",
         [](QWidget* d) { QTest::keyClick(Control<QLineEdit>(d, 105), Qt::Key_Return); }, IDOK},
        {"keypad Enter on a radio",
         [](QWidget* d) {
             QRadioButton* radio = Control<QRadioButton>(d, 110);
             radio->setFocus();
             QTest::keyClick(radio, Qt::Key_Enter, Qt::KeypadModifier);
         },
         IDOK},
        {"Enter on the push button presses it",
         [](QWidget* d) {
             QPushButton* button = Control<QPushButton>(d, 6);
             button->setFocus();
             QTest::keyClick(button, Qt::Key_Return);
         },
         6},
        {"Escape", [](QWidget* d) { QTest::keyClick(Control<QLineEdit>(d, 104), Qt::Key_Escape); },
         IDCANCEL},
        {"Close", [](QWidget* d) { d->close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        g_seen = Seen{};
        OnNextModal(c.act);
        EXPECT_EQ(Run(), c.result) << c.what;
        EXPECT_EQ(g_seen.commands, std::vector<int>{c.result}) << c.what;
    }
}

TEST_F(QtDialogTest, HandlerMayShowABoxAndKeepTheDialogOpen) {
    OnNextModal([](QWidget* dialog) {
        QLineEdit* mass = Control<QLineEdit>(dialog, 105);
        mass->clear();
        QTest::keyClicks(mass, "-5");
        // The refusal's box runs inside the button's handler; answer it, then fix the field.
        OnNextModal(
            [dialog](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                ASSERT_NE(message, nullptr);
                EXPECT_EQ(message->text(), QString::fromUtf8("Błędna wartość masy"));
                EXPECT_EQ(message->windowTitle(), QString::fromUtf8("Błąd"));
                EXPECT_EQ(message->parentWidget(), dialog);
                message->button(QMessageBox::Ok)->click();
                QTimer::singleShot(0, dialog, [dialog] {
                    QLineEdit* field = Control<QLineEdit>(dialog, 105);
                    // The text stays as typed after the refusal.
                    EXPECT_EQ(field->text(), QStringLiteral("-5"));
                    field->setText("5");
                    QTest::mouseClick(Control<QPushButton>(dialog, 6), Qt::LeftButton);
                });
            },
            dialog);
        QTest::mouseClick(Control<QPushButton>(dialog, 6), Qt::LeftButton);
    });
    EXPECT_EQ(Run(), 6);
    EXPECT_EQ(g_seen.refused, 1);
    EXPECT_EQ(g_seen.mass, "5");
    EXPECT_EQ(g_seen.commands, (std::vector<int>{6, 6}));
}
