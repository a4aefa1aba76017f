/*
 * Each function here adds one to a shared counter and then forwards its arguments unchanged to the
 * matching HostPost function, so input that bypasses these wrappers would not end a wait in
 * QtHost::wait_input.
 */
#include "platform/host/qt/post.h"

namespace kulmera::qt {

namespace {
// Not atomic, so posting and reading belong on one thread.
std::uint64_t g_posted = 0;
} // namespace

// A wait compares two readings for inequality: 7 on entry and 9 after two posts ends it.
std::uint64_t PostedCount() {
    return g_posted;
}

void PostMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
    ++g_posted;
    HostPostMouse(window, message, x, y, keys);
}

void PostWheel(HWND window, int x, int y, int delta, WPARAM keys) {
    ++g_posted;
    HostPostWheel(window, x, y, delta, keys);
}

void PostNonClientMouseMove(HWND window, WPARAM hit_test, int screen_x, int screen_y) {
    ++g_posted;
    HostPostNonClientMouseMove(window, hit_test, screen_x, screen_y);
}

void PostKey(HWND window, UINT message, WPARAM virtual_key) {
    ++g_posted;
    HostPostKey(window, message, virtual_key);
}

void PostChar(HWND window, WPARAM code) {
    ++g_posted;
    HostPostChar(window, code);
}

// Menu choices arrive here through the callback that QtHost::menu_changed hands to SyncMenuBar.
void PostCommand(HWND window, UINT id) {
    ++g_posted;
    HostPostCommand(window, id);
}

void PostSize(HWND window, int client_width, int client_height, WPARAM kind) {
    ++g_posted;
    HostPostSize(window, client_width, client_height, kind);
}

void PostMove(HWND window, int x, int y) {
    ++g_posted;
    HostPostMove(window, x, y);
}

void PostActivate(HWND window, bool active) {
    ++g_posted;
    HostPostActivate(window, active);
}

void PostClose(HWND window) {
    ++g_posted;
    HostPostClose(window);
}

} // namespace kulmera::qt
