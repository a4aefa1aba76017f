#include "platform/host/qt/qt_host.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

constexpr const char* kHowToRun = "Uruchom ją w sesji graficznej albo pod wirtualnym serwerem X / "
                                  "run it in a desktop session or under a virtual X server:\n"
                                  "    xvfb-run -a kulmera\n";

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
        message =
            "Kulmera nie może otworzyć ekranu graficznego " + display +
            " (zmienna DISPLAY): serwer X nie odpowiada albo odmawia połączenia.\n"
            "Kulmera cannot open the display " +
            display +
            " (the DISPLAY variable): the X server does not answer or refuses the connection.\n" +
            kHowToRun;
        return false;
    }
    message = std::string("Kulmera potrzebuje ekranu graficznego, a nie znalazła żadnego "
                          "(zmienne DISPLAY i WAYLAND_DISPLAY są puste).\n"
                          "Kulmera needs a graphical display and found none "
                          "(DISPLAY and WAYLAND_DISPLAY are not set).\n") +
              kHowToRun;
    return false;
}
