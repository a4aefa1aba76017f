#include "platform/host/qt/file_dialog.h"

#include "i18n/i18n.h"
#include "platform/host/qt/qt_language.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace kulmera::qt {

namespace {

// Columns of Qt's file model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Draws the chooser's list with the texts of FileListText.
class ListDetails : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = FileListText(index);
    }
};

// The program keeps nothing between runs, but Qt's file dialog reads and writes its history,
// its last folder and its column layout in the user's settings ("QtProject.conf"). Every path
// of the settings files is put under /dev/null, which is no folder: Qt then finds nothing to
// read and creates nothing (the write ends as an access error that nobody asks for).
void KeepNoSettings() {
    static const bool redirected = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
        return true;
    }();
    (void)redirected;
}

// Gives the size, type and date columns the width of their texts and the name the rest, each
// time a folder's entries have been read.
void FitColumns(QFileDialog& chooser) {
    auto* model = chooser.findChild<QFileSystemModel*>();
    auto* tree = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!model || !tree) return;
    tree->setItemDelegate(new ListDetails(tree));
    const QPointer<QTreeView> view(tree);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [view] {
        // After the view has taken the new rows in.
        QTimer::singleShot(0, view, [view] {
            if (!view) return;
            QHeaderView* header = view->header();
            int others = 0;
            for (int column = 1; column < header->count(); column++) {
                view->resizeColumnToContents(column);
                others += header->sectionSize(column);
            }
            const int rest = view->viewport()->width() - others;
            // A narrow dialog keeps a dozen letters of the names; the list then scrolls.
            const int least = view->fontMetrics().horizontalAdvance(QLatin1Char('w')) * 12;
            header->resizeSection(0, std::max(rest, least));
        });
    });
}

// A folder entered by typing its name and Enter: the completer's list of names would stay open,
// empty, over the dialog until Escape; it is closed, and the name field emptied for a file name.
void CloseCompletionOnNewFolder(QFileDialog& chooser) {
    auto* model = chooser.findChild<QFileSystemModel*>();
    auto* edit = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!model || !edit || !edit->completer()) return;
    const QPointer<QLineEdit> name(edit);
    const auto close_list = [name] {
        if (name && name->completer()) name->completer()->popup()->hide();
    };
    auto folder = std::make_shared<QString>(model->rootPath());
    QObject::connect(model, &QFileSystemModel::rootPathChanged, edit,
                     [name, folder, close_list](const QString& path) {
                         if (!name) return;
                         const QString typed = QDir(*folder).absoluteFilePath(name->text());
                         *folder = path;
                         if (QDir::cleanPath(typed) == QDir::cleanPath(path)) name->clear();
                         QTimer::singleShot(0, name, close_list);
                     });
    // The completer opens its list again once the new folder is read.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, edit, [name, close_list] {
        QTimer::singleShot(0, name, [name, close_list] {
            if (name && name->text().isEmpty()) close_list();
        });
    });
}

// Qt keeps the confirm button of its chooser disabled while the name typed is longer than the
// file system takes (255 bytes on most), so Enter did nothing and nothing told why. Enter in
// the name field now says so, and the dialog stays open with the name as typed.
class TooLongName : public QObject {
public:
    TooLongName(QFileDialog& chooser, QLineEdit& edit) : QObject(&edit), chooser_(chooser) {
        edit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        const QString typed = static_cast<QLineEdit*>(watched)->text();
        const QString folder = chooser_.directory().absolutePath();
        const long most = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
        const qsizetype limit = most > 0 ? most : 255;
        for (const QString& part : typed.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (QFile::encodeName(part).size() <= limit) continue;
            const std::string text = i18n::format(
                i18n::tr("Nazwa jest zbyt długa: system plików przyjmuje nazwy do %s bajtów."),
                std::to_string(limit));
            QMessageBox box(QMessageBox::Warning, chooser_.windowTitle(),
                            QString::fromStdString(text), QMessageBox::Ok, &chooser_);
            box.setTextFormat(Qt::PlainText);
            box.exec();
            return true;
        }
        return false;
    }

private:
    QFileDialog& chooser_;
};

} // namespace

QString FileListText(const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
    if (!model) return text;
    if (index.column() == kSizeColumn && !model->isDir(index))
        return FileSizeText(model->size(index));
    if (index.column() == kDateColumn)
        return ProgramLocale().toString(model->lastModified(index), QLocale::ShortFormat);
    return text;
}

QString FileSizeText(qint64 bytes) {
    const QLocale locale = ProgramLocale();
    if (bytes >= 1024)
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    const std::string number = locale.toString(bytes).toStdString();
    // TRANSLATORS: the size of a small file in the file dialog's list.
    return QString::fromStdString(
        i18n::format(i18n::ntr("%s bajt", "%s bajty", "%s bajtów",
                               static_cast<std::uint64_t>(std::max<qint64>(bytes, 0))),
                     number));
}

QStringList NameFilters(const FileDialogRequest& request) {
    QStringList filters;
    for (const auto& [description, pattern] : request.filters) {
        QString patterns = QString::fromStdString(pattern);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        const QString text = QString::fromStdString(description).trimmed();
        // "Układy (*.kul)" already says its patterns the way Qt reads them (from the last
        // parentheses); anything else gets them added, or Qt would take its words for patterns.
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        const bool says_them = text.endsWith(QLatin1Char(')')) && open >= 0 &&
                               text.mid(open + 1, text.size() - open - 2).simplified() == patterns;
        filters << (says_them ? text : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

std::optional<FileDialogAnswer> RunFileDialog(QWidget* owner, const FileDialogRequest& request) {
    const QString title = QString::fromUtf8(!request.title.empty() ? request.title.c_str()
                                            : request.save         ? i18n::tr("Zapisz jako")
                                                                   : i18n::tr("Otwórz"));
    KeepNoSettings();
    QFileDialog chooser(owner, title, QString::fromStdString(request.initial_dir));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setViewMode(QFileDialog::Detail);
    // Wide enough for the names beside the size, type and date, where the screen allows.
    QSize size = chooser.sizeHint().expandedTo(QSize(800, 450));
    if (const QScreen* screen = owner ? owner->screen() : chooser.screen())
        size = size.boundedTo(screen->availableSize());
    chooser.resize(size);
    FitColumns(chooser);
    CloseCompletionOnNewFolder(chooser);
    if (auto* edit = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        new TooLongName(chooser, *edit);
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
    // The suffix of the filter chosen, so that the chooser asks before replacing the file
    // the name will really be.
    if (!request.default_ext.empty()) {
        const auto follow = [&chooser, &request, filters](const QString& filter) {
            chooser.setDefaultSuffix(QString::fromStdString(
                FileDialogExtension(request, static_cast<int>(filters.indexOf(filter)))));
        };
        follow(chooser.selectedNameFilter());
        QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser, follow);
    }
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
