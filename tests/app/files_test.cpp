// Loading and saving a system through the file dialogs: the dialogs' set-up, the files the
// program writes, what a load changes and keeps, every refusal with the old system intact, and
// files that cannot be written.
#include "app_fixture.h"

#include "app/body_menus.h"
#include "app/globproc.h"
#include "model/simulation.h"
#include "model/system_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the program's load and save commands through a headless host and checks the result in
// globals, window fields, menus, pixels and files on disk. A test queues the dialog's answer
// first, and one for the message box where a refusal is expected, then issues command 100 to load
// or 101 to save. Failure tests take a Snapshot before the command and compare it with one taken
// afterwards. Tests share the program's globals such as DT, SkalaX and Simulate, so cases needing
// a clean start run TearDown and SetUp between them. Each SetUp also empties the test's own
// folder.
constexpr UINT kStopBox = MB_OK | MB_ICONSTOP;

// The two-body example: a star and a planet.
const char kExample[] = "3600\r\n"
                        "1e-09 1e-09\r\n"
                        "6.67e-11\r\n"
                        "2\r\n"
                        "Gwiazda\r\n"
                        "2e+30 0 0 0 0 15 0\r\n"
                        "Planeta\r\n"
                        "6e+24 1.5e+11 0 0 29800 5 1\r\n";

// Everything a refused load must leave as it was.
struct Snapshot {
    // The doubles are compared exactly, with no tolerance, because a refused load has no reason to
    // touch them at all.
    double dt, sx, sy, g, t;
    int n, simulate, mode, picture;
    float ds0, ds1;
    std::string bodies; // the bytes of the whole body table
    // The texts of the edit and remove submenus, so a refusal that had already rebuilt the menus
    // shows up too.
    std::vector<std::string> edit, remove;
    bool operator==(const Snapshot&) const = default;
};

class FilesTest : public AppTest {
protected:
    // Some tests call this again by hand between cases. The folder is named after the test, so
    // paths from Path() stay the same, but files written for the previous case are gone and must
    // be written again.
    void SetUp() override {
        AppTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(KULMERA_TEST_OUTPUT) / "files" / info->name();
        // TearDown leaves the folder in place, so files of an earlier run would otherwise still be
        // there and upset the tests that compare Entries().
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // A home of the test's own, with no user directories file yet, until the test ends. (Only
    // for the tests of the save dialog's folder: the faces' library, once started, must not
    // have read its settings from a home that goes.)
    void UseOwnHome() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        home_ = fs::path(KULMERA_TEST_OUTPUT) / "files-home" / info->name();
        fs::remove_all(home_);
        fs::create_directories(home_ / ".config");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            // A variable that was not set is kept as nullopt, apart from one set to an empty text,
            // so TearDown can unset it again. Call UseOwnHome once between SetUp and TearDown: a
            // second call would save the test's own home as the value to restore.
            saved_env_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    // Puts the environment back before the base class cleans up. The list is empty unless
    // UseOwnHome ran, and it is cleared so that a further TearDown in the same test has nothing
    // left to restore.
    void TearDown() override {
        for (const auto& [name, value] : saved_env_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        saved_env_.clear();
        AppTest::TearDown();
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of
    // the statement, so the bytes are in the file before a following Load reads it. An existing
    // file is truncated.
    void Write(const std::string& name, std::string_view bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty text, so a missing file fails a comparison
    // with expected contents instead of stopping the test.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names of the folder's entries.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // The directory iterator gives entries in no set order; sorting lets tests compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The answer is queued before the command because the dialog asks for it while the command
    // runs.
    void Load(const std::string& path, int steps = 0) {
        host().answer_file(path);
        Command(100, steps);
    }
    void Save(const std::string& path) {
        host().answer_file(path);
        Command(101);
    }

    // Reads the submenu from position 2, past its two fixed entries, and checks on the way that
    // ids follow the body's index: position 3 must have id 501 in the edit menu (which 0) and 601
    // in the remove menu (which 1). A wrong id fails the test, yet the names are still returned.
    std::vector<std::string> Names(int which) {
        const HMENU menu = BodySubmenu(wnd().HWindow, which);
        std::vector<std::string> out;
        for (int pos = 2; pos < GetMenuItemCount(menu); pos++) {
            // Zeroed for each entry, so a text that cannot be fetched comes out empty and not as
            // the previous entry's.
            char text[64] = {};
            GetMenuString(menu, pos, text, sizeof text, MF_BYPOSITION);
            EXPECT_EQ(GetMenuItemID(menu, pos), UINT((which ? 600 : 500) + pos - 2));
            out.emplace_back(text);
        }
        return out;
    }
    // Both submenus must agree in names and order, since an entry's position stands for the body's
    // index in the table.
    void ExpectMenusList(const std::vector<std::string>& names) {
        EXPECT_EQ(Names(0), names);
        EXPECT_EQ(Names(1), names);
    }
    // kExample as the window holds it once loaded, without a word to the user, not running.
    void ExpectExampleLoaded();

    // Writes the system straight into the globals and the window's table, past the file reader and
    // the dialogs. The clock, the run state and the panel's fields are left alone, and nothing is
    // repainted here. The caller must pass no more bodies than the table holds.
    void SetSystem(double dt, double sx, double sy, double g, const std::vector<Body>& bodies) {
        DT = dt;
        SkalaX = sx;
        SkalaY = sy;
        StalaG = g;
        TMainWnd& w = wnd();
        // Slots past the last given body keep their old contents; only PMNumber tells how many
        // count.
        for (size_t k = 0; k < bodies.size(); k++) {
            const Body& b = bodies[k];
            w.pm[k].init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
            // Trace is not among init's arguments, so it is set separately afterwards.
            w.pm[k].Trace = static_cast<std::int16_t>(b.trace);
        }
        // Set before the menus are rebuilt, because the rebuild is given this count.
        w.PMNumber = static_cast<std::int16_t>(bodies.size());
        RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    }

    // The values are listed in the order of Snapshot's fields; a field added to one must go to the
    // same place in the other. The whole table is copied, slots beyond PMNumber included, so a
    // refused load may not even leave traces in unused slots.
    Snapshot Take() {
        const TMainWnd& w = wnd();
        return {DT,
                SkalaX,
                SkalaY,
                StalaG,
                GlobalT,
                w.PMNumber,
                Simulate,
                w.CurrentWork,
                WorkPictureNumber,
                w.ds[0].war,
                w.ds[1].war,
                std::string(reinterpret_cast<const char*>(w.pm), sizeof w.pm),
                Names(0),
                Names(1)};
    }

    // A red pixel on the panel: gone after the whole window is repainted.
    void MarkPanel() {
        HDC dc = GetDC(wnd().HWindow);
        SetPixel(dc, 50, 300, RGB(255, 0, 0));
        ReleaseDC(wnd().HWindow, dc);
    }
    // The host's pixels have red in the high byte, so the RGB(255, 0, 0) set by MarkPanel reads
    // back as 0xFF0000. True means that the panel has not been painted over since.
    bool PanelMarked() { return host().pixels().pixel(50, 300) == 0xFF0000u; }

    // Boxes are counted from the start of the case, so index 0 is the first one shown. The ASSERT
    // guards the indexing, but it leaves only this helper: the calling test goes on.
    void ExpectStopBox(size_t index, const std::string& text) {
        ASSERT_GT(host().boxes().size(), index);
        const HeadlessHost::BoxRecord& box = host().boxes()[index];
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, "Błąd");
        EXPECT_EQ(box.style, kStopBox);
    }

    // Empty until UseOwnHome sets it.
    fs::path home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
    fs::path dir_;
};

// A loaded body, also without force and placed with the scales of the file.
void ExpectLoadedBody(const PunktMaterialny& p, const Body& b) {
    ExpectBody(p, b);
    SCOPED_TRACE(b.name);
    EXPECT_EQ(p.fx, 0);
    // screen_x and screen_y work with the scales in force now, so this holds only if the load set
    // the scales before it placed the bodies.
    EXPECT_EQ(p.px, screen_x(b.x));
    EXPECT_EQ(p.py, screen_y(b.y));
}

// The same two bodies as in kExample; the two must be changed together, since tests save these and
// compare the file with that text.
const std::vector<Body> kExampleBodies = {{"Gwiazda", 2e30, 0, 0, 0, 0, 15, 0},
                                          {"Planeta", 6e24, 1.5e11, 0, 0, 29800, 5, 1}};

void FilesTest::ExpectExampleLoaded() {
    const SpyWnd& w = wnd();
    EXPECT_TRUE(host().boxes().empty());
    EXPECT_EQ(DT, 3600);
    EXPECT_EQ(SkalaX, 1e-9);
    // Asserted before the two slots are checked. As this leaves only the helper, callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(w.PMNumber, 2);
    ExpectLoadedBody(w.pm[0], kExampleBodies[0]);
    ExpectLoadedBody(w.pm[1], kExampleBodies[1]);
    ExpectMenusList({"Gwiazda", "Planeta"});
    EXPECT_EQ(Simulate, 0);
}

// First looks at the structure as prepareOFNStruct fills it, without a window, then at what
// reaches the host when the load and save commands use it.
TEST_F(FilesTest, DialogsAreSetUpForSystemFiles) {
    SetPictureSearchPath({}); // no data folder, so no example folder either
    // Old text in the name buffer and, below, a filter buffer full of 'x' show that the function
    // itself clears the name and writes the filter's terminators.
    char file[256] = "stare", title[256], filter[256];
    OPENFILENAME ofn;
    std::memset(filter, 'x', sizeof filter);
    prepareOFNStruct(HWND(), ofn, file, 256, title, 256, filter, 256);
    EXPECT_EQ(file[0], '\0');
    // The literal's own terminator follows the last written \0, which gives the double zero that
    // ends a filter list.
    const char expected[] = "Układy (*.kul)\0*.kul\0Wszystkie pliki (*.*)\0*.*\0";
    // Compared by length, as a comparison of C strings would stop at the first zero inside the
    // list.
    EXPECT_EQ(std::string(filter, sizeof expected), std::string(expected, sizeof expected));
    EXPECT_EQ(ofn.lStructSize, sizeof(OPENFILENAME));
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    EXPECT_EQ(ofn.lpstrFile, file);
    EXPECT_EQ(ofn.nMaxFile, 256u);
    EXPECT_EQ(ofn.lpstrFileTitle, title);
    EXPECT_EQ(ofn.nMaxFileTitle, 256u);
    EXPECT_EQ(ofn.lpstrInitialDir, NazwaZbioru);
    EXPECT_STREQ(NazwaZbioru, "");
    EXPECT_EQ(ofn.Flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    EXPECT_EQ(ofn.lpstrDefExt, nullptr);
    EXPECT_EQ(ofn.lpstrTitle, nullptr);
    EXPECT_EQ(ofn.lpstrCustomFilter, nullptr);

    // What the host is asked: the open dialog wants an existing file, the save dialog takes a
    // new name and asks before replacing one.
    UseOwnHome();
    Start();
    Write("a.kul", kExample);
    Load(Path("a.kul"));
    Save(Path("b.kul"));
    // Asserted because the checks below index both requests: 0 is the load, 1 the save.
    ASSERT_EQ(host().file_requests().size(), 2u);
    for (const FileDialogRequest& r : host().file_requests()) {
        SCOPED_TRACE(r.save);
        EXPECT_EQ(r.owner, wnd().HWindow);
        EXPECT_EQ(r.filters.size(), 2u);
        EXPECT_EQ(r.filters.at(0),
                  std::make_pair(std::string("Układy (*.kul)"), std::string("*.kul")));
        EXPECT_EQ(r.filters.at(1),
                  std::make_pair(std::string("Wszystkie pliki (*.*)"), std::string("*.*")));
        // Counted from zero here, while nFilterIndex above counts from one: its 1 is this 0.
        EXPECT_EQ(r.filter_index, 0);
        EXPECT_EQ(r.file_name, "");
        // A name saved without an extension gets the chosen filter's.
        EXPECT_EQ(r.default_ext, r.save ? "kul" : "");
        EXPECT_EQ(r.title, "");
    }
    // The open dialog in the current directory; the save dialog in a folder that can be
    // written, here the home folder.
    EXPECT_EQ(host().file_requests()[0].initial_dir, fs::current_path().string());
    // The load of a.kul from the test's folder came first, yet the save dialog does not start
    // there: a load does not move it.
    EXPECT_EQ(host().file_requests()[1].initial_dir, home_.string());
    EXPECT_FALSE(host().file_requests()[0].save);
    EXPECT_EQ(host().file_requests()[0].flags,
              OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    EXPECT_TRUE(host().file_requests()[1].save);
    EXPECT_EQ(host().file_requests()[1].flags,
              OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT);
}

// The second argument of answer_file is the filter chosen in the dialog, counted from zero. Under
// filter 0 "bez rozszerzenia" becomes "bez rozszerzenia.kul"; under filter 1 "notatka" stays as
// typed.
TEST_F(FilesTest, ANameSavedWithoutAnExtensionUnderTheKulFilterGetsIt) {
    Start();
    host().answer_file(Path("bez rozszerzenia"), 0); // "Ładunki(*.kul)"
    Command(101);
    host().answer_file(Path("notatka"), 1); // "Wszystkie zbiory(*.*)"
    Command(101);
    EXPECT_TRUE(fs::is_regular_file(Path("bez rozszerzenia.kul")));
    EXPECT_FALSE(fs::exists(Path("bez rozszerzenia")));
    EXPECT_TRUE(fs::is_regular_file(Path("notatka")));
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(FilesTest, TheOpenDialogStartsAmongTheExamplesUntilAFileIsChosen) {
    Start(true); // the build tree's data folder, with its example systems
    const std::string examples = (fs::path(KULMERA_TEST_PICTURES) / "przyklady").string();
    ASSERT_TRUE(fs::is_directory(examples));
    // A cancelled dialog chooses nothing; a refused file is still a chosen one.
    host().cancel_file();
    Command(100);
    Write("zly.kul", "x");
    // Queued for the box that refuses zly.kul, whose contents are no system.
    host().answer_box(IDOK);
    Load(Path("zly.kul"));
    host().cancel_file();
    Command(100);
    const fs::path elsewhere = dir_ / "inny";
    fs::create_directories(elsewhere);
    Save((elsewhere / "c.kul").string());
    host().cancel_file();
    Command(100);
    std::vector<std::string> starts;
    for (const FileDialogRequest& r : host().file_requests())
        if (!r.save) starts.push_back(r.initial_dir);
    // The four open dialogs in order: the cancelled one, the one that chose zly.kul, the one after
    // that refusal, and the one after the save into "inny". Each shows where the choices before it
    // led, so the file chosen in the second dialog moves only the third.
    EXPECT_EQ(starts,
              (std::vector<std::string>{examples, examples, dir_.string(), elsewhere.string()}));
}

// Walks down the order of choice: the folder of the last successful save if it still exists, then
// the documents folder if it exists, then the home folder.
TEST_F(FilesTest, TheSaveDialogStartsWhereTheUserCanWrite) {
    // Opens the save dialog only to learn its starting folder. Cancelling writes no file, so
    // asking does not itself change the answer to the next question.
    const auto save_starts_in = [this] {
        host().cancel_file();
        Command(101);
        return host().file_requests().back().initial_dir;
    };
    UseOwnHome();
    Start(true);
    // Never among the examples, even once one has been loaded from there: the home folder.
    host().answer_file((fs::path(KULMERA_TEST_PICTURES) / "przyklady" / "osemka.kul").string());
    Command(100);
    // Proves that the example really was loaded; without it the next check would pass even if the
    // load had failed.
    ASSERT_EQ(wnd().PMNumber, 3);
    EXPECT_EQ(save_starts_in(), home_.string());

    // The documents folder the user directories name, once it exists.
    std::ofstream(home_ / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Moje \\\"Dokumenty\\\"\"\n";
    const fs::path documents = home_ / "Moje \"Dokumenty\"";
    // The folder is named but not there yet, so home is still the answer.
    EXPECT_EQ(save_starts_in(), home_.string());
    fs::create_directories(documents);
    EXPECT_EQ(save_starts_in(), documents.string());
    // XDG_CONFIG_HOME moves the file.
    setenv("XDG_CONFIG_HOME", Path("nic").c_str(), 1);
    // The folder "nic" does not exist, so no user directories file is found and home is used,
    // although the documents folder exists by now.
    EXPECT_EQ(save_starts_in(), home_.string());
    unsetenv("XDG_CONFIG_HOME");

    // Then the folder of the last file written; a save that failed does not count.
    const fs::path lesson = dir_ / "lekcja";
    fs::create_directories(lesson);
    Save((lesson / "a.kul").string());
    ASSERT_TRUE(fs::is_regular_file(lesson / "a.kul"));
    EXPECT_EQ(save_starts_in(), lesson.string());
    host().answer_box(IDOK);
    Save((dir_ / "nie ma" / "b.kul").string());
    // One box in the whole test: the earlier load and save passed without a word, and only the
    // save into a missing folder complained.
    EXPECT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(save_starts_in(), lesson.string());
    // Gone since: the documents folder again.
    fs::remove_all(lesson);
    EXPECT_EQ(save_starts_in(), documents.string());
}

// Names come in as UTF-8 and go out as Windows-1250, and the bare line feeds come out as CR LF.
TEST_F(FilesTest, AFileEditedInAUtf8EditorLoadsWithItsPolishNamesAndSavesAsBefore) {
    Start();
    Write("utf8.kul", "3600\n1e-09 1e-09\n6.67e-11\n2\nSłońce\n2e+30 0 0 0 0 15 0\n"
                      "Księżyc\n7e+22 1.5e+11 0 0 29800 5 1\n");
    Load(Path("utf8.kul"));
    EXPECT_TRUE(host().boxes().empty());
    ASSERT_EQ(wnd().PMNumber, 2);
    EXPECT_STREQ(wnd().pm[0].name, "Słońce");
    EXPECT_STREQ(wnd().pm[1].name, "Księżyc");
    EXPECT_EQ(Names(0), (std::vector<std::string>{"Słońce", "Księżyc"}));
    Save(Path("zapisany.kul"));
    // In the Windows-1250 bytes ł is B3, ń F1, ę EA and ż BF. The literal is split after \xF1
    // because c and e are hex digits and would be read as part of the escape.
    EXPECT_EQ(Read(Path("zapisany.kul")),
              "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n2\r\nS\xB3o\xF1"
              "ce\r\n2e+30 0 0 0 0 15 0\r\nKsi\xEA\xBFyc\r\n7e+22 1.5e+11 0 0 29800 5 1\r\n");
}

TEST_F(FilesTest, TheExampleIsWrittenByteForByte) {
    Start();
    host().command(203);
    RunSteps(10);
    // The system is set while a run is under way, with ten steps on the clock; none of that may
    // show in the file.
    SetSystem(3600, 1e-9, 1e-9, 6.67e-11, kExampleBodies);
    Save(Path("uklad.kul"));
    EXPECT_EQ(Read(Path("uklad.kul")), kExample);
    EXPECT_TRUE(host().boxes().empty());
    EXPECT_EQ(Simulate, 0);
    // Nothing else is left in the folder.
    EXPECT_EQ(Entries(), std::vector<std::string>{"uklad.kul"});
}

TEST_F(FilesTest, ALoadReplacesTheSystemStartsItsRunAndKeepsTheMode) {
    Start();
    TMainWnd& w = wnd();
    Command(400); // the first demonstration: a mode and a picture of its own
    // Values unlike those of the file, so the checks of the panel below pass only if the load
    // wrote both fields anew.
    w.ds[0].set(w.HWindow, 1e-10f);
    w.ds[1].set(w.HWindow, 2e5f);
    GlobalT = 1234;
    MarkPanel();
    Write("uklad.kul", kExample);
    Load(Path("uklad.kul"));

    ASSERT_NO_FATAL_FAILURE(ExpectExampleLoaded());
    EXPECT_EQ(SkalaY, 1e-9);
    EXPECT_EQ(StalaG, 6.67e-11);
    EXPECT_EQ(GlobalT, 0); // a new run
    EXPECT_EQ(w.ds[2].war, 0);
    EXPECT_EQ(w.CurrentWork, VEL1);
    EXPECT_EQ(WorkPictureNumber, 8);
    // The panel shows the loaded G and S.
    EXPECT_EQ(w.ds[0].war, 6.67e-11f);
    // The field shows the reciprocal of the loaded scale: 1 / 1e-9 = 1e9.
    EXPECT_EQ(w.ds[1].war, 1e9f);
    EXPECT_FALSE(PanelMarked());

    // The initial values are those of the file.
    host().command(203);
    RunSteps(5);
    // Takes the bodies back to their initial values after five steps have moved them. The exact
    // figures of the file must return, so the load has to set the stored initial values as well as
    // the current ones.
    Command(205);
    EXPECT_EQ(w.pm[1].x, 1.5e11);
    EXPECT_EQ(w.pm[1].vy, 29800);
}

TEST_F(FilesTest, HandMadeFilesLoadAsTheyAreRead) {
    struct Case {
        const char* what;
        const char* bytes;
        double dt, sx, sy;
        std::vector<Body> bodies;
    };
    // In the spread-out case the first scale is 1e-05 and the second 3e-05, two lines further on;
    // 4e-05 is the rest of that line and is dropped. Body B then reads 1 2 3 4 5 10 1 over five
    // lines, and the closing "1 2 3" is dropped too. In the trace case both 2 and -1 end up as 0.
    // In the last case the blank line after the count is an empty name.
    const Case cases[] = {
        {"the empty system", "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n0\r\n", 3600, 1e-9, 1e-9, {}},
        {"text after the numbers",
         "3600 s\r\n1e-09 2e-09 px/m\r\n6.67e-11 G\r\n1 body\r\nA\r\n5 6 7 8 9 1 0 etc.\r\n",
         3600,
         1e-9,
         2e-9,
         {{"A", 5, 6, 7, 8, 9, 1, 0}}},
        {"numbers spread over lines, the rest of each group's line skipped",
         "\r\n  60\r\n1e-05\r\n\r\n3e-05 4e-05\r\n6.67e-11\r\n1\r\nB\r\n1\r\n2\r\n3 4\r\n5\r\n"
         "10 1 1 2 3\r\n",
         60,
         1e-5,
         3e-5,
         {{"B", 1, 2, 3, 4, 5, 10, 1}}},
        {"a trace of 2, a trace of -1",
         "1\n1 1\n1\n2\nC\n1 0 0 0 0 5 2\nD\n1 0 0 0 0 5 -1\n",
         1,
         1,
         1,
         {{"C", 1, 0, 0, 0, 0, 5, 0}, {"D", 1, 0, 0, 0, 0, 5, 0}}},
        {"line feeds alone",
         "3600\n1e-09 1e-09\n6.67e-11\n2\nGwiazda\n2e+30 0 0 0 0 15 0\nPlaneta\n"
         "6e+24 1.5e+11 0 0 29800 5 1\n",
         3600, 1e-9, 1e-9, kExampleBodies},
        {"values that the dialogs would not allow",
         "-5\r\n0 -1e-05\r\n0\r\n1\r\n\r\n0 -1 -2 -3 -4 -7 1\r\n",
         -5,
         0,
         -1e-5,
         {{"", 0, -1, -2, -3, -4, -7, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        TMainWnd& w = wnd();
        Write("r.kul", c.bytes);
        Load(Path("r.kul"));
        EXPECT_TRUE(host().boxes().empty());
        EXPECT_EQ(DT, c.dt);
        EXPECT_EQ(SkalaX, c.sx);
        EXPECT_EQ(SkalaY, c.sy);
        // The loop below indexes the table by the expected bodies, so the counts must agree first.
        // A failure here ends the test with the remaining cases not run.
        ASSERT_EQ(w.PMNumber, int(c.bodies.size()));
        std::vector<std::string> names;
        for (size_t k = 0; k < c.bodies.size(); k++) {
            ExpectLoadedBody(w.pm[k], c.bodies[k]);
            names.emplace_back(c.bodies[k].name);
        }
        ExpectMenusList(names);
        // Names() starts at position 2 and would also give an empty list for a menu that had lost
        // its fixed entries; this count catches that.
        EXPECT_EQ(GetMenuItemCount(BodySubmenu(w.HWindow, 0)), 2 + int(names.size()));
        // Gives the next case a new window and an empty folder. The SetUp after the last case is
        // needed too, as the framework calls TearDown once more when the test ends.
        TearDown();
        SetUp();
    }
}

// The third name has exactly 20 characters but 25 bytes in UTF-8, because five of its letters take
// two bytes each, so a limit counted in bytes would cut it.
TEST_F(FilesTest, NamesKeepTheirBlanksAndTwentyCharacters) {
    Start();
    SetSystem(3600, 1e-9, 1e-9, 6.67e-11,
              {{"  Wielka Mgławica", 1, 0, 0, 0, 0, 1, 0},
               {"Pas Kuipera ", 2, 0, 0, 0, 0, 1, 0},
               {"Źdźbło trawy na łące", 3, 0, 0, 0, 0, 1, 0}});
    Save(Path("nazwy.kul"));
    const std::string bytes = Read(Path("nazwy.kul"));
    // Windows-1250 text: one byte a character.
    EXPECT_NE(bytes.find("\r\n  Wielka Mg\xB3"
                         "awica\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("\r\nPas Kuipera \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n\x8F"
                         "d\x9F"
                         "b\xB3"
                         "o trawy na \xB3\xB9"
                         "ce\r\n"),
              std::string::npos);

    // Empties the system first, so the count of three and the menus can come only from the load.
    SetSystem(1, 1, 1, 1, {});
    Load(Path("nazwy.kul"));
    ASSERT_EQ(wnd().PMNumber, 3);
    EXPECT_STREQ(wnd().pm[0].name, "  Wielka Mgławica");
    EXPECT_STREQ(wnd().pm[1].name, "Pas Kuipera ");
    EXPECT_STREQ(wnd().pm[2].name, "Źdźbło trawy na łące");
    ExpectMenusList({"  Wielka Mgławica", "Pas Kuipera ", "Źdźbło trawy na łące"});
}

// In a menu text '&' marks a mnemonic and a tab starts the key text: a name shows as written.
TEST_F(FilesTest, NamesWithAnAmpersandOrATabShowInTheMenusAsWritten) {
    Start();
    // Three names: one with a single '&', one with a tab, and one made of nothing but '&', which
    // must double to four in the menu.
    Write("znaki.kul", "1\r\n1 1\r\n1\r\n3\r\nKowalski & syn\r\n1 0 0 0 0 1 0\r\n"
                       "A\tB\r\n1 0 0 0 0 1 0\r\n&&\r\n1 0 0 0 0 1 0\r\n");
    Load(Path("znaki.kul"));
    ASSERT_EQ(wnd().PMNumber, 3);
    // The table keeps the tab; only the menu text has a blank in its place.
    EXPECT_STREQ(wnd().pm[1].name, "A\tB");
    ExpectMenusList({"Kowalski && syn", "A B", "&&&&"});
    // An edit writes the entries again the same way.
    host().drive_dialog([](DialogInstance& d) { d.close(); });
    // Edits the first body; the handler queued above closes its dialog without changing anything.
    Command(500);
    ExpectMenusList({"Kowalski && syn", "A B", "&&&&"});
}

TEST_F(FilesTest, SaveLoadSaveGivesTheSameBytes) {
    Start();
    // Some values have more digits than the file keeps: -0.000123456 is written as -0.000123 and
    // 1023.4567891 as 1023.456789. The first save may therefore lose digits, but what it wrote
    // must load and save again unchanged.
    SetSystem(0.001, 1e-5, 2.5e-5, 6.67e-11,
              {{"Ziemia", 5.98e24, 1234.56789, -0.000123456, 1e7, -2.5e-5, 10, 1},
               {"Księżyc", 7.35e22, 3.84e8, 0, 0, 1023.4567891, 1, 0},
               {"Zero", 0, 0, 0, 0, 0, 0, 1}});
    Save(Path("1.kul"));
    Load(Path("1.kul"));
    Save(Path("2.kul"));
    const std::string first = Read(Path("1.kul"));
    EXPECT_EQ(Read(Path("2.kul")), first);
    // 7 bytes of time step and 15 of scales, line ends included, then the first 5 of the constant
    // make 27.
    EXPECT_EQ(first.substr(0, 27), "0.001\r\n1e-05 2.5e-05\r\n6.67e");
    EXPECT_NE(first.find("\r\n5.98e+24 1234.56789 -0.000123 1e+07 -2.5e-05 10 1\r\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\r\n7.35e+22 3.84e+08 0 0 1023.456789 1 0\r\n"), std::string::npos);
}

TEST_F(FilesTest, SavingAPausedRunStoresWhereTheBodiesStand) {
    Start();
    TMainWnd& w = wnd();
    host().command(203);
    RunSteps(500);
    ASSERT_EQ(Simulate, 1);
    // The moon must have moved; otherwise a save that wrote the initial positions would pass as
    // well.
    ASSERT_NE(w.pm[1].x, w.pm[1].x0);
    // A copy taken before the save, to compare with the body afterwards and to build the expected
    // line from.
    const PunktMaterialny moon = w.pm[1];
    const std::uint64_t scene = SceneRightOfPanelHash();
    Save(Path("w biegu.kul"));
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(GlobalT, 500); // kept in memory, not in the file
    // Compares the fields laid out before px and leaves out px and whatever follows it, so the
    // order of the fields in PunktMaterialny matters here.
    EXPECT_EQ(std::memcmp(&w.pm[1], &moon, offsetof(PunktMaterialny, px)), 0);
    const std::string data = system_file_number(moon.m) + " " + system_file_number(moon.x) + " " +
                             system_file_number(moon.y) + " " + system_file_number(moon.vx) + " " +
                             system_file_number(moon.vy) + " 1 0\r\n";
    const std::string bytes = Read(Path("w biegu.kul"));
    // The moon is the last body, so its line ends the file. It is built with the program's own
    // number format, as the simulated values are not known beforehand.
    EXPECT_EQ(bytes.substr(bytes.size() - data.size()), data);
    // The picture stays as the run left it; the time display shows where it stopped.
    EXPECT_EQ(SceneRightOfPanelHash(), scene);
    // The display holds the clock divided by 3600: 500 / 3600 is about 0.139.
    EXPECT_EQ(w.ds[2].war, static_cast<float>(500.0 / 3600));
}

TEST_F(FilesTest, CancelledDialogsChangeNothing) {
    Start();
    SetSystem(3600, 1e-9, 1e-9, 6.67e-11, kExampleBodies);
    const Snapshot before = Take();
    MarkPanel();
    host().cancel_file();
    Command(100);
    host().cancel_file();
    Command(101);
    EXPECT_TRUE(host().boxes().empty());
    // A full path too long for the dialogs' buffers is told, and changes nothing either.
    host().answer_box(IDOK);
    // The name alone has 259 characters, more than the 256 that the buffers hold, whatever folder
    // it is in.
    host().answer_file(Path(std::string(255, 'a') + ".kul"));
    Command(101);
    Write("b.kul", kExample);
    host().answer_box(IDOK);
    // Leads back to the b.kul just written, but the detour alone adds 260 characters. The refusal
    // must come from the length and not from a missing file.
    host().answer_file(dir_.string() + "/" + std::string(250, 'b') + "/../b.kul");
    Command(100);
    ASSERT_EQ(host().boxes().size(), 2u);
    ExpectStopBox(0, "Nie można zapisać pliku: nazwa jest zbyt długa.");
    ExpectStopBox(1, "Nie można otworzyć pliku: nazwa jest zbyt długa.");
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(PanelMarked());
    // b.kul was written by the test itself; the save with the long name left nothing.
    EXPECT_EQ(Entries(), std::vector<std::string>{"b.kul"});
}

TEST_F(FilesTest, AFileThatIsNoSystemIsRefusedAndTheOldSystemStays) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string detail; // the reader's sentence
    };
    // Six bytes over the limit with a valid first line, so the size and not the contents is what
    // gets it refused.
    const std::string big = "3600\r\n" + std::string(kSystemFileMaxBytes, ' ');
    const Case cases[] = {
        {"it ends early", "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n2\r\nA\r\n1 2 3 4 5 6 0\r\nB\r\n",
         "Błąd w wierszu 8: plik kończy się za wcześnie, brak masy ciała 2."},
        {"eleven bodies", "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n11\r\n",
         "Błąd w wierszu 4: liczba ciał musi wynosić od 0 do 10."},
        {"a count below zero", "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n-1\r\n",
         "Błąd w wierszu 4: liczba ciał musi wynosić od 0 do 10."},
        {"a value that is no number", "3600\r\nduża 1e-09\r\n",
         "Błąd w wierszu 2: skala pozioma nie jest liczbą."},
        {"a name of 21 characters",
         "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n1\r\n123456789012345678901\r\n1 2 3 4 5 6 0\r\n",
         "Błąd w wierszu 5: nazwa ciała 1 ma więcej niż 20 znaków."},
        {"an empty file", "",
         "Błąd w wierszu 1: plik kończy się za wcześnie, brak kroku czasowego."},
        {"a file too long", big, "Plik jest zbyt duży (ponad 1 MB), by mógł zawierać układ ciał."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        // A system unlike the one in any of the files, so a value taken over before the error was
        // found would show in the snapshot.
        SetSystem(60, 2e-6, 2e-6, 1e-10,
                  {{"Stary", 1e20, 1e6, 0, 0, 10, 5, 1}, {"Drugi", 1e20, -1e6, 0, 0, -10, 5, 0}});
        const Snapshot before = Take();
        MarkPanel();
        Write("zly.kul", c.bytes);
        host().answer_box(IDOK);
        Load(Path("zly.kul"));
        EXPECT_EQ(host().boxes().size(), 1u);
        // The box has three parts, each on a line of its own: the file's full path, the reader's
        // sentence, and the word that the old system is unchanged.
        ExpectStopBox(0, "Plik " + Path("zly.kul") + " nie zawiera układu ciał.\n" + c.detail +
                             "\nDotychczasowy układ pozostał bez zmian.");
        EXPECT_EQ(Take(), before);
        EXPECT_TRUE(PanelMarked()); // the picture stays as it was
        TearDown();
        SetUp();
    }
}

TEST_F(FilesTest, AFileThatCannotBeOpenedIsRefused) {
    Start();
    SetSystem(60, 2e-6, 2e-6, 1e-10, {{"Stary", 1e20, 1e6, 0, 0, 10, 5, 1}});
    const Snapshot before = Take();
    fs::create_directory(Path("katalog.kul"));
    const struct {
        std::string path, reason;
    } cases[] = {
        {Path("nie ma.kul"), "nie ma takiego pliku ani katalogu"},
        {Path("katalog.kul"), "to jest katalog"},
        {Path("nie ma/a.kul"), "nie ma takiego pliku ani katalogu"},
    };
    // The cases share one window and their boxes add up, so case i is answered by box i.
    for (size_t i = 0; i < std::size(cases); i++) {
        host().answer_box(IDOK);
        Load(cases[i].path);
        ExpectStopBox(i,
                      "Nie można otworzyć pliku " + cases[i].path + ": " + cases[i].reason + ".");
    }
    // Taken once after all three refusals; a change made by any of them would still show.
    EXPECT_EQ(Take(), before);
}

TEST_F(FilesTest, AFileNamedAtStartUpIsLoadedOnceTheWindowIsUp) {
    Write("uklad.kul", kExample);
    // Must come before Start(), which takes the name over while the window starts.
    SetStartupFile(Path("uklad.kul"));
    Start();
    SpyWnd& w = wnd();
    ASSERT_NO_FATAL_FAILURE(ExpectExampleLoaded());
    // The window was drawn as it started, then once more with the loaded system.
    EXPECT_EQ(w.passes.size(), 2u);
    // The file dialogs start beside it.
    EXPECT_EQ(fs::path(NazwaZbioru), fs::path(Path("uklad.kul")).parent_path());
    // Handed over once: a second window starts with its own system.
    EXPECT_EQ(TakeStartupFile(), "");
}

TEST_F(FilesTest, ARefusedFileAtStartUpIsToldAndTheStartUpSystemStays) {
    Start();
    // The start-up system without a file named, for comparison with each refused start below.
    const Snapshot plain = Take();
    TearDown();
    // The paths are built after TearDown but remain right, as SetUp makes the folder again under
    // the same name.
    const struct {
        std::string path, box;
    } cases[] = {
        {Path("nie ma.kul"),
         "Nie można otworzyć pliku " + Path("nie ma.kul") + ": nie ma takiego pliku ani katalogu."},
        {Path("katalog.kul"),
         "Nie można otworzyć pliku " + Path("katalog.kul") + ": to jest katalog."},
        {Path("zly.kul"), "Plik " + Path("zly.kul") +
                              " nie zawiera układu ciał.\nBłąd w wierszu 4: liczba ciał musi "
                              "wynosić od 0 do 10.\nDotychczasowy układ pozostał bez zmian."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp(); // a fresh folder too
        // SetUp has just emptied the folder, so the directory and the bad file are made anew for
        // each case.
        fs::create_directory(Path("katalog.kul"));
        Write("zly.kul", "3600\r\n1e-09 1e-09\r\n6.67e-11\r\n11\r\n");
        SetStartupFile(c.path);
        host().answer_box(IDOK);
        Start();
        ASSERT_EQ(host().boxes().size(), 1u);
        ExpectStopBox(0, c.box);
        EXPECT_EQ(Take(), plain);
        TearDown();
    }
    // The loop ends torn down, and the framework will call TearDown once more.
    SetUp();
}

TEST_F(FilesTest, ARefusedLoadLetsAPausedRunGoOn) {
    Start();
    TMainWnd& w = wnd();
    host().command(203);
    RunSteps(100);
    ASSERT_EQ(Simulate, 1);
    Write("zly.kul", "nic\r\n");
    const std::uint64_t scene = SceneHash();
    host().answer_box(IDOK);
    Load(Path("zly.kul"));
    EXPECT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(Simulate, 1);
    EXPECT_EQ(w.PMNumber, 2);
    EXPECT_STREQ(w.pm[1].name, "Księżyc");
    // The picture stays; the run goes on once nothing waits, as the message loop's idle
    // action lets it.
    EXPECT_EQ(SceneHash(), scene);
    w.ResumeRun();
    RunSteps(100);
    // 100 steps before the refused load and 100 after it: the clock went on from where it stood
    // and did not start again.
    EXPECT_EQ(GlobalT, 200);
}

TEST_F(FilesTest, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
    Start();
    SetSystem(3600, 1e-9, 1e-9, 6.67e-11, kExampleBodies);
    Write("dobry.kul", kExample);
    fs::create_directory(Path("katalog.kul"));
    // The last path goes through dobry.kul, a regular file, as if it were a folder.
    const struct {
        std::string path, reason;
    } cases[] = {
        {Path("nie ma/a.kul"), "nie ma takiego pliku ani katalogu"},
        {Path("katalog.kul"), "to jest katalog"},
        {Path("dobry.kul/a.kul"), "część ścieżki nie jest katalogiem"},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        host().answer_box(IDOK);
        Save(cases[i].path);
        ExpectStopBox(i, "Nie można zapisać pliku " + cases[i].path + ": " + cases[i].reason + ".");
    }
    // A name that the file cannot store: nothing is written, the old file stays.
    TMainWnd& w = wnd();
    // The two Japanese characters have no code in Windows-1250, so the text of the file cannot be
    // made. The steps that follow also move the bodies, so a save that went through would not
    // leave kExample in the file.
    w.pm[1].set_name("Planeta 日本");
    host().answer_box(IDOK);
    host().command(203);
    RunSteps(3);
    Save(Path("dobry.kul"));
    ASSERT_EQ(host().boxes().size(), 4u);
    EXPECT_NE(host().boxes()[3].text.find("Nie można zapisać układu"), std::string::npos);
    EXPECT_EQ(host().boxes()[3].style, kStopBox);
    // The save stops the run even though it failed.
    EXPECT_EQ(Simulate, 0);
    EXPECT_EQ(Read(Path("dobry.kul")), kExample);
    // Neither the saves to bad paths nor the refused name left a temporary file behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dobry.kul", "katalog.kul"}));
}

// Errors of the system are told in words, and a failed save leaves no file of its own.
TEST_F(FilesTest, SystemErrorsAreToldInWordsAndAFailedSaveLeavesNothing) {
    Start();
    SetSystem(3600, 1e-9, 1e-9, 6.67e-11, kExampleBodies);
    Write("dobry.kul", kExample);
    // The link names itself, so following it never ends and the system reports a loop.
    fs::create_symlink("petla.kul", Path("petla.kul"));
    const std::string loop = "zbyt wiele dowiązań symbolicznych (dowiązania tworzą pętlę)";
    host().answer_box(IDOK);
    Load(Path("petla.kul"));
    ExpectStopBox(0, "Nie można otworzyć pliku " + Path("petla.kul") + ": " + loop + ".");
    host().answer_box(IDOK);
    Save(Path("petla.kul"));
    ExpectStopBox(1, "Nie można zapisać pliku " + Path("petla.kul") + ": " + loop + ".");
    // The failed save must not have put a regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(Path("petla.kul")));

    // Every name of the new file beside the old one is taken.
    std::vector<std::string> taken;
    // The program runs inside the test's process, so getpid() gives the number it uses in its
    // temporary names. Taking the numbers 0 to 99 leaves it none to try.
    for (int n = 0; n < 100; n++) {
        taken.push_back(".kulmera-" + std::to_string(getpid()) + "-" + std::to_string(n));
        Write(taken.back(), "");
    }
    host().answer_box(IDOK);
    Save(Path("dobry.kul"));
    ExpectStopBox(2, "Nie można zapisać pliku " + Path("dobry.kul") +
                         ": wszystkie nazwy pliku tymczasowego w tym katalogu są zajęte.");
    // Freed before the next save, which must get as far as writing, and before the folder's
    // entries are compared at the end.
    for (const std::string& name : taken)
        fs::remove(Path(name));

    // Beyond the file-size limit the write fails as a write, and the program goes on.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    // The file to be written has 99 bytes, so a limit of 64 is crossed partway. Only the soft
    // limit is lowered, so the process may raise it again without special rights.
    limit.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    host().answer_box(IDOK);
    Save(Path("dobry.kul"));
    // Restored straight after the save, before any check, because the limit holds for every file
    // that the process writes, the test's own output included.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    ExpectStopBox(3, "Nie można zapisać pliku " + Path("dobry.kul") +
                         ": plik przekroczyłby dopuszczalny rozmiar.");

    EXPECT_EQ(host().boxes().size(), 4u);
    EXPECT_EQ(Read(Path("dobry.kul")), kExample);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dobry.kul", "petla.kul"}));
}

TEST_F(FilesTest, ASaveReplacesAFileWholeKeepingItsPermissions) {
    Start();
    SetSystem(3600, 1e-9, 1e-9, 6.67e-11, kExampleBodies);
    // Over 500 bytes against the 99 of the new contents, so a file written over in place without
    // being cut would show its old tail.
    Write("stary.kul", "stara treść, dłuższa niż nowa" + std::string(500, '.'));
    // 0640 is not what a new file gets under the umask used below, so finding it afterwards means
    // that it was carried over.
    ASSERT_EQ(chmod(Path("stary.kul").c_str(), 0640), 0);
    Save(Path("stary.kul"));
    EXPECT_EQ(Read(Path("stary.kul")), kExample);
    EXPECT_EQ(fs::status(Path("stary.kul")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A new file gets the usual permissions less the umask.
    const mode_t mask = umask(022);
    Save(Path("nowy.kul"));
    umask(mask);
    // 0666 less 022 is 0644: the owner reads and writes, the others only read.
    EXPECT_EQ(fs::status(Path("nowy.kul")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // Through a link, the file it names is replaced and the link stays.
    Write("cel.kul", "stare");
    fs::create_symlink("cel.kul", Path("link.kul"));
    Save(Path("link.kul"));
    EXPECT_TRUE(fs::is_symlink(Path("link.kul")));
    EXPECT_EQ(Read(Path("cel.kul")), kExample);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"cel.kul", "link.kul", "nowy.kul", "stary.kul"}));
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(FilesTest, ALoadWhileADataTableIsShownDropsTheTable) {
    Start();
    TMainWnd& w = wnd();
    host().command(203);
    RunSteps(2);
    // Read before the load and used again for the clicks after it, where the same point must hit
    // the loaded star.
    const int x = w.pm[0].px, y = w.pm[0].py;
    host().mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    host().mouse(WM_RBUTTONUP, x, y);
    RunSteps(0);
    ASSERT_EQ(w.CurrentWork, DATATABLE);
    // xtmp is -1 while no table is shown, so this makes sure that there is one for the load to
    // drop.
    ASSERT_NE(w.xtmp, -1);
    host().mouse(WM_MOUSEMOVE, x + 1, y);
    RunSteps(0);
    // The cursor changes over the table; checked here so that the return to the arrow after the
    // load means something.
    ASSERT_EQ(host().cursor(), I_Cursor);
    Write("uklad.kul", kExample);
    Load(Path("uklad.kul"));
    EXPECT_EQ(w.xtmp, -1);
    EXPECT_EQ(w.CurrentWork, SIMUL);
    EXPECT_EQ(host().cursor(), Arr_Cursor);
    // The panel is painted again, and the next right-clicks neither restore the old area
    // nor start the loaded system: the loaded star's table, then the scene as it was.
    EXPECT_EQ(host().pixels().pixel(50, 300), 0xC0C0C0u);
    const std::uint64_t scene = SceneHash();
    for (int click = 0; click < 2; click++) {
        host().mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
        host().mouse(WM_RBUTTONUP, x, y);
        RunSteps(0);
        // The first click must open a table, so xtmp is not -1, and the second must close it, so
        // xtmp is -1 again.
        EXPECT_EQ(w.xtmp == -1, click == 1);
    }
    EXPECT_EQ(Simulate, 0);
    // Closing the table puts back the picture beneath it. An area kept from before the load would
    // bring back part of the old system's scene and change the hash.
    EXPECT_EQ(SceneHash(), scene);
}

} // namespace
