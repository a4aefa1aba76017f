#include "platform/host/qt/message_box.h"

#include "platform/host/qt/qt_language.h"

#include "i18n/i18n.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace kulmera::qt {

namespace {

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

ButtonSet ButtonsOf(UINT style) {
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(UINT style) {
    switch (style & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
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
        return 0;
    }
}

// Used only when Qt's catalogue of the program's language is missing.
void SetButtonTexts(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, i18n::trc("button", "&Tak")},
        {QMessageBox::No, i18n::trc("button", "&Nie")},
        {QMessageBox::Ok, i18n::trc("button", "OK")},
        {QMessageBox::Cancel, i18n::trc("button", "Anuluj")},
    };
    for (const auto& [which, text] : texts)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(text));
}

} // namespace

int RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, UINT style) {
    const ButtonSet set = ButtonsOf(style);
    QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                    set.buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(set.escape);
    box.setDefaultButton(set.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                                                                : QMessageBox::Ok);
    if (!QtSpeaksTheLanguage()) SetButtonTexts(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const int answer = clicked ? AnswerOf(box.standardButton(clicked)) : 0;
    return answer ? answer : AnswerOf(set.escape);
}

} // namespace kulmera::qt
