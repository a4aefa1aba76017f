// Input as every host describes it, as window messages: which button makes which message, the
// MK_* flags, virtual keys from key names, typed text as characters.
#include "platform/host/common/input_map.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace kulmera::host;

TEST(HostInputMap, ButtonsMakeTheFiveMessagesWithWhatIsHeld) {
    struct Case {
        MouseAction action;
        MouseButton button;
        HeldKeys held; // after the event
        std::optional<MouseInput> expected;
    };
    const HeldKeys none;
    const HeldKeys left{.left = true};
    const Case cases[] = {
        {MouseAction::Press, MouseButton::Left, left,
         MouseInput{WM_LBUTTONDOWN, MK_LBUTTON, 4, -2}},
        {MouseAction::Release, MouseButton::Left, none, MouseInput{WM_LBUTTONUP, 0, 4, -2}},
        {MouseAction::Press,
         MouseButton::Right,
         {.left = true, .right = true, .shift = true},
         MouseInput{WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT, 4, -2}},
        {MouseAction::Release,
         MouseButton::Right,
         {.control = true},
         MouseInput{WM_RBUTTONUP, MK_CONTROL, 4, -2}},
        // The window class takes no double clicks: the second click is a plain press.
        {MouseAction::DoubleClick, MouseButton::Left, left,
         MouseInput{WM_LBUTTONDOWN, MK_LBUTTON, 4, -2}},
        // A move names no button; a held middle button still shows in its key state.
        {MouseAction::Move,
         MouseButton::None,
         {.middle = true},
         MouseInput{WM_MOUSEMOVE, MK_MBUTTON, 4, -2}},
        // The middle button drags the scene; other buttons make no message of their own.
        {MouseAction::Press,
         MouseButton::Middle,
         {.middle = true},
         MouseInput{WM_MBUTTONDOWN, MK_MBUTTON, 4, -2}},
        {MouseAction::Release, MouseButton::Middle, none, MouseInput{WM_MBUTTONUP, 0, 4, -2}},
        {MouseAction::Release, MouseButton::Other, none, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "action " << int(c.action) << " button " << int(c.button));
        EXPECT_EQ(MouseMessage(c.action, c.button, c.held, 4, -2), c.expected);
    }
}

TEST(HostInputMap, WheelTurnsGatherIntoWholeNotches) {
    // A mouse's notch is one at once; a touchpad's small steps add up, either way.
    WheelNotches wheel;
    EXPECT_EQ(wheel.add(120), WHEEL_DELTA);
    EXPECT_EQ(wheel.add(50), 0);
    EXPECT_EQ(wheel.add(50), 0);
    EXPECT_EQ(wheel.add(50), WHEEL_DELTA);
    EXPECT_EQ(wheel.add(-30), 0);
    EXPECT_EQ(wheel.add(-240), -2 * WHEEL_DELTA);
}

TEST(HostInputMap, KeyNamesGiveTheirVirtualKeys) {
    struct Case {
        std::string_view name;
        bool keypad;
        WPARAM vk;
    };
    const Case cases[] = {
        {"a", false, 'A'},
        {"Z", false, 'Z'},
        {"7", false, '7'},
        {"7", true, 0x67}, // the keypad's digits have codes of their own
        {"+", false, 0xBB},
        {"+", true, VK_ADD}, // '+' on the main keyboard shares '='
        {"-", false, 0xBD},
        {"-", true, VK_SUBTRACT},
        {"=", false, 0xBB},
        {"*", false, 0x6A},
        {"Enter", false, VK_RETURN},
        {"Escape", false, VK_ESCAPE},
        {" ", false, VK_SPACE},
        {"Tab", false, VK_TAB},
        {"ArrowLeft", false, VK_LEFT},
        {"ArrowDown", false, VK_DOWN},
        {"PageUp", false, 0x21},
        {"Delete", false, 0x2E},
        {"F1", false, 0x70},
        {"F24", false, 0x87},
        {"F", false, 'F'},
        {"F25", false, 0},
        {"F0", false, 0},
        {"Fx", false, 0},
        {"ą", false, 0},
        {"", false, 0},
        {"Dead", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOfName(c.name, c.keypad), c.vk)
            << '"' << c.name << "\" keypad " << c.keypad;
}

TEST(HostInputMap, APressIsItsKeyThenItsCharactersAndAReleaseItsKeyAlone) {
    EXPECT_EQ(KeyPressMessages('A', u"a"),
              (std::vector<KeyInput>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}));
    // A key without a code of ours still types its character.
    EXPECT_EQ(KeyPressMessages(0, u"ą"), (std::vector<KeyInput>{{WM_CHAR, 0x0105}}));
    EXPECT_EQ(KeyPressMessages(VK_LEFT, u""), (std::vector<KeyInput>{{WM_KEYDOWN, VK_LEFT}}));
    // Beyond U+FFFF there is no 16-bit character code; a NUL is no character.
    EXPECT_EQ(KeyPressMessages(0, u"\U0001F600"), std::vector<KeyInput>{});
    EXPECT_EQ(KeyPressMessages(0, std::u16string_view(u"\0x", 2)),
              (std::vector<KeyInput>{{WM_CHAR, 'x'}}));

    EXPECT_EQ(KeyReleaseMessage(VK_SPACE), (KeyInput{WM_KEYUP, VK_SPACE}));
    EXPECT_FALSE(KeyReleaseMessage(0).has_value());
}

} // namespace
