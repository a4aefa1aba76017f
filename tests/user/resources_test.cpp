// Cursors and icons from text art, the system arrow, SetCursor; message boxes.
#include "tests/user/fixture.h"

namespace {

// Checks how rows of text become cursor and icon images, how the current cursor changes, and how
// message boxes get scripted answers. The fixture's constructor puts one cursor and one icon into
// the inherited resources before a test body runs, so the tests can load them by number or name
// and inspect the resulting masks or pixels. The inherited host stands in for the screen and the
// user: it counts cursor changes, keeps the boxes shown and supplies queued answers. The message
// box tests need no art and use the base fixture directly.
class ArtTest : public UserTest {
protected:
    ArtTest() {
        CursorResource c;
        c.id = 116;
        c.hotX = 2;
        c.hotY = 3;
        // Uneven and empty rows are deliberate: they exercise the padding out to the full 32 by 32
        // cursor.
        c.rows = {"#o~.", ".#", "", "o"};
        resources.cursors.push_back(c);
        IconResource i;
        i.name = "ProgramIcon";
        i.rows = {"rg.", "b"};
        i.palette = {{'r', RGB(255, 0, 0)}, {'g', RGB(0, 255, 0)}, {'b', RGB(0, 0, 255)}};
        resources.icons.push_back(i);
    }
};

TEST_F(ArtTest, CursorMasksFromTextArt) {
    const HCURSOR c = LoadCursor(HINSTANCE(1u), 116);
    ASSERT_TRUE(c);
    EXPECT_EQ(LoadCursor(HINSTANCE(1u), 116), c); // loaded once
    EXPECT_EQ(LoadCursor(HINSTANCE(1u), "#116"), c);
    const CursorImage* image = CursorImageOf(c);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hot_x, 2);
    EXPECT_EQ(image->hot_y, 3);
    struct Pixel {
        int x, y;
        int and_bit, xor_bit; // screen = (screen AND a) XOR x
    };
    // With a=0 the screen bit is cleared and x alone decides, 0 for black and 1 for white. With
    // a=1 the screen bit survives, and x=1 flips it while x=0 leaves it.
    const Pixel pixels[] = {
        {0, 0, 0, 0},                               // '#' black
        {1, 0, 0, 1},                               // 'o' white
        {2, 0, 1, 1},                               // '~' inverted
        {3, 0, 1, 0},                               // '.' transparent
        {1, 1, 0, 0}, {0, 3, 0, 1}, {31, 31, 1, 0}, // beyond the art: transparent
    };
    for (const Pixel& p : pixels) {
        // Masks are row by row, one element per pixel, 32 to a row: (0,3) is element 96 and
        // (31,31) is 1023, the last.
        const std::size_t i = static_cast<std::size_t>(p.y) * 32 + p.x;
        EXPECT_EQ(image->and_mask[i], p.and_bit) << p.x << "," << p.y;
        EXPECT_EQ(image->xor_mask[i], p.xor_bit) << p.x << "," << p.y;
    }
    EXPECT_FALSE(image->system_arrow);
    EXPECT_EQ(LoadCursor(HINSTANCE(1u), 999), HCURSOR());
    EXPECT_EQ(LoadCursor(nullptr, 116), HCURSOR()); // not a system cursor
}

TEST_F(ArtTest, TheSystemArrow) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_TRUE(arrow);
    const CursorImage* image = CursorImageOf(arrow);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->system_arrow);
    EXPECT_EQ(image->hot_x, 0);
    // An AND bit of 0 replaces the screen pixel, whichever colour the XOR bit then gives.
    EXPECT_EQ(image->and_mask[0], 0); // the tip is drawn
    EXPECT_NE(arrow, LoadCursor(HINSTANCE(1u), 116));
}

TEST_F(ArtTest, SetCursorShowsAtOnceAndReturnsThePrevious) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR info = LoadCursor(HINSTANCE(1u), 116);
    // Starting from no cursor makes the next call return null and count as a real change.
    SetCursor(nullptr);
    const int changes = host.cursor_changes();
    EXPECT_EQ(SetCursor(info), HCURSOR());
    EXPECT_EQ(host.cursor(), info);
    EXPECT_EQ(SetCursor(arrow), info);
    EXPECT_EQ(SetCursor(arrow), arrow); // the same again: the host hears nothing new
    // Two changes for three calls: null to info, then info to arrow.
    EXPECT_EQ(host.cursor_changes(), changes + 2);
    EXPECT_EQ(CurrentCursor(), arrow);
    // A handle of another kind is refused.
    EXPECT_EQ(SetCursor(HCURSOR(LoadIcon(nullptr, IDI_APPLICATION).value)), arrow);
    EXPECT_EQ(CurrentCursor(), arrow);
}

TEST_F(ArtTest, IconsFromTextArt) {
    // Lookup by name ignores case, so both spellings must give the same handle.
    const HICON icon = LoadIcon(HINSTANCE(1u), "programicon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(HINSTANCE(1u), "ProgramIcon"), icon);
    const IconImage* image = IconImageOf(icon);
    ASSERT_NE(image, nullptr);
    // The longest row sets the width, here "rg." with 3; unlike a cursor, the icon is not padded
    // to a fixed size.
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // RGB(255, 0, 0) is 0x0000FF as a COLORREF, with red in the low byte, so loading has to swap
    // red and blue.
    EXPECT_EQ(image->pixels[0], 0xFF0000u); // RGB order in the image
    EXPECT_EQ(image->pixels[1], 0x00FF00u);
    // Element 3 is row 1, column 0, since 1 * 3 + 0 = 3.
    EXPECT_EQ(image->pixels[3], 0x0000FFu);
    EXPECT_EQ(image->transparent[0], 0);
    EXPECT_EQ(image->transparent[2], 1); // '.'
    EXPECT_EQ(image->transparent[4], 1); // past the short row
    EXPECT_TRUE(IconImageOf(LoadIcon(nullptr, IDI_APPLICATION)));
    EXPECT_EQ(LoadIcon(HINSTANCE(1u), "Brak"), HICON());
}

TEST_F(UserTest, MessageBoxesAreRecordedAndAnsweredFromTheScript) {
    const HWND w = make_shown_window();
    // Answers are used up in the order queued, one per box, and both message box functions draw on
    // the same queue.
    host.answer_box(IDYES);
    host.answer_box(IDOK);
    host.answer_box(IDNO);
    EXPECT_EQ(MessageBox(w, "Czy chcesz zakończyć pracę z programem?", "Kulmera",
                         MB_YESNO | MB_ICONQUESTION),
              IDYES);
    EXPECT_EQ(BWCCMessageBox(w, "Nie możesz użyć więcej niż 10 obiektów", "Informacja",
                             MB_ICONINFORMATION),
              IDOK);
    EXPECT_EQ(MessageBox(w, "Plik?", nullptr, MB_YESNO | MB_ICONSTOP), IDNO);
    ASSERT_EQ(host.boxes().size(), 3u);
    EXPECT_EQ(host.boxes()[0].caption, "Kulmera");
    EXPECT_EQ(host.boxes()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(host.boxes()[0].owner, w);
    EXPECT_EQ(host.boxes()[1].text, "Nie możesz użyć więcej niż 10 obiektów");
    EXPECT_EQ(host.boxes()[2].caption, "Błąd"); // no caption of its own
}

TEST_F(UserTest, AnUnexpectedBoxFailsVisiblyAndGetsTheCautiousAnswer) {
    std::vector<std::string> reported;
    host.on_failure = [&](const std::string& m) { reported.push_back(m); };
    // Nothing is queued here, so the box reports a failure and falls back to No rather than Yes.
    EXPECT_EQ(MessageBox(nullptr, "Na pewno?", "Ostrzezenie", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Tekst", "Info", MB_OK), IDOK);
    host.answer_box(IDYES); // not a button of an OK box
    EXPECT_EQ(MessageBox(nullptr, "Tekst", "Info", MB_OK), IDOK);
    // One report each for the two unanswered boxes and one for the answer that did not fit.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NE(reported[0].find("Na pewno?"), std::string::npos);
    // Boxes that report a failure are still recorded.
    EXPECT_EQ(host.boxes().size(), 3u);
}

} // namespace
