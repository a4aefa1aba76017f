// The menu bar built from the window's menu tree, kept in step with edits by position.
#include "qt_fixture.h"

#include "platform/host/qt/host_style.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>

#include <memory>

using qt_test::Drain;
using qt_test::QtHostTest;

namespace {

// The texts of a bar or menu, popups as "text>", separators as "-".
std::vector<std::string> Texts(const QWidget* menu) {
    std::vector<std::string> texts;
    // The ampersand of a mnemonic stays in the text, so a popup titled "&Plik" is listed as
    // "&Plik>" and a test can see which letter is marked.
    for (const QAction* a : menu->actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->menu() ? ">" : ""));
    return texts;
}

// Positions count from 0 and include separators, each of which is an action of its own. The
// position must exist in the menu, and an item without a submenu gives null.
QMenu* Popup(const QWidget* menu, int position) {
    return menu->actions()[position]->menu();
}

} // namespace

// trigger() chooses an item without opening its menu, so this covers the way from a QAction to the
// message queue; the keyboard has tests further down.
TEST_F(QtHostTest, MenuBarShowsTheTreeAndChoosingPostsTheCommand) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Texts(bar), (std::vector<std::string>{"&Plik>", "&Obiekty>"}));
    EXPECT_EQ(Texts(Popup(bar, 0)), (std::vector<std::string>{"&Otwórz", "-", "&Koniec"}));
    EXPECT_EQ(Texts(Popup(bar, 1)), (std::vector<std::string>{"&Nowy", "&Edytuj>"}));

    // The separator takes position 1, so position 2 is "&Koniec" with id 103. The second call
    // picks "&Nowy" with id 200, and the messages must come out in that same order.
    Popup(bar, 0)->actions()[2]->trigger();
    Popup(bar, 1)->actions()[0]->trigger();
    const std::vector<MSG> got = Drain({WM_COMMAND});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, 103);
    EXPECT_EQ(got[1].wParam, 200);
    // In a WM_COMMAND an lParam of 0 marks a menu choice; a control would put its window handle
    // there.
    EXPECT_EQ(got[0].lParam, 0);
}

// The QAction pointer taken at the start is read again after each change. A check mark therefore
// has to be set on the existing action; rebuilding the menu would leave the pointer dangling.
TEST_F(QtHostTest, CheckMarksShowOnTheItems) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    QAction* open = Popup(bar, 0)->actions()[0];
    EXPECT_FALSE(open->isChecked());
    CheckMenuItem(GetMenu(window), 0, MF_BYPOSITION | MF_CHECKED); // a popup: nothing
    // By position, the handle must be that of the menu holding the item, hence GetSubMenu:
    // position 0 of "&Plik" is "&Otwórz".
    CheckMenuItem(GetSubMenu(GetMenu(window), 0), 0, MF_BYPOSITION | MF_CHECKED);
    EXPECT_TRUE(open->isCheckable());
    EXPECT_TRUE(open->isChecked());
    // By command, the search goes down into submenus, so the bar's own handle is enough to reach
    // id 103 inside "&Plik".
    CheckMenuItem(GetMenu(window), 103, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(GetSubMenu(GetMenu(window), 0), 0, MF_BYPOSITION | MF_UNCHECKED);
    EXPECT_FALSE(open->isChecked());
    EXPECT_TRUE(Popup(bar, 0)->actions()[2]->isChecked());
}

TEST_F(QtHostTest, MenuEditsByPositionMoveTheLaterItems) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    // "&Obiekty" is position 1 of the bar, and its own position 1 is "&Edytuj", which the resource
    // leaves empty. The edits below fill it.
    const HMENU objects = GetSubMenu(GetMenu(window), 1);
    const HMENU edit = GetSubMenu(objects, 1);
    ASSERT_TRUE(edit);
    InsertMenu(edit, 0, MF_BYPOSITION | MF_STRING, 500, "Ziemia");
    InsertMenu(edit, 1, MF_BYPOSITION | MF_STRING, 501, "Księżyc");
    // Inserting at 0 pushes the two earlier items down: Ziemia goes from 0 to 1 and Księżyc from 1
    // to 2.
    InsertMenu(edit, 0, MF_BYPOSITION | MF_STRING, 502, "Słońce");
    QMenu* shown = Popup(Popup(bar, 1), 1);
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"Słońce", "Ziemia", "Księżyc"}));

    RemoveMenu(edit, 0, MF_BYPOSITION);
    // With Słońce gone, Ziemia is at 0 and Księżyc at 1, so this turns Księżyc with id 501 into
    // Satelita with id 509.
    ModifyMenu(edit, 1, MF_BYPOSITION | MF_STRING, 509, "Satelita");
    // The separator goes in before "&Edytuj", which moves from position 1 to 2. Its handle stays
    // valid, but the shown popup has to be looked up again by its new position.
    InsertMenu(objects, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    EXPECT_EQ(Texts(Popup(bar, 1)), (std::vector<std::string>{"&Nowy", "-", "&Edytuj>"}));
    shown = Popup(Popup(bar, 1), 2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"Ziemia", "Satelita"}));

    // The id that counts is the one the item has now.
    shown->actions()[1]->trigger();
    shown->actions()[0]->trigger();
    const std::vector<MSG> got = Drain({WM_COMMAND});
    ASSERT_EQ(got.size(), 2u);
    // Satelita was triggered first. A 501 here would mean that the action had kept the id from
    // before ModifyMenu.
    EXPECT_EQ(got[0].wParam, 509);
    EXPECT_EQ(got[1].wParam, 500);
}

TEST_F(QtHostTest, RadioChoicesShowAsOneExclusiveGroupThatFollowsTheTree) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    const HMENU objects = GetSubMenu(GetMenu(window), 1);
    // MFT_RADIOCHECK is what makes an item a radio choice; "&Nowy" lacks it and must stay a plain
    // action. The resource's two items come first, so the new ones land at positions 2 and 3.
    AppendMenu(objects, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 210, "Euler");
    AppendMenu(objects, MF_STRING | MFT_RADIOCHECK, 211, "Leapfrog");
    QMenu* shown = Popup(bar, 1);
    ASSERT_EQ(shown->actions().size(), 4);
    QAction* euler = shown->actions()[2];
    QAction* leapfrog = shown->actions()[3];
    EXPECT_FALSE(shown->actions()[0]->isCheckable()); // a plain command
    EXPECT_TRUE(euler->isCheckable() && euler->isChecked());
    EXPECT_TRUE(leapfrog->isCheckable() && !leapfrog->isChecked());
    ASSERT_NE(euler->actionGroup(), nullptr);
    EXPECT_EQ(euler->actionGroup(), leapfrog->actionGroup());
    EXPECT_TRUE(euler->actionGroup()->isExclusive());

    // The first two numbers give the range of ids, 210 to 211, and the third the one to check; the
    // others in the range lose their mark.
    CheckMenuRadioItem(objects, 210, 211, 211, MF_BYCOMMAND);
    EXPECT_FALSE(euler->isChecked());
    EXPECT_TRUE(leapfrog->isChecked());
    // Chosen: the command goes to the program, which checks what it takes.
    euler->trigger();
    const std::vector<MSG> got = Drain({WM_COMMAND});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 210);
    // The menu tree has had 211 checked all along, but Qt checks a checkable action by itself when
    // it is triggered. The call must therefore set the shown marks again even though the tree does
    // not change.
    CheckMenuRadioItem(objects, 210, 211, 211, MF_BYCOMMAND); // refused: leapfrog stays
    EXPECT_TRUE(leapfrog->isChecked());
    EXPECT_FALSE(euler->isChecked());
}

TEST_F(QtHostTest, AltAndALetterAlwaysOpensTheFirstMenuWithThatMnemonic) {
    MakeWindow(true);
    const HMENU bar_menu = GetMenu(window);
    const HMENU velocities = CreatePopupMenu();
    AppendMenu(velocities, MF_STRING, 400, "&Pierwsza");
    // With MF_POPUP the id argument carries the handle of the submenu instead of a command number.
    AppendMenu(bar_menu, MF_POPUP, MenuHandleToId(velocities), "&Prędkości");
    AppendMenu(bar_menu, MF_POPUP, MenuHandleToId(CreatePopupMenu()), "&obiekty && inne");
    QMenuBar* bar = host.menu_bar(window);
    // The later menus keep their texts but not a letter an earlier menu has, in any case.
    EXPECT_EQ(Texts(bar),
              (std::vector<std::string>{"&Plik>", "&Obiekty>", "Prędkości>", "obiekty && inne>"}));
    char text[64];
    GetMenuString(bar_menu, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Prędkości"); // the program's own menu is as it made it

    QWidget* top = bar->window();
    top->activateWindow();
    // Alt with a letter is handled as a shortcut of the active window, so without this wait the
    // key could arrive too early and open nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    // Sends Alt+P to the given widget, lets events run for 20 ms and returns the popup that is
    // open then, or null if there is none.
    const auto alt_p = [&](QWidget* to) {
        QTest::keyClick(to, Qt::Key_P, Qt::AltModifier);
        QTest::qWait(20);
        return QApplication::activePopupWidget();
    };
    EXPECT_EQ(alt_p(top), Popup(bar, 0));
    // Again with "Plik" open, and once more after it was closed: "Plik" each time.
    EXPECT_EQ(alt_p(QApplication::activePopupWidget()), Popup(bar, 0));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // The popup got the first Escape and the window gets this one, so the next Alt+P starts from a
    // closed menu.
    QTest::keyClick(top, Qt::Key_Escape);
    QTest::qWait(20);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(alt_p(top), Popup(bar, 0));
    // The arrow keys still reach the other menu, whose own mnemonics then work.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    // Each press goes to the popup open at that moment: the first moves from position 0 to 1, this
    // one from 1 to 2.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTest::qWait(20);
    ASSERT_EQ(QApplication::activePopupWidget(), Popup(bar, 2));
    // Inside the open popup a plain P, without Alt, matches "&Pierwsza" with id 400.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
    const std::vector<MSG> got = Drain({WM_COMMAND});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 400);
}

// A mnemonic with a diacritic answers the plain letter too, unless an item has that letter.
TEST_F(QtHostTest, ThePlainLetterChoosesAMnemonicWithADiacritic) {
    MakeWindow(true);
    const HMENU file = GetSubMenu(GetMenu(window), 0);
    AppendMenu(file, MF_STRING, 100, "&Ładuj");
    QMenuBar* bar = host.menu_bar(window);
    QWidget* top = bar->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    // Opens "&Plik" with Alt+P, sends it one key press and returns the commands that came of it.
    // The event is built by hand so that key and text can differ, as with Key_L and "ł".
    const auto choose = [&](Qt::Key key, const QString& text) {
        QTest::keyClick(top, Qt::Key_P, Qt::AltModifier);
        QTest::qWait(20);
        QWidget* open = QApplication::activePopupWidget();
        EXPECT_EQ(open, Popup(bar, 0));
        // The empty result makes the caller's size check end the test, and no event is sent to a
        // null widget.
        if (!open) return std::vector<MSG>{};
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(open, &press);
        QTest::qWait(20);
        return Drain({WM_COMMAND});
    };
    std::vector<MSG> got = choose(Qt::Key_L, "l");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 100);
    got = choose(Qt::Key_L, QString::fromUtf8("ł"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 100);

    AppendMenu(file, MF_STRING, 106, "&Lista");
    // The same press as in the first call now gives 106 and not 100: an item with the exact letter
    // goes before one that matches only without its diacritic.
    got = choose(Qt::Key_L, "l");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 106);
}

// The host's style reads the overflow button's icon only when it is drawn, and then draws it as
// the platform's style does, in every size and mode the button may ask for.
TEST(HostStyle, OverflowIconsDrawAsThePlatformStyleDraws) {
    const std::unique_ptr<QStyle> host(kulmera::qt::NewHostStyle());
    const QStyle* platform = QApplication::style();
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_TitleBarCloseButton}) {
        SCOPED_TRACE(int(which));
        const QIcon deferred = host->standardIcon(which);
        const QIcon expected = platform->standardIcon(which);
        ASSERT_FALSE(deferred.isNull());
        // Two empty pixmaps would compare equal, so the platform must first be shown to have
        // something to draw.
        ASSERT_FALSE(expected.pixmap(16).isNull());
        EXPECT_EQ(deferred.availableSizes(), expected.availableSizes());
        // The comparison goes through QImage, whose == looks at the pixels.
        for (int side : {8, 16, 24})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                EXPECT_EQ(deferred.pixmap(side, mode).toImage(),
                          expected.pixmap(side, mode).toImage())
                    << side << " " << mode;
    }
}
