// message_box.h - MessageBox on a QMessageBox.
#pragma once

#include "platform/win16.h"

#include <string>

class QWidget;

namespace kulmera::qt {

// Runs a modal box over `owner` (may be null) with the icon and buttons of `style` (MB_*) and
// returns IDOK, IDCANCEL, IDYES or IDNO. Escape or closing the box answers the cancelling
// button: IDCANCEL when there is one, IDNO in a Yes/No box, IDOK in a box with only OK.
int RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT style);

} // namespace kulmera::qt
