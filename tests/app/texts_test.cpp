// The texts the program shows, walked in both languages: every menu, both dialogs, every message
// box the program raises, the title, the energy window, the texts of the system files' reasons.
// In English no Polish is left; in Polish they are those of the Polish program, which
// tests/app/texts_pl.txt records (and texts_en.txt the English ones, for a reader's eye).
#include "app_fixture.h"

#include "energy/energywnd.h"
#include "help/guide.h"
#include "i18n/i18n.h"
#include "image/gif_image.h"
#include "image/gif_table.h"
#include "model/simulation.h"
#include "model/system_file.h"
#include "pace/pace.h"
#include "resources/kulmera_resources.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Words of the program's Polish texts that are no English words, as they read without their
// diacritics (a Polish letter is found on its own).
constexpr const char* kPolishWords[] = {
    "bez",          "bilans",     "dane",        "obiektu",   "blad",      "blednia",
    "brak",         "cial",       "ciala",       "chcesz",    "czas",      "czy",
    "druga",        "duzy",       "dryf",        "energia",   "energii",   "grawitacji",
    "informacja",   "jest",       "kosmiczna",   "kosmiczne", "krok",      "kroki",
    "krokow",       "kroku",      "laduj",       "liczba",    "liczby",    "lub",
    "maly",         "masa",       "masy",        "mozna",     "mozesz",    "nazwa",
    "nazwy",        "nie",        "obiekt",      "obiekty",   "obiektow",  "oddzialywania",
    "otworz",       "otworzyc",   "parametry",   "pierwsza",  "plik",      "pliki",
    "pliku",        "polozenie",  "porzuc",      "poza",      "pracy",     "prace",
    "predkosc",     "predkosci",  "programie",   "programu",  "punkt",     "punktow",
    "rozmiar",      "satelita",   "skala",       "slad",      "slonce",    "sredni",
    "stala",        "symulacji",  "tak",         "uklad",     "ukladu",    "uklady",
    "usun",         "wartosc",    "wartosci",    "wiersz",    "wierszu",   "wstaw",
    "wszystkie",    "zapamietaj", "zapisac",     "zapisz",    "zatwierdz", "zawiera",
    "ziemia",       "zbior",      "zbioru",      "znak",      "znakow",    "ksiezyc",
    "nieokreslony", "wybierz",    "ostrzezenie",
};

constexpr std::string_view kPolishLetters[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                               "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};

// The first Polish letter or word in `text`; empty when there is none.
std::string PolishIn(std::string_view text) {
    for (std::string_view letter : kPolishLetters)
        if (text.find(letter) != std::string_view::npos) return std::string(letter);
    std::string word;
    const auto check = [&]() -> bool {
        for (const char* w : kPolishWords)
            if (word == w) return true;
        word.clear();
        return false;
    };
    for (const char c : text) {
        if (c == '&') continue; // a mnemonic's mark is within its word
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (check()) return word;
    }
    return check() ? word : std::string();
}

// One text the program showed and where.
struct Shown {
    std::string where;
    std::string text;
};

// A text as a line of the record: line ends and tabs written as \n and \t.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string Record(const std::vector<Shown>& shown) {
    std::string out;
    for (const Shown& s : shown)
        out += s.where + "\t" + Escaped(s.text) + "\n";
    return out;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProgramTexts : public AppTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        SetDrawnTextObserver(nullptr);
        AppTest::TearDown();
        i18n::SetLanguage("pl");
        InstallResources(KulmeraResources());
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    // The program started in `language`, then taken through everything that shows a text.
    std::vector<Shown> Walk(const char* language);

    // The walk compared with the record tests/app/texts_LANGUAGE.txt; the walk as it went is
    // left in the test's build folder for a record that is out of date.
    void ExpectRecord(const char* language, const std::vector<Shown>& shown) {
        const std::string name = std::string("texts_") + language + ".txt";
        const std::string actual = Record(shown);
        std::ofstream(fs::path(KULMERA_TEST_OUTPUT) / name, std::ios::binary) << actual;
        const std::string expected =
            ReadFile(fs::path(KULMERA_TEST_SOURCE) / "tests" / "app" / name);
        EXPECT_EQ(actual, expected)
            << "the texts differ from tests/app/" << name << "; the walk as it went is in "
            << KULMERA_TEST_OUTPUT << "/" << name;
    }

private:
    // A drawn text once, its numbers as '#': the windows repaint as a run goes, with new values.
    void AddDrawn(std::string_view text) {
        std::string shape;
        for (const char c : text) {
            if (std::isdigit(static_cast<unsigned char>(c))) {
                if (shape.empty() || shape.back() != '#') shape += '#';
            } else {
                shape += c;
            }
        }
        Add("drawn", shape);
    }
    void Add(std::string where, std::string text) {
        // The test's own folder is no text of the program.
        for (std::size_t at; (at = text.find(dir_.string())) != std::string::npos;)
            text.replace(at, dir_.string().size(), "<folder>");
        if (text.empty()) return;
        // Once each: the same dialog opened again shows nothing new.
        for (const Shown& s : shown_)
            if (s.where == where && s.text == text) return;
        shown_.push_back({std::move(where), std::move(text)});
    }
    void AddMenu(const std::vector<HostMenuItem>& items, const std::string& path) {
        for (const HostMenuItem& item : items) {
            if (item.kind == HostMenuItem::Kind::Separator) continue;
            Add("menu " + path, item.text);
            if (item.kind == HostMenuItem::Kind::Popup)
                AddMenu(item.items, path + "/" + std::to_string(&item - items.data()));
        }
    }
    void AddMenus(const std::string& when) { AddMenu(MenuSnapshot(GetMenu(wnd().HWindow)), when); }
    void AddBoxesAndDialogs() {
        const auto& boxes = host().boxes();
        for (; boxes_seen_ < boxes.size(); ++boxes_seen_) {
            Add("box caption", boxes[boxes_seen_].caption);
            Add("box", boxes[boxes_seen_].text);
        }
        const auto& dialogs = host().dialogs();
        for (; dialogs_seen_ < dialogs.size(); ++dialogs_seen_) {
            const HeadlessHost::DialogRecord& d = dialogs[dialogs_seen_];
            Add("dialog " + d.name + " caption", d.caption);
            for (const DialogItem& item : d.shown)
                Add("dialog " + d.name + " " + std::to_string(item.id), item.text);
        }
    }
    // Runs the loop until the simulated time reaches `t`.
    void RunUntil(double t) {
        bool ended = false;
        host().on_idle([&] {
            if (!ended && GlobalT >= t) {
                host().key(WM_KEYDOWN, VK_SPACE);
                ended = true;
            }
        });
        RunUntilIdle();
        host().on_idle(nullptr);
    }

    fs::path dir_;
    std::vector<Shown> shown_;
    std::size_t boxes_seen_ = 0, dialogs_seen_ = 0;
};

std::vector<Shown> ProgramTexts::Walk(const char* language) {
    EXPECT_TRUE(i18n::SetLanguage(language));
    dir_ = fs::temp_directory_path() / ("kulmera_texts_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    AppTest::SetUp();
    SetDrawnTextObserver([this](std::string_view text) { AddDrawn(text); });
    Start();

    // The title, with the pace of an unpaced run, and the pace's other forms.
    Add("title", host().window_spec().title);
    for (double rate : {1.0, 2.0, 5.0, 22.0, 187.5, 3000.0, 0.0})
        Add("title", PaceTitle("Kulmera v.1.0", rate));
    AddMenus("start-up");

    // The parameters dialog: three values of 0, then text that is no number and a value beyond
    // single precision.
    for (int k = 0; k < 5; k++)
        host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 101, "0");
        HeadlessHost::type(d, 102, "0");
        HeadlessHost::type(d, 103, "0");
        HeadlessHost::press(d, 6);
        HeadlessHost::type(d, 101, "abc");
        HeadlessHost::type(d, 102, "1e39");
        HeadlessHost::type(d, 103, "1");
        HeadlessHost::press(d, 6);
        HeadlessHost::press(d, 7);
    });
    Command(202);
    AddBoxesAndDialogs();

    // The body dialog: a name a file cannot hold, a mass that is no mass, a number too large.
    for (int k = 0; k < 5; k++)
        host().answer_box(IDOK);
    host().drive_dialog([](DialogInstance& d) {
        HeadlessHost::type(d, 104, "Pla\xe2\x98\x83neta");
        HeadlessHost::type(d, 105, "-5");
        HeadlessHost::type(d, 106, "abc");
        HeadlessHost::type(d, 107, "1e39");
        HeadlessHost::press(d, 6);
        HeadlessHost::type(d, 104, "A\nB");
        HeadlessHost::type(d, 105, "1");
        HeadlessHost::type(d, 106, "0");
        HeadlessHost::type(d, 107, "0");
        HeadlessHost::press(d, 6);
        HeadlessHost::escape(d);
    });
    Command(500);
    AddBoxesAndDialogs();

    // New bodies up to the limit, and one more.
    for (int k = 0; k < 8; k++) {
        host().drive_dialog([](DialogInstance& d) { HeadlessHost::escape(d); });
        Command(200);
    }
    host().answer_box(IDOK);
    Command(200);
    AddBoxesAndDialogs();
    AddMenus("ten bodies");

    // The deletion's questions, About, the closing question.
    host().answer_box(IDNO);
    Command(600);
    host().answer_box(IDNO);
    Command(206);
    host().answer_box(IDOK);
    Command(102);
    host().answer_box(IDNO);
    host().close();
    RunSteps(0);
    AddBoxesAndDialogs();

    // The guide: none in the data folders, and one that the desktop does not open.
    host().answer_box(IDOK);
    ShowGuide(wnd().HWindow, {});
    for (const fs::path& folder : {dir_ / "pomoc", dir_ / "pomoc" / language}) {
        fs::create_directories(folder);
        std::ofstream(folder / "kulmera.html") << "<html></html>";
    }
    host().open_documents(false);
    host().answer_box(IDOK);
    ShowGuide(wnd().HWindow, {dir_});
    AddBoxesAndDialogs();

    // The load dialog, and a file that holds no system.
    { std::ofstream(dir_ / "bad.kul", std::ios::binary) << "1\r\n1e-5 1e-5\r\n6.67e-11\r\n1\r\n"; }
    host().answer_file((dir_ / "bad.kul").string());
    host().answer_box(IDOK);
    Command(100);
    // A file that is not there, a folder, and a name longer than the dialog's buffer.
    for (const fs::path& missing : {dir_ / "none.kul", dir_}) {
        host().answer_file(missing.string());
        host().answer_box(IDOK);
        Command(100);
    }
    host().answer_file((dir_ / std::string(300, 'a')).string());
    host().answer_box(IDOK);
    Command(100);
    for (const FileDialogRequest& r : host().file_requests()) {
        Add("file dialog title", r.title);
        for (const auto& [description, pattern] : r.filters)
            Add("file dialog filter", description);
    }
    AddBoxesAndDialogs();

    // The energy window, without points and after a run; the run's demonstrations.
    Command(207);
    Add("energy window title", wnd().EnergyWnd ? [&] {
        char title[64] = {};
        GetWindowText(wnd().EnergyWnd->HWindow, title, sizeof title);
        return std::string(title);
    }()
                                               : std::string());
    Command(205);
    host().command(203);
    RunUntil(3000);
    Command(400);
    AddMenus("first cosmic velocity");
    Command(401);
    AddMenus("second cosmic velocity");
    SetDrawnTextObserver(nullptr);

    // The reasons of the system files' reader and writer.
    const char* const refused[] = {
        "",
        "x",
        "1e999",
        "1\r\n1e-5 1e-5\r\n6.67e-11\r\n1.5\r\n",
        "1\r\n1e-5 1e-5\r\n6.67e-11\r\n11\r\n",
        "1\r\n1e-5 1e-5\r\n6.67e-11\r\n1\r\nabcdefghijklmnopqrstuvwxyz\r\n",
        "1\r\n1e-5 1e-5\r\n6.67e-11\r\n1\r\nA\r\n1 0 0 0 0 99999 0\r\n",
        "1\r\n1e-5 1e-5\r\n6.67e-11\r\n1\r\nA\r\n1 0 0 0 0 1 99999999999\r\n",
    };
    for (const char* bytes : refused)
        Add("system file", parse_system_file(bytes).error.message);
    Add("system file", parse_system_file(std::string(2 << 20, ' ')).error.message);
    Add("system file",
        parse_system_file(std::string_view("1\r\n1e-5 1e-5\r\n6.67e-11\r\n1\r\na\0b\r\n", 30))
            .error.message);
    SystemFile bad{1, 1e-5, 1e-5, 6.67e-11, {}};
    for (const char* name : {"Pla\xe2\x98\x83neta", "A\rB", "\xff", "abcdefghijklmnopqrstuvwxyz"}) {
        bad.bodies = {{name, 1, 0, 0, 0, 0, 1, false}};
        Add("system file", write_system_file(bad).error.message);
    }
    bad.bodies = {{"A", std::nan(""), 0, 0, 0, 0, 1, false}};
    Add("system file", write_system_file(bad).error.message);
    bad.bodies = {{"A", 1, 0, 0, 0, 0, 70000, false}};
    Add("system file", write_system_file(bad).error.message);
    bad.bodies.assign(kSystemFileMaxBodies + 1, {"A", 1, 0, 0, 0, 0, 1, false});
    Add("system file", write_system_file(bad).error.message);
    return shown_;
}

TEST_F(ProgramTexts, InEnglishNoPolishIsLeft) {
    const std::vector<Shown> shown = Walk("en");
    ASSERT_GT(shown.size(), 150u);
    for (const Shown& s : shown) {
        const std::string polish = PolishIn(s.text);
        EXPECT_TRUE(polish.empty()) << s.where << ": \"" << s.text << "\" has \"" << polish << "\"";
    }
    ExpectRecord("en", shown);
}

TEST_F(ProgramTexts, InPolishTheyAreThoseOfThePolishProgram) {
    const std::vector<Shown> shown = Walk("pl");
    ExpectRecord("pl", shown);
    // The walk finds Polish where there is Polish to find.
    std::size_t polish = 0;
    for (const Shown& s : shown)
        polish += !PolishIn(s.text).empty();
    EXPECT_GT(polish, shown.size() / 2);
}

// A picture as it shows at its own size: the hash of its pixels.
std::uint64_t Shows(Image& image) {
    Surface s(140, 140);
    HDC dc = CreateSurfaceDC(&s, {});
    image.show(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
    DeleteSurfaceDC(dc);
    return s.hash();
}

// The panel's captions are pictures: in English each picture that has words is read from the
// English folder of the data folder, every other one from the data folder itself.
TEST(PanelPictures, AreTheLanguagesWhereItHasDrawnThem) {
    if (!BuildTreeHasPictures()) GTEST_SKIP() << "the build tree has no pictures";
    const fs::path data(KULMERA_TEST_PICTURES);
    for (const char* language : {"pl", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(i18n::SetLanguage(language));
        SetPictureSearchPath({data});
        ASSERT_EQ(LoadPictures(), 17);
        int own = 0;
        for (int k = 0; k < 17; k++) {
            SCOPED_TRACE(PictureFileName(k));
            fs::path file = data / language / PictureFileName(k);
            if (std::string(language) == "pl" || !fs::exists(file))
                file = data / PictureFileName(k);
            else
                ++own;
            GIFImage expected;
            ASSERT_EQ(expected.read(file.c_str()), 1);
            EXPECT_EQ(Shows(*Gif[k]), Shows(expected));
        }
        // All but G's label (no words of a language), the Earth and the spares; the launch
        // speed's label stands in four slots.
        EXPECT_EQ(own, std::string(language) == "en" ? 12 : 0);
        FreePictures();
    }
    i18n::SetLanguage("pl");
}

// The text of an HTML page: its markup and the example files' names left out.
std::string PageText(std::string page) {
    std::string text;
    bool in_tag = false;
    for (const char c : page) {
        if (c == '<') in_tag = true;
        if (!in_tag) text += c;
        if (c == '>') {
            in_tag = false;
            text += ' ';
        }
    }
    std::string words, word;
    std::istringstream in(text);
    while (in >> word)
        if (word.find(".kul") == std::string::npos) words += word + " ";
    return words;
}

TEST(Guide, InEnglishHasNoPolishAndInPolishIsItsSource) {
    const fs::path data(KULMERA_TEST_PICTURES);
    const std::string english = ReadFile(data / "pomoc" / "en" / "kulmera.html");
    ASSERT_FALSE(english.empty());
    EXPECT_NE(english.find("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">"),
              std::string::npos);
    const std::string text = PageText(english);
    EXPECT_EQ(PolishIn(text), "") << text;
    EXPECT_NE(text.find("Kulmera — how to use the program"), std::string::npos);
    EXPECT_EQ(ReadFile(data / "pomoc" / "kulmera.html"),
              ReadFile(fs::path(KULMERA_TEST_SOURCE) / "guide" / "kulmera.xhtml"));
}

TEST(PolishIn, FindsLettersAndWordsOnly) {
    EXPECT_EQ(PolishIn("Body data"), "");
    EXPECT_EQ(PolishIn("Dane obiektu"), "dane");
    EXPECT_EQ(PolishIn("&Wartości początkowe"), "ą");
    EXPECT_EQ(PolishIn("Ws&taw nowy obiekt"), "wstaw"); // the '&' breaks no word
    EXPECT_EQ(PolishIn("Nie"), "nie");
    EXPECT_EQ(PolishIn("Nieve"), "");
}

} // namespace
