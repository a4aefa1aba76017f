// Both dialogs in every language the program speaks, as the Qt host shows them: every text
// whole in its control, measured in the font the host draws it with, every control inside the
// dialog and none over another. The Polish dialogs keep their template's size.
#include "i18n/i18n.h"
#include "platform/host/qt/qt_host.h"
#include "platform/owl/owl.h"
#include "resources/kulmera_resources.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Layout {
    QSize size;
    std::vector<std::string> faults;
};

std::string Text(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
    return w->objectName().toStdString();
}

bool Frame(const QWidget* w) {
    return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w);
}

// What a control shows of its box: a text's lines, from the top for a text that wraps, and
// the whole box of anything else.
QRect Used(const QWidget* w) {
    const QRect box = w->geometry();
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label) return box;
    if (label->wordWrap())
        return QRect(box.topLeft(), QSize(box.width(), label->heightForWidth(box.width())));
    return QRect(box.topLeft(), QSize(label->sizeHint().width(), box.height()));
}

// What is wrong with the layout of `dialog`, control by control.
Layout Check(QDialog* dialog) {
    Layout out;
    out.size = dialog->size();
    const QRect inside = dialog->rect();
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) controls.push_back(w);
    for (QWidget* w : controls) {
        const QRect box = w->geometry();
        const std::string name = "\"" + Text(w) + "\"";
        if (!inside.contains(box)) out.faults.push_back(name + " reaches out of the dialog");
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap()) {
                if (label->heightForWidth(box.width()) > box.height())
                    out.faults.push_back(name + " needs more lines than its box holds");
            } else if (label->sizeHint().width() > box.width()) {
                out.faults.push_back(name + " is wider than its box");
            }
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w)) {
            if (w->sizeHint().width() > box.width())
                out.faults.push_back(name + " is wider than its button");
        }
        // A frame lies under the controls it holds; nothing else overlaps what another shows.
        if (Frame(w)) continue;
        for (QWidget* other : controls)
            if (other < w && !Frame(other) && Used(w).intersects(Used(other)))
                out.faults.push_back(name + " overlaps \"" + Text(other) + "\"");
    }
    return out;
}

// The dialog of template `name` shown by the Qt host in `language`, checked and closed.
Layout Shown(const char* language, const char* name) {
    EXPECT_TRUE(i18n::SetLanguage(language));
    static char arg0[] = "kulmera_qt_app_tests";
    static char* argv[] = {arg0, nullptr};
    int argc = 1;
    auto session = std::make_unique<QtHostSession>(argc, argv);
    InstallResources(KulmeraResources());
    Layout layout;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || seen) return;
        seen = true;
        layout = Check(dialog);
        dialog->reject();
    });
    poll.start();
    // Any command ends the dialog: the layout is all that is looked at.
    DialogBox(ProgramInstance(), name, HWND(), [](HWND d, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_COMMAND) EndDialog(d, IDCANCEL);
        return TRUE;
    });
    EXPECT_TRUE(seen) << name << " was not shown";
    session.reset();
    i18n::SetLanguage("pl");
    return layout;
}

TEST(DialogLayout, EveryTextShowsWholeInEveryLanguage) {
    struct Template {
        const char* name;
        QSize polish; // the template's size, two pixels a dialog unit
    };
    for (const Template& t :
         {Template{"PARAMOBIEKT", QSize(250, 418)}, Template{"PARAMSYMUL", QSize(260, 432)}}) {
        for (const std::string& language : i18n::Languages()) {
            SCOPED_TRACE(std::string(t.name) + " in " + language);
            const Layout layout = Shown(language.c_str(), t.name);
            for (const std::string& fault : layout.faults)
                ADD_FAILURE() << fault;
            // Widened where a language needs it, never narrower, never taller.
            EXPECT_GE(layout.size.width(), t.polish.width());
            EXPECT_EQ(layout.size.height(), t.polish.height());
            if (language == "pl") {
                EXPECT_EQ(layout.size, t.polish);
            }
        }
    }
}

} // namespace
