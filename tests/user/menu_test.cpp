// Menus: loading from a resource, popups inside popups, editing by position (later items
// move), lookups by command, check and radio marks, the host kept informed, WM_COMMAND when an
// item is chosen.
#include "tests/user/fixture.h"

namespace {

using Kind = MenuResourceItem::Kind;

// Cmd, Sep and Pop fill MenuResourceItem by position: kind, id, text, children. The order of the
// braces must follow the order of its fields. Only a popup gets children, and only a command gets
// an id; the other two carry 0.
MenuResourceItem Cmd(UINT id, const char* text) {
    return {Kind::Command, id, text, {}};
}
MenuResourceItem Sep() {
    return {Kind::Separator, 0, "", {}};
}
MenuResourceItem Pop(const char* text, std::vector<MenuResourceItem> items) {
    return {Kind::Popup, 0, text, std::move(items)};
}

// The shape of the program's bar: a popup holding two popups of bodies.
MenuResource test_menu() {
    return {"TestMenu",
            {Pop("&Plik", {Cmd(100, "&Ładuj"), Cmd(101, "&Zapisz"), Sep(), Cmd(103, "&Zakończ")}),
             Pop("Oddziaływania &grawitacyjne",
                 {Pop("&Obiekt", {Cmd(200, "Wstaw &nowy obiekt"), Sep(), Cmd(500, "Ziemia"),
                                  Cmd(501, "Księżyc")}),
                  Pop("&Usuń obiekt", {Cmd(206, "Usuń &wszystkie"), Sep(), Cmd(600, "Ziemia"),
                                       Cmd(601, "Księżyc")}),
                  Sep(), Cmd(203, "&Start")})}};
}

// The texts of a menu's items, "-" for a separator, ">text" for a popup.
std::vector<std::string> texts(HMENU menu) {
    // Reads one level only: a popup shows as its text, and its own items need a second call on its
    // handle. For a menu already destroyed GetMenuItemCount gives -1, so the loop does not run and
    // the result is empty.
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // A text of more than 63 bytes would be cut to fit and would then compare unequal, so test
        // texts have to stay shorter.
        char buffer[64];
        GetMenuString(menu, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // The state is compared as a whole, not bit by bit. An item carrying a further flag would
        // fall through to the last branch and be listed with an id.
        if (state == MF_SEPARATOR)
            out.emplace_back("-");
        else if (state == MF_POPUP)
            out.push_back(std::string(">") + buffer);
        else
            out.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + buffer);
    }
    return out;
}

using Texts = std::vector<std::string>;

// Gives each test a shown window that holds the test menu, with the messages of showing already
// taken out, so that a later pump() returns only what the test itself caused.
class MenuTest : public UserTest {
protected:
    MenuTest() {
        // The resource has to be in place before LoadMenu looks for it by name.
        resources.menus.push_back(test_menu());
        bar = LoadMenu(HINSTANCE(1u), "testmenu"); // names compare without regard to case
        // From here on the menu belongs to the window: GetMenu returns it, and DestroyWindow takes
        // it down with its popups. That is why the tests never destroy bar themselves.
        window = CreateWindow("Recorder", "M", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, bar,
                              nullptr, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        pump();
        // Both lists hang under bar position 1. bodies holds the commands from 500 up, removals
        // the matching ones from 600 up.
        bodies = GetSubMenu(GetSubMenu(GetMenu(window), 1), 0);
        removals = GetSubMenu(GetSubMenu(GetMenu(window), 1), 1);
    }
    HMENU bar, bodies, removals;
    HWND window;
};

TEST_F(MenuTest, LoadsTheTreeWithNestedPopups) {
    ASSERT_TRUE(bar);
    EXPECT_EQ(GetMenu(window), bar);
    EXPECT_EQ(texts(bar), (Texts{">&Plik", ">Oddziaływania &grawitacyjne"}));
    EXPECT_EQ(texts(GetSubMenu(bar, 0)), (Texts{"100 &Ładuj", "101 &Zapisz", "-", "103 &Zakończ"}));
    EXPECT_EQ(texts(bodies), (Texts{"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Księżyc"}));
    EXPECT_EQ(GetSubMenu(bar, 2), HMENU());        // no item there
    EXPECT_EQ(GetSubMenu(bodies, 0), HMENU());     // a command, not a popup
    EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu); // a popup has no id
    EXPECT_EQ(LoadMenu(HINSTANCE(1u), "NoSuchMenu"), HMENU());
}

TEST_F(MenuTest, EditingByPositionMovesLaterItems) {
    // edit runs on a fresh four-item menu, ok is the result it must return, and after is the whole
    // list expected afterwards.
    struct Case {
        const char* name;
        std::function<BOOL(HMENU)> edit;
        BOOL ok;
        Texts after;
    };
    // The menu starts as 200, separator, 500, 501 at positions 0 to 3. Position 4 is therefore a
    // good place to insert but a bad one to remove.
    const Case cases[] = {
        {"insert in the middle",
         [](HMENU m) { return InsertMenu(m, 3, MF_BYPOSITION, 502, "Mars"); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "502 Mars", "501 Księżyc"}},
        {"insert at the end",
         [](HMENU m) { return InsertMenu(m, 4, MF_BYPOSITION, 502, "Mars"); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Księżyc", "502 Mars"}},
        {"insert past the end appends",
         [](HMENU m) { return InsertMenu(m, 99, MF_BYPOSITION, 502, "Mars"); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Księżyc", "502 Mars"}},
        {"remove moves up",
         [](HMENU m) { return RemoveMenu(m, 2, MF_BYPOSITION); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "501 Księżyc"}},
        {"remove a bad position",
         [](HMENU m) { return RemoveMenu(m, 4, MF_BYPOSITION); },
         FALSE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Księżyc"}},
        {"modify text and id",
         [](HMENU m) { return ModifyMenu(m, 3, MF_BYPOSITION, 501, "Luna"); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Luna"}},
        {"modify a bad position",
         [](HMENU m) { return ModifyMenu(m, 7, MF_BYPOSITION, 1, "x"); },
         FALSE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Księżyc"}},
        {"insert before a command",
         [](HMENU m) { return InsertMenu(m, 501, MF_BYCOMMAND, 777, "przed"); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "777 przed", "501 Księżyc"}},
        {"append a separator",
         [](HMENU m) { return AppendMenu(m, MF_SEPARATOR, 0, nullptr); },
         TRUE,
         {"200 Wstaw &nowy obiekt", "-", "500 Ziemia", "501 Księżyc", "-"}},
    };
    // A new menu for every case keeps one edit from showing up in the next.
    for (const Case& c : cases) {
        const HMENU m = CreatePopupMenu();
        AppendMenu(m, MF_STRING, 200, "Wstaw &nowy obiekt");
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING, 500, "Ziemia");
        AppendMenu(m, MF_STRING, 501, "Księżyc");
        EXPECT_EQ(c.edit(m), c.ok) << c.name;
        // Checked after failures too: a refused edit must leave the list as it was.
        EXPECT_EQ(texts(m), c.after) << c.name;
        // This menu was never given to a window, so nothing else would destroy it.
        DestroyMenu(m);
    }
}

TEST_F(MenuTest, TheBodyListSchemeKeepsBothSubmenusInStep) {
    // Empty both lists of bodies, then refill them, as loading a system does.
    const int changes = host.menu_changes();
    // Each list has two bodies, at positions 2 and 3. Removing position 2 twice clears both,
    // because the second moves up after the first is gone.
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(RemoveMenu(bodies, 2, MF_BYPOSITION));
        EXPECT_TRUE(RemoveMenu(removals, 2, MF_BYPOSITION));
    }
    const char* names[] = {"Gwiazda", "Planeta", "Księżyc"};
    // At step k a list holds k + 2 items, so k + 2 is its end and each insertion appends.
    // "Planeta", with k = 1, lands at position 3 in both lists, as 501 and as 601.
    for (UINT k = 0; k < 3; ++k) {
        EXPECT_TRUE(InsertMenu(bodies, k + 2, MF_BYPOSITION, 500 + k, names[k]));
        EXPECT_TRUE(InsertMenu(removals, k + 2, MF_BYPOSITION, 600 + k, names[k]));
    }
    EXPECT_EQ(texts(bodies),
              (Texts{"200 Wstaw &nowy obiekt", "-", "500 Gwiazda", "501 Planeta", "502 Księżyc"}));
    EXPECT_EQ(texts(removals),
              (Texts{"206 Usuń &wszystkie", "-", "600 Gwiazda", "601 Planeta", "602 Księżyc"}));
    // Every edit reached the host, which rebuilds its bar from the snapshot.
    EXPECT_EQ(host.menu_changes(), changes + 10);
    const std::vector<HostMenuItem> snap = MenuSnapshot(GetMenu(window));
    ASSERT_EQ(snap.size(), 2u);
    // The indices follow the tree: second popup of the bar, its first list, the last body.
    EXPECT_EQ(snap[1].items[0].items[4].text, "Księżyc");
    EXPECT_EQ(snap[1].items[0].items[4].id, 502u);
    EXPECT_EQ(snap[1].items[2].kind, HostMenuItem::Kind::Separator);
}

TEST_F(MenuTest, ChoosingAnItemPostsItsCommand) {
    // The path gives a position for each level, starting at the bar.
    EXPECT_TRUE(host.choose_menu({1, 1, 3})); // "Księżyc" in "&Usuń obiekt"
    EXPECT_TRUE(host.choose_menu({0, 3}));
    EXPECT_FALSE(host.choose_menu({0, 2})); // a separator
    EXPECT_FALSE(host.choose_menu({1}));    // a popup
    EXPECT_FALSE(host.choose_menu({5}));
    // The choices are posted, so they come out of the queue in the order made, and the three
    // refused ones leave nothing behind.
    EXPECT_EQ(pump(), (std::vector<Logged>{Msg(WM_COMMAND, 601), Msg(WM_COMMAND, 103)}));
}

TEST_F(MenuTest, LookupsByCommandSearchPopups) {
    char buffer[64];
    // The result counts bytes without the terminator: seven letters, of which "ę" and "ż" take two
    // bytes each, make 9. The item lies two levels below the bar.
    EXPECT_EQ(GetMenuString(bar, 601, buffer, sizeof buffer, MF_BYCOMMAND), 9);
    EXPECT_STREQ(buffer, "Księżyc");
    EXPECT_EQ(GetMenuString(bar, 9999, buffer, sizeof buffer, MF_BYCOMMAND), 0);
    // The text is cut at a character boundary: 4 bytes hold "Ksi" but not the 2-byte "ę".
    EXPECT_EQ(GetMenuString(bar, 601, buffer, 5, MF_BYCOMMAND), 3);
    EXPECT_STREQ(buffer, "Ksi");
    // The command sits inside the second popup although the call names the bar. It changes id and
    // text but keeps its position, 3.
    EXPECT_TRUE(ModifyMenu(bar, 203, MF_BYCOMMAND, 204, "S&top"));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 3), 204u);
}

TEST_F(MenuTest, MenusGoWithTheirWindow) {
    // Only the window is destroyed here. The bar and the popup nested two levels down must both go
    // with it, and their old handles must be refused from then on.
    DestroyWindow(window);
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_EQ(GetMenuItemCount(bodies), -1);
    EXPECT_FALSE(InsertMenu(bodies, 0, MF_BYPOSITION, 1, "x"));
}

TEST_F(MenuTest, PopupsCanBeInsertedAndReplaced) {
    const HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 900, "Nowe");
    EXPECT_TRUE(InsertMenu(bar, 1, MF_BYPOSITION | MF_POPUP, MenuHandleToId(popup), "&Inne"));
    EXPECT_EQ(texts(bar), (Texts{">&Plik", ">&Inne", ">Oddziaływania &grawitacyjne"}));
    EXPECT_TRUE(host.choose_menu({1, 0}));
    EXPECT_EQ(pump(), (std::vector<Logged>{Msg(WM_COMMAND, 900)}));
    // Replacing a popup with a command takes the popup down with it.
    EXPECT_TRUE(ModifyMenu(bar, 1, MF_BYPOSITION, 901, "Zwykłe"));
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_FALSE(InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, MenuHandleToId(popup), "stale"));
}

TEST_F(MenuTest, ChecksAndRadioChoicesAreKeptAndShown) {
    // Four choices after the separator of a popup of the bar: the first checked, as a
    // resource or an insertion marks them.
    const HMENU methods = CreatePopupMenu();
    AppendMenu(methods, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 210, "Euler");
    for (UINT id : {211u, 212u, 213u})
        AppendMenu(methods, MF_STRING | MFT_RADIOCHECK, id, "inna");
    AppendMenu(methods, MF_SEPARATOR, 0, nullptr);
    AppendMenu(methods, MF_STRING, 214, "zwykła");
    const HMENU gravity = GetSubMenu(bar, 1);
    ASSERT_TRUE(AppendMenu(gravity, MF_POPUP, MenuHandleToId(methods), "&Metoda"));
    const auto checked = [&] {
        std::vector<int> out;
        for (UINT id = 210; id <= 214; ++id)
            if (GetMenuState(bar, id, MF_BYCOMMAND) & MF_CHECKED) out.push_back(int(id));
        return out;
    };
    EXPECT_EQ(checked(), std::vector<int>{210});
    EXPECT_EQ(GetMenuState(methods, 1, MF_BYPOSITION), MF_STRING | MFT_RADIOCHECK);
    EXPECT_EQ(GetMenuState(methods, 5, MF_BYPOSITION), MF_STRING);

    const int shown = host.menu_changes();
    // By command through the whole bar: the range is that of the menu holding the choice.
    EXPECT_TRUE(CheckMenuRadioItem(bar, 210, 213, 212, MF_BYCOMMAND));
    EXPECT_EQ(checked(), std::vector<int>{212});
    EXPECT_GT(host.menu_changes(), shown);
    EXPECT_TRUE(CheckMenuRadioItem(methods, 0, 3, 3, MF_BYPOSITION));
    EXPECT_EQ(checked(), std::vector<int>{213});
    EXPECT_FALSE(CheckMenuRadioItem(bar, 210, 213, 214, MF_BYCOMMAND)); // outside the range
    EXPECT_FALSE(CheckMenuRadioItem(bar, 210, 213, 299, MF_BYCOMMAND)); // no such command
    EXPECT_EQ(checked(), std::vector<int>{213});
    // A plain check mark, and what it was before.
    EXPECT_EQ(CheckMenuItem(bar, 214, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(methods, 5, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(methods, 4, MF_BYPOSITION), 0xFFFFFFFFu); // a separator
    // The host sees the marks in its snapshot.
    const std::vector<HostMenuItem> tree = MenuSnapshot(bar);
    const HostMenuItem& popup = tree[1].items.back();
    ASSERT_EQ(popup.items.size(), 6u);
    EXPECT_TRUE(popup.items[3].checked && popup.items[3].radio);
    EXPECT_TRUE(!popup.items[0].checked && popup.items[0].radio);
    EXPECT_TRUE(!popup.items[5].checked && !popup.items[5].radio);
}

} // namespace
