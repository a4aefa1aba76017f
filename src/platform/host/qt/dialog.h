// dialog.h - a dialog template's run on a QDialog with absolutely placed controls, laid out
// by the hosts' common rules (platform/host/common/dialog_layout.h).
//
// Widgets: label -> QLabel, text field -> QLineEdit (at most the item's text limit), sunken
// panel -> QFrame, radio button -> QRadioButton in one exclusive QButtonGroup per group, push
// button -> QPushButton that is never a default button. Tab goes the dialog manager's way
// (DialogInstance::next_tab_stop: tab stops in template order, a radio group once, at its
// checked button); the arrow keys move within a radio group and check.
#pragma once

#include "platform/host/host.h"

#include <QPoint>

#include <functional>

class QWidget;
class QDialog;

namespace kulmera::qt {

// Runs `dialog` modally over `owner` (may be null) until the program ends it; see
// DialogInstance for the protocol. `on_open` / `on_close` bracket the run with the QDialog
// (the host finds it by the dialog's handle while it runs, for nested boxes); `on_close` gets
// null when the owner's window was destroyed under the dialog. The dialog's client area is
// placed at `position` (screen coordinates).
void RunDialog(QWidget* owner, QPoint position, DialogInstance& dialog,
               const std::function<void(QDialog*)>& on_open,
               const std::function<void(QDialog*)>& on_close);

} // namespace kulmera::qt
