// input_map.cpp - Qt's mouse events and keys in the terms every host uses.
#include "platform/host/qt/input_map.h"

namespace kulmera::qt {

namespace {

// The names are views of string literals, so a name handed out by KeyName stays valid for the life
// of the program.
struct KeyNameOf {
    int qtKey;
    std::string_view name;
};

// Keys that are not letters, digits or F keys.
constexpr KeyNameOf kKeyNames[] = {
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Tab"},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Shift, "Shift"},
    {Qt::Key_Control, "Control"},
    {Qt::Key_Alt, "Alt"},
    {Qt::Key_Pause, "Pause"},
    {Qt::Key_CapsLock, "CapsLock"},
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Space, " "},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_Left, "ArrowLeft"},
    {Qt::Key_Up, "ArrowUp"},
    {Qt::Key_Right, "ArrowRight"},
    {Qt::Key_Down, "ArrowDown"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_multiply, "*"},
    {Qt::Key_Asterisk, "*"},
    {Qt::Key_Semicolon, ";"},
    {Qt::Key_Equal, "="},
    {Qt::Key_Comma, ","},
    {Qt::Key_Period, "."},
    {Qt::Key_Slash, "/"},
    {Qt::Key_Plus, "+"},
    {Qt::Key_Minus, "-"},
};

// A letter's name is a one-character slice at its distance from Key_A, so the order here must
// follow Qt's codes: Key_C is 2 past Key_A and gives "C". The digits work the same way from Key_0.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
// Indexed by the distance from Key_F1, so the entries must stay in order, one for each key up to
// the Key_F24 bound tested in KeyName.
constexpr std::string_view kFunctionKeys[] = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24",
};

// Only these three buttons and two modifiers are carried over; Alt, Meta and the extra mouse
// buttons leave no trace in the result.
host::HeldKeys Held(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    host::HeldKeys held;
    held.left = buttons & Qt::LeftButton;
    held.right = buttons & Qt::RightButton;
    held.middle = buttons & Qt::MiddleButton;
    held.shift = modifiers & Qt::ShiftModifier;
    held.control = modifiers & Qt::ControlModifier;
    return held;
}

// Qt reports NoButton for a move, which must stay distinct from a real button that has no name
// here, such as a side button: that one becomes Other.
host::MouseButton Button(Qt::MouseButton button) {
    switch (button) {
    case Qt::NoButton:
        return host::MouseButton::None;
    case Qt::LeftButton:
        return host::MouseButton::Left;
    case Qt::RightButton:
        return host::MouseButton::Right;
    case Qt::MiddleButton:
        return host::MouseButton::Middle;
    default:
        return host::MouseButton::Other;
    }
}

} // namespace

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    return host::MouseKeyState(Held(buttons, modifiers));
}

std::optional<MouseInput> MouseMessage(QEvent::Type type, Qt::MouseButton button,
                                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                       QPoint client) {
    // Has no value until the switch sets it, so a case that does not set it must return, as the
    // default does.
    host::MouseAction action;
    switch (type) {
    case QEvent::MouseMove:
        action = host::MouseAction::Move;
        break;
    case QEvent::MouseButtonPress:
        action = host::MouseAction::Press;
        break;
    case QEvent::MouseButtonDblClick:
        action = host::MouseAction::DoubleClick;
        break;
    case QEvent::MouseButtonRelease:
        action = host::MouseAction::Release;
        break;
    default:
        return std::nullopt;
    }
    return host::MouseMessage(action, Button(button), Held(buttons, modifiers), client.x(),
                              client.y());
}

// The ranges are tried first and the table last, where the first match wins. Qt gives a letter key
// the same code with or without Shift, so the name is always upper case. Shift+Tab arrives as
// Key_Backtab, which is why the table gives it the name "Tab" as well.
std::string_view KeyName(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kLetters.substr(qtKey - Qt::Key_A, 1);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kDigits.substr(qtKey - Qt::Key_0, 1);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kFunctionKeys[qtKey - Qt::Key_F1];
    for (const KeyNameOf& k : kKeyNames)
        if (k.qtKey == qtKey) return k.name;
    return {};
}

// Qt uses one code for a digit on the main row and on the keypad, so the name alone cannot tell
// them apart; the keypad modifier is passed along to do so.
WPARAM VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    return host::VirtualKeyOfName(KeyName(qtKey), modifiers & Qt::KeypadModifier);
}

std::vector<KeyInput> KeyPressMessages(int qtKey, Qt::KeyboardModifiers modifiers,
                                       const QString& text) {
    // QString stores UTF-16, so its units are viewed in place without a copy; the view is good
    // only while `text` lives, which covers this call. A character outside the 16-bit range counts
    // as two units.
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(text.utf16()),
                                    std::size_t(text.size()));
    return host::KeyPressMessages(VirtualKey(qtKey, modifiers), typed);
}

// The code comes from the same mapping as the press, so equal key and modifiers give equal codes
// in both messages.
std::optional<KeyInput> KeyReleaseMessage(int qtKey, Qt::KeyboardModifiers modifiers) {
    return host::KeyReleaseMessage(VirtualKey(qtKey, modifiers));
}

} // namespace kulmera::qt
