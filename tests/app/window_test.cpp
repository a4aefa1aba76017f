// The main window on the headless host: start-up state, the view origin and the star field
// of each size change, activation, the About box and the closing question.
#include "app_fixture.h"

#include "app/star_random.h"
#include "image/gif_table.h"
#include "model/simulation.h"
#include "pace/pace.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

using WindowTest = AppTest;

// The reference series, computed here on its own: s <- s * 22695477 + 1, bits 16 to 30.
struct Series {
    // The seed 1 is where the program's own series starts, so a fresh object matches the first
    // field drawn after start-up.
    std::uint32_t s = 1;
    int next() {
        // Unsigned arithmetic wraps modulo 2^32, which the series relies on; a signed product
        // would overflow. From seed 1 the sum is 22695478, whose bits 16 to 30 give 346.
        s = s * 22695477u + 1u;
        return static_cast<int>((s >> 16) & 32767u);
    }
};

// The star field that a client area of right x bottom must get from the series.
void ExpectStars(const TMainWnd& w, Series& r, int right, int bottom) {
    // Draws must come in the program's order: the count first, then x, y and size for each star, 1
    // + 3n in all. The series is taken by reference, so a caller checking several fields in a row
    // passes the same one each time. A draw is at most 32767, which keeps the count within 20 to
    // 39.
    const int n = 20 + r.next() * 20 / 32768;
    // A wrong count returns from this helper only, with a single draw taken, so later fields
    // checked with the same series will fail as well.
    ASSERT_EQ(w.NStars, n);
    int large = 0;
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE(i);
        // The 64-bit product cannot overflow for a wide window. When right is below 100 the factor
        // is negative and the division truncates towards zero: right = 60 gives offsets 0 to -39,
        // so x runs from 100 down to 61.
        const int x = 100 + static_cast<int>(std::int64_t(r.next()) * (right - 100) / 32768);
        const int y = static_cast<int>(std::int64_t(r.next()) * bottom / 32768);
        // Draws 0 to 6553 give 0 after scaling, about one in five, and mark a large star.
        const int t = r.next() * 5 / 32768 == 0 ? 1 : 0;
        EXPECT_EQ(w.StarX[i], x);
        EXPECT_EQ(w.StarY[i], y);
        EXPECT_EQ(w.StarT[i], t);
        large += t;
    }
    EXPECT_LE(large, n);
}

TEST_F(WindowTest, StartUpStateIsTheTwoBodySystemStopped) {
    SetStepsPerSecond(kDefaultStepsPerSecond); // any other pace is named in the title
    Start();
    const TMainWnd& w = wnd();
    EXPECT_EQ(host().window_spec().title, "Kulmera v.1.0");
    EXPECT_EQ(app().Name, "KMApp");
    EXPECT_TRUE(host().shown());
    EXPECT_EQ(w.Attr.X, 0);
    EXPECT_EQ(w.Attr.Y, 0);
    EXPECT_EQ(w.Attr.W, 640);
    EXPECT_EQ(w.Attr.H, 480);
    RECT rc;
    GetClientRect(w.HWindow, &rc);
    // The 640 by 480 window leaves this client area, from which the first star field and the first
    // view origin are worked out in the tests below.
    EXPECT_EQ(rc.right, 632);
    EXPECT_EQ(rc.bottom, 434);
    EXPECT_TRUE(GetMenu(w.HWindow));

    ASSERT_EQ(w.PMNumber, 2);
    EXPECT_STREQ(w.pm[0].name, "Ziemia");
    EXPECT_EQ(w.pm[0].m, 6e24);
    EXPECT_EQ(w.pm[0].r, 10);
    EXPECT_STREQ(w.pm[1].name, "Księżyc");
    EXPECT_EQ(w.pm[1].m, 1000);
    EXPECT_EQ(w.pm[1].x, 6.4e6);
    EXPECT_EQ(w.pm[1].vy, 8000);
    EXPECT_EQ(w.pm[1].r, 1);
    EXPECT_EQ(w.pm[1].Trace, 0);

    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(WorkPictureNumber, 7);
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(DT, 1);
    EXPECT_EQ(SkalaX, 1e-5);
    EXPECT_EQ(SkalaY, 1e-5);
    // -1 in both means that no data table is shown; reactivation brings them back to this value.
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.ytmp, -1);
    EXPECT_EQ(w.OldVx, -100);
    EXPECT_EQ(w.OldVy, -100);

    // The G and scale displays got their values in SetupWindow; every display its label.
    EXPECT_EQ(w.ds[0].war, static_cast<float>(6.67e-11));
    EXPECT_EQ(w.ds[1].war, static_cast<float>(1 / 1e-5));
    // Both arrays are indexed by display. Displays 5 and 6 take the same places as 0 and 1 but
    // carry labels 12 and 13.
    const int tops[7] = {5, 50, 95, 145, 190, 5, 50};
    const int labels[7] = {0, 1, 2, 3, 4, 12, 13};
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.ds[i].x0, 5);
        EXPECT_EQ(w.ds[i].y0, tops[i]);
        EXPECT_EQ(w.ds[i].x1, 95);
        EXPECT_EQ(w.ds[i].maxDig, 6);
        EXPECT_EQ(w.ds[i].gn, labels[i]);
    }

    EXPECT_TRUE(I_Cursor);
    EXPECT_TRUE(M_Cursor);
    EXPECT_TRUE(V1_Cursor);
    EXPECT_TRUE(V2_Cursor);
    EXPECT_TRUE(Arr_Cursor);
    EXPECT_EQ(I_Cursor, LoadCursor(ProgramInstance(), 116));
    EXPECT_EQ(V2_Cursor, LoadCursor(ProgramInstance(), 119));
    EXPECT_EQ(Arr_Cursor, LoadCursor(HINSTANCE(), IDC_ARROW));

    // The window class: the program's icon, no class cursor, the dark blue brush.
    WNDCLASS wc;
    wnd().GetWindowClass(wc);
    EXPECT_EQ(wc.hIcon, LoadIcon(ProgramInstance(), "ProgramIcon"));
    EXPECT_FALSE(wc.hCursor);
    EXPECT_TRUE(wc.hbrBackground);
    // The surface keeps blue in the lowest byte, so 0x40 there is the dark blue of the class
    // brush.
    EXPECT_EQ(host().pixels().pixel(400, 200), 0x000040u);
}

TEST_F(WindowTest, FirstStarFieldComesFromTheStartOfTheSeries) {
    Start();
    const TMainWnd& w = wnd();
    // 346, 130, 10982, 1090: twenty stars, the first a large one at (102, 145).
    EXPECT_EQ(w.NStars, 20);
    // Traced by hand: 346 * 20 / 32768 = 0 extra stars, 100 + 130 * 532 / 32768 = 102, 10982 * 434
    // / 32768 = 145, and 1090 * 5 / 32768 = 0, hence a large star.
    EXPECT_EQ(w.StarX[0], 102);
    EXPECT_EQ(w.StarY[0], 145);
    EXPECT_EQ(w.StarT[0], 1);
    Series r;
    ExpectStars(w, r, 632, 434);
    // The origin is the middle of the scene right of the 100 pixel panel: (100 + 632) / 2 = 366
    // and 434 / 2 = 217.
    EXPECT_EQ(ShiftX, 366);
    EXPECT_EQ(ShiftY, 217);
}

TEST_F(WindowTest, EverySizeChangeMovesTheOriginAndDrawsANewStarField) {
    Start();
    Series r;
    // The start-up field has to be checked first, because it uses up the draws that come before
    // those of the first resize.
    ExpectStars(wnd(), r, 632, 434);
    struct Case {
        int width, height;
        int shift_x, shift_y;
    };
    // Halves are cut off: width 741 gives 841 / 2 = 420 and height 461 gives 230. Width 60 puts
    // the origin at 80, still inside the panel.
    const Case cases[] = {
        {740, 460, 420, 230}, {741, 461, 420, 230}, {741, 461, 420, 230}, // the same size again
        {60, 300, 80, 150},   {101, 1, 100, 0},     {1000, 700, 550, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        host().resize(c.width, c.height);
        RunSteps(0);
        EXPECT_EQ(ShiftX, c.shift_x);
        EXPECT_EQ(ShiftY, c.shift_y);
        ExpectStars(wnd(), r, c.width, c.height);
        for (int i = 0; i < wnd().NStars; i++) {
            // In the scene, or over the panel's right part for a scene narrower than nothing.
            const int lo = c.width >= 100 ? 100 : c.width + 1;
            // Width 60 gives the range 61 to 100. The bounds would swap only at a width of exactly
            // 100, and min and max below allow for that.
            const int hi = c.width >= 100 ? c.width - 1 : 100;
            EXPECT_GE(wnd().StarX[i], std::min(lo, hi));
            EXPECT_LE(wnd().StarX[i], std::max(lo, hi));
        }
    }
}

TEST_F(WindowTest, StarCountStaysWithinItsRangeAndAboutAFifthAreLarge) {
    Start();
    int stars = 0, large = 0;
    for (int n = 0; n < 200; n++) {
        // The size is that of the start-up window, yet each call still brings a new field, so 200
        // rounds yield at least 4000 stars.
        host().resize(632, 434);
        RunSteps(0);
        ASSERT_GE(wnd().NStars, 20);
        ASSERT_LE(wnd().NStars, 39);
        stars += wnd().NStars;
        for (int i = 0; i < wnd().NStars; i++)
            large += wnd().StarT[i];
    }
    // The expected share is 6554 / 32768, just over 0.2. The series has a fixed seed, so the
    // result is the same on every run.
    EXPECT_NEAR(double(large) / stars, 0.2, 0.03);
}

TEST_F(WindowTest, SizeChangeErasesTheWindowAndDrawsTheBodiesAroundTheNewOrigin) {
    Start();
    host().resize(700, 500);
    RunSteps(0);
    EXPECT_EQ(ShiftX, 400);
    for (const PunktMaterialny& p : {wnd().pm[0], wnd().pm[1]}) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.pxo, screen_x(p.x));
        EXPECT_EQ(p.pyo, screen_y(p.y));
    }
    EXPECT_EQ(host().pixels().pixel(ShiftX - 10, ShiftY), 0xFFFFBFu); // the Earth's ring
    EXPECT_EQ(host().pixels().pixel(366 - 10, 217), 0x000040u);       // not the old one
}

TEST_F(WindowTest, ActivationChangesNothingOnTheScreen) {
    Start();
    wnd().pm[0].pxo = 300;
    const std::uint64_t scene = SceneHash();
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        host().activate(active);
        RunSteps(0);
        EXPECT_EQ(wnd().pm[0].pxo, 300);
        EXPECT_EQ(wnd().passes.size(), 1u); // the first paint only
        EXPECT_EQ(SceneHash(), scene);
    }
}

TEST_F(WindowTest, ReactivationClosesAShownDataTableAndResumes) {
    Start();
    TMainWnd& w = wnd();
    const Surface before = host().pixels();
    // A data table as the right button leaves it: the simulation paused, the area saved and
    // the table drawn over it.
    HDC dc = GetDC(w.HWindow);
    w.Tmp_DC = CreateCompatibleDC(dc);
    w.Tmp_BMP = CreateCompatibleBitmap(dc, TABLE_W + 5, TABLE_H + 5);
    SelectObject(w.Tmp_DC, w.Tmp_BMP);
    BitBlt(w.Tmp_DC, 0, 0, TABLE_W + 5, TABLE_H + 5, dc, 150, 100, SRCCOPY);
    w.pm[1].data_table(dc, 150, 100);
    ReleaseDC(w.HWindow, dc);
    w.xtmp = 150;
    w.ytmp = 100;
    w.CurrentWork = DATATABLE;
    w.TablePausedRun = true;
    Simulate = 0;

    host().activate(true);
    RunSteps(10);
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.ytmp, -1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(GlobalT, 10); // the run resumed
    // The screen under the table is back: only the bodies' own pictures differ, far from
    // where the table stood.
    for (int y = 100; y < 100 + TABLE_H + 5; y++)
        for (int x = 150; x < 150 + TABLE_W + 5; x++)
            ASSERT_EQ(host().pixels().pixel(x, y), before.pixel(x, y)) << x << ", " << y;
}

TEST_F(WindowTest, AboutBoxNamesTheProgramInPolish) {
    Start();
    // The answer is queued before the command, so that it is ready when the box opens.
    host().answer_box(IDOK);
    host().command(102);
    RunSteps(0);
    ASSERT_EQ(host().boxes().size(), 1u);
    const auto& box = host().boxes()[0];
    EXPECT_EQ(box.text, "Kulmera v.1.0\nInteraktywny symulator grawitacji dwuwymiarowej.");
    EXPECT_EQ(box.caption, "O programie");
    EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
}

TEST_F(WindowTest, ClosingAnsweredNoKeepsEverythingAsItWas) {
    Start();
    // This command starts the run: Simulate is 0 after start-up, and the checks below expect 1 and
    // 50 steps done.
    host().command(203);
    RunSteps(50);
    // By the close button and by the menu's exit command alike.
    host().answer_box(IDNO);
    host().close();
    host().answer_box(IDNO);
    host().command(103);
    RunSteps(0);
    ASSERT_EQ(host().boxes().size(), 2u);
    for (const auto& box : host().boxes()) {
        EXPECT_EQ(box.text, "Czy chcesz zakończyć pracę z programem?");
        EXPECT_EQ(box.caption, "Kulmera");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
    }
    EXPECT_TRUE(IsWindow(wnd().HWindow));
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(GlobalT, 50);
}

TEST_F(WindowTest, ClosingAnsweredYesEndsTheApplication) {
    for (bool by_menu : {false, true}) {
        SCOPED_TRACE(by_menu ? "command 103" : "close button");
        Start();
        host().answer_box(IDYES);
        if (by_menu)
            host().command(103);
        else
            host().close();
        EXPECT_FALSE(RunUntilIdle()); // WM_QUIT came
        EXPECT_FALSE(host().window());
        // The fixture is rebuilt by hand so that the second way of closing gets a fresh
        // application. After the last pass this also leaves a set-up fixture for the framework's
        // own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(WindowTest, RunEndsWhenTheWindowIsClosed) {
    SetPictureSearchPath({});
    TestApp app("KMApp", ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
    // The closing has to be scheduled before Run, which does not return until the window is gone.
    host().then([this] {
        host().answer_box(IDYES);
        host().close();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(host().boxes().size(), 1u);
}

TEST_F(WindowTest, WithoutPictureFilesTheProgramStartsWithEmptyPictures) {
    Start(false);
    for (int k = 0; k < 17; k++) {
        ASSERT_NE(Gif[k], nullptr) << k;
        // An unread picture is an object of width 0, not a null pointer; only slot 17, past the
        // last picture, is null.
        EXPECT_EQ(Gif[k]->width(), 0) << k;
    }
    EXPECT_EQ(Gif[17], nullptr);
    // The panel with its frames and digits; no picture at (10, 330).
    const Surface& s = host().pixels();
    EXPECT_EQ(s.pixel(50, 370), 0xC0C0C0u);
    EXPECT_EQ(s.pixel(0, 200), 0x000000u);
    WritePng("startup_no_pictures");
}

TEST_F(WindowTest, PicturesAreReadFromTheSearchPathIntoEverySlot) {
    if (!BuildTreeHasPictures()) GTEST_SKIP() << "the build tree has no pictures";
    Start(true);
    for (int k = 0; k < 17; k++) {
        ASSERT_NE(Gif[k], nullptr) << k;
        EXPECT_GT(Gif[k]->width(), 0) << k;
    }
    // Slots 14 to 16 hold copies of the file of slot 13.
    EXPECT_STREQ(PictureFileName(16), "g036.gif");
    EXPECT_EQ(Gif[16]->width(), Gif[13]->width());
    // The panel picture covers the square at (10, 330).
    const Surface& s = host().pixels();
    int grey = 0;
    for (int y = 330; y < 410; y++)
        for (int x = 10; x < 90; x++)
            grey += s.pixel(x, y) == 0xC0C0C0u;
    // One pixel that differs from the panel grey among the 6400 is enough to pass.
    EXPECT_LT(grey, 80 * 80);
    WritePng("startup_pictures");
}

TEST(PictureSearch, WorkingDirectoryFirstThenTheDataDirectories) {
    const auto path = DefaultPictureSearchPath();
    // Two entries at least, so that the loop below checks one data directory or more.
    ASSERT_GE(path.size(), 2u);
    EXPECT_TRUE(path[0].empty()); // a bare name: the working directory
    for (std::size_t i = 1; i < path.size(); i++)
        EXPECT_EQ(path[i].filename(), "kulmera") << path[i];
}

TEST(PictureSearch, FirstFolderHoldingTheFileIsTheOneReadFrom) {
    // The smallest sound GIF: one white pixel.
    const unsigned char pixel[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                   0,   0xFF, 0xFF, 0xFF, 0,   0,   0, 0x2C, 0, 0, 0,    0,
                                   1,   0,    1,    0,    0,   2,   2, 0x44, 1, 0, 0x3B};
    const auto root = std::filesystem::temp_directory_path() / "kulmera_picture_search";
    const auto first = root / "first", second = root / "second";
    // The folder name is fixed, so remains of an interrupted run are cleared before the files are
    // written.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    auto write = [](const std::filesystem::path& file, const void* bytes, std::size_t size) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    };
    write(first / "g023.gif", "not a picture", 13); // found first: read, refused, stays empty
    write(second / "g023.gif", pixel, sizeof pixel);
    write(second / "g024.gif", pixel, sizeof pixel); // only in the second folder
    write(second / "g036.gif", pixel, sizeof pixel);

    SetPictureSearchPath({first, second});
    // The count covers slots filled, not files: g036 serves slots 13 to 16, while the refused g023
    // and the names found nowhere add nothing.
    EXPECT_EQ(LoadPictures(), 5); // g024 and four times g036
    // Width 0 shows that the search stops at the first file of that name, even a refused one; the
    // second folder's copy would have given 1.
    EXPECT_EQ(Gif[0]->width(), 0);
    EXPECT_EQ(Gif[1]->width(), 1);
    EXPECT_EQ(Gif[2]->width(), 0); // nowhere
    for (int k = 13; k <= 16; k++)
        EXPECT_EQ(Gif[k]->width(), 1) << k;
    FreePictures();
    for (int k = 0; k < 18; k++)
        EXPECT_EQ(Gif[k], nullptr);
    std::filesystem::remove_all(root);
}

} // namespace
