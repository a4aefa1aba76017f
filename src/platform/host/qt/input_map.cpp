#include "platform/host/qt/input_map.h"

namespace kulmera::qt {

namespace {

struct KeyCode {
    int qtKey;
    WPARAM vk;
};

// Keys whose code is not their ASCII letter or digit.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 0x08},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},     {Qt::Key_Alt, 0x12},         {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, 0x21},      {Qt::Key_PageDown, 0x22},    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},      {Qt::Key_multiply, 0x6A},    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Semicolon, 0xBA},   {Qt::Key_Equal, 0xBB},       {Qt::Key_Comma, 0xBC},
    {Qt::Key_Period, 0xBE},      {Qt::Key_Slash, 0xBF},
};

} // namespace

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM state = 0;
    if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
    if (buttons & Qt::RightButton) state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
    return state;
}

std::optional<MouseInput> MouseMessage(QEvent::Type type, Qt::MouseButton button,
                                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                       QPoint client) {
    const WPARAM state = MouseKeyState(buttons, modifiers);
    const int x = client.x(), y = client.y();
    switch (type) {
    case QEvent::MouseMove:
        return MouseInput{WM_MOUSEMOVE, state, x, y};
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (button == Qt::LeftButton) return MouseInput{WM_LBUTTONDOWN, state, x, y};
        if (button == Qt::RightButton) return MouseInput{WM_RBUTTONDOWN, state, x, y};
        if (button == Qt::MiddleButton) return MouseInput{WM_MBUTTONDOWN, state, x, y};
        return std::nullopt;
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton) return MouseInput{WM_LBUTTONUP, state, x, y};
        if (button == Qt::RightButton) return MouseInput{WM_RBUTTONUP, state, x, y};
        if (button == Qt::MiddleButton) return MouseInput{WM_MBUTTONUP, state, x, y};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

int WheelNotches::add(int angle_delta) {
    pending_ += angle_delta;
    const int whole = pending_ / WHEEL_DELTA;
    pending_ -= whole * WHEEL_DELTA;
    return whole * WHEEL_DELTA;
}

WPARAM VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return WPARAM('A' + (qtKey - Qt::Key_A));
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? WPARAM(0x60 + (qtKey - Qt::Key_0)) : WPARAM('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return WPARAM(0x70 + (qtKey - Qt::Key_F1));
    // '+' and '-': the keypad's own codes, else the main keyboard's.
    if (qtKey == Qt::Key_Plus) return keypad ? VK_ADD : WPARAM(0xBB);
    if (qtKey == Qt::Key_Minus) return keypad ? VK_SUBTRACT : WPARAM(0xBD);
    for (const KeyCode& k : kKeyCodes)
        if (k.qtKey == qtKey) return k.vk;
    return 0;
}

std::vector<KeyInput> KeyPressMessages(int qtKey, Qt::KeyboardModifiers modifiers,
                                       const QString& text) {
    std::vector<KeyInput> messages;
    if (const WPARAM vk = VirtualKey(qtKey, modifiers)) messages.push_back({WM_KEYDOWN, vk});
    // Characters beyond U+FFFF (surrogate pairs) have no 16-bit code and are left out.
    for (QChar c : text)
        if (!c.isNull() && !c.isSurrogate()) messages.push_back({WM_CHAR, WPARAM(c.unicode())});
    return messages;
}

std::optional<KeyInput> KeyReleaseMessage(int qtKey, Qt::KeyboardModifiers modifiers) {
    const WPARAM vk = VirtualKey(qtKey, modifiers);
    if (!vk) return std::nullopt;
    return KeyInput{WM_KEYUP, vk};
}

} // namespace kulmera::qt
