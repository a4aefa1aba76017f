// The batch mode as a user runs it: the real program with no display, its CSV against the model
// stepped here, its PNG and digest against the headless window after the same steps, and what
// it refuses.
#include "app_fixture.h"

#include "batch/batch.h"
#include "model/invariants.h"
#include "model/simulation.h"
#include "model/system_file.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

    // The program run in the test's folder with no display at all, and a Qt platform that
    // would need one: the batch mode must not look for it. Its standard output goes to
    // `out_path` (by default a file read back into `out`).
    Ran Run(const std::vector<std::string>& args, std::string out_path = {}) const {
        Ran ran;
#ifdef KULMERA_PROGRAM
        std::vector<std::string> env;
        for (char** e = environ; *e; e++)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) &&
                std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                env.emplace_back(*e);
        env.emplace_back("QT_QPA_PLATFORM=xcb");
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
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        const std::string cwd = dir_.string();
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        pid_t pid = 0;
        if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) {
            int wait_status = 0;
            waitpid(pid, &wait_status, 0);
            ran.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (out_path.empty()) ran.out = Read(out);
        ran.err = Read(err);
#else
        (void)args;
        (void)out_path;
#endif
        return ran;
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

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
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
        } else if (c == ',') {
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
         "nie można otworzyć zbioru none.kul: nie ma takiego zbioru ani katalogu / cannot open "
         "the file"},
        {{"--batch", "start.kul", "--steps", "5", "--every", "0"}, 2, "--every needs a whole"},
        {{"--batch", "start.kul", "--steps", "x"}, 2, "--steps needs a whole number: x"},
        {{"--batch", "start.kul"}, 2, "--steps is missing"},
        {{"--csv", "o.csv"}, 2, "--csv only with --batch"},
        {{"--batch", "start.kul", "--steps", "5", "--csv", "folder"},
         1,
         "nie można zapisać zbioru folder: to jest katalog / cannot write the file"},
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

} // namespace
