// main_web.cpp - the program's main() in a browser: the page's options, the web host, the
// resources, then WinMain. The page (kulmera-page.js) turns its address into the arguments:
//
//   --languages L   the browser's languages, most wanted first, comma-separated ("pl-PL,en")
//   --speed V       steps a second, or "max" (as the desktop's --speed)
//   --zoom N        1 to 4 (else the zoom that fits the browser window, following its size)
//   --method M      the integration method, over the one a loaded file names (as the
//                   desktop's --method)
//   --steps N       with FILE: the batch mode's run of N steps without drawing, and the state
//                   it ends in for the page to digest (as `kulmera --batch FILE --steps N
//                   --hash [--method M]`)
//   FILE            a system file in the page's file system (a #kul= link), opened at start-up
//
// The page's file system holds the program as installed: its data folder /usr/share/kulmera
// (pictures, example systems, guide) beside /usr/bin/kulmera, which /proc/self/exe names, so
// the program finds them as it does on the desktop.
#include "app/globproc.h"
#include "app/program_data.h"
#include "app/program_session.h"
#include "i18n/i18n.h"
#include "integrators/integrator.h"
#include "model/integration_method.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "platform/host/web/web_host.h"
#include "platform/owl/owl.h"
#include "resources/kulmera_resources.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// clang-format off
EM_JS(void, kulmera_page_report_state, (const double* values, int count, const char* method), {
    Module.page.reportState(HEAPF64.slice(values >> 3, (values >> 3) + count),
                            UTF8ToString(method));
});
EM_JS(void, kulmera_page_show_clock, (const double* t), { Module.page.clock = t >> 3; });
EM_JS(void, kulmera_page_set_language, (const char* code), {
    Module.page.setLanguage(UTF8ToString(code));
});
// clang-format on

namespace {

// The commands of "&Ładuj parametry układu" and "&Zapisz parametry układu", through which the
// page's own file actions reach the program.
constexpr UINT kLoadCommand = 100;
constexpr UINT kSaveCommand = 101;

struct PageOptions {
    std::vector<std::string> languages;
    std::optional<double> speed;
    std::optional<int> zoom;
    std::optional<IntegrationMethod> method;
    std::optional<std::uint64_t> steps;
    std::string file;
};

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// What the page asks for; a value the program cannot take is left at its default.
PageOptions ReadOptions(int argc, char** argv) {
    PageOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view value = i + 1 < argc ? std::string_view(argv[i + 1]) : "";
        if (arg == "--languages") {
            for (std::size_t from = 0; from <= value.size();) {
                const std::size_t comma = std::min(value.find(',', from), value.size());
                if (comma > from) options.languages.emplace_back(value.substr(from, comma - from));
                from = comma + 1;
            }
            ++i;
        } else if (arg == "--speed") {
            options.speed = ParseSpeed(value);
            ++i;
        } else if (arg == "--zoom") {
            const std::optional<int> zoom = ParseWhole<int>(value);
            if (zoom && *zoom >= 1 && *zoom <= kulmera::host::kMaxZoom) options.zoom = zoom;
            ++i;
        } else if (arg == "--method") {
            options.method = parse_integration_method(value);
            ++i;
        } else if (arg == "--steps") {
            options.steps = ParseWhole<std::uint64_t>(value);
            ++i;
        } else if (!arg.empty() && arg[0] != '-') {
            options.file = arg;
        }
    }
    return options;
}

// The one place where the language of the texts is chosen: the first of the browser's
// languages that the program speaks, else Polish, its own. The page's own texts follow.
void ChooseLanguage(const std::vector<std::string>& browser_languages) {
    const std::string chosen = i18n::FirstAvailable(browser_languages);
    i18n::SetLanguage(chosen.empty() ? std::string(i18n::kSourceLanguage) : chosen);
    kulmera_page_set_language(std::string(i18n::Language()).c_str());
}

// The batch mode's run without drawing: the system made current as loading makes it, the
// clock at 0, N steps by the program's method; then the state the digest is made of (each
// body's x, y, vx, vy, fx, fy, then the clock, and the method's word unless it is Euler's)
// for the page. Returns the exit status.
int RunSteps(const std::string& file, std::uint64_t steps,
             std::optional<IntegrationMethod> method) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SetStepsPerSecond(0);
    ProgramSession program(/*pictures=*/false);
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE) && msg.message != WM_QUIT)
        DispatchMessage(&msg);
    std::string error;
    if (!program.started() || !in || !program.load(bytes, error)) return 2;
    if (method) program.use_method(*method);
    GlobalT = 0;
    const std::span<PunktMaterialny> bodies = program.bodies();
    integrators::Integrator& integrator = program.integrator();
    for (std::uint64_t k = 0; k < steps; ++k) {
        // One whole step as the program takes it: Euler's own step, or the method's and the
        // clock.
        if (integrator.method() == IntegrationMethod::euler) {
            simulation_step(bodies);
        } else {
            integrator.step(bodies, DT);
            advance_clock();
        }
    }
    std::vector<double> state;
    for (const PunktMaterialny& b : bodies)
        state.insert(state.end(), {b.x, b.y, b.vx, b.vy, b.fx, b.fy});
    state.push_back(GlobalT);
    const IntegrationMethod used = integrator.method();
    const std::string word(used == IntegrationMethod::euler ? "" : integration_method_token(used));
    kulmera_page_report_state(state.data(), int(state.size()), word.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const PageOptions options = ReadOptions(argc, argv);
    ChooseLanguage(options.languages);
    if (options.speed) SetStepsPerSecond(*options.speed);
    if (options.method && !options.steps) SetStartupMethod(*options.method);

    kulmera::web::WebHost host;
    host.set_zoom(options.zoom.value_or(kulmera::host::kZoomByScreen));
    host.set_file_commands(kLoadCommand, kSaveCommand);
    host.set_example_folder(ExampleFolder());
    InstallResources(KulmeraResources());
    kulmera_page_show_clock(&GlobalT);

    int status = 0;
    if (options.steps && !options.file.empty()) {
        status = RunSteps(options.file, *options.steps, options.method);
    } else {
        if (!options.file.empty()) SetStartupFile(options.file);
        status = RunWinMain();
    }
    host.program_ended(status);
    return status;
}
