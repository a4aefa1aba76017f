// file_dialog.h - the open and save file choosers on QFileDialog.
#pragma once

#include "platform/host/host.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace kulmera::qt {

// Qt's name filters for the (description, pattern) pairs: the description as it is when it
// ends with its patterns in parentheses, else "description (pattern)"; ';' separators become
// spaces.
QStringList NameFilters(const FileDialogRequest& request);

// The text that the chooser's list shows at `index` of Qt's file model: the size and date
// columns in the program's language (Qt writes them in the system's locale, "412 bytes",
// "25 Dec 2026", whatever language its texts are translated into), the others as the model
// gives them.
QString FileListText(const QModelIndex& index);
// A file size as the chooser's list shows it: "1 bajt", "3 bajty", "412 bajtów", "11,8 MB" in
// Polish, "1 byte", "412 bytes", "11.8 MB" in English.
QString FileSizeText(qint64 bytes);

// Runs the chooser (Qt's own, the same on every desktop) over `owner`, in the program's
// language, its list in columns, nothing of it kept in a settings file. Open: the name must exist
// when the request says so. Save: a new name is accepted, an existing one only after the user
// agrees to overwrite it. Nullopt when cancelled.
std::optional<FileDialogAnswer> RunFileDialog(QWidget* owner, const FileDialogRequest& request);

} // namespace kulmera::qt
