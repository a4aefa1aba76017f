// Qt input events as window messages: mouse key state and coordinates, virtual keys, chars.
#include "platform/host/qt/input_map.h"

#include <gtest/gtest.h>

using kulmera::qt::KeyInput;
using kulmera::qt::KeyPressMessages;
using kulmera::qt::KeyReleaseMessage;
using kulmera::qt::MouseInput;
using kulmera::qt::MouseMessage;
using kulmera::qt::VirtualKey;

// One table row is one Qt event, and the loop below requires the whole MouseInput to match:
// message, key flags and both coordinates. A press or release takes its message from the button
// that changed, while the flags come from the buttons held and the modifiers.
TEST(QtInputMap, MouseEventsBecomeTheFiveMessagesWithTheirKeyState) {
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        // A released button is already gone from this set, so the left release expects flags of 0.
        // The right press made with left and Shift held expects all three flags: 2 | 1 | 4 = 7.
        Qt::MouseButtons buttons; // after the event
        Qt::KeyboardModifiers modifiers;
        MouseInput expected;
    };
    // x and y differ so that a swap of the two coordinates would fail every row.
    const QPoint at(17, 23);
    const Case cases[] = {
        {QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {WM_LBUTTONDOWN, MK_LBUTTON, 17, 23}},
        {QEvent::MouseButtonRelease,
         Qt::LeftButton,
         Qt::NoButton,
         Qt::NoModifier,
         {WM_LBUTTONUP, 0, 17, 23}},
        {QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::RightButton | Qt::LeftButton,
         Qt::ShiftModifier,
         {WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON | MK_SHIFT, 17, 23}},
        {QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::NoButton,
         Qt::ControlModifier,
         {WM_RBUTTONUP, MK_CONTROL, 17, 23}},
        // Only the left button held: MK_LBUTTON alone, as the measuring tool expects.
        {QEvent::MouseMove,
         Qt::NoButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {WM_MOUSEMOVE, MK_LBUTTON, 17, 23}},
        {QEvent::MouseMove,
         Qt::NoButton,
         Qt::NoButton,
         Qt::ShiftModifier | Qt::ControlModifier,
         {WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL, 17, 23}},
        // The window class takes no double clicks: the second click is a plain press.
        {QEvent::MouseButtonDblClick,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {WM_LBUTTONDOWN, MK_LBUTTON, 17, 23}},
    };
    for (const Case& c : cases) {
        const auto m = MouseMessage(c.type, c.button, c.buttons, c.modifiers, at);
        // An empty optional must end the test here, because the next line dereferences it.
        ASSERT_TRUE(m.has_value()) << c.type;
        // The event type is streamed before std::hex and so prints in decimal; the message and
        // keys after it print in hexadecimal.
        EXPECT_EQ(*m, c.expected) << "event " << c.type << " message 0x" << std::hex << m->message
                                  << " keys 0x" << m->keys;
    }
}

// Here value() throws on an empty optional, which fails the test without a separate check. The
// release is one pixel lower than the press, so it must carry its own position.
TEST(QtInputMap, TheMiddleButton) {
    EXPECT_EQ(MouseMessage(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton,
                           Qt::NoModifier, {4, 5})
                  .value(),
              (MouseInput{WM_MBUTTONDOWN, MK_MBUTTON, 4, 5}));
    EXPECT_EQ(MouseMessage(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton,
                           Qt::NoModifier, {4, 6})
                  .value(),
              (MouseInput{WM_MBUTTONUP, 0, 4, 6}));
}

TEST(QtInputMap, OtherButtonsAndEventsPostNothing) {
    // Being a press is not enough: a button without a message gives an empty result, even though
    // it is also in the held set.
    EXPECT_FALSE(
        MouseMessage(QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, Qt::NoModifier, {}));
    EXPECT_FALSE(
        MouseMessage(QEvent::Wheel, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {}).has_value());
    // A held middle button still shows in the key state of a move.
    EXPECT_EQ(
        MouseMessage(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, Qt::NoModifier, {-3, 5})
            .value(),
        (MouseInput{WM_MOUSEMOVE, MK_MBUTTON, -3, 5}));
}

// The vectors are compared whole, so the order and number of messages count: the key-down comes
// before its character, and an extra message fails the row.
TEST(QtInputMap, KeysGiveTheirVirtualCodeThenTheirCharacters) {
    struct Case {
        // Key and modifiers choose the virtual code, and the text chooses the character. Key_Plus
        // gives 0xBB with Shift but VK_ADD with the keypad modifier, and '+' follows in both
        // cases.
        int key;
        Qt::KeyboardModifiers modifiers;
        // QString holds UTF-16, so "ą" is the single unit 0x0105, while U+1F600 is a surrogate
        // pair, D83D DE00, of which neither half may be sent as a character.
        QString text;
        // An empty list means that the press posts nothing.
        std::vector<KeyInput> expected;
    };
    const Case cases[] = {
        // '+' and '-' must arrive as characters whichever key typed them.
        {Qt::Key_Plus, Qt::ShiftModifier, "+", {{WM_KEYDOWN, 0xBB}, {WM_CHAR, '+'}}},
        {Qt::Key_Minus, Qt::NoModifier, "-", {{WM_KEYDOWN, 0xBD}, {WM_CHAR, '-'}}},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", {{WM_KEYDOWN, VK_ADD}, {WM_CHAR, '+'}}},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", {{WM_KEYDOWN, VK_SUBTRACT}, {WM_CHAR, '-'}}},
        {Qt::Key_A, Qt::NoModifier, "a", {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}},
        {Qt::Key_7, Qt::NoModifier, "7", {{WM_KEYDOWN, '7'}, {WM_CHAR, '7'}}},
        {Qt::Key_Return, Qt::NoModifier, "\r", {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}}},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0x1B}}},
        {Qt::Key_Left, Qt::NoModifier, "", {{WM_KEYDOWN, VK_LEFT}}},
        {Qt::Key_F1, Qt::NoModifier, "", {{WM_KEYDOWN, 0x70}}},
        // A Polish letter: a character without a key code of ours.
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ą"), {{WM_CHAR, 0x0105}}},
        // Beyond U+FFFF there is no 16-bit character code.
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\U0001F600"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyPressMessages(c.key, c.modifiers, c.text), c.expected)
            << "key 0x" << std::hex << c.key;
}

// A release is given no text, so it can yield a key-up but no character.
TEST(QtInputMap, ReleasesGiveKeyUpOnlyForKnownKeys) {
    EXPECT_EQ(KeyReleaseMessage(Qt::Key_Space, Qt::NoModifier).value(),
              (KeyInput{WM_KEYUP, VK_SPACE}));
    // The same unknown key can still produce a WM_CHAR when pressed, so a press need not have a
    // matching key-up.
    EXPECT_FALSE(KeyReleaseMessage(Qt::Key_unknown, Qt::NoModifier).has_value());
    EXPECT_EQ(VirtualKey(Qt::Key_Z, Qt::NoModifier), WPARAM('Z'));
    // The keypad modifier moves digits to their own range: 0x60 + 3 = 0x63, where the main row
    // would give '3', 0x33.
    EXPECT_EQ(VirtualKey(Qt::Key_3, Qt::KeypadModifier), WPARAM(0x63));
}
