// The two dialogs as a user types into them: numbers shown so that they read back unchanged
// and kept bit for bit when left alone, numbers typed read whole (a point or a comma) or
// refused with the field named, Enter that confirms like the button, and body names that a
// system file could not hold refused before they reach the body.
#include "app_fixture.h"

#include "app/body_menus.h"
#include "dialog_numbers/dialog_numbers.h"
#include "fileio/file_access.h"
#include "model/simulation.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Compares the stored bits, because == would let a lost sign of zero through: -0.0 == 0.0 is true,
// though the two differ in the top bit. One of the bodies below starts at x = -0.0 for this
// reason.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Adds no members of its own to AppTest; it gives the dialog tests their suite name.
class DialogsTest : public AppTest {
protected:
    // Handles a command; a run that it lets go on is ended after one step.
};

TEST_F(DialogsTest, EnterConfirmsBothDialogsAsTheirButtonDoes) {
    Start();
    // The script has to be handed over before the command is sent: it runs while the dialog that
    // the command opens is up, so what it types is already stored or refused when Command returns.
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 104, "Mars");
        HeadlessHost::type(d, 105, "6,42e23");
        HeadlessHost::type(d, 106, " 2,28e11 ");
        HeadlessHost::click_radio(d, 115);
        HeadlessHost::enter(d);
    });
    Command(200, 1);
    ASSERT_EQ(wnd().PMNumber, 3);
    // Typed numbers are expected at float precision and then widened, so the expected values take
    // the same rounding; plain 6.42e23 would differ in its low bits. The 15 comes from radio
    // button 115, and the fields left untyped are expected as 0.
    ExpectBody(wnd().pm[2], {"Mars", double(6.42e23f), double(2.28e11f), 0, 0, 0, 15, 0});
    // 6 is the id that the other tests give to press(), so this result shows that Enter ended the
    // dialog as that button does.
    EXPECT_EQ(host().dialogs().at(0).result, 6);

    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 101, "6.674083131313e-11"); // longer than its box
        HeadlessHost::type(d, 102, "2e5");
        HeadlessHost::type(d, 103, "0,5");
        HeadlessHost::enter(d);
    });
    Command(202, 1);
    EXPECT_EQ(host().dialogs().at(1).result, 6);
    // This value needs the float cast to match, while 2e5 and 0.5 below are exact as floats and
    // need none.
    EXPECT_EQ(StalaG, double(6.674083131313e-11f));
    // Field 102 holds the reciprocal of the scale: 2e5 typed there gives SkalaX = 5e-6.
    EXPECT_EQ(SkalaX, 1 / 2e5);
    EXPECT_EQ(DT, 0.5);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(DialogsTest, EnterWithABadValueShowsItsBoxAndKeepsTheDialogOpen) {
    Start();
    // One answer for each box the script provokes: first for the zero, then for the malformed
    // number.
    host().answer_box(IDOK);
    host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        // Zero reads as a number but has no reciprocal to serve as a scale, so it gets the message
        // about the coefficient and not the one about text that is no number.
        HeadlessHost::type(d, 102, "0");
        HeadlessHost::enter(d);
        EXPECT_FALSE(d.ended);
        HeadlessHost::type(d, 102, "1e+05x");
        HeadlessHost::enter(d);
        EXPECT_FALSE(d.ended);
        EXPECT_EQ(d.item(102)->text, "1e+05x"); // as typed
        // Both refusals left the dialog open, so the script has to cancel it.
        HeadlessHost::escape(d);
    });
    Command(202, 1);
    const auto& boxes = host().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Błędna wartość współczynnika skalowania S");
    EXPECT_EQ(boxes[1].text, "Wartość w polu „S=” nie jest liczbą");
    // Still the start-up scale, which the dialog shows as 1e+05: neither refused entry reached it.
    EXPECT_EQ(SkalaX, 1e-5);
}

TEST_F(DialogsTest, TextThatIsNoNumberIsRefusedNamingEachField) {
    Start();
    // A single press reports each bad field in a box of its own, so five answers are queued for
    // one confirmation.
    for (int k = 0; k < 5; k++)
        host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        // Each text breaks off differently: a unit after a valid number, letters after digits, a
        // doubled sign, an exponent without digits, and a hexadecimal prefix. Reading only the
        // valid beginning would wrongly accept several of them, "12abc" as 12 for instance.
        const char* const typed[] = {"1,5e24 kg", "12abc", "--1", "1e", "0x10"};
        // The ids 105 to 109 run in the order of the labels in fields[] below, so box i must name
        // the field that got typed[i].
        for (int i = 0; i < 5; i++)
            HeadlessHost::type(d, 105 + i, typed[i]);
        HeadlessHost::press(d, 6);
        EXPECT_FALSE(d.ended);
        EXPECT_EQ(d.item(105)->text, "1,5e24 kg");
        HeadlessHost::escape(d);
    });
    Command(500, 1);
    const auto& boxes = host().boxes();
    ASSERT_EQ(boxes.size(), 5u);
    const char* const fields[] = {"Masa", "X=", "Y=", "Vx=", "Vy="};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(boxes[i].text, std::string("Wartość w polu „") + fields[i] + "” nie jest liczbą");
        EXPECT_EQ(boxes[i].caption, "Błąd");
        EXPECT_EQ(boxes[i].style, MB_ICONEXCLAMATION);
    }
    // The whole body is compared, to show that a refused confirmation stores nothing, not even
    // part of the entry.
    ExpectBody(wnd().pm[0], {"Ziemia", 6e24, 0, 0, 0, 0, 10, 0});
}

TEST_F(DialogsTest, ANameASystemFileCannotHoldIsRefusedWithTheSavesReason) {
    Start();
    struct Case {
        const char* name;
        const char* refusal; // nullptr: accepted
    };
    // The accepted name has to stay last: it renames body 1, and the refused cases check that this
    // body is still called "Księżyc".
    const Case cases[] = {
        {"Pla☃neta",
         "Nazwa „Pla☃neta” zawiera znak „☃” (U+2603), którego nie można zapisać w pliku."},
        {"Zie\nmia", "Nazwa zawiera znak sterujący U+000A, którego nie można zapisać w pliku."},
        {"Ziemia & Ks\tiężyc", nullptr}, // a tab and an ampersand are stored as they stand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's list of boxes grows across the cases, so each case is judged by how many it
        // adds.
        const std::size_t boxes = host().boxes().size();
        if (c.refusal) host().answer_box(IDOK);
        host().drive_dialog([&](DialogInstance& d) {
            HeadlessHost::type(d, 104, c.name);
            HeadlessHost::press(d, 6);
            EXPECT_EQ(d.ended, c.refusal == nullptr);
            if (!d.ended) {
                EXPECT_EQ(d.item(104)->text, c.name);
                HeadlessHost::escape(d);
            }
        });
        Command(501, 1);
        if (c.refusal) {
            ASSERT_EQ(host().boxes().size(), boxes + 1);
            EXPECT_EQ(host().boxes().back().text, c.refusal);
            EXPECT_EQ(host().boxes().back().caption, "Błąd");
            EXPECT_STREQ(wnd().pm[1].name, "Księżyc");
        } else {
            EXPECT_EQ(host().boxes().size(), boxes);
            EXPECT_STREQ(wnd().pm[1].name, c.name);
        }
    }
}

// Both dialogs opened on every body and confirmed without a field touched leave every value
// as it was, bit for bit: the start-up system, every example and a few extremes.
TEST_F(DialogsTest, ConfirmingUntouchedDialogsChangesNoBit) {
    // Filled in one of three ways: with file bytes, with bodies and the four global values, or
    // with neither, which leaves the system that Start() sets up.
    struct System {
        std::string what;
        std::string file; // an example's bytes; empty: the bodies below
        double DT, SkalaX, SkalaY, StalaG;
        std::vector<Body> bodies;
    };
    std::vector<System> systems = {
        {"the start-up system", "", 0, 0, 0, 0, {}},
        {"thirds and tiny values",
         "",
         1e-300,
         1.0 / 3,
         1.0 / 3,
         1.0 / 3,
         {{"Trzecia", 1.0 / 3, 2.0 / 3, -1.0 / 3, 1e-300, -1e-300, 5, 1},
          {"Zero", 1e-300, -0.0, 0, DBL_TRUE_MIN, -DBL_TRUE_MIN, 1, 0}}},
        {"the ends of the double range",
         "",
         DBL_MAX,
         DBL_MIN,
         1e300, // two scales: both kept
         6.6743e-11,
         {{"Olbrzym", DBL_MAX, -DBL_MAX, DBL_MAX, -1e308, 1e308, 15, 0},
          {"Karzeł", DBL_TRUE_MIN, DBL_MIN, -DBL_MIN, 5e-324, 0.1, 10, 1}}},
    };
    // The examples are loaded from their bytes by DataLoad, without the file dialog.
    for (const auto& e : std::filesystem::directory_iterator(KULMERA_TEST_EXAMPLES)) {
        if (e.path().extension() != ".kul") continue;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(e.path().c_str(), bytes)) << e.path();
        systems.push_back({e.path().filename().string(), bytes, 0, 0, 0, 0, {}});
    }
    // Three systems are built in, so more than six means at least four examples were found; an
    // empty folder cannot let the test pass unnoticed.
    ASSERT_GT(systems.size(), 6u);

    for (const System& s : systems) {
        SCOPED_TRACE(s.what);
        Start();
        TMainWnd& w = wnd();
        if (!s.file.empty()) {
            std::string error;
            ASSERT_TRUE(w.DataLoad(s.file, error)) << error;
        } else if (!s.bodies.empty()) {
            // Set directly, because typing the values would round them to float before the test
            // began.
            DT = s.DT;
            SkalaX = s.SkalaX;
            // The dialog has one scale field for both axes, so confirming it untouched must not
            // copy one scale over the other.
            SkalaY = s.SkalaY;
            StalaG = s.StalaG;
            w.PMNumber = 0;
            for (const Body& b : s.bodies) {
                PunktMaterialny& p = w.pm[w.PMNumber++];
                p.init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
                p.Trace = static_cast<std::int16_t>(b.trace);
            }
            // The bodies were replaced behind the menus' back, so the menus are rebuilt from the
            // new array before commands 500 + k are sent.
            RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
        }
        RunSteps(0);
        const double before[4] = {DT, SkalaX, SkalaY, StalaG};
        // A copy, since the dialogs work on w.pm itself and the comparison needs the earlier
        // values.
        std::vector<PunktMaterialny> bodies(w.pm, w.pm + w.PMNumber);

        const auto confirm = [](DialogInstance& d) { HeadlessHost::press(d, 6); };
        for (int k = 0; k < w.PMNumber; k++) {
            // Each opened dialog needs its own script, so the same one is queued again before
            // every command.
            host().drive_dialog(confirm);
            Command(500 + k);
        }
        host().drive_dialog(confirm);
        Command(202);
        // A box here would mean that a value the program itself had shown was refused, for
        // instance one of the extremes.
        EXPECT_TRUE(host().boxes().empty());

        const double after[4] = {DT, SkalaX, SkalaY, StalaG};
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(SameBits(after[i], before[i])) << i << ": " << after[i];
        ASSERT_EQ(w.PMNumber, int(bodies.size()));
        for (int k = 0; k < w.PMNumber; k++) {
            SCOPED_TRACE(bodies[k].name);
            const PunktMaterialny& p = w.pm[k];
            EXPECT_STREQ(p.name, bodies[k].name);
            // Covers the starting state (x0, y0, vx0, vy0) as well as the current one, so a dialog
            // that reset one from the other would be caught wherever they differ.
            for (const auto field :
                 {&PunktMaterialny::m, &PunktMaterialny::x0, &PunktMaterialny::y0,
                  &PunktMaterialny::vx0, &PunktMaterialny::vy0, &PunktMaterialny::x,
                  &PunktMaterialny::y, &PunktMaterialny::vx, &PunktMaterialny::vy})
                EXPECT_TRUE(SameBits(p.*field, bodies[k].*field)) << p.*field;
            EXPECT_EQ(p.r, bodies[k].r);
            EXPECT_EQ(p.Trace, bodies[k].Trace);
        }
        // Gives the next system a fresh program. Ending on SetUp() matters too: the framework
        // calls TearDown() once more after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(DialogsTest, AFieldTypedOverIsReadAsTypedAndTheOthersKeepTheirBits) {
    Start();
    StalaG = 6.6743e-11;
    // Neither the mass nor 1.0 / 3 is exact as a float, so reading either back from its text would
    // show: a third would become about 0.33333334.
    wnd().pm[0].init("Ziemia", 5.972168e24, 1.0 / 3, 0, 0, 0, 10);
    host().drive_dialog([](DialogInstance& d) {
        EXPECT_EQ(d.item(105)->text, "5.972168e+24");
        EXPECT_EQ(d.item(106)->text, "0.3333333333333333");
        HeadlessHost::type(d, 107, "2,5e6");
        // What counts is whether the text differs from what was shown, not whether the field was
        // typed in; x0 therefore keeps its double value while field 107 is read anew.
        HeadlessHost::type(d, 106, "0.3333333333333333"); // typed again as it stood: kept
        HeadlessHost::press(d, 6);
    });
    Command(500);
    EXPECT_EQ(wnd().pm[0].m, 5.972168e24);
    EXPECT_EQ(wnd().pm[0].x0, 1.0 / 3);
    EXPECT_EQ(wnd().pm[0].y0, double(2.5e6f));

    host().drive_dialog([](DialogInstance& d) {
        EXPECT_EQ(d.item(101)->text, "6.6743e-11");
        EXPECT_EQ(d.item(102)->text, "1e+05");
        // Only the time step is changed here, so G and the scale must come through the same
        // confirmation exactly as they were.
        HeadlessHost::type(d, 103, "60");
        HeadlessHost::press(d, 6);
    });
    Command(202);
    EXPECT_EQ(StalaG, 6.6743e-11);
    EXPECT_EQ(SkalaX, 1e-5);
    EXPECT_EQ(DT, 60);
}

} // namespace
