// The menu bar built from the window's menu tree, kept in step with edits by position.
#include "qt_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using qt_test::Drain;
using qt_test::QtHostTest;

namespace {

// The texts of a bar or menu, popups as "text>", separators as "-".
std::vector<std::string> Texts(const QWidget* menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu->actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->menu() ? ">" : ""));
    return texts;
}

QMenu* Popup(const QWidget* menu, int position) {
    return menu->actions()[position]->menu();
}

} // namespace

TEST_F(QtHostTest, MenuBarShowsTheTreeAndChoosingPostsTheCommand) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Texts(bar), (std::vector<std::string>{"&Plik>", "&Obiekty>"}));
    EXPECT_EQ(Texts(Popup(bar, 0)), (std::vector<std::string>{"&Otwórz", "-", "&Koniec"}));
    EXPECT_EQ(Texts(Popup(bar, 1)), (std::vector<std::string>{"&Nowy", "&Edytuj>"}));

    Popup(bar, 0)->actions()[2]->trigger();
    Popup(bar, 1)->actions()[0]->trigger();
    const std::vector<MSG> got = Drain({WM_COMMAND});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, 103);
    EXPECT_EQ(got[1].wParam, 200);
    EXPECT_EQ(got[0].lParam, 0);
}

TEST_F(QtHostTest, MenuEditsByPositionMoveTheLaterItems) {
    MakeWindow(true);
    QMenuBar* bar = host.menu_bar(window);
    const HMENU objects = GetSubMenu(GetMenu(window), 1);
    const HMENU edit = GetSubMenu(objects, 1);
    ASSERT_TRUE(edit);
    InsertMenu(edit, 0, MF_BYPOSITION | MF_STRING, 500, "Ziemia");
    InsertMenu(edit, 1, MF_BYPOSITION | MF_STRING, 501, "Księżyc");
    InsertMenu(edit, 0, MF_BYPOSITION | MF_STRING, 502, "Słońce");
    QMenu* shown = Popup(Popup(bar, 1), 1);
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"Słońce", "Ziemia", "Księżyc"}));

    RemoveMenu(edit, 0, MF_BYPOSITION);
    ModifyMenu(edit, 1, MF_BYPOSITION | MF_STRING, 509, "Satelita");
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
    EXPECT_EQ(got[0].wParam, 509);
    EXPECT_EQ(got[1].wParam, 500);
}
