// post.h - what the Qt host posts into our queue, counted, so that a wait knows when input
// has come.
#pragma once

#include "platform/host/host.h"

#include <cstdint>

namespace kulmera::qt {

// How many messages the Qt host has posted so far.
std::uint64_t PostedCount();

void PostMouse(HWND window, UINT message, int x, int y, WPARAM keys);
void PostWheel(HWND window, int x, int y, int delta, WPARAM keys);
void PostNonClientMouseMove(HWND window, WPARAM hit_test, int screen_x, int screen_y);
void PostKey(HWND window, UINT message, WPARAM virtual_key);
void PostChar(HWND window, WPARAM code);
void PostCommand(HWND window, UINT id);
void PostSize(HWND window, int client_width, int client_height, WPARAM kind);
void PostMove(HWND window, int x, int y);
void PostActivate(HWND window, bool active);
void PostClose(HWND window);

} // namespace kulmera::qt
