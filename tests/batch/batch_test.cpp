// The batch mode as a user runs it: the real program with no display, its CSV against the model
// stepped here, its PNG and digest against the headless window after the same steps, and what
// it refuses.
#include "app_fixture.h"

#include "batch/batch.h"
#include "fileio/file_access.h"
#include "model/invariants.h"
#include "model/simulation.h"
#include "model/system_file.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The start-up system, with a name that CSV must quote and a trace.
const SystemFile kStartUp{1,
                          1e-5,
                          1e-5,
                          6.67e-11,
                          {{"Ziemia", 6e24, 0, 0, 0, 0, 10, false},
                           {"Księżyc, \"mały\"", 1000, 6.4e6, 0, 0, 8000, 1, true}}};

struct Ran {
    int status = -1;
    std::string out, err;
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BatchTest : public AppTest {
protected:
    void SetUp() override {
#ifndef KULMERA_PROGRAM
        GTEST_SKIP() << "the program is not built (no Qt)";
#endif
        AppTest::SetUp();
        dir_ = fs::path(KULMERA_TEST_OUTPUT) / "batch" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(Path("start.kul"), std::ios::binary) << *write_system_file(kStartUp).bytes;
    }

    std::string Path(const std::string& name) const {
        return (dir_ / name).string();
    }

    // The program started in the test's folder with no display at all, and a Qt platform that
    // would need one: the batch mode must not look for it. Every signal has its default action
    // (whatever this process ignores), and each of `limits` (resource, soft limit) is set.
    // Its standard output goes to `out_path` (by default the file "stdout"), its standard
    // error to "stderr". The process id, or -1.
    pid_t Spawn(const std::vector<std::string>& args, const std::string& out_path = {},
                const std::vector<std::pair<int, rlim_t>>& limits = {}) const {
#ifdef KULMERA_PROGRAM
        std::vector<std::string> env;
        for (char** e = environ; *e; e++)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) &&
                std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 &&
                std::strncmp(*e, "LANGUAGE=", 9) != 0)
                env.emplace_back(*e);
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        // The Polish program, whatever the desktop running the tests speaks; --lang says else.
        env.emplace_back("LANGUAGE=pl");
        std::vector<std::string> argv{KULMERA_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> p;
            for (auto& s : strings)
                p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char*> argp = pointers(argv), envp = pointers(env);
        const std::string out = out_path.empty() ? Path("stdout") : out_path;
        const std::string err = Path("stderr");
        const std::string cwd = dir_.string();
        // Between fork and exec only async-signal-safe calls on what is prepared above.
        const pid_t pid = fork();
        if (pid != 0) return pid;
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 ||
            chdir(cwd.c_str()) != 0)
            _exit(126);
        for (int sig = 1; sig < NSIG; sig++)
            signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const auto& [resource, value] : limits) {
            rlimit limit{};
            getrlimit(resource, &limit);
            limit.rlim_cur = value;
            if (setrlimit(resource, &limit) != 0) _exit(126);
        }
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
#else
        (void)args;
        (void)out_path;
        (void)limits;
        return -1;
#endif
    }

    // The child's exit status, or -(its signal) when a signal ended it.
    static int Wait(pid_t pid) {
        int wait_status = 0;
        if (pid < 0 || waitpid(pid, &wait_status, 0) != pid) return -1000;
        return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
    }

    // Spawn, then Wait; standard output (unless it went to `out_path`) and error read back.
    Ran Run(const std::vector<std::string>& args, std::string out_path = {},
            const std::vector<std::pair<int, rlim_t>>& limits = {}) const {
        Ran ran;
        ran.status = Wait(Spawn(args, out_path, limits));
        if (out_path.empty()) ran.out = Read(Path("stdout"));
        ran.err = Read(Path("stderr"));
        return ran;
    }

    // The names in the test's folder, but for the child's standard output and error, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != "stdout" && name != "stderr") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The window's state after `steps` steps of the loop, once the file is loaded from the
    // menu and "&Start" chosen, as a user does it.
    void RunInWindow(int steps, const std::string& file = "start.kul") {
        host().answer_file(Path(file));
        host().command(100);
        RunSteps(0);
        host().command(203);
        RunSteps(steps);
    }

    fs::path dir_;
};

std::vector<std::vector<std::string>> ParseCsv(const std::string& text, char separator = ',') {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            i++;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && row.empty()) << "the last row does not end with CR LF";
    return rows;
}

TEST_F(BatchTest, CsvOfAShortRunHoldsTheModelsValuesToTheLastBit) {
    const Ran ran = Run({"--batch", "start.kul", "--steps", "7", "--every", "3", "--csv", "o.csv"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, ""); // not a terminal: no progress bar
    const auto rows = ParseCsv(Read(Path("o.csv")));
    ASSERT_EQ(rows.size(), 1u + 3u); // the header, then steps 0, 3 and 6
    const std::vector<std::string> header = {
        "t",
        "Ziemia x",
        "Ziemia y",
        "Ziemia vx",
        "Ziemia vy",
        "Księżyc, \"mały\" x",
        "Księżyc, \"mały\" y",
        "Księżyc, \"mały\" vx",
        "Księżyc, \"mały\" vy",
        "kinetic",
        "potential",
        "total",
        "momentum x",
        "momentum y",
        "angular momentum",
    };
    EXPECT_EQ(rows[0], header);

    std::vector<PunktMaterialny> pm(2);
    for (std::size_t i = 0; i < pm.size(); i++) {
        const SystemFileBody& b = kStartUp.bodies[i];
        pm[i].init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
    }
    StalaG = kStartUp.StalaG;
    DT = kStartUp.DT;
    GlobalT = 0;
    for (int k = 0, row = 1; k <= 7; k++) {
        if (k > 0) simulation_step(pm);
        if (k % 3 != 0) continue;
        SCOPED_TRACE(k);
        const Invariants q = ComputeInvariants(pm, StalaG);
        const std::vector<double> expected = {
            GlobalT,     pm[0].x, pm[0].y,      pm[0].vx,     pm[0].vy,
            pm[1].x,     pm[1].y, pm[1].vx,     pm[1].vy,     q.kinetic,
            q.potential, q.total, q.momentum.x, q.momentum.y, q.angular_momentum};
        ASSERT_EQ(rows[row].size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); c++)
            EXPECT_EQ(std::strtod(rows[row][c].c_str(), nullptr), expected[c])
                << header[c] << " = " << rows[row][c];
        row++;
    }

    // The window's loop, drawing and all, gives the same rows.
    const Ran drawn = Run({"--batch", "start.kul", "--steps", "5", "--every", "3", "--csv",
                           "drawn.csv", "--png", "o.png"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const Ran bare =
        Run({"--batch", "start.kul", "--steps", "5", "--every", "3", "--csv", "bare.csv"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(Read(Path("drawn.csv")), Read(Path("bare.csv")));
    EXPECT_EQ(ParseCsv(Read(Path("bare.csv"))).size(), 1u + 2u);
}

// --csv-pl: the rows of --csv for a spreadsheet in Polish, which reads a decimal comma and
// semicolons between the fields; its header has the values' units, in the language in use.
TEST_F(BatchTest, ThePolishSpreadsheetsCsvHoldsTheSameRowsInItsOwnFormat) {
    const std::vector<std::string> args{"--batch", "start.kul", "--steps", "7",        "--every",
                                        "3",       "--csv",     "o.csv",   "--csv-pl", "pl.csv"};
    const Ran ran = Run(args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string polish = Read(Path("pl.csv"));
    ASSERT_EQ(polish.substr(0, 3), bom) << "a spreadsheet is told the file is UTF-8";
    const auto rows = ParseCsv(polish.substr(3), ';');
    const auto plain = ParseCsv(Read(Path("o.csv")));
    ASSERT_EQ(rows.size(), plain.size());
    const std::vector<std::string> header = {
        "t [s]",
        "Ziemia x [m]",
        "Ziemia y [m]",
        "Ziemia vx [m/s]",
        "Ziemia vy [m/s]",
        "Księżyc, \"mały\" x [m]",
        "Księżyc, \"mały\" y [m]",
        "Księżyc, \"mały\" vx [m/s]",
        "Księżyc, \"mały\" vy [m/s]",
        "energia kinetyczna [J]",
        "energia potencjalna [J]",
        "energia całkowita [J]",
        "pęd x [kg·m/s]",
        "pęd y [kg·m/s]",
        "moment pędu [kg·m²/s]",
    };
    EXPECT_EQ(rows[0], header);
    for (std::size_t r = 1; r < rows.size(); r++) {
        ASSERT_EQ(rows[r].size(), plain[r].size());
        for (std::size_t c = 0; c < rows[r].size(); c++) {
            std::string field = rows[r][c];
            EXPECT_EQ(field.find('.'), std::string::npos) << field;
            std::replace(field.begin(), field.end(), ',', '.');
            EXPECT_EQ(std::strtod(field.c_str(), nullptr),
                      std::strtod(plain[r][c].c_str(), nullptr))
                << header[c] << ": " << rows[r][c] << " and " << plain[r][c];
        }
    }

    // In English, the header only is another; the default CSV is the same.
    std::vector<std::string> english = args;
    english.insert(english.begin(), {"--lang", "en"});
    english[english.size() - 3] = "en.csv";
    english.back() = "en-pl.csv";
    ASSERT_EQ(Run(english).status, 0);
    EXPECT_EQ(Read(Path("en.csv")), Read(Path("o.csv")));
    const std::string translated = Read(Path("en-pl.csv"));
    EXPECT_EQ(translated.substr(translated.find("\r\n")), polish.substr(polish.find("\r\n")));
    const auto english_rows = ParseCsv(translated.substr(3), ';');
    EXPECT_EQ(english_rows[0][9], "kinetic energy [J]");
    EXPECT_EQ(english_rows[0][14], "angular momentum [kg·m²/s]");
    EXPECT_EQ(english_rows[0][1], "Ziemia x [m]");
}

TEST_F(BatchTest, PngAndDigestAreThoseOfTheWindowAfterTheSameSteps) {
    Start(true);
    RunInWindow(3000);
    ASSERT_EQ(GlobalT, 3000);
    wnd().ShowTime(); // as the batch mode shows where its run ended
    ASSERT_TRUE(host().pixels().write_png(Path("window.png").c_str()));
    const std::string digest =
        StateDigest(std::span<const PunktMaterialny>(wnd().pm, wnd().PMNumber), GlobalT);

    const Ran drawn = Run({"--batch", "start.kul", "--steps", "3000", "--png", "o.png", "--hash"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, digest + "\n");
    // The same writer given the same pixels writes the same bytes.
    EXPECT_TRUE(Read(Path("o.png")) == Read(Path("window.png")))
        << "o.png and window.png in " << dir_;

    // Without the drawing the steps are the same.
    const Ran bare = Run({"--batch", "start.kul", "--steps", "3000", "--hash"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out, drawn.out);
    EXPECT_NE(Run({"--batch", "start.kul", "--steps", "2999", "--hash"}).out, bare.out);
}

TEST_F(BatchTest, TheMethodIsTheFilesOrTheCommandLinesAndTheDigestTellsItApart) {
    SystemFile adaptive = kStartUp;
    adaptive.method = IntegrationMethod::ias15;
    std::ofstream(Path("ias15.kul"), std::ios::binary) << *write_system_file(adaptive).bytes;
    Start(true);
    RunInWindow(2000, "ias15.kul");
    const std::span<const PunktMaterialny> bodies(wnd().pm, wnd().PMNumber);
    const std::string digest = StateDigest(bodies, GlobalT, IntegrationMethod::ias15);

    // The file's method, or the command line's over an Euler file; the loop or not.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--batch", "ias15.kul", "--steps", "2000", "--hash"},
          {"--batch", "start.kul", "--steps", "2000", "--hash", "--method", "ias15"},
          {"--batch", "start.kul", "--steps", "2000", "--png", "o.png", "--hash", "--method",
           "ias15"}}) {
        const Ran ran = Run(args);
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.out, digest + "\n") << args[1] << " " << args.back();
    }
    // The command line's Euler over the file's method; Euler's digest is the state's alone,
    // as it always was, and no two methods share a digest, not even before the first step.
    EXPECT_EQ(Run({"--batch", "ias15.kul", "--steps", "2000", "--hash", "--method", "euler"}).out,
              Run({"--batch", "start.kul", "--steps", "2000", "--hash"}).out);
    std::vector<std::string> at_start;
    for (IntegrationMethod method : kIntegrationMethods)
        at_start.push_back(Run({"--batch", "start.kul", "--steps", "0", "--hash", "--method",
                                std::string(integration_method_token(method))})
                               .out);
    for (std::size_t i = 0; i < at_start.size(); ++i)
        for (std::size_t j = i + 1; j < at_start.size(); ++j)
            EXPECT_NE(at_start[i], at_start[j]) << i << " " << j;
    PunktMaterialny pm[2];
    for (int i = 0; i < 2; ++i) {
        const SystemFileBody& b = kStartUp.bodies[std::size_t(i)];
        pm[i].init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
    }
    EXPECT_EQ(at_start[0], StateDigest(pm, 0) + "\n");
    // Pinned, from the definition (SHA-256 of x, y, vx, vy, fx, fy of each body and t, as
    // little-endian doubles): Euler's digests are those the program gave before it had other
    // methods.
    EXPECT_EQ(StateDigest(pm, 0),
              "91ca4c4acbc35ced4e18a9862a7a07320789997d637bfd5b42567533c8306c60");
}

TEST_F(BatchTest, AStepAtTheAdaptiveMethodsFloorIsTold) {
    const SystemFile collision{1,
                               1e-5,
                               1e-5,
                               1,
                               {{"A", 1, -1, 0, 0, 0, 5, false}, {"B", 1, 1, 0, 0, 0, 5, false}},
                               IntegrationMethod::ias15};
    std::ofstream(Path("collision.kul"), std::ios::binary) << *write_system_file(collision).bytes;
    const Ran ran = Run({"--batch", "collision.kul", "--steps", "3", "--hash"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.err.find("the adaptive method went on at its floor"), std::string::npos)
        << ran.err;
    EXPECT_EQ(ran.out.size(), 65u);
    // A run that never needs the floor says nothing.
    EXPECT_EQ(Run({"--batch", "start.kul", "--steps", "3", "--method", "ias15"}).err, "");
}

TEST_F(BatchTest, PngShowsTheLoadedScaleAndTheFinalTime) {
    // A scale of its own, and a step count that is no multiple of the display's 1500.
    SystemFile far = kStartUp;
    far.SkalaX = far.SkalaY = 4e-6;
    std::ofstream(Path("far.kul"), std::ios::binary) << *write_system_file(far).bytes;
    Start(true);
    RunInWindow(2000, "far.kul");
    ASSERT_EQ(GlobalT, 2000);
    wnd().ShowTime();
    EXPECT_EQ(wnd().ds[1].war, static_cast<float>(1 / 4e-6));
    EXPECT_EQ(wnd().ds[2].war, static_cast<float>(2000.0 / 3600));
    ASSERT_TRUE(host().pixels().write_png(Path("window.png").c_str()));

    const Ran drawn = Run({"--batch", "far.kul", "--steps", "2000", "--png", "o.png"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_TRUE(Read(Path("o.png")) == Read(Path("window.png")))
        << "o.png and window.png in " << dir_;
}

TEST_F(BatchTest, RefusalsAndFailuresAreToldWithTheirExitCode) {
    std::string too_many = *write_system_file(kStartUp).bytes;
    too_many.replace(too_many.find("\r\n2\r\n"), 5, "\r\n11\r\n");
    std::ofstream(Path("eleven.kul"), std::ios::binary) << too_many;
    const std::string sentence = parse_system_file(too_many).error.message;
    ASSERT_FALSE(sentence.empty());
    fs::create_directories(Path("folder"));

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message; // a part of standard error
    };
    const Case cases[] = {
        {{"--batch", "eleven.kul", "--steps", "5"}, 2, sentence},
        {{"--batch", "eleven.kul", "--steps", "5"}, 2, "the file holds no system"},
        {{"--batch", "none.kul", "--steps", "5"},
         2,
         "nie można otworzyć pliku none.kul: nie ma takiego pliku ani katalogu / cannot open "
         "the file"},
        {{"--batch", "start.kul", "--steps", "5", "--every", "0"}, 2, "--every needs a whole"},
        {{"--batch", "start.kul", "--steps", "x"}, 2, "--steps needs a whole number: x"},
        {{"--batch", "start.kul"}, 2, "--steps is missing"},
        {{"--csv", "o.csv"}, 2, "--csv only with --batch"},
        {{"--batch", "start.kul", "--steps", "5", "--csv", "folder"},
         1,
         "nie można zapisać pliku folder: to jest katalog / cannot write the file"},
        {{"--batch", "start.kul", "--steps", "5", "--png", "folder/none/o.png", "--hash"},
         1,
         "cannot write the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Ran ran = Run(c.args);
        EXPECT_EQ(ran.status, c.status) << ran.err;
        EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    }
    // A failed picture leaves the digest to be told all the same.
    EXPECT_EQ(Run(cases[std::size(cases) - 1].args).out.size(), 65u);
    // A digest that cannot be written is a failure too.
    const Ran full = Run({"--batch", "start.kul", "--steps", "5", "--hash"}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write the digest"), std::string::npos) << full.err;
}

// An output that would be written over the input, or both outputs on one file, are refused
// before the run, whatever the spelling: the same file is the same device and inode.
TEST_F(BatchTest, AnOutputOverTheInputOrTheOtherOutputIsRefused) {
    const std::string input = Read(Path("start.kul"));
    fs::create_hard_link(Path("start.kul"), Path("hard.kul"));
    fs::create_symlink("start.kul", Path("soft.kul"));
    fs::create_directories(Path("sub"));
    std::ofstream(Path("old.csv"), std::ios::binary) << "old";
    fs::create_symlink("old.csv", Path("old-link.csv"));
    const auto over = [](const std::string& option, const std::string& path) {
        return option + " wskazuje plik wejściowy / " + option + " names the input file: " + path;
    };
    const std::string same = "--csv i --png wskazują ten sam plik / --csv and --png name the "
                             "same file: ";
    struct Case {
        std::vector<std::string> outputs;
        std::string message;
    };
    const Case cases[] = {
        {{"--csv", "start.kul"}, over("--csv", "start.kul")},
        {{"--png", "start.kul"}, over("--png", "start.kul")},
        {{"--csv", "./start.kul"}, over("--csv", "./start.kul")},
        {{"--csv", "sub/../hard.kul"}, over("--csv", "sub/../hard.kul")},
        {{"--png", "soft.kul"}, over("--png", "soft.kul")},
        {{"--csv", "new.csv", "--png", "new.csv"}, same + "new.csv"},
        {{"--csv", "new.csv", "--png", "./sub/../new.csv"}, same + "./sub/../new.csv"},
        {{"--csv", "old.csv", "--png", "old-link.csv"}, same + "old-link.csv"},
        {{"--csv-pl", "start.kul"}, over("--csv-pl", "start.kul")},
        {{"--csv", "a.csv", "--csv-pl", "a.csv"},
         "--csv i --csv-pl wskazują ten sam plik / --csv and --csv-pl name the same file: a.csv"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--batch", "soft.kul", "--steps", "5"};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        SCOPED_TRACE(c.message);
        const Ran ran = Run(args);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, "kulmera: " + c.message + "\n");
    }
    EXPECT_EQ(Read(Path("start.kul")), input);
    EXPECT_EQ(Read(Path("old.csv")), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"hard.kul", "old-link.csv", "old.csv",
                                                   "soft.kul", "start.kul", "sub"}));
    // Different files are written as asked.
    EXPECT_EQ(
        Run({"--batch", "hard.kul", "--steps", "5", "--csv", "old.csv", "--png", "sub/old.csv"})
            .status,
        0);
}

// Two names that differ only in bytes that are not text (Latin-2 'ł' and 'ą') name two files
// all the way: the run reads the one and writes the other.
TEST_F(BatchTest, NamesThatDifferOnlyInBytesThatAreNotTextAreTwoFiles) {
    const std::string input = Read(Path("start.kul"));
    fs::rename(Path("start.kul"), Path("a\xb3.kul"));
    const Ran ran = Run({"--batch", "a\xb3.kul", "--steps", "3", "--every", "1", "--csv",
                         "a\xb1.kul", "--png", "a\xb1.png"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(Read(Path("a\xb3.kul")), input);
    EXPECT_EQ(ParseCsv(Read(Path("a\xb1.kul"))).size(), 1u + 4u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a\xb1.kul", "a\xb1.png", "a\xb3.kul"}));
}

// A run ended by a signal leaves no temporary beside its CSV: here the file system takes an
// unnamed new file, which goes with the process however it ends.
TEST_F(BatchTest, ARunEndedByASignalLeavesNothingBehind) {
    const int probe = open(dir_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unnamed = probe >= 0;
    if (unnamed) close(probe);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(sig));
        struct Child {
            pid_t pid;
            ~Child() {
                if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
            }
        } child{Spawn({"--batch", "start.kul", "--steps", "1000000000000000", "--every",
                       "1000000000000000", "--csv", "o.csv"})};
        ASSERT_GT(child.pid, 0);
        // Under way once the child holds a file of this folder that is none of the standard
        // ones: the CSV's new file.
        const std::string fds = "/proc/" + std::to_string(child.pid) + "/fd";
        bool writing = false;
        for (int tries = 0; !writing && tries < 2000; tries++) {
            std::error_code ignored;
            for (const auto& fd : fs::directory_iterator(fds, ignored)) {
                const std::string to = fs::read_symlink(fd.path(), ignored).string();
                writing |= to.rfind(dir_.string() + "/", 0) == 0 && to != Path("stdout") &&
                           to != Path("stderr");
            }
            if (!writing) usleep(10000);
        }
        ASSERT_TRUE(writing) << "the run did not start";
        ASSERT_EQ(kill(child.pid, sig), 0);
        EXPECT_EQ(Wait(std::exchange(child.pid, 0)), -sig); // ended as the signal ends it
        if (sig == SIGKILL && !unnamed) continue;           // a named file cannot go then
        EXPECT_EQ(Entries(), (std::vector<std::string>{"start.kul"}));
    }
}

// Where the file system takes no unnamed files, the new file has a name, and every signal
// that would end the program takes it away first.
TEST_F(BatchTest, ANamedTemporaryGoesWithTheSignalThatEndsTheProgram) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1}) {
        SCOPED_TRACE(strsignal(sig));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            const rlimit no_core{0, 0}; // SIGQUIT leaves no core file
            setrlimit(RLIMIT_CORE, &no_core);
            signal(sig, SIG_DFL);
            FileReplacement out(FileReplacement::Temporary::named);
            const char ok = out.begin(Path("o.csv")) && out.write("t\r\n") ? '1' : '0';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char ok = '0';
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        close(ready[0]);
        EXPECT_EQ(ok, '1');
        EXPECT_EQ(Entries(), (std::vector<std::string>{".kulmera-" + std::to_string(pid) + "-0",
                                                       "start.kul"}));
        kill(pid, sig);
        EXPECT_EQ(Wait(pid), -sig);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"start.kul"}));
    }
}

// Under a low address-space limit every failed allocation is told, with exit status 1; a run
// that has the memory it needs writes what it writes with all it wants. The limits tried
// climb from the least under which the program starts at all (the libraries loaded, the
// options read) to where the run no longer fails.
TEST_F(BatchTest, ARunShortOfMemoryIsToldAndEndsWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
    const std::vector<std::string> args{"--batch", "start.kul", "--steps", "50",    "--every", "10",
                                        "--csv",   "o.csv",     "--png",   "o.png", "--hash"};
    const Ran reference = Run(args);
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::string csv = Read(Path("o.csv")), png = Read(Path("o.png"));
    const auto limited = [&](const std::vector<std::string>& a, rlim_t kb) {
        fs::remove(Path("o.csv"));
        fs::remove(Path("o.png"));
        return Run(a, {}, {{RLIMIT_AS, kb * 1024}});
    };
    rlim_t low = 1024, high = 1024 * 1024; // KB; the program does not start at low, does at high
    ASSERT_EQ(limited({"--help"}, high).status, 0);
    while (high - low > 64) {
        const rlim_t mid = (low + high) / 2;
        (limited({"--help"}, mid).status == 0 ? high : low) = mid;
    }
    int told = 0;
    for (rlim_t kb = high + 512; kb < high + 64 * 1024; kb += 256) {
        SCOPED_TRACE(std::to_string(kb) + " KB");
        const Ran ran = limited(args, kb);
        if (ran.status == 0) {
            EXPECT_EQ(ran.out, reference.out);
            EXPECT_TRUE(Read(Path("o.csv")) == csv && Read(Path("o.png")) == png)
                << "the outputs differ from those of a run with all the memory it wants";
            break;
        }
        ASSERT_EQ(ran.status, 1) << ran.err;
        // Told as such, or as the reason an output could not be written.
        EXPECT_TRUE(ran.err.find("brak pamięci / out of memory") != std::string::npos ||
                    ran.err.find(": brak pamięci / cannot write the file: Cannot allocate "
                                 "memory") != std::string::npos)
            << ran.err;
        told++;
    }
    EXPECT_GT(told, 0) << "no limit was low enough to fail the run";
}

// Bodies that overflow: the run goes on and writes what the steps give, exit status 0, but
// standard error tells at which step the state stopped being finite; the CSV writes a NaN as
// "nan", whatever its sign bit, and keeps the signs of the infinities.
TEST_F(BatchTest, AStateThatOverflowsIsToldWithTheStepWhereItDid) {
    // Two bodies flying apart at 1e300 m/s: a position passes the largest double in step n.
    const SystemFile flying{
        1e4,
        1e-9,
        1e-9,
        6.67e-11,
        {{"A", 1, 0, 0, 1e300, 0, 10, false}, {"B", 1, 1, 0, -1e300, 0, 10, false}}};
    std::ofstream(Path("flying.kul"), std::ios::binary) << *write_system_file(flying).bytes;
    std::vector<PunktMaterialny> pm(2);
    for (std::size_t i = 0; i < pm.size(); i++) {
        const SystemFileBody& b = flying.bodies[i];
        pm[i].init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
    }
    StalaG = flying.StalaG;
    DT = flying.DT;
    GlobalT = 0;
    std::uint64_t n = 0;
    while (std::isfinite(pm[0].x) && std::isfinite(pm[1].x)) {
        simulation_step(pm);
        n++;
    }
    ASSERT_GT(n, 4096u * 2); // beyond the first looks
    std::ostringstream t;
    t << std::setprecision(17) << GlobalT;
    const std::string at = std::to_string(n) + " (t = " + t.str() + " s)";
    const std::string told =
        "kulmera: stan układu przestał być skończony w kroku " + at +
        "; od tego kroku wyniki zawierają inf lub nan / the state stopped being finite at step " +
        at + "; from that step on the outputs hold inf or nan\n";

    struct Case {
        std::uint64_t steps;
        bool png;
        bool overflows;
    };
    for (const Case& c : {Case{n - 1, false, false}, Case{n, false, true},
                          Case{n + 5000, false, true}, Case{n + 3, true, true}}) {
        SCOPED_TRACE(std::to_string(c.steps) + (c.png ? " with --png" : ""));
        std::vector<std::string> args{"--batch", "flying.kul", "--steps", std::to_string(c.steps),
                                      "--every", "1",          "--csv",   "o.csv"};
        if (c.png) args.insert(args.end(), {"--png", "o.png"});
        const Ran ran = Run(args);
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.err, c.overflows ? told : "");
    }
    const auto rows = ParseCsv(Read(Path("o.csv")));
    ASSERT_EQ(rows.size(), 1 + n + 3 + 1);
    EXPECT_EQ(rows[n + 1][1], "inf");  // A x
    EXPECT_EQ(rows[n + 1][5], "-inf"); // B x
    EXPECT_EQ(rows[n + 1][14], "nan"); // angular momentum: inf * 0, a NaN whose sign bit is set
    for (const auto& row : rows)
        for (const std::string& field : row)
            EXPECT_NE(field, "-nan");
}

// The picture replaces its file as a save replaces a system file: whole, or not at all with
// the old file kept and the reason told; what is not a regular file is neither written to nor
// taken away.
TEST_F(BatchTest, APictureReplacesItsFileWholeOrNotAtAll) {
    const std::string old_picture = "the old picture";
    const auto args = [](const std::string& png) {
        return std::vector<std::string>{"--batch", "start.kul", "--steps", "5",
                                        "--png",   png,         "--hash"};
    };
    std::ofstream(Path("o.png"), std::ios::binary) << old_picture;
    // Beyond the file-size limit the write fails as a write: no SIGXFSZ.
    const Ran limited = Run(args("o.png"), {}, {{RLIMIT_FSIZE, 1024}});
    EXPECT_EQ(limited.status, 1) << limited.err;
    EXPECT_NE(limited.err.find("nie można zapisać pliku o.png: plik przekroczyłby dopuszczalny "
                               "rozmiar / cannot write the file: File too large"),
              std::string::npos)
        << limited.err;
    EXPECT_EQ(limited.out.size(), 65u); // the digest is told all the same
    EXPECT_TRUE(Read(Path("o.png")) == old_picture) << "o.png was written over";

    // A device, here through a link: refused, and the link stays.
    fs::create_symlink("/dev/full", Path("full.png"));
    const Ran device = Run(args("full.png"));
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("nie można zapisać pliku full.png: to nie jest zwykły plik / "
                              "cannot write the file"),
              std::string::npos)
        << device.err;
    EXPECT_TRUE(fs::is_symlink(Path("full.png")));

    const Ran done = Run(args("o.png"));
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(Read(Path("o.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"full.png", "o.png", "start.kul"}));
}

// On a full disk the old picture stays. The disk is a small tmpfs of the test's own, which
// only a process that may mount (root) can make.
TEST_F(BatchTest, OnAFullDiskTheOldPictureStays) {
    const std::string disk = Path("disk");
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    std::ofstream(disk + "/o.png", std::ios::binary) << "the old picture";
    {
        std::ofstream fill(disk + "/fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {
        }
    }
    const Ran full = Run({"--batch", "start.kul", "--steps", "5", "--png", "disk/o.png"});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("nie można zapisać pliku disk/o.png: brak miejsca na dysku / cannot "
                            "write the file: No space left on device"),
              std::string::npos)
        << full.err;
    EXPECT_TRUE(Read(disk + "/o.png") == "the old picture") << "o.png was written over";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fill", "o.png"}));
}

} // namespace
