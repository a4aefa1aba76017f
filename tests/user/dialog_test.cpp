// Modal dialogs from templates, driven end to end through the framework: fields, radio groups
// by group starts, push buttons, Enter, Escape, Close, a handler that keeps the dialog open.
#include "platform/owl/owl.h"
#include "tests/user/fixture.h"

#include <cstdlib>
#include <vector>

#ifdef KULMERA_HAVE_RESOURCES
#include "resources/kulmera_resources.h"
#endif

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The group bit on each text is what separates the radio groups in the templates built from these
// helpers.
DialogControl Text(const char* t, int x, int y, int cx, int cy) {
    return {DialogControlKind::Static, -1, t, x, y, cx, cy, kChild | SS_LEFT | WS_GROUP};
}
// Leaves out ES_AUTOHSCROLL, so the length of the text is bound to the width of the box. The
// parameters template adds the bit to one field to get the other behaviour.
DialogControl Edit(int id, int x, int y, int cx, int cy) {
    return {DialogControlKind::Edit, id, "", x, y, cx, cy, kChild | WS_BORDER | WS_TABSTOP};
}
// No group bit, so a panel between radio buttons does not split their group.
DialogControl Shade(int x, int y, int cx, int cy) {
    return {DialogControlKind::Shade, 100, "", x, y, cx, cy, kChild | 1};
}
// Carries neither a group bit nor a tab stop: the group comes from the text before it in the
// template.
DialogControl Radio(int id, const char* t, int x, int y) {
    return {DialogControlKind::Radio, id, t, x, y, 32, 10, kChild | BS_AUTORADIOBUTTON};
}
DialogControl Button(int id, const char* t, int x, int y, int cx) {
    return {DialogControlKind::PushButton, id, t, x, y, cx, 14, kChild | WS_TABSTOP};
}

// The body dialog's structure: texts that start groups, edits, recessed panels, two radio
// groups with panels between them, one push button (6) and no OK or Cancel control.
DialogTemplate body_template() {
    DialogTemplate t;
    t.name = "TESTOBIEKT";
    t.x = 15;
    t.y = 13;
    t.cx = 125;
    t.cy = 209;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.className = "BorDlg";
    t.caption = "Dane Obiektu";
    // Tests index this list by position: item 2 is edit 104, item 5 is radio button 110 and item
    // 14 is button 6. The texts at positions 1 and 8 start the groups that hold 110 to 111 and 112
    // to 115, so moving a text changes which buttons clear each other.
    t.controls = {Text("Nazwa", 11, 10, 25, 8),
                  Text("Ślad", 5, 147, 35, 8),
                  Edit(104, 36, 8, 80, 12),
                  Edit(105, 36, 23, 60, 12),
                  Shade(5, 5, 115, 35),
                  Radio(110, "Tak", 10, 170),
                  Radio(111, "Nie", 10, 160),
                  Shade(5, 155, 35, 30),
                  Text("Rozmiar", 45, 147, 75, 8),
                  Radio(112, "Punkt", 50, 160),
                  Radio(113, "Mały", 50, 170),
                  Radio(114, "Średni", 85, 160),
                  Radio(115, "Duży", 85, 170),
                  Shade(45, 155, 75, 30),
                  Button(6, "&Zatwierdź", 5, 190, 115)};
    return t;
}

// The parameters dialog's structure: narrower edits, two push buttons 6 and 7.
DialogTemplate param_template() {
    DialogTemplate t;
    t.name = "TESTSYMUL";
    t.cx = 130;
    t.cy = 216;
    t.caption = "Parametry symulacji";
    // Made apart from the list so that the scroll bit can be added to this one field; 101 beside
    // it has the same width without the bit and serves for comparison.
    DialogControl scrolling = Edit(102, 30, 102, 45, 12);
    scrolling.style |= ES_AUTOHSCROLL;
    t.controls = {Text("G=", 15, 40, 10, 8), Edit(101, 30, 38, 45, 12), scrolling,
                  Button(6, "&Zapamiętaj", 5, 195, 55), Button(7, "&Porzuć", 70, 195, 55)};
    return t;
}

// The defaults are the state that the tests expect when a dialog is left without confirming: mass
// 6e24, trace off, and size 10, which selects "Średni".
struct Body {
    std::string name = "Ziemia";
    double m = 6e24;
    int trace = 0;
    int r = 10;
};

// Kept outside the dialog object because ExecDialog destroys that object, while the tests read the
// counts afterwards.
struct Counters {
    int setups = 0;
    int yes = 0;
    int destroyed = 0;
    bool controls_in_setup = false;
};

// A dialog in the style of the program's own: SetupWindow copies the body into the controls, and
// Yes copies them back once the mass proves valid. The other ways of closing leave the body
// untouched.
class TBodyDial : public TDialog {
public:
    TBodyDial(TWindowsObject* parent, const char* name, Body* body, Counters* counters)
        : TDialog(parent, name), body_(body), counters_(counters) {
        // Handlers are bound to ID_FIRST plus the control's id, so button 6 reaches Yes and button
        // 7 reaches No.
        Bind(ID_FIRST + 6, &TBodyDial::Yes);
        Bind(ID_FIRST + 7, &TBodyDial::No);
    }
    ~TBodyDial() override { ++counters_->destroyed; }

    void SetupWindow() override {
        ++counters_->setups;
        // Records whether the controls already exist when setup runs; the fills that follow depend
        // on it.
        counters_->controls_in_setup = GetDlgItem(HWindow, 104) && GetDlgItem(HWindow, 105);
        SetDlgItemText(HWindow, 104, body_->name.c_str());
        SetDlgItemText(HWindow, 105, "6e+24");
        // Checks one button of the range and clears the other, so a trace of 0 selects 111, "Nie".
        CheckRadioButton(HWindow, 110, 111, body_->trace ? 110 : 111);
        // Any other size leaves the four buttons unchecked, and Yes then keeps the old size.
        if (body_->r == 10) CheckRadioButton(HWindow, 112, 115, 114);
        TDialog::SetupWindow();
    }

    void Yes(TMessage&) {
        ++counters_->yes;
        char buffer[255];
        GetDlgItemText(HWindow, 105, buffer, 255);
        // Text that is not a number converts to 0 and so fails the check below.
        const double m = std::atof(buffer);
        // Written as a negated comparison so that NaN is refused too, for which m <= 0 would be
        // false.
        if (!(m > 0)) {
            MessageBox(HWindow, "Błędna wartość masy", "Błąd", MB_ICONEXCLAMATION);
            // Returns before anything is written to the body and without closing, so the user can
            // correct the entry.
            return;
        }
        GetDlgItemText(HWindow, 104, buffer, 255);
        body_->name = buffer;
        body_->m = m;
        body_->trace = static_cast<int>(IsDlgButtonChecked(HWindow, 110));
        // The positions match the ids from 112 upward: button 113 is index 1 and gives size 5.
        const int sizes[] = {1, 5, 10, 15};
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(HWindow, 112 + i)) body_->r = sizes[i];
        // The argument becomes the result of ExecDialog, so confirming returns 6 and not IDOK.
        CloseWindow(6);
    }
    void No(TMessage&) { ShutDownWindow(); }

private:
    // Neither pointer is owned; both refer to members of the fixture, which outlive the dialog.
    Body* body_;
    Counters* counters_;
};

class DialogTest : public UserTest {
protected:
    DialogTest() : app("T", ProgramInstance(), nullptr, "", SW_SHOWNORMAL) {
        resources.dialogs = {body_template(), param_template()};
    }
    int run(const char* name) {
        // The dialog is handed over to ExecDialog, which deletes it even when the template is
        // unknown, so there is no delete here and the object must not be used afterwards.
        return app.ExecDialog(new TBodyDial(nullptr, name, &body, &counters));
    }
    TApplication app;
    Body body;
    Counters counters;
};

TEST_F(DialogTest, WaysOfEndingADialog) {
    struct Case {
        const char* name;
        const char* templ;
        // A plain function pointer, which takes the host's static helpers as well as lambdas
        // without captures.
        void (*script)(DialogInstance&);
        int result;
        int yes_calls;
        double mass_after;
    };
    // Only the confirm button reaches Yes and changes the mass. Enter ends the dialog with IDOK,
    // but no control has that id, so the handler does not run and the entries are dropped.
    const Case cases[] = {
        {"Enter outside a push button", "TestObiekt", HeadlessHost::enter, IDOK, 0, 6e24},
        {"Escape", "TestObiekt", HeadlessHost::escape, IDCANCEL, 0, 6e24},
        {"the window's Close", "TestObiekt", [](DialogInstance& d) { d.close(); }, IDCANCEL, 0,
         6e24},
        {"confirm button", "TestObiekt",
         [](DialogInstance& d) {
             HeadlessHost::type(d, 105, "5");
             HeadlessHost::press(d, 6);
         },
         6, 1, 5},
        {"cancel button", "TestSymul", [](DialogInstance& d) { HeadlessHost::press(d, 7); },
         IDCANCEL, 0, 6e24},
    };
    for (const Case& c : cases) {
        // Body and counters are reset for each case, since a confirmed dialog would otherwise pass
        // its mass of 5 on to the next one.
        body = Body{};
        counters = Counters{};
        // The script has to be queued before run, because run returns only after the dialog has
        // ended.
        host.drive_dialog(c.script);
        EXPECT_EQ(run(c.templ), c.result) << c.name;
        EXPECT_EQ(counters.yes, c.yes_calls) << c.name;
        EXPECT_EQ(body.m, c.mass_after) << c.name;
        EXPECT_EQ(counters.setups, 1) << c.name;
        EXPECT_EQ(counters.destroyed, 1) << c.name; // ExecDialog disposes of the object
    }
    // The host keeps its records across the loop, hence one for each of the five cases.
    EXPECT_EQ(host.dialogs().size(), 5u);
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(DialogTest, SetupFillsTheControlsBeforeTheyAreShown) {
    host.drive_dialog(HeadlessHost::escape);
    run("TESTOBIEKT");
    EXPECT_TRUE(counters.controls_in_setup);
    ASSERT_EQ(host.dialogs().size(), 1u);
    // The record holds the controls as they were when the dialog appeared, and stays readable
    // after the dialog object is gone.
    const HeadlessHost::DialogRecord& shown = host.dialogs()[0];
    EXPECT_EQ(shown.caption, "Dane Obiektu");
    EXPECT_EQ(shown.result, IDCANCEL);
    // Returns a default item when the id is absent, so the comparisons below fail instead of
    // reading through a null pointer.
    auto find = [&](int id) {
        for (const DialogItem& i : shown.shown)
            if (i.id == id) return i;
        return DialogItem{};
    };
    EXPECT_EQ(find(104).text, "Ziemia");
    EXPECT_EQ(find(105).text, "6e+24");
    EXPECT_TRUE(find(111).checked);
    EXPECT_FALSE(find(110).checked);
    EXPECT_TRUE(find(114).checked);
    // Template order is kept (it is the tab order); edits and buttons are tab stops.
    ASSERT_EQ(shown.shown.size(), 15u);
    EXPECT_EQ(shown.shown[2].id, 104);
    EXPECT_EQ(shown.shown[14].id, 6);
    EXPECT_TRUE(shown.shown[2].tab_stop);
    EXPECT_TRUE(shown.shown[14].tab_stop);
    EXPECT_FALSE(shown.shown[5].tab_stop);
    // Dialog units to pixels: 2 each way.
    EXPECT_EQ(shown.shown[2].box.left, 72);
    // The edit lies at 8 and is 12 high, so its bottom edge is (8 + 12) * 2 = 40 pixels; its left
    // edge is 36 * 2 = 72.
    EXPECT_EQ(shown.shown[2].box.bottom, 40);
}

TEST_F(DialogTest, AHandlerShowingABoxKeepsTheDialogOpen) {
    // The answer is queued in advance, because the message box opens in the middle of the script,
    // during the first press.
    host.answer_box(IDOK);
    host.drive_dialog([&](DialogInstance& d) {
        HeadlessHost::type(d, 105, "-5");
        HeadlessHost::press(d, 6);
        // "-5" converts to a number but is not above zero, so Yes shows the box and returns
        // without closing.
        EXPECT_FALSE(d.ended);
        ASSERT_EQ(host.boxes().size(), 1u);
        EXPECT_EQ(host.boxes()[0].text, "Błędna wartość masy");
        EXPECT_EQ(host.boxes()[0].owner, d.hwnd);
        EXPECT_EQ(d.item(105)->text, "-5"); // the entry stays as typed
        HeadlessHost::type(d, 105, "7");
        HeadlessHost::type(d, 104, "Mars");
        HeadlessHost::press(d, 6);
        EXPECT_TRUE(d.ended);
    });
    EXPECT_EQ(run("TESTOBIEKT"), 6);
    // The refused press counts too, as the counter goes up before the check.
    EXPECT_EQ(counters.yes, 2);
    EXPECT_EQ(body.m, 7);
    EXPECT_EQ(body.name, "Mars");
}

TEST_F(DialogTest, RadioButtonsFollowTheGroupStarts) {
    host.drive_dialog([](DialogInstance& d) {
        EXPECT_EQ(d.item(110)->group, d.item(111)->group);
        // The static text "Rozmiar" between the two ids starts the new group; the panel in front
        // of it does not.
        EXPECT_NE(d.item(111)->group, d.item(112)->group);
        for (int id = 113; id <= 115; ++id)
            EXPECT_EQ(d.item(id)->group, d.item(112)->group);
        HeadlessHost::click_radio(d, 113); // "Mały": clears "Średni", not the trace group
        HeadlessHost::click_radio(d, 110); // "Tak": clears "Nie"
        EXPECT_TRUE(d.item(113)->checked);
        EXPECT_FALSE(d.item(114)->checked);
        EXPECT_TRUE(d.item(110)->checked);
        EXPECT_FALSE(d.item(111)->checked);
        HeadlessHost::press(d, 6);
    });
    EXPECT_EQ(run("TESTOBIEKT"), 6);
    // Button 113 is the second of the four sizes, 1, 5, 10 and 15.
    EXPECT_EQ(body.r, 5);
    EXPECT_EQ(body.trace, 1);
}

TEST_F(DialogTest, EditTextIsLimitedToWhatFitsUnlessItScrolls) {
    host.drive_dialog([](DialogInstance& d) {
        // 80, 60 and 45 dialog units hold 20, 15 and 11 average characters.
        EXPECT_EQ(d.item(104)->text_limit, 20);
        EXPECT_EQ(d.item(105)->text_limit, 15);
        HeadlessHost::type(d, 104, "Żółć gęślą jaźń, zażółć");
        EXPECT_EQ(d.item(104)->text, "Żółć gęślą jaźń, zaż"); // 20 characters, not bytes
        // An explicit limit narrows it further; a wider one changes nothing.
        SendDlgItemMessage(d.hwnd, 104, EM_LIMITTEXT, 4, 0);
        EXPECT_EQ(d.item(104)->text_limit, 4);
        SendDlgItemMessage(d.hwnd, 104, EM_LIMITTEXT, 50, 0);
        // The later request replaces the limit of 4 and is then capped by the width, so 50 becomes
        // 20.
        EXPECT_EQ(d.item(104)->text_limit, 20);
        HeadlessHost::escape(d);
    });
    run("TESTOBIEKT");
    host.drive_dialog([](DialogInstance& d) {
        EXPECT_EQ(d.item(101)->text_limit, 11);
        // A field that scrolls is not bound to its width, only to the system's default limit
        // and to one set by the program.
        EXPECT_EQ(d.item(102)->text_limit, 30000);
        // Has 18 characters, which the field of the same width without scrolling would cut at 11.
        HeadlessHost::type(d, 102, "6.674083131313e-11");
        EXPECT_EQ(d.item(102)->text, "6.674083131313e-11");
        SendDlgItemMessage(d.hwnd, 102, EM_LIMITTEXT, 50, 0);
        // With no width to cap it, the requested limit applies as given.
        EXPECT_EQ(d.item(102)->text_limit, 50);
        HeadlessHost::escape(d);
    });
    run("TESTSYMUL");
}

TEST_F(DialogTest, ControlTextCopiesWholeCharactersUpToTheBuffer) {
    host.drive_dialog([](DialogInstance& d) {
        // Text set by the program is not cut at the field's typing limit of 20, so the 300
        // characters remain to test the buffer.
        SetDlgItemText(d.hwnd, 104, std::string(300, 'x').c_str());
        char buffer[255];
        // One of the 255 bytes goes to the terminator, which leaves 254 for text.
        EXPECT_EQ(GetDlgItemText(d.hwnd, 104, buffer, 255), 254);
        SetDlgItemText(d.hwnd, 104, "aś");
        // Three bytes leave two for text. "a" takes one, and the two bytes of "ś" no longer fit,
        // so the character is dropped whole instead of being split.
        EXPECT_EQ(GetDlgItemText(d.hwnd, 104, buffer, 3), 1); // "ś" needs two bytes
        EXPECT_STREQ(buffer, "a");
        // An unknown control gives length 0 and also empties the buffer, so the "a" from the call
        // before does not linger.
        EXPECT_EQ(GetDlgItemText(d.hwnd, 999, buffer, 255), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d.hwnd, 105)), 105);
        HeadlessHost::escape(d);
    });
    run("TESTOBIEKT");
}

TEST_F(DialogTest, AnUnknownTemplateIsRefused) {
    // No script is queued, because the dialog never opens. The result is -1, and the dialog object
    // is deleted all the same.
    EXPECT_EQ(run("NIEMA"), -1);
    EXPECT_EQ(counters.destroyed, 1);
    EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(DialogTest, AnUnscriptedDialogFailsVisiblyAndIsCancelled) {
    std::vector<std::string> reported;
    // Takes the host's failure report into a list, so that the expected failure can be examined
    // here.
    host.on_failure = [&](const std::string& m) { reported.push_back(m); };
    EXPECT_EQ(run("TESTOBIEKT"), IDCANCEL);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("TESTOBIEKT"), std::string::npos);
}

#ifdef KULMERA_HAVE_RESOURCES
// The program's two templates, as the dialog manager builds them.
TEST_F(DialogTest, TheProgramsTemplates) {
    // Replaces the fixture's small templates with the program's own, so the names below refer to
    // the real dialogs.
    InstallResources(KulmeraResources());
    struct Case {
        const char* name;
        std::size_t controls;
        // Sent as a command although neither dialog has a control with this id; it must still
        // arrive at the dialog procedure and come back as the result.
        int cancel_or_ok;
    };
    for (const Case c : {Case{"ParamObiekt", 33, IDOK}, Case{"ParamSymul", 20, IDCANCEL}}) {
        host.drive_dialog([&](DialogInstance& d) {
            EXPECT_EQ(d.items.size(), c.controls) << c.name;
            // Tells the two dialogs apart: 110 exists only in the body dialog, which has the radio
            // buttons.
            if (d.item(110)) {
                EXPECT_EQ(d.item(110)->group, d.item(111)->group);
                EXPECT_NE(d.item(111)->group, d.item(112)->group);
                EXPECT_EQ(d.item(112)->group, d.item(115)->group);
                // The fields scroll; the body dialog limits the name itself.
                EXPECT_EQ(d.item(104)->text_limit, 30000);
            } else {
                ASSERT_TRUE(d.item(7));
                EXPECT_EQ(d.item(7)->kind, DialogControlKind::PushButton);
            }
            EXPECT_FALSE(d.item(IDOK));
            EXPECT_FALSE(d.item(IDCANCEL));
            d.command(c.cancel_or_ok);
        });
        EXPECT_EQ(DialogBox(ProgramInstance(), c.name, nullptr,
                            [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
                                // Ends the dialog with the command's id, which DialogBox then
                                // returns.
                                if (message == WM_COMMAND) EndDialog(dialog, wParam);
                                return TRUE;
                            }),
                  c.cancel_or_ok)
            << c.name;
    }
}

// The keyboard through the body dialog: Tab reaches both radio groups, each once and at its
// checked button, and the arrows move within a group.
TEST_F(DialogTest, TabReachesTheRadioGroupsOfTheBodyDialog) {
    InstallResources(KulmeraResources());
    host.drive_dialog([](DialogInstance& d) {
        // Position of a control in the item list, which is what the navigation calls take. It
        // holds only for ids that exist, as it subtracts pointers.
        const auto index = [&](int id) { return int(d.item(id) - d.items.data()); };
        // Maps a negative index, meaning no control, to -1 so that it shows up in a comparison.
        const auto id_of = [&](int i) { return i < 0 ? -1 : d.items[std::size_t(i)].id; };
        // Starts with no control focused and takes nine steps, as many as there are stops: six
        // edits, one for each radio group and the button. A group visited twice would push a later
        // stop out of the list.
        const auto walk = [&](bool forward) {
            std::vector<int> ids;
            for (int i = d.next_tab_stop(-1, forward), n = 0; n < 9; ++n) {
                ids.push_back(id_of(i));
                i = d.next_tab_stop(i, forward);
            }
            return ids;
        };
        // "Nie" and "Średni" checked, as for the Earth.
        d.click_radio(111);
        d.click_radio(114);
        EXPECT_EQ(walk(true), (std::vector<int>{104, 105, 106, 107, 108, 109, 111, 114, 6}));
        // Going backward also enters a group at its checked button, so the list is the exact
        // reverse of the forward one.
        EXPECT_EQ(walk(false), (std::vector<int>{6, 114, 111, 109, 108, 107, 106, 105, 104}));
        // No size checked (a size the dialog does not offer): the group's first button.
        for (int id = 112; id <= 115; ++id)
            d.item(id)->checked = false;
        // With nothing checked, 112 stands in for its group, as the one button there that carries
        // the tab stop.
        EXPECT_EQ(id_of(d.next_tab_stop(index(111), true)), 112);
        // From inside a group, either way out of it.
        EXPECT_EQ(id_of(d.next_tab_stop(index(113), true)), 6);
        // Leaves the size group backward and lands on 111, the checked button of the trace group,
        // even though 110 has that group's tab stop.
        EXPECT_EQ(id_of(d.next_tab_stop(index(113), false)), 111);
        // The arrows within a group, in template order, wrapping; elsewhere they stay.
        EXPECT_EQ(id_of(d.next_in_group(index(112), true)), 113);
        // The step after the last button returns to the first, without running on into the
        // controls that follow.
        EXPECT_EQ(id_of(d.next_in_group(index(115), true)), 112);
        EXPECT_EQ(id_of(d.next_in_group(index(112), false)), 115);
        EXPECT_EQ(id_of(d.next_in_group(index(110), true)), 111);
        EXPECT_EQ(id_of(d.next_in_group(index(111), true)), 110);
        EXPECT_EQ(id_of(d.next_in_group(index(105), true)), 105);
        // Sends a command so that the procedure below ends the dialog and DialogBox can return.
        d.command(IDCANCEL);
    });
    DialogBox(ProgramInstance(), "ParamObiekt", nullptr,
              [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
                  if (message == WM_COMMAND) EndDialog(dialog, wParam);
                  return TRUE;
              });
}
#endif

} // namespace
