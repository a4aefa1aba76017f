#include "platform/host/qt/qt_host.h"

#include "i18n/i18n.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A variable set to an empty string counts as not set.
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// TRANSLATORS: on the command line the Polish program says each message in Polish and in
// English; a translation says it in its own language alone.
constexpr const char* kHowToRun = N_("Uruchom ją w sesji graficznej albo pod wirtualnym serwerem "
                                     "X / run it in a desktop session or under a virtual X "
                                     "server:\n    xvfb-run -a kulmera\n");

// Whether the X server that DISPLAY names takes our connection.
bool XServerReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace

bool QtHostDisplayAvailable(std::string& message) {
    message.clear();
    // An explicit platform (offscreen, xcb, wayland ...) is the user's choice: Qt reports it.
    // So is a Wayland session, which Qt may prefer to the X server.
    if (EnvironmentSet("QT_QPA_PLATFORM") || EnvironmentSet("WAYLAND_DISPLAY")) return true;
    if (EnvironmentSet("DISPLAY")) {
        // Qt would end the program with SIGABRT when it cannot open the display.
        if (XServerReachable()) return true;
        const std::string display = std::getenv("DISPLAY");
        // xgettext:no-c-format
        message = i18n::format(i18n::tr("Kulmera nie może otworzyć ekranu graficznego %1$s "
                                        "(zmienna DISPLAY): serwer X nie odpowiada albo "
                                        "odmawia połączenia.\nKulmera cannot open the display "
                                        "%1$s (the DISPLAY variable): the X server does not "
                                        "answer or refuses the connection.\n"),
                               display) +
                  i18n::tr(kHowToRun);
        return false;
    }
    message = std::string(i18n::tr("Kulmera potrzebuje ekranu graficznego, a nie znalazła żadnego "
                                   "(zmienne DISPLAY i WAYLAND_DISPLAY są puste).\nKulmera needs "
                                   "a graphical display and found none (DISPLAY and "
                                   "WAYLAND_DISPLAY are not set).\n")) +
              i18n::tr(kHowToRun);
    return false;
}
