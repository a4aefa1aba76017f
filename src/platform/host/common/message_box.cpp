// message_box.cpp - the buttons and icon of a message box.
#include "platform/host/common/message_box.h"

#include "i18n/i18n.h"

namespace kulmera::host {

// Labels are looked up on every call, so a change of language shows in the next box. BoxButton
// keeps only the pointer to its text and does not own it.
BoxButtons MessageBoxButtons(UINT style) {
    // In the language in use; Polish is the source.
    const BoxButton kOk{IDOK, i18n::trc("button", "OK")};
    const BoxButton kCancel{IDCANCEL, i18n::trc("button", "Anuluj")};
    const BoxButton kYes{IDYES, i18n::trc("button", "&Tak")};
    const BoxButton kNo{IDNO, i18n::trc("button", "&Nie")};
    // The low four bits choose the buttons and the next four the icon, so both functions can read
    // the same style value independently.
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        return {{kOk, kCancel}, IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {{kYes, kNo, kCancel}, IDYES, IDCANCEL};
    // There is no Cancel button here, so Escape and Close answer No.
    case MB_YESNO:
        return {{kYes, kNo}, IDYES, IDNO};
    default:
        return {{kOk}, IDOK, IDOK};
    }
}

BoxIcon MessageBoxIcon(UINT style) {
    switch (style & 0xF0) {
    case MB_ICONHAND:
        return BoxIcon::Stop;
    case MB_ICONQUESTION:
        return BoxIcon::Question;
    case MB_ICONEXCLAMATION:
        return BoxIcon::Exclamation;
    case MB_ICONINFORMATION:
        return BoxIcon::Information;
    default:
        return BoxIcon::None;
    }
}

} // namespace kulmera::host
