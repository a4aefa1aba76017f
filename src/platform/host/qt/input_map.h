// input_map.h - Qt input events as the window messages our queue receives.
//
// Mouse positions are client pixels of the window's surface; while a button is held the
// pointer is captured, so they may be negative or beyond the client area. A second click
// arrives as a button-down, not as a double click: the program's window class does not ask
// for double clicks.
#pragma once

#include "platform/win16.h"

#include <QEvent>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace kulmera::qt {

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

// MK_* flags for the buttons held and the Shift and Ctrl keys.
WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN or WM_[LRM]BUTTONUP for a press, release, double click or
// move; nothing for other events or buttons. `buttons` is the state after the event, as Qt
// reports it.
std::optional<MouseInput> MouseMessage(QEvent::Type type, Qt::MouseButton button,
                                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                       QPoint client);

// A wheel's turns gathered into whole notches: a touchpad reports a notch in many small steps,
// and the program counts notches. add() takes Qt's angle delta (eighths of a degree, 120 a
// notch) and returns the turn of the whole notches completed, a multiple of WHEEL_DELTA.
class WheelNotches {
public:
    int add(int angle_delta);

private:
    int pending_ = 0;
};

// The virtual-key code of a Qt key (VK_*, letters and digits as their upper-case ASCII); 0 for
// a key the program cannot name.
WPARAM VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// WM_KEYDOWN (when the key has a code), then one WM_CHAR per character the key typed.
std::vector<KeyInput> KeyPressMessages(int qtKey, Qt::KeyboardModifiers modifiers,
                                       const QString& text);
// WM_KEYUP, when the key has a code.
std::optional<KeyInput> KeyReleaseMessage(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace kulmera::qt
