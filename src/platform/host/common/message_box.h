// message_box.h - what a message box shows for its style: the buttons in their order with their
// texts in the language in use (Polish the source), the button that has the focus first, the
// answer of Escape and of the window's Close, and the icon.
//
//   const BoxButtons set = MessageBoxButtons(MB_YESNO | MB_ICONQUESTION);
//   // set.buttons {IDYES "&Tak", IDNO "&Nie"}, set.default_answer IDYES, set.escape_answer IDNO
#pragma once

#include "platform/win16.h"

#include <vector>

namespace kulmera::host {

struct BoxButton {
    int answer = 0;        // IDOK, IDCANCEL, IDYES or IDNO
    const char* text = ""; // UTF-8, '&' marks the mnemonic
};

struct BoxButtons {
    std::vector<BoxButton> buttons; // left to right
    int default_answer = IDOK;      // the button that has the focus when the box opens
    int escape_answer = IDOK;       // Escape and the window's Close
};

// MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL (any other: OK alone).
BoxButtons MessageBoxButtons(UINT style);

enum class BoxIcon { None, Stop, Question, Exclamation, Information };
// MB_ICONHAND (MB_ICONSTOP), MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONINFORMATION.
BoxIcon MessageBoxIcon(UINT style);

} // namespace kulmera::host
