/*
 * Decides from environment variables alone whether a graphical display is configured, and supplies
 * a bilingual explanation when none is. No connection is tried, so true means that a display is
 * named, not that it answers.
 */
#include "platform/host/qt/qt_host.h"

#include <cstdlib>

namespace {

// A variable set to an empty string counts as not set.
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool QtHostDisplayAvailable(std::string& message) {
    // An explicit platform (offscreen, xcb, wayland ...) is the user's choice: Qt reports it.
    if (EnvironmentSet("QT_QPA_PLATFORM") || EnvironmentSet("DISPLAY") ||
        EnvironmentSet("WAYLAND_DISPLAY")) {
        message.clear();
        return true;
    }
    message = "Kulmera potrzebuje ekranu graficznego, a nie znalazła żadnego "
              "(zmienne DISPLAY i WAYLAND_DISPLAY są puste).\n"
              "Kulmera needs a graphical display and found none "
              "(DISPLAY and WAYLAND_DISPLAY are not set).\n"
              "Uruchom ją w sesji graficznej albo pod wirtualnym serwerem X / "
              "run it in a desktop session or under a virtual X server:\n"
              "    xvfb-run -a kulmera\n";
    return false;
}
