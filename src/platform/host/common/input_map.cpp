// input_map.cpp - buttons, keys and typed text as window messages.
#include "platform/host/common/input_map.h"

namespace kulmera::host {

namespace {

struct NamedKey {
    std::string_view name;
    WPARAM vk;
};

// Keys whose code is not their ASCII letter or digit (VK_OEM_* for the punctuation of the
// main keyboard, where '+' shares the key of '=').
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", 0x08},
    {"Tab", VK_TAB},
    {"Enter", VK_RETURN},
    {"Shift", 0x10},
    {"Control", 0x11},
    {"Alt", 0x12},
    {"Pause", 0x13},
    {"CapsLock", 0x14},
    {"Escape", VK_ESCAPE},
    {" ", VK_SPACE},
    {"PageUp", 0x21},
    {"PageDown", 0x22},
    {"End", 0x23},
    {"Home", 0x24},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Insert", 0x2D},
    {"Delete", 0x2E},
    {"*", 0x6A},
    {";", 0xBA},
    {"=", 0xBB},
    {",", 0xBC},
    {".", 0xBE},
    {"/", 0xBF},
};

} // namespace

// Copies the flags as given and adds nothing for the button that caused the event, so `held` must
// already describe the state after it.
WPARAM MouseKeyState(const HeldKeys& held) {
    WPARAM state = 0;
    if (held.left) state |= MK_LBUTTON;
    if (held.right) state |= MK_RBUTTON;
    if (held.middle) state |= MK_MBUTTON;
    if (held.shift) state |= MK_SHIFT;
    if (held.control) state |= MK_CONTROL;
    return state;
}

// The button is ignored for a move. A press or release of None or Other yields nullopt, so the
// caller has nothing to post.
std::optional<MouseInput> MouseMessage(MouseAction action, MouseButton button, const HeldKeys& held,
                                       int x, int y) {
    const WPARAM state = MouseKeyState(held);
    switch (action) {
    case MouseAction::Move:
        return MouseInput{WM_MOUSEMOVE, state, x, y};
    case MouseAction::Press:
    case MouseAction::DoubleClick:
        if (button == MouseButton::Left) return MouseInput{WM_LBUTTONDOWN, state, x, y};
        if (button == MouseButton::Right) return MouseInput{WM_RBUTTONDOWN, state, x, y};
        if (button == MouseButton::Middle) return MouseInput{WM_MBUTTONDOWN, state, x, y};
        return std::nullopt;
    case MouseAction::Release:
        if (button == MouseButton::Left) return MouseInput{WM_LBUTTONUP, state, x, y};
        if (button == MouseButton::Right) return MouseInput{WM_RBUTTONUP, state, x, y};
        if (button == MouseButton::Middle) return MouseInput{WM_MBUTTONUP, state, x, y};
        return std::nullopt;
    }
    return std::nullopt;
}

// The unfinished part of a notch stays in pending_ for the next call. With a WHEEL_DELTA of 120,
// three turns of 50 return 0, 0 and 120 and leave 30. Division truncates toward zero, so both
// directions behave alike, and turning back first uses up what was pending.
int WheelNotches::add(int turn) {
    pending_ += turn;
    const int whole = pending_ / WHEEL_DELTA;
    pending_ -= whole * WHEEL_DELTA;
    return whole * WHEEL_DELTA;
}

// Single characters are tried first, then function keys, then the table. A lone "F" is therefore
// the letter, and single characters without a rule here, such as ";" or " ", go on to the table.
WPARAM VirtualKeyOfName(std::string_view key, bool keypad) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'A' && c <= 'Z') return WPARAM(c);
        if (c >= 'a' && c <= 'z') return WPARAM(c - 'a' + 'A');
        // Keypad digits start at 0x60, so "7" is 0x67 there and 0x37 on the main keyboard.
        if (c >= '0' && c <= '9') return keypad ? WPARAM(0x60 + (c - '0')) : WPARAM(c);
        if (c == '+') return keypad ? VK_ADD : WPARAM(0xBB);
        if (c == '-') return keypad ? VK_SUBTRACT : WPARAM(0xBD);
    }
    // F1 to F24.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            // Anything but digits after the 'F' ends the search at once; no name in the table is a
            // two or three character word starting with 'F'.
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        // The first digit may not be 0, so "F05" is refused while "F5" gives 0x74.
        return n >= 1 && n <= 24 && key[1] != '0' ? WPARAM(0x70 + n - 1) : 0;
    }
    // Names match exactly, including case, and `keypad` plays no part here.
    for (const NamedKey& k : kNamedKeys)
        if (k.name == key) return k.vk;
    return 0;
}

// The key-down comes before its characters. Text with no known key (code 0) still produces its
// WM_CHAR messages.
std::vector<KeyInput> KeyPressMessages(WPARAM virtual_key, std::u16string_view typed) {
    std::vector<KeyInput> messages;
    if (virtual_key) messages.push_back({WM_KEYDOWN, virtual_key});
    // Both halves of a surrogate pair lie in 0xD800 to 0xDFFF, so testing single units drops the
    // whole pair.
    for (char16_t c : typed)
        if (c != 0 && (c < 0xD800 || c > 0xDFFF)) messages.push_back({WM_CHAR, WPARAM(c)});
    return messages;
}

// Uses the same zero test as KeyPressMessages, so a key that gave no WM_KEYDOWN gives no WM_KEYUP
// either.
std::optional<KeyInput> KeyReleaseMessage(WPARAM virtual_key) {
    if (!virtual_key) return std::nullopt;
    return KeyInput{WM_KEYUP, virtual_key};
}

} // namespace kulmera::host
