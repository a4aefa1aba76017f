#include "platform/host/qt/file_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace kulmera::qt {

QStringList NameFilters(const FileDialogRequest& request) {
    QStringList filters;
    for (const auto& [description, pattern] : request.filters) {
        QString patterns = QString::fromStdString(pattern);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        const QString text = QString::fromStdString(description).trimmed();
        // "Ładunki(*.kul)" already says its patterns the way Qt reads them (from the last
        // parentheses); anything else gets them added, or Qt would take its words for patterns.
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        const bool says_them = text.endsWith(QLatin1Char(')')) && open >= 0 &&
                               text.mid(open + 1, text.size() - open - 2).simplified() == patterns;
        filters << (says_them ? text : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

std::optional<FileDialogAnswer> RunFileDialog(QWidget* owner, const FileDialogRequest& request) {
    const QString title = !request.title.empty() ? QString::fromStdString(request.title)
                          : request.save         ? QStringLiteral("Zapisz jako")
                                                 : QStringLiteral("Otwórz");
    QFileDialog chooser(owner, title, QString::fromStdString(request.initial_dir));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save always takes a new name, whatever flags the request copied from the open one.
    chooser.setFileMode(!request.save && (request.flags & OFN_FILEMUSTEXIST)
                            ? QFileDialog::ExistingFile
                            : QFileDialog::AnyFile);
    const QStringList filters = NameFilters(request);
    if (!filters.isEmpty()) {
        chooser.setNameFilters(filters);
        if (request.filter_index >= 0 && request.filter_index < filters.size())
            chooser.selectNameFilter(filters[request.filter_index]);
    }
    if (!request.default_ext.empty())
        chooser.setDefaultSuffix(QString::fromStdString(request.default_ext));
    if (!request.file_name.empty()) chooser.selectFile(QString::fromStdString(request.file_name));

    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    FileDialogAnswer answer;
    answer.path = QDir::cleanPath(QFileInfo(chosen.front()).absoluteFilePath()).toStdString();
    answer.filter_index = std::max<qsizetype>(0, filters.indexOf(chooser.selectedNameFilter()));
    return answer;
}

} // namespace kulmera::qt
