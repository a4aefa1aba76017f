// main_qt.cpp - the program's main(): the command line, the display check, the Qt host, the
// resources, then WinMain. A batch run needs no display: it leaves before the check.
#include "app/program_data.h"
#include "batch/batch.h"
#include "cli/command_line.h"
#include "i18n/i18n.h"
#include "pace/pace.h"
#include "platform/host/qt/qt_host.h"
#include "platform/owl/owl.h"
#include "resources/kulmera_resources.h"

#include <cstdio>
#include <new>
#include <string>

// --zoom takes what the host can show.
static_assert(kMaxZoom == kQtHostMaxZoom);

int main(int argc, char** argv) {
    // The language before anything is said: the one --lang names, else the desktop's. The
    // parser below refuses a --lang the program does not speak.
    const std::string asked = LanguageOfArguments(argc, argv);
    if (asked.empty() || !i18n::SetLanguage(asked))
        i18n::SetLanguage(i18n::LanguageOfEnvironment());

    CommandLine options;
    try {
        options = ParseCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs(i18n::tr("kulmera: brak pamięci / out of memory\n"), stderr);
        return 1;
    }
    switch (options.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText(), stdout);
        return 0;
    case CommandLine::Action::Error:
        // What was wrong, and where the options are told: not all of them.
        std::fputs(options.error.c_str(), stderr);
        std::fputs(HelpHint(), stderr);
        return 2;
    case CommandLine::Action::Batch:
        return RunBatch(options.batch);
    case CommandLine::Action::Run:
        break;
    }
    if (options.speed) SetStepsPerSecond(*options.speed);
    if (options.file) SetStartupFile(*options.file);
    if (options.method) SetStartupMethod(*options.method);

    std::string why;
    if (!QtHostDisplayAvailable(why)) {
        std::fputs(why.c_str(), stderr);
        return 1;
    }
    QtHostSession session(argc, argv);
    session.host().set_zoom(options.zoom.value_or(kZoomByScreen));
    InstallResources(KulmeraResources());
    return RunWinMain();
}
