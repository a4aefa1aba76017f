// input_map.h - Qt input events as the window messages our queue receives: Qt's buttons,
// modifiers and keys named as every host names them, then mapped by the hosts' common rules
// (platform/host/common/input_map.h).
#pragma once

#include "platform/host/common/input_map.h"
#include "platform/win16.h"

#include <QEvent>
#include <QPoint>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace kulmera::qt {

using host::KeyInput;
using host::MouseInput;

// MK_* flags for the buttons held and the Shift and Ctrl keys.
WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// WM_MOUSEMOVE, WM_[LR]BUTTONDOWN or WM_[LR]BUTTONUP for a press, release, double click or
// move; nothing for other events or buttons. `buttons` is the state after the event, as Qt
// reports it.
std::optional<MouseInput> MouseMessage(QEvent::Type type, Qt::MouseButton button,
                                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                       QPoint client);

// A Qt key by its name among the KeyboardEvent key values ("Enter", "ArrowLeft", "A", "+");
// empty for a key the program cannot name.
std::string_view KeyName(int qtKey);
// The virtual-key code of a Qt key (VK_*, letters and digits as their upper-case ASCII); 0 for
// a key the program cannot name.
WPARAM VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// WM_KEYDOWN (when the key has a code), then one WM_CHAR per character the key typed.
std::vector<KeyInput> KeyPressMessages(int qtKey, Qt::KeyboardModifiers modifiers,
                                       const QString& text);
// WM_KEYUP, when the key has a code.
std::optional<KeyInput> KeyReleaseMessage(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace kulmera::qt
