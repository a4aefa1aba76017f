// The integration method from the program's side: the submenu checks the choice, the loop
// steps by it from the next step on, mid-run too, and a stop and a start change nothing of
// it; the system file carries it; the command line's choice outlasts the start-up file's; the
// energy window's drift starts again for a new method.
#include "app_fixture.h"

#include "integrators/integrator.h"
#include "model/number_chars.h"
#include "model/simulation.h"
#include "model/system_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MethodTest : public AppTest {
protected:
    // The command of "Metoda całkowania" that is checked; 0 for none.
    UINT Checked() {
        for (UINT id = kMethodCommandFirst; id <= kMethodCommandLast; ++id)
            if (GetMenuState(GetMenu(wnd().HWindow), id, MF_BYCOMMAND) & MF_CHECKED) return id;
        return 0;
    }
    // The method chosen in the submenu, the last item of the second menu.
    void Choose(IntegrationMethod method) {
        ASSERT_TRUE(host().choose_menu({1, 12, static_cast<int>(method)}));
        RunSteps(0);
    }
    std::vector<PunktMaterialny> Bodies() { return {wnd().pm, wnd().pm + wnd().PMNumber}; }
    // The run goes on as the idle action lets it after a command.
    void GoOn(int steps) {
        wnd().ResumeRun();
        RunSteps(steps);
    }
    static void ExpectSameBits(const std::vector<PunktMaterialny>& got,
                               const std::vector<PunktMaterialny>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        const auto bits = [](double v) { return BitCast<std::uint64_t>(v); };
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(bits(got[i].x), bits(expected[i].x)) << "body " << i;
            EXPECT_EQ(bits(got[i].y), bits(expected[i].y)) << "body " << i;
            EXPECT_EQ(bits(got[i].vx), bits(expected[i].vx)) << "body " << i;
            EXPECT_EQ(bits(got[i].vy), bits(expected[i].vy)) << "body " << i;
            EXPECT_EQ(bits(got[i].fx), bits(expected[i].fx)) << "body " << i;
        }
    }
    std::string Output(const std::string& name) const {
        return (fs::path(KULMERA_TEST_OUTPUT) / name).string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(MethodTest, TheLoopStepsByTheChosenMethodFromTheNextStepOn) {
    Start();
    EXPECT_EQ(Checked(), 210u);
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::euler);
    host().command(203);
    RunSteps(500);
    for (IntegrationMethod method :
         {IntegrationMethod::leapfrog, IntegrationMethod::ias15, IntegrationMethod::yoshida4}) {
        SCOPED_TRACE(integration_method_token(method));
        Choose(method);
        EXPECT_EQ(Checked(), kMethodCommandFirst + static_cast<UINT>(method));
        EXPECT_EQ(wnd().integrator.method(), method);
        ASSERT_EQ(Simulate, 1); // the run goes on
        // The loop's steps, drawing and all, are the method's own.
        std::vector<PunktMaterialny> expected = Bodies();
        integrators::Integrator alone(method);
        double t = GlobalT;
        GoOn(300);
        for (int k = 0; k < 300; ++k) {
            alone.step(expected, DT);
            t = DT + t;
        }
        ExpectSameBits(Bodies(), expected);
        EXPECT_EQ(GlobalT, t);
    }
    // Choosing the method in use again changes nothing.
    const std::vector<PunktMaterialny> before = Bodies();
    Choose(IntegrationMethod::yoshida4);
    EXPECT_EQ(Checked(), 212u);
    ExpectSameBits(Bodies(), before);
}

TEST_F(MethodTest, AStopAndAStartGoOnAsIfTheRunHadNotStopped) {
    Start();
    Choose(IntegrationMethod::ias15);
    std::vector<PunktMaterialny> expected = Bodies();
    integrators::Integrator alone(IntegrationMethod::ias15);
    for (int k = 0; k < 400; ++k)
        alone.step(expected, DT);
    host().command(203);
    RunSteps(150);
    Command(204);
    Command(203, 250);
    ExpectSameBits(Bodies(), expected);
}

TEST_F(MethodTest, TheDriftStartsAgainForANewMethodAndThePartBeforeItIsKept) {
    Start();
    host().command(203);
    RunSteps(3000);
    ASSERT_GE(wnd().energy.samples().size(), 2u);
    const double euler_drift = wnd().energy.largest_drift();
    EXPECT_GT(euler_drift, 0);
    Choose(IntegrationMethod::yoshida4);
    EXPECT_EQ(wnd().energy.method(), IntegrationMethod::yoshida4);
    ASSERT_TRUE(wnd().energy.previous());
    EXPECT_EQ(wnd().energy.previous()->method, IntegrationMethod::euler);
    EXPECT_EQ(wnd().energy.previous()->largest_drift, euler_drift);
    GoOn(3000);
    // The new part's first point is where the method changed; Yoshida's drift is far smaller.
    ASSERT_GE(wnd().energy.samples().size(), 2u);
    EXPECT_EQ(wnd().energy.samples().front().t, 3000);
    EXPECT_LT(wnd().energy.largest_drift(), euler_drift / 1000);
    // A new run, from the initial values, starts afresh.
    Command(205);
    EXPECT_FALSE(wnd().energy.previous());
    EXPECT_EQ(wnd().energy.method(), IntegrationMethod::yoshida4);
}

TEST_F(MethodTest, TheSystemFileCarriesTheMethod) {
    Start();
    Choose(IntegrationMethod::ias15);
    const std::string saved = Output("method_ias15.kul");
    host().answer_file(saved);
    Command(101);
    const std::string bytes = Read(saved);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "1 ias15");

    Choose(IntegrationMethod::euler);
    host().answer_file(saved);
    Command(100);
    EXPECT_TRUE(host().boxes().empty());
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::ias15);
    EXPECT_EQ(Checked(), 213u);

    // Euler's file is today's, and loads as Euler's.
    Choose(IntegrationMethod::euler);
    const std::string euler = Output("method_euler.kul");
    host().answer_file(euler);
    Command(101);
    EXPECT_EQ(Read(euler).substr(0, 3), "1\r\n");
    Choose(IntegrationMethod::leapfrog);
    host().answer_file(euler);
    Command(100);
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::euler);
    EXPECT_EQ(Checked(), 210u);
}

TEST_F(MethodTest, TheCommandLinesMethodOutlastsTheStartUpFilesOwn) {
    SystemFile system{3600, 1e-9, 1e-9, 6.67e-11, {{"Słońce", 2e30, 0, 0, 0, 0, 10, false}}};
    system.method = IntegrationMethod::leapfrog;
    const std::string path = Output("method_leapfrog.kul");
    std::ofstream(path, std::ios::binary) << *write_system_file(system).bytes;

    SetStartupFile(path);
    Start();
    RunSteps(0);
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::leapfrog);
    EXPECT_EQ(Checked(), 211u);
    TearDown();
    SetUp();

    SetStartupFile(path);
    SetStartupMethod(IntegrationMethod::yoshida4);
    Start();
    RunSteps(0);
    EXPECT_EQ(DT, 3600); // the file was loaded
    EXPECT_EQ(wnd().integrator.method(), IntegrationMethod::yoshida4);
    EXPECT_EQ(Checked(), 212u);
}

} // namespace
