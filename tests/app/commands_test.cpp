// The body and simulation menu: adding, editing and deleting bodies with the submenus in step,
// Start, Stop, the initial values, the parameters dialog, and the two dialogs' checks.
#include "app_fixture.h"

#include "app/body_menus.h"
#include "model/simulation.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class CommandsTest : public AppTest {
protected:
    // The texts and ids of the body entries of the edit (0) or delete (1) submenu.
    std::vector<std::pair<std::string, UINT>> Entries(int which) {
        const HMENU menu = BodySubmenu(wnd().HWindow, which);
        std::vector<std::pair<std::string, UINT>> out;
        for (int pos = 2; pos < GetMenuItemCount(menu); pos++) {
            char text[64] = {};
            GetMenuString(menu, pos, text, sizeof text, MF_BYPOSITION);
            out.emplace_back(text, GetMenuItemID(menu, pos));
        }
        return out;
    }
    // Both submenus list exactly the live bodies, body k at position k + 2.
    void ExpectMenusInStep() {
        const auto edit = Entries(0);
        const auto remove = Entries(1);
        ASSERT_EQ(edit.size(), size_t(wnd().PMNumber));
        ASSERT_EQ(remove.size(), size_t(wnd().PMNumber));
        for (int k = 0; k < wnd().PMNumber; k++) {
            EXPECT_EQ(edit[k].first, wnd().pm[k].name);
            EXPECT_EQ(edit[k].second, UINT(500 + k));
            EXPECT_EQ(remove[k].first, wnd().pm[k].name);
            EXPECT_EQ(remove[k].second, UINT(600 + k));
        }
    }
    // Replaces the system by bodies named `names`, at x = 1e6 k, listed in both submenus.
    void SetBodies(const std::vector<const char*>& names) {
        TMainWnd& w = wnd();
        for (size_t k = 0; k < names.size(); k++)
            w.pm[k].init(names[k], 1e20, 1e6 * double(k + 1), 0, 0, 10, 1);
        w.PMNumber = static_cast<std::int16_t>(names.size());
        RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    }
    // Handles a command; a run that it lets go on is ended after one step.
    // Runs the start-up system for `steps` steps.
    void Run(int steps) {
        host().command(203);
        RunSteps(steps);
    }
    const DialogItem& Shown(int dialog, int id) {
        for (const DialogItem& item : host().dialogs().at(dialog).shown)
            if (item.id == id) return item;
        ADD_FAILURE() << "no control " << id;
        static DialogItem none;
        return none;
    }
};

TEST_F(CommandsTest, AnEleventhBodyIsRefused) {
    Start();
    for (int k = 2; k < 10; k++) {
        host().drive_dialog(HeadlessHost::escape);
        Command(200, 1);
    }
    ASSERT_EQ(wnd().PMNumber, 10);
    // The general mode comes back even when the body is refused.
    wnd().CurrentWork = MEASURE;
    WorkPictureNumber = 9;
    host().answer_box(IDOK);
    Command(200, 1);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Nie możesz użyć więcej niż 10 obiektów");
    EXPECT_EQ(host().boxes()[0].caption, "Informacja");
    EXPECT_EQ(host().boxes()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(wnd().PMNumber, 10);
    EXPECT_EQ(Entries(0).size(), 10u);
    EXPECT_EQ(wnd().CurrentWork, SIMUL);
    EXPECT_EQ(WorkPictureNumber, 7);
}

TEST_F(CommandsTest, ACancelledAddStillAddsTheDefaultBody) {
    Start();
    host().drive_dialog(HeadlessHost::escape);
    Command(200, 1);
    ASSERT_EQ(wnd().PMNumber, 3);
    const PunktMaterialny& p = wnd().pm[2];
    EXPECT_STREQ(p.name, "bez nazwy");
    EXPECT_EQ(p.m, 1.0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.vy, 0);
    EXPECT_EQ(p.r, 1);
    EXPECT_EQ(p.Trace, 0);
    ExpectMenusInStep();
    // The dialog showed the defaults in three significant digits.
    EXPECT_EQ(Shown(0, 104).text, "bez nazwy");
    for (int id = 105; id <= 109; id++)
        EXPECT_EQ(Shown(0, id).text, id == 105 ? "1" : "0");
    EXPECT_TRUE(Shown(0, 111).checked);
    EXPECT_TRUE(Shown(0, 112).checked);
}

TEST_F(CommandsTest, DeletingAsksThenClosesTheGapAndRenumbersTheMenus) {
    Start();
    SetBodies({"A", "B", "C", "D"});
    host().answer_box(IDYES);
    Command(601, 1);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Czy chcesz usunąć obiekt: B ?");
    EXPECT_EQ(host().boxes()[0].caption, "Ostrzeżenie");
    EXPECT_EQ(host().boxes()[0].style, MB_YESNO | MB_ICONQUESTION);
    ASSERT_EQ(wnd().PMNumber, 3);
    EXPECT_STREQ(wnd().pm[0].name, "A");
    EXPECT_STREQ(wnd().pm[1].name, "C");
    EXPECT_STREQ(wnd().pm[2].name, "D");
    EXPECT_EQ(wnd().pm[1].x, 3e6); // C moved down whole, back on its initial values
    ExpectMenusInStep();
    EXPECT_EQ(Simulate, 0);

    // Deleting the only body leaves the fixed command and the separator.
    SetBodies({"Sam"});
    host().answer_box(IDYES);
    Command(600, 1);
    EXPECT_EQ(wnd().PMNumber, 0);
    EXPECT_EQ(GetMenuItemCount(BodySubmenu(wnd().HWindow, 0)), 2);
    EXPECT_EQ(GetMenuItemCount(BodySubmenu(wnd().HWindow, 1)), 2);
}

TEST_F(CommandsTest, NoToTheQuestionChangesNothing) {
    Start();
    host().command(400);
    RunSteps(0);
    const int bodies = wnd().PMNumber;
    const auto menus = Entries(1);
    host().answer_box(IDNO);
    Command(601, 1);
    EXPECT_EQ(wnd().PMNumber, bodies);
    EXPECT_EQ(Entries(1), menus);
    EXPECT_EQ(wnd().CurrentWork, VEL1);
    EXPECT_EQ(WorkPictureNumber, 8);
}

TEST_F(CommandsTest, RenamingChangesBothEntriesAndKeepsTheIds) {
    Start();
    SetBodies({"A", "B", "C"});
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 104, "Żuraw");
        HeadlessHost::press(d, 6);
    });
    Command(502, 1);
    EXPECT_STREQ(wnd().pm[2].name, "Żuraw");
    EXPECT_EQ(Entries(0)[2], std::make_pair(std::string("Żuraw"), 502u));
    EXPECT_EQ(Entries(1)[2], std::make_pair(std::string("Żuraw"), 602u));
    ExpectMenusInStep();
}

TEST_F(CommandsTest, EditAddAndDeleteStartANewRunFromTheInitialValues) {
    Start();
    struct Case {
        const char* what;
        UINT id;
        bool dialog;
        bool question;
    };
    const Case cases[] = {
        {"edit", 500, true, false}, {"add", 200, true, false}, {"delete", 602, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(300);
        ASSERT_NE(wnd().pm[1].y, wnd().pm[1].y0);
        Command(204, 1); // stopped, so that no step follows the command
        // An edit changes the Earth's mass; the added body is the default one.
        if (c.id == 500)
            host().drive_dialog([](DialogInstance& d) {
                HeadlessHost::type(d, 105, "7e24");
                HeadlessHost::press(d, 6);
            });
        else if (c.dialog)
            host().drive_dialog(HeadlessHost::escape);
        if (c.question) host().answer_box(IDYES);
        Command(c.id, 1);
        for (int k = 0; k < wnd().PMNumber; k++) {
            EXPECT_EQ(wnd().pm[k].x, wnd().pm[k].x0);
            EXPECT_EQ(wnd().pm[k].y, wnd().pm[k].y0);
            EXPECT_EQ(wnd().pm[k].vy, wnd().pm[k].vy0);
        }
        EXPECT_EQ(GlobalT, 0);
        EXPECT_EQ(wnd().ds[2].war, 0);
        EXPECT_TRUE(wnd().energy.empty());
        ExpectMenusInStep();
    }
}

TEST_F(CommandsTest, AnEditThatChangesNothingLeavesTheRunWhereItStopped) {
    Start();
    Run(300);
    Command(204);
    const PunktMaterialny moon = wnd().pm[1];
    for (const auto script : {+[](DialogInstance& d) { HeadlessHost::escape(d); },
                              +[](DialogInstance& d) { HeadlessHost::press(d, 6); }}) {
        host().drive_dialog(script);
        Command(501);
        EXPECT_EQ(wnd().pm[1].y, moon.y);
        EXPECT_EQ(wnd().pm[1].vx, moon.vx);
        EXPECT_EQ(GlobalT, 300);
    }
}

TEST_F(CommandsTest, StopThenStartGoesOnWithTheClockTracesAndEnergies) {
    Start();
    wnd().pm[1].Trace = 1;
    Run(2000);
    const double y = wnd().pm[1].y;
    const std::size_t points = wnd().energy.samples().size();
    EXPECT_EQ(GlobalT, 2000);
    Command(204);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(wnd().pm[1].y, y);
    // Stopped, the time display shows where the run stopped.
    EXPECT_EQ(wnd().ds[2].war, static_cast<float>(2000.0 / 3600));
    const auto trace_dots = [this] {
        int dots = 0;
        const Surface& px = host().pixels();
        for (int row = 0; row < px.height(); row++)
            for (int x = 103; x < px.width(); x++)
                dots += px.pixel(x, row) == 0xFFFFFFu;
        return dots;
    };
    const int dots = trace_dots();
    ASSERT_GT(dots, 100);

    // Start goes on: nothing erased, nothing rewound, the clock and the series go on.
    Run(10);
    EXPECT_EQ(GlobalT, 2010);
    EXPECT_NE(wnd().pm[1].y, y);
    EXPECT_GE(wnd().energy.samples().size(), points);
    EXPECT_EQ(wnd().energy.samples().front().t, 0);
    EXPECT_GE(trace_dots(), dots);

    // Back to the initial values: a new run, stopped, its clock at 0, drawn afresh.
    Command(205, 1);
    EXPECT_EQ(wnd().pm[1].y, wnd().pm[1].y0);
    EXPECT_EQ(GlobalT, 0);
    EXPECT_EQ(wnd().ds[2].war, 0);
    EXPECT_EQ(Simulate, 0);
    EXPECT_TRUE(wnd().energy.empty());
    // The bodies are shown where they start: the Moon's light dot, no trace.
    EXPECT_EQ(host().pixels().pixel(ShiftX + 64, ShiftY), 0xFFFFBFu);
}

TEST_F(CommandsTest, DeleteAllAsksFirstAndNoKeepsEverything) {
    Start();
    Run(5);
    const std::uint64_t scene = SceneHash();
    host().answer_box(IDNO);
    Command(206);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Czy chcesz usunąć wszystkie obiekty ?");
    EXPECT_EQ(host().boxes()[0].caption, "Ostrzeżenie");
    EXPECT_EQ(host().boxes()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(wnd().PMNumber, 2);
    ExpectMenusInStep();
    EXPECT_EQ(Simulate, 1); // the run goes on once nothing waits
    EXPECT_EQ(GlobalT, 5);
    EXPECT_EQ(SceneHash(), scene);
}

TEST_F(CommandsTest, DeleteAllLeavesAnEmptySceneAndANewRun) {
    Start();
    Run(5);
    host().answer_box(IDYES);
    Command(206, 1);
    EXPECT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(wnd().PMNumber, 0);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(GlobalT, 0);
    EXPECT_EQ(GetMenuItemCount(BodySubmenu(wnd().HWindow, 0)), 2);
    // No body is left on the screen.
    const Surface& px = host().pixels();
    for (int y = 0; y < px.height(); y++)
        for (int x = 103; x < px.width(); x++)
            ASSERT_EQ(px.pixel(x, y), 0x000040u) << x << ", " << y;
    // Commands for bodies that are no longer there do nothing (an unexpected dialog would fail).
    Command(500, 1);
    Command(601, 1);
    EXPECT_TRUE(host().dialogs().empty());
    // With no body left there is nothing to ask (an unexpected box would fail).
    Command(206);
    EXPECT_EQ(host().boxes().size(), 1u);
}

TEST_F(CommandsTest, ParametersConfirmedUnchangedDuringARunKeepEverything) {
    Start();
    Run(20);
    const std::uint64_t scene = SceneHash();
    host().drive_dialog([](DialogInstance& d) { HeadlessHost::press(d, 6); });
    Command(202);
    ASSERT_EQ(host().dialogs().size(), 1u);
    EXPECT_EQ(host().dialogs()[0].caption, "Parametry symulacji");
    EXPECT_EQ(Shown(0, 101).text, "6.67e-11");
    EXPECT_EQ(Shown(0, 102).text, "1e+05");
    EXPECT_EQ(Shown(0, 103).text, "1");
    EXPECT_EQ(SkalaX, 1e-5);
    EXPECT_EQ(SkalaY, 1e-5);
    EXPECT_EQ(DT, 1);
    EXPECT_EQ(StalaG, 6.67e-11);
    EXPECT_EQ(SceneHash(), scene); // nothing to draw again
    EXPECT_EQ(Simulate, 1);        // the run goes on once nothing waits
    wnd().ResumeRun();
    RunSteps(3);
    EXPECT_EQ(GlobalT, 23);

    // A negative S is taken as entered, and the run goes on with it.
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 102, "-100000");
        HeadlessHost::press(d, 6);
    });
    Command(202, 1);
    EXPECT_EQ(SkalaX, -1e-5);
    EXPECT_EQ(SkalaY, -1e-5);
    EXPECT_EQ(GlobalT, 24);
}

TEST_F(CommandsTest, ParametersShowOneBoxPerBadValueInOrderAndWriteNothing) {
    Start();
    for (int k = 0; k < 3; k++)
        host().answer_box(IDOK);
    host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        for (int id : {101, 102, 103})
            HeadlessHost::type(d, id, id == 102 ? "0" : "");
        HeadlessHost::press(d, 6); // three boxes; the dialog stays open
        EXPECT_FALSE(d.ended);
        HeadlessHost::type(d, 101, "1e39");
        HeadlessHost::type(d, 102, "5");
        HeadlessHost::type(d, 103, "2");
        HeadlessHost::press(d, 6); // G beyond the float range
        EXPECT_FALSE(d.ended);
        HeadlessHost::escape(d);
    });
    Command(202, 1);
    const auto& boxes = host().boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Błędna wartość stałej G");
    EXPECT_EQ(boxes[1].text, "Błędna wartość współczynnika skalowania S");
    EXPECT_EQ(boxes[2].text, "Błędna wartość kroku czasowego dT");
    EXPECT_NE(boxes[3].text.find("G="), std::string::npos) << boxes[3].text;
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Błąd");
        EXPECT_EQ(box.style, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(StalaG, 6.67e-11);
    EXPECT_EQ(SkalaX, 1e-5);
    EXPECT_EQ(DT, 1);
}

TEST_F(CommandsTest, BodyDialogChecksTheMassAndKeepsWhatWasNotTyped) {
    Start();
    TMainWnd& w = wnd();
    w.pm[1].init("Ziemia", 5.98e24, 3.844e8, 0, 0, 0, 1);
    RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 105, "-5");
        HeadlessHost::press(d, 6);
        EXPECT_FALSE(d.ended);
        HeadlessHost::type(d, 105, "5.98e+24");
        HeadlessHost::type(d, 107, "");
        HeadlessHost::click_radio(d, 115);
        HeadlessHost::click_radio(d, 110);
        HeadlessHost::press(d, 6);
    });
    Command(501, 1);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Błędna wartość masy");
    EXPECT_EQ(host().boxes()[0].caption, "Błąd");
    EXPECT_EQ(Shown(0, 105).text, "5.98e+24");
    EXPECT_EQ(Shown(0, 106).text, "3.844e+08");
    EXPECT_EQ(w.pm[1].x0, 3.844e8);
    EXPECT_EQ(w.pm[1].y0, 0);      // an empty position reads as 0
    EXPECT_EQ(w.pm[1].m, 5.98e24); // typed again as it was shown
    EXPECT_EQ(w.pm[1].r, 15);
    EXPECT_EQ(w.pm[1].Trace, 1);
}

TEST_F(CommandsTest, ASizeClassTheDialogDoesNotOfferIsKept) {
    Start();
    Command(400, 1); // the satellite of the first demonstration has size class 3
    ASSERT_EQ(wnd().pm[1].r, 3);
    host().drive_dialog([](DialogInstance& d) { HeadlessHost::press(d, 6); });
    Command(501, 1);
    for (int id = 112; id <= 115; id++)
        EXPECT_FALSE(Shown(0, id).checked) << id;
    EXPECT_TRUE(Shown(0, 110).checked);
    EXPECT_EQ(wnd().pm[1].r, 3);
    EXPECT_EQ(wnd().CurrentWork, SIMUL);
}

TEST_F(CommandsTest, ANameStopsAtTwentyCharactersAndReachesTheBodyOnlyOnConfirmation) {
    Start();
    host().drive_dialog([](DialogInstance& d) {
        EXPECT_EQ(d.item(104)->text_limit, 20);
        HeadlessHost::type(d, 104, "Nowa nazwa");
        HeadlessHost::escape(d);
    });
    Command(500, 1);
    EXPECT_STREQ(wnd().pm[0].name, "Ziemia");
    EXPECT_EQ(Entries(0)[0].first, "Ziemia");
}

} // namespace
