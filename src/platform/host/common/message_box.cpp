// message_box.cpp - the buttons and icon of a message box.
#include "platform/host/common/message_box.h"

namespace kulmera::host {

namespace {

constexpr BoxButton kOk{IDOK, "OK"};
constexpr BoxButton kCancel{IDCANCEL, "Anuluj"};
constexpr BoxButton kYes{IDYES, "&Tak"};
constexpr BoxButton kNo{IDNO, "&Nie"};

} // namespace

BoxButtons MessageBoxButtons(UINT style) {
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        return {{kOk, kCancel}, IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {{kYes, kNo, kCancel}, IDYES, IDCANCEL};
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
