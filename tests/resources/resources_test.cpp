// The program's resources against the menu, templates, cursors and icon that the program expects.
#include "i18n/i18n.h"
#include "platform/user/mnemonic.h"
#include "resources/kulmera_resources.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Kind = MenuResourceItem::Kind;

// Compares names exactly, so callers pass the stored upper-case spelling. An unknown name records
// a non-fatal failure and yields an empty template, which lets the calling test run on and fail
// its comparisons instead of reading through a null pointer.
const DialogTemplate& Template(const char* name) {
    for (const DialogTemplate& t : KulmeraResources().dialogs)
        if (t.name == name) return t;
    ADD_FAILURE() << "no template " << name;
    // Static, because the function returns a reference that must stay valid after it returns.
    static const DialogTemplate none;
    return none;
}

// Returns a pointer into the resource table, or null when no cursor has the id. Callers assert on
// the result before they read through it.
const CursorResource* Cursor(int id) {
    for (const CursorResource& c : KulmeraResources().cursors)
        if (c.id == id) return &c;
    return nullptr;
}

// ---- Menu ------------------------------------------------------------------------------------

// One menu entry as "popup path | position | kind | id | text".
struct MenuRow {
    // Texts of the enclosing popups, each preceded by a slash and with its ampersand kept; empty
    // for the entries of the bar itself. The entry "Ziemia" with id 500 has "/Oddziaływania
    // &grawitacyjne/&Obiekt".
    std::string path;
    // Counted from 0 within the entry's own popup. Separators take a position too, so adding one
    // shifts the entries after it.
    size_t position;
    Kind kind;
    UINT id;
    std::string text;
    // The defaults let an expected row leave both flags out; a row that gives them lists checked
    // first, then radio.
    bool checked = false, radio = false;
    // Compares the members one by one, so a field added to the row takes part in the menu test
    // without further code.
    bool operator==(const MenuRow&) const = default;
};

// Turns the menu tree into a flat list, depth first: a popup's own row comes first, then its
// entries, then the popup's next sibling. The expected table has to be written in this same order.
// An item that is not a popup must have no children, since their rows would otherwise be lost from
// the list unnoticed.
void Flatten(const std::vector<MenuResourceItem>& items, const std::string& path,
             std::vector<MenuRow>& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuResourceItem& item = items[i];
        out.push_back({path, i, item.kind, item.id, item.text, item.checked, item.radio});
        if (item.kind == Kind::Popup)
            Flatten(item.items, path + "/" + item.text, out);
        else
            EXPECT_TRUE(item.items.empty()) << path << " position " << i;
    }
}

// GoogleTest finds this operator when a row comparison fails and prints both rows in readable
// form. The kind appears as its number, and the flags appear only when set.
std::ostream& operator<<(std::ostream& os, const MenuRow& r) {
    return os << r.path << " | " << r.position << " | " << static_cast<int>(r.kind) << " | " << r.id
              << " | " << r.text << (r.checked ? " | checked" : "") << (r.radio ? " | radio" : "");
}

// Compares position, kind, id, text and flags of each entry, so moving an item or changing an
// accelerator hint after the tab fails here. The expected texts are Polish, so the test needs
// Polish to be the current language.
TEST(MainMenu, MatchesTheMenuTableEntryByEntry) {
    const ResourceTable& table = KulmeraResources();
    // Fatal, because the lines below index the first menu.
    ASSERT_EQ(table.menus.size(), 1u);
    EXPECT_EQ(table.menus[0].name, "MAINMENU");

    // The paths keep the ampersands because Flatten joins the raw item texts. The nested ones are
    // built from grav and widok, which must therefore be declared before them.
    const std::string plik = "/&Plik", grav = "/Oddziaływania &grawitacyjne",
                      edit = grav + "/&Obiekt", del = grav + "/&Usuń obiekt",
                      method = grav + "/&Metoda całkowania", kosm = "/Prędkości &kosmiczne",
                      widok = "/&Widok", follow = widok + "/Ś&ledź", rotate = widok + "/O&bracaj z",
                      pomoc = "/Pomo&c";
    // Rows follow the order in which Flatten visits the tree. After "&Obiekt" at position 0 come
    // its four entries, and only then "&Usuń obiekt" at position 1 of the same parent.
    const std::vector<MenuRow> expected = {
        {"", 0, Kind::Popup, 0, "&Plik"},
        {plik, 0, Kind::Command, 100, "&Ładuj parametry układu"},
        {plik, 1, Kind::Command, 101, "&Zapisz parametry układu"},
        {plik, 2, Kind::Command, 102, "&O programie..."},
        {plik, 3, Kind::Separator, 0, ""},
        {plik, 4, Kind::Command, 103, "Za&kończ pracę"},
        {"", 1, Kind::Popup, 0, "Oddziaływania &grawitacyjne"},
        {grav, 0, Kind::Popup, 0, "&Obiekt"},
        {edit, 0, Kind::Command, 200, "Wstaw &nowy obiekt"},
        {edit, 1, Kind::Separator, 0, ""},
        {edit, 2, Kind::Command, 500, "Ziemia"},
        {edit, 3, Kind::Command, 501, "Księżyc"},
        {grav, 1, Kind::Popup, 0, "&Usuń obiekt"},
        {del, 0, Kind::Command, 206, "Usuń &wszystkie obiekty"},
        {del, 1, Kind::Separator, 0, ""},
        {del, 2, Kind::Command, 600, "Ziemia"},
        {del, 3, Kind::Command, 601, "Księżyc"},
        {grav, 2, Kind::Separator, 0, ""},
        {grav, 3, Kind::Command, 202, "&Parametry symulacji"},
        {grav, 4, Kind::Separator, 0, ""},
        {grav, 5, Kind::Command, 203, "&Start"},
        {grav, 6, Kind::Command, 204, "S&top"},
        {grav, 7, Kind::Command, 205, "&Wartości początkowe"},
        // Beyond the original items, so that they keep their positions.
        {grav, 8, Kind::Command, 208, "W&yczyść ślady"},
        {grav, 9, Kind::Separator, 0, ""},
        {grav, 10, Kind::Command, 207, "&Bilans energii"},
        {grav, 11, Kind::Separator, 0, ""},
        {grav, 12, Kind::Popup, 0, "&Metoda całkowania"},
        {method, 0, Kind::Command, 210, "&Euler półjawny", true, true},
        {method, 1, Kind::Command, 211, "&Żabi skok (2. rzędu)", false, true},
        {method, 2, Kind::Command, 212, "&Yoshida (4. rzędu)", false, true},
        {method, 3, Kind::Command, 213, "&Adaptacyjna (15. rzędu)", false, true},
        {"", 2, Kind::Popup, 0, "Prędkości &kosmiczne"},
        {kosm, 0, Kind::Command, 400, "&Pierwsza prędkość kosmiczna"},
        {kosm, 1, Kind::Command, 401, "&Druga prędkość kosmiczna"},
        {kosm, 2, Kind::Separator, 0, ""},
        {kosm, 3, Kind::Command, 403, "&Start"},
        {kosm, 4, Kind::Command, 404, "S&top"},
        // The teacher's view, after the original menus.
        {"", 3, Kind::Popup, 0, "&Widok"},
        {widok, 0, Kind::Command, 700, "Wektory &prędkości\tV"},
        {widok, 1, Kind::Command, 701, "Wektory &sił\tF"},
        {widok, 2, Kind::Command, 702, "&Nazwy ciał\tN"},
        {widok, 3, Kind::Command, 703, "Środek &masy\tC"},
        {widok, 4, Kind::Separator, 0, ""},
        {widok, 5, Kind::Popup, 0, "Ś&ledź"},
        {follow, 0, Kind::Command, 710, "&nic"},
        {follow, 1, Kind::Command, 711, "środek &masy"},
        {follow, 2, Kind::Separator, 0, ""},
        {widok, 6, Kind::Popup, 0, "O&bracaj z"},
        {rotate, 0, Kind::Command, 730, "&nic"},
        {rotate, 1, Kind::Separator, 0, ""},
        {widok, 7, Kind::Separator, 0, ""},
        {widok, 8, Kind::Command, 750, "&Dopasuj widok\tHome"},
        {widok, 9, Kind::Command, 751, "Po&większ\tkółko, PgUp"},
        {widok, 10, Kind::Command, 752, "Pomn&iejsz\tkółko, PgDn"},
        {widok, 11, Kind::Separator, 0, ""},
        {widok, 12, Kind::Command, 760, "&Kolory do rzutnika"},
        {widok, 13, Kind::Command, 770, "&Orbity..."},
        // The help last, as everywhere.
        {"", 4, Kind::Popup, 0, "Pomo&c"},
        {pomoc, 0, Kind::Command, 104, "&Jak korzystać z programu"},
    };
    std::vector<MenuRow> actual;
    Flatten(table.menus[0].bar, "", actual);
    // Stops on a different row count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
}

// The keyboard reaches every menu and every item by its mnemonic, each letter (a letter with a
// diacritic counting as its plain letter) once within its menu. The bodies' entries stand for the
// bodies of the start-up system: they carry the bodies' names, and no mnemonic.
void ExpectMnemonics(const std::vector<MenuResourceItem>& items, const std::string& path) {
    // A new map for each call, so letters must differ within one popup but may recur in another:
    // "&Start" occurs both under the gravity menu and under the cosmic velocities.
    std::map<char32_t, std::string> taken;
    for (const MenuResourceItem& item : items) {
        if (item.kind == Kind::Separator) continue;
        if (item.kind == Kind::Popup) ExpectMnemonics(item.items, path + "/" + item.text);
        // Ids 500 to 699 hold the body entries, for example 500 and 600 for "Ziemia". The upper
        // bound is exclusive because 700 is already an ordinary command of the view menu, which
        // does need a mnemonic.
        const bool body = item.kind == Kind::Command && item.id >= 500 && item.id < 700;
        // Zero means that the text marks no letter. The marked letter is reduced to its base
        // letter before the comparison, so two items marked with "ś" and "s" would collide.
        const char32_t mnemonic = MnemonicBaseLetter(MenuMnemonic(item.text));
        if (body) {
            EXPECT_EQ(mnemonic, 0u) << path << "/" << item.text;
            continue;
        }
        EXPECT_NE(mnemonic, 0u) << path << "/" << item.text << " has no mnemonic";
        // A missing mnemonic has been reported above. Entering zero in the map would make a second
        // such item look like a shared letter as well.
        if (mnemonic == 0) continue;
        // emplace leaves an existing entry alone, so on a collision the iterator points to the
        // item that took the letter first and the message can name both.
        const auto [at, fresh] = taken.emplace(mnemonic, item.text);
        EXPECT_TRUE(fresh) << path << ": " << item.text << " and " << at->second
                           << " share their mnemonic";
    }
}

TEST(MainMenu, EveryMenuAndItemHasAMnemonicOfItsOwnInEveryLanguage) {
    for (const std::string& language : i18n::Languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(i18n::SetLanguage(language));
        // The table is fetched after the switch, inside the loop, so that the check sees the texts
        // of the language just set.
        ExpectMnemonics(KulmeraResources().menus.at(0).bar, "");
    }
    // The language is state of the whole process. Other tests here compare Polish texts, so Polish
    // is put back before this one ends.
    i18n::SetLanguage("pl");
}

// ---- Dialog templates ------------------------------------------------------------------------

struct TemplateCase {
    // Also serves as the suffix of the generated test name, so it may hold only letters, digits
    // and underscores.
    const char* name;
    int x, y, cx, cy;
    const char* caption;
    std::vector<int> ids; // template order
};

// GoogleTest picks this up to describe the parameter by its template name; without it, it would
// dump the bytes of the struct.
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << c.name;
}

class Templates : public testing::TestWithParam<TemplateCase> {};

// Runs once for each template listed in the instantiation below. The frame is compared first, then
// the sequence of control ids, then the style bits of each control according to its kind.
TEST_P(Templates, FrameIdsAndControlStyles) {
    const TemplateCase& c = GetParam();
    const DialogTemplate& t = Template(c.name);
    EXPECT_EQ(t.x, c.x);
    EXPECT_EQ(t.y, c.y);
    EXPECT_EQ(t.cx, c.cx);
    EXPECT_EQ(t.cy, c.cy);
    EXPECT_EQ(t.caption, c.caption);
    EXPECT_EQ(t.className, "BorDlg");
    // An exact comparison: an extra style bit fails the test just as a missing one does.
    EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);

    std::vector<int> ids;
    for (const DialogControl& ctl : t.controls)
        ids.push_back(ctl.id);
    // The order counts as well as the contents, because the order of the controls decides the tab
    // order and where the radio groups begin and end.
    EXPECT_EQ(ids, c.ids);

    for (size_t i = 0; i < t.controls.size(); ++i) {
        const DialogControl& ctl = t.controls[i];
        SCOPED_TRACE(testing::Message()
                     << c.name << " control " << i + 1 << " \"" << ctl.text << "\"");
        EXPECT_TRUE(ctl.style & WS_CHILD);
        EXPECT_TRUE(ctl.style & WS_VISIBLE);
        EXPECT_GT(ctl.cx, 0);
        EXPECT_GT(ctl.cy, 0);
        // Right and bottom edges must lie within the dialog, in the same units as its size. The
        // confirm button of PARAMOBIEKT ends at 5 + 115 = 120 of 125 across and 190 + 14 = 204 of
        // 209 down.
        EXPECT_LE(ctl.x + ctl.cx, t.cx);
        EXPECT_LE(ctl.y + ctl.cy, t.cy);
        // Only static texts start groups; the radio groups depend on it.
        EXPECT_EQ((ctl.style & WS_GROUP) != 0, ctl.kind == DialogControlKind::Static);
        // The two bits that each control must have were checked above. Removing them leaves the
        // bits particular to the kind, which the cases compare exactly.
        const DWORD own = ctl.style & ~(WS_CHILD | WS_VISIBLE);
        switch (ctl.kind) {
        case DialogControlKind::Static:
            // Static texts share the id -1, so they cannot be told apart by id; the tests that
            // need a certain one go by its position in the template.
            EXPECT_EQ(ctl.id, -1);
            EXPECT_EQ(own, SS_LEFT | WS_GROUP);
            break;
        case DialogControlKind::Edit:
            // Scrolling: a number is never cut at the width of its box.
            EXPECT_EQ(own, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
            EXPECT_TRUE(ctl.text.empty());
            break;
        case DialogControlKind::Shade:
            // The panels share the id 100 as well, so a lookup by this id does not single one out.
            EXPECT_EQ(ctl.id, 100);
            EXPECT_EQ(own, 1u);
            break;
        case DialogControlKind::Radio:
            // The first of each group a tab stop, so that Tab reaches the group.
            EXPECT_EQ(own, BS_AUTORADIOBUTTON | (ctl.id == 110 || ctl.id == 112 ? WS_TABSTOP : 0))
                << ctl.id;
            break;
        case DialogControlKind::PushButton:
            EXPECT_EQ(own, BS_PUSHBUTTON | WS_TABSTOP);
            break;
        }
    }
}

// The id lists have 33 and 20 entries. In PARAMSYMUL three static texts stand between button 6 and
// button 7, so the two buttons are not neighbours in template order.
INSTANTIATE_TEST_SUITE_P(
    Both, Templates,
    testing::Values(
        TemplateCase{"PARAMOBIEKT", 15, 13, 125, 209, "Dane obiektu", {-1,  -1,  -1,  -1,  -1,  -1,
                                                                       -1,  -1,  -1,  -1,  -1,  -1,
                                                                       -1,  -1,  104, 105, 100, 106,
                                                                       107, 100, 108, 109, 100, 110,
                                                                       111, 100, -1,  112, 113, 114,
                                                                       115, 100, 6}},
        TemplateCase{
            "PARAMSYMUL", 60, 14, 130, 216, "Parametry symulacji", {-1,  -1, -1, 100, -1,  -1, 101,
                                                                    100, -1, -1, 102, 100, -1, -1,
                                                                    103, 6,  -1, -1,  -1,  7}}),
    [](const testing::TestParamInfo<TemplateCase>& p) { return std::string(p.param.name); });

// The radio buttons that a click clears together: those after the same group start.
std::vector<std::set<int>> RadioGroups(const DialogTemplate& t) {
    std::vector<std::set<int>> groups;
    // True while radio buttons still belong to the last set in the list.
    bool open = false;
    for (const DialogControl& ctl : t.controls) {
        // A control that starts a group ends the current run, whatever its kind. Panels do not
        // carry the bit, so one lying between two radio buttons leaves the run open.
        if (ctl.style & WS_GROUP) open = false;
        if (ctl.kind != DialogControlKind::Radio) continue;
        // The set is added at the first radio button and not at the group start, so groups without
        // radio buttons leave no empty sets behind.
        if (!open) groups.emplace_back();
        open = true;
        groups.back().insert(ctl.id);
    }
    return groups;
}

TEST(BodyTemplate, TraceAndSizeRadiosFormTwoGroups) {
    // Buttons 110 and 111 fill the first set. The static text "Rozmiar / promień" after them
    // closes it, and 112 then opens the second, which 113 to 115 join.
    const std::vector<std::set<int>> expected = {{110, 111}, {112, 113, 114, 115}};
    EXPECT_EQ(RadioGroups(Template("PARAMOBIEKT")), expected);
}

// Spot checks by position, because static texts and panels have no ids of their own. Inserting a
// control into a template shifts the index of each case after it.
TEST(TemplateControls, TextsAndPlacesOfSelectedOnes) {
    struct Case {
        const char* dialog;
        size_t index; // 1-based, template order
        DialogControlKind kind;
        const char* text;
        int x, y, cx, cy;
    };
    using K = DialogControlKind;
    const Case cases[] = {
        {"PARAMOBIEKT", 1, K::Static, "Masa", 11, 25, 20, 8},
        {"PARAMOBIEKT", 3, K::Static, "Położenie", 5, 47, 115, 8},
        {"PARAMOBIEKT", 14, K::Static, "Ślad", 5, 147, 35, 8},
        {"PARAMOBIEKT", 15, K::Edit, "", 36, 8, 80, 12},
        {"PARAMOBIEKT", 24, K::Radio, "Tak", 10, 170, 25, 10},
        {"PARAMOBIEKT", 25, K::Radio, "Nie", 10, 160, 25, 10},
        {"PARAMOBIEKT", 27, K::Static, "Rozmiar / promień", 45, 147, 75, 8},
        {"PARAMOBIEKT", 30, K::Radio, "Średni", 85, 160, 32, 10},
        {"PARAMOBIEKT", 32, K::Shade, "", 45, 155, 75, 30},
        {"PARAMOBIEKT", 33, K::PushButton, "&Zatwierdź", 5, 190, 115, 14},
        {"PARAMSYMUL", 5, K::Static,
         "Stała grawitacji G odpowiada za siłę oddziaływań grawitacyjnych. ", 10, 20, 110, 20},
        {"PARAMSYMUL", 9, K::Static,
         "Stała S ustala ilu metrom w rzeczywistości odpowiada jeden punkt na ekranie.", 10, 75,
         110, 25},
        {"PARAMSYMUL", 13, K::Static,
         "Stała dT określa długość odcinka czasu dla którego wykonywane są obliczenia w każdym "
         "kroku.",
         10, 145, 110, 30},
        {"PARAMSYMUL", 14, K::Static, "dT=", 10, 175, 15, 8},
        {"PARAMSYMUL", 16, K::PushButton, "&Zapamiętaj", 5, 195, 55, 14},
        {"PARAMSYMUL", 17, K::Static, "Nm^2 / kg^2", 80, 40, 40, 8},
        {"PARAMSYMUL", 18, K::Static, "m / punkt", 80, 105, 40, 8},
        {"PARAMSYMUL", 20, K::PushButton, "&Porzuć", 70, 195, 55, 14},
    };
    for (const Case& c : cases) {
        const DialogTemplate& t = Template(c.dialog);
        // Also catches an unknown dialog name: Template then returns an empty template, and no
        // index fits into zero controls.
        ASSERT_LE(c.index, t.controls.size());
        const DialogControl& ctl = t.controls[c.index - 1];
        SCOPED_TRACE(testing::Message() << c.dialog << " control " << c.index);
        EXPECT_EQ(ctl.kind, c.kind);
        EXPECT_EQ(ctl.text, c.text);
        EXPECT_EQ(ctl.x, c.x);
        EXPECT_EQ(ctl.y, c.y);
        EXPECT_EQ(ctl.cx, c.cx);
        EXPECT_EQ(ctl.cy, c.cy);
    }
}

// ---- Cursors ---------------------------------------------------------------------------------

TEST(Cursors, FourCursorsOf32By32WithTheirHotSpotsOnTheirMarks) {
    struct Case {
        int id, hotX, hotY;
    };
    const Case cases[] = {{116, 2, 2}, {117, 16, 16}, {118, 0, 0}, {119, 0, 0}};
    // With four distinct ids each found below, an equal count means that the table has no further
    // cursors.
    EXPECT_EQ(KulmeraResources().cursors.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.id);
        const CursorResource* cur = Cursor(c.id);
        ASSERT_NE(cur, nullptr);
        EXPECT_EQ(cur->hotX, c.hotX);
        EXPECT_EQ(cur->hotY, c.hotY);
        // The row count and each row's width are asserted before the hot spot is used as an index,
        // so a malformed picture cannot cause a read out of bounds.
        ASSERT_EQ(cur->rows.size(), 32u);
        for (size_t y = 0; y < 32; ++y) {
            ASSERT_EQ(cur->rows[y].size(), 32u) << "row " << y;
            // Each pixel is one of four characters; npos means that the search met no other.
            EXPECT_EQ(cur->rows[y].find_first_not_of(".#o~"), std::string::npos) << "row " << y;
        }
        // The hot spot is a drawn pixel, so the user sees where the click lands.
        EXPECT_NE(cur->rows[c.hotY][c.hotX], '.');
    }
}

TEST(Cursors, LaunchCursorsShareThePointerAndDifferInTheNumeral) {
    const CursorResource* one = Cursor(118);
    const CursorResource* two = Cursor(119);
    ASSERT_TRUE(one && two);
    ASSERT_EQ(one->rows.size(), two->rows.size());
    // Counts differing pixels, so that two identical cursors do not pass merely because no
    // difference lies in the wrong place.
    size_t differing = 0;
    for (size_t y = 0; y < one->rows.size(); ++y) {
        // Bounded by both rows, as this test does not itself check that they are equally wide.
        for (size_t x = 0; x < one->rows[y].size() && x < two->rows[y].size(); ++x) {
            if (one->rows[y][x] == two->rows[y][x]) continue;
            ++differing;
            // Differences are allowed in the lower left quarter, rows 16 to 31 and columns 0 to
            // 15, where the numeral stands.
            EXPECT_TRUE(y >= 16 && x < 16) << "pointer differs at " << x << ", " << y;
        }
    }
    EXPECT_GT(differing, 0u);
}

// ---- Icon ------------------------------------------------------------------------------------

TEST(ProgramIcon, EveryPixelHasAColour) {
    const ResourceTable& table = KulmeraResources();
    ASSERT_EQ(table.icons.size(), 1u);
    const IconResource& icon = table.icons[0];
    EXPECT_EQ(icon.name, "ProgramIcon");
    ASSERT_EQ(icon.rows.size(), 32u);

    // Filled from the palette first, then used to check that each pixel's character is defined.
    std::set<char> colours;
    for (const auto& [ch, colour] : icon.palette) {
        EXPECT_TRUE(colours.insert(ch).second) << "'" << ch << "' twice in the palette";
        // The transparent character must stay out of the palette, otherwise it would stand both
        // for a colour and for no colour.
        EXPECT_NE(ch, icon.transparent);
        // The top byte must be zero, leaving the three colour bytes of a COLORREF.
        EXPECT_EQ(colour & 0xFF000000u, 0u);
    }
    for (size_t y = 0; y < icon.rows.size(); ++y) {
        ASSERT_EQ(icon.rows[y].size(), 32u) << "row " << y;
        for (size_t x = 0; x < 32; ++x) {
            const char ch = icon.rows[y][x];
            EXPECT_TRUE(ch == icon.transparent || colours.count(ch))
                << "'" << ch << "' at " << x << ", " << y;
        }
    }
}

// ---- Lookup --------------------------------------------------------------------------------

TEST(InstalledResources, FoundUnderTheNamesTheProgramAsksFor) {
    // Held by reference, because the checks below compare the addresses of its elements with what
    // the lookups return.
    const ResourceTable& table = KulmeraResources();
    // The Find functions take no table argument and search the installed one, so this call has to
    // come first.
    InstallResources(table);
    // The table stores "MAINMENU", so the lookup has to ignore case. Equal addresses show that it
    // returns the table's own element and not a copy.
    EXPECT_EQ(FindMenuResource("MainMenu"), &table.menus[0]);
    const DialogTemplate* body = FindDialogTemplate("ParamObiekt");
    const DialogTemplate* params = FindDialogTemplate("ParamSymul");
    // Guards the two reads of the names below.
    ASSERT_TRUE(body && params);
    EXPECT_EQ(body->name, "PARAMOBIEKT");
    EXPECT_EQ(params->name, "PARAMSYMUL");
    for (int id : {IDC_INFO, IDC_MEASURE, IDC_VEL1, IDC_VEL2}) {
        const CursorResource* cur = FindCursorResource(id);
        ASSERT_NE(cur, nullptr) << id;
        EXPECT_EQ(cur->id, id);
    }
    EXPECT_EQ(FindIconResource("ProgramIcon"), &table.icons[0]);
}

} // namespace
