/*
 * Shows a message box described by a Windows style value and returns the user's choice as an ID*
 * code. The hosts' common rules turn the style into a set of buttons, an icon, a default answer
 * and an escape answer; the functions here translate these into Qt's terms and the clicked button
 * back again. The two button mappings must stay inverses for the answers in use, or a click would
 * be reported as another answer.
 */
#include "platform/host/qt/message_box.h"

#include "platform/host/qt/qt_language.h"

#include "platform/host/common/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace kulmera::qt {

namespace {

QMessageBox::StandardButton StandardButtonOf(int answer) {
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    // IDOK lands here, and so does every answer without a case of its own.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(UINT style) {
    switch (host::MessageBoxIcon(style)) {
    case host::BoxIcon::Stop:
        return QMessageBox::Critical;
    case host::BoxIcon::Question:
        return QMessageBox::Question;
    case host::BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case host::BoxIcon::Information:
        return QMessageBox::Information;
    case host::BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int AnswerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Zero stands for no answer and makes RunMessageBox fall back to the escape answer.
        return 0;
    }
}

// Used only when Qt's catalogue of the program's language is missing.
void SetButtonTexts(QMessageBox& box, const host::BoxButtons& set) {
    for (const host::BoxButton& b : set.buttons)
        if (QAbstractButton* button = box.button(StandardButtonOf(b.answer)))
            button->setText(QString::fromUtf8(b.text));
}

} // namespace

int RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT style) {
    const host::BoxButtons set = host::MessageBoxButtons(style);
    QMessageBox::StandardButtons buttons;
    for (const host::BoxButton& b : set.buttons)
        buttons |= StandardButtonOf(b.answer);
    QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                    buttons, owner);
    // Qt would otherwise guess the format and could render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(StandardButtonOf(set.escape_answer));
    box.setDefaultButton(StandardButtonOf(set.default_answer));
    if (!QtSpeaksTheLanguage()) SetButtonTexts(box, set);
    // Blocks in a nested event loop until the box closes, so other events are still handled
    // meanwhile.
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button gives 0, and the next line then returns the escape answer: with IDCANCEL
    // as that answer, the caller gets IDCANCEL.
    const int answer = clicked ? AnswerOf(box.standardButton(clicked)) : 0;
    return answer ? answer : set.escape_answer;
}

} // namespace kulmera::qt
