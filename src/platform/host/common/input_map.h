// input_map.h - input as every host can describe it (buttons and keys held, keys by name,
// typed text) turned into the window messages our queue receives. Each host maps its own
// events onto these few values; which message a button makes, the MK_* flags and the
// virtual-key codes are decided here once.
//
// Mouse positions are client pixels of the window's surface; while a button is held the
// pointer is captured, so they may be negative or beyond the client area. A second click
// arrives as a button-down, not as a double click: the program's window class does not ask
// for double clicks.
#pragma once

#include "platform/win16.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kulmera::host {

struct MouseInput {
    UINT message = WM_NULL;
    WPARAM keys = 0; // MK_* held after the event
    int x = 0, y = 0;
    friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// WM_KEYDOWN / WM_KEYUP with a virtual key, or WM_CHAR with a character code.
struct KeyInput {
    UINT message = WM_NULL;
    WPARAM code = 0;
    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// The buttons and keys held after a mouse event.
struct HeldKeys {
    bool left = false, right = false, middle = false;
    bool shift = false, control = false;
};

enum class MouseAction { Move, Press, DoubleClick, Release };
enum class MouseButton { None, Left, Right, Middle, Other };

// MK_* flags for what is held.
WPARAM MouseKeyState(const HeldKeys& held);

// WM_MOUSEMOVE for a move; WM_[LRM]BUTTONDOWN for a press or double click and
// WM_[LRM]BUTTONUP for a release of the left, right or middle button; nothing for any other.
std::optional<MouseInput> MouseMessage(MouseAction action, MouseButton button, const HeldKeys& held,
                                       int x, int y);

// A wheel's turns gathered into whole notches: a touchpad reports a notch in many small steps,
// and the program counts notches. add() takes the turn in the units of WHEEL_DELTA a notch
// (Qt's angle delta, eighths of a degree, is one) and returns the turn of the notches
// completed, a multiple of WHEEL_DELTA, for WM_MOUSEWHEEL (HostPostWheel).
class WheelNotches {
public:
    int add(int turn);

private:
    int pending_ = 0;
};

// The virtual-key code (VK_*, letters and digits as their upper-case ASCII) of a key named as
// a browser's KeyboardEvent.key names it: "Enter", "Escape", " ", "ArrowLeft", "PageUp", "F5",
// "a" or "A", "7", "+", ";" ...; `keypad` when the key lies on the numeric keypad (its digits,
// '+' and '-' have codes of their own). 0 for a key the program cannot name.
WPARAM VirtualKeyOfName(std::string_view key, bool keypad);

// WM_KEYDOWN (when `virtual_key` is not 0), then one WM_CHAR per character `typed` (UTF-16
// code units). A NUL, and characters beyond U+FFFF (surrogate pairs), which have no 16-bit
// code, are left out.
std::vector<KeyInput> KeyPressMessages(WPARAM virtual_key, std::u16string_view typed);
// WM_KEYUP, when the key has a code.
std::optional<KeyInput> KeyReleaseMessage(WPARAM virtual_key);

} // namespace kulmera::host
