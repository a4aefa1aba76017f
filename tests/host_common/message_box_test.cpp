// A message box's buttons, focus, Escape answer and icon by its style.
#include "platform/host/common/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kulmera::host;

// Joins each answer code with its label, so one comparison checks codes, labels and order
// together.
std::vector<std::string> Texts(const BoxButtons& set) {
    std::vector<std::string> texts;
    for (const BoxButton& b : set.buttons)
        texts.push_back(std::to_string(b.answer) + " " + b.text);
    return texts;
}

TEST(HostMessageBox, ButtonsFocusAndEscapeByStyle) {
    struct Case {
        UINT style;
        std::vector<std::string> buttons;
        int default_answer, escape_answer;
    };
    // The icon flags in some rows must not change the buttons. Escape gives the cancel answer
    // where there is such a button, No for a plain yes/no box, and OK when that is the sole
    // button.
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP, {"1 OK"}, IDOK, IDOK},
        {MB_OKCANCEL, {"1 OK", "2 Anuluj"}, IDOK, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {"6 &Tak", "7 &Nie"}, IDYES, IDNO},
        {MB_YESNOCANCEL, {"6 &Tak", "7 &Nie", "2 Anuluj"}, IDYES, IDCANCEL},
        // A style this set does not know shows OK alone.
        {0x0005, {"1 OK"}, IDOK, IDOK},
    };
    for (const Case& c : cases) {
        const BoxButtons set = MessageBoxButtons(c.style);
        EXPECT_EQ(Texts(set), c.buttons) << c.style;
        EXPECT_EQ(set.default_answer, c.default_answer) << c.style;
        EXPECT_EQ(set.escape_answer, c.escape_answer) << c.style;
    }
}

// The icon is a field of values within the style, not a set of separate bits: MB_ICONEXCLAMATION
// (0x30) contains the bits of both MB_ICONSTOP (0x10) and MB_ICONQUESTION (0x20), so testing
// single bits would pick the wrong icon.
TEST(HostMessageBox, IconByStyle) {
    EXPECT_EQ(MessageBoxIcon(MB_OK), BoxIcon::None);
    EXPECT_EQ(MessageBoxIcon(MB_ICONSTOP | MB_OK), BoxIcon::Stop);
    EXPECT_EQ(MessageBoxIcon(MB_YESNO | MB_ICONQUESTION), BoxIcon::Question);
    EXPECT_EQ(MessageBoxIcon(MB_ICONEXCLAMATION), BoxIcon::Exclamation);
    EXPECT_EQ(MessageBoxIcon(MB_ICONINFORMATION), BoxIcon::Information);
}

} // namespace
