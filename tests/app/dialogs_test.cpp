// The two dialogs as a user types into them: numbers refused with the field named, Enter that
// confirms like the button, and body names that a system file could not hold refused before
// they reach the body. How a field's text is read: tests/dialog_numbers.
#include "app_fixture.h"

#include "model/simulation.h"

#include <string>

namespace {

class DialogsTest : public AppTest {
protected:
    // Handles a command; a run that it lets go on is ended after one step.
};

TEST_F(DialogsTest, EnterConfirmsBothDialogsAsTheirButtonDoes) {
    Start();
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 104, "Mars");
        HeadlessHost::type(d, 105, "6,42e23");
        HeadlessHost::type(d, 106, " 2,28e11 ");
        HeadlessHost::click_radio(d, 115);
        HeadlessHost::enter(d);
    });
    Command(200, 1);
    ASSERT_EQ(wnd().PMNumber, 3);
    ExpectBody(wnd().pm[2], {"Mars", double(6.42e23f), double(2.28e11f), 0, 0, 0, 15, 0});
    EXPECT_EQ(host().dialogs().at(0).result, 6);

    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 101, "6.674083131313e-11"); // longer than its box
        HeadlessHost::type(d, 102, "2e5");
        HeadlessHost::type(d, 103, "0,5");
        HeadlessHost::enter(d);
    });
    Command(202, 1);
    EXPECT_EQ(host().dialogs().at(1).result, 6);
    EXPECT_EQ(StalaG, double(6.674083131313e-11f));
    EXPECT_EQ(SkalaX, 1 / 2e5);
    EXPECT_EQ(DT, 0.5);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(DialogsTest, EnterWithABadValueShowsItsBoxAndKeepsTheDialogOpen) {
    Start();
    host().answer_box(IDOK);
    host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 102, "0");
        HeadlessHost::enter(d);
        EXPECT_FALSE(d.ended);
        HeadlessHost::type(d, 102, "1e+05x");
        HeadlessHost::enter(d);
        EXPECT_FALSE(d.ended);
        EXPECT_EQ(d.item(102)->text, "1e+05x"); // as typed
        HeadlessHost::escape(d);
    });
    Command(202, 1);
    const auto& boxes = host().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Błędna wartość współczynnika skalowania S");
    EXPECT_EQ(boxes[1].text, "Wartość w polu „S=” nie jest liczbą");
    EXPECT_EQ(SkalaX, 1e-5);
}

TEST_F(DialogsTest, TextThatIsNoNumberIsRefusedNamingEachField) {
    Start();
    for (int k = 0; k < 5; k++)
        host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        const char* const typed[] = {"1,5e24 kg", "12abc", "--1", "1e", "0x10"};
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
    ExpectBody(wnd().pm[0], {"Ziemia", 6e24, 0, 0, 0, 0, 10, 0});
}

TEST_F(DialogsTest, ANameASystemFileCannotHoldIsRefusedWithTheSavesReason) {
    Start();
    struct Case {
        const char* name;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"Pla☃neta",
         "Nazwa „Pla☃neta” zawiera znak „☃” (U+2603), którego nie można zapisać w pliku."},
        {"Zie\nmia", "Nazwa zawiera znak sterujący U+000A, którego nie można zapisać w pliku."},
        {"Ziemia & Ks\tiężyc", nullptr}, // a tab and an ampersand are stored as they stand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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

} // namespace
