#include "platform/host/qt/dialog.h"

#include "platform/host/common/dialog_fit.h"
#include "platform/host/common/dialog_layout.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <vector>

namespace kulmera::qt {

namespace {

QRect BoxOf(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

class TemplateDialog final : public QDialog {
public:
    TemplateDialog(QWidget* owner, DialogInstance& dialog)
        : QDialog(owner), dialog_(dialog), layout_(host::LayOutDialog(dialog)) {
        setModal(true);
        setWindowTitle(QString::fromStdString(dialog.caption));
        setFixedSize(layout_.width, layout_.height);
        build();
        refresh();
    }

    // Copies the widgets into the instance, hands the command to the program, then shows
    // what the program changed, or closes when it ended the dialog. A command that comes while
    // the program's handler runs (from a nested box's event loop) waits for it, in order.
    void command(int id) {
        waiting_.push_back(id);
        if (in_command_) return;
        in_command_ = true;
        const QPointer<TemplateDialog> alive(this);
        while (!waiting_.empty() && !dialog_.ended) {
            const int next = waiting_.front();
            waiting_.erase(waiting_.begin());
            read_back();
            dialog_.command(next);
            // The handler destroyed the window under the dialog, whose widget took this one.
            if (!alive) return;
            if (!dialog_.ended) refresh();
        }
        waiting_.clear();
        in_command_ = false;
        if (dialog_.ended) done(dialog_.result);
    }

    void focus_first() {
        const int first = dialog_.next_tab_stop(-1, true);
        if (first >= 0 && widgets_[std::size_t(first)])
            widgets_[std::size_t(first)]->setFocus(Qt::TabFocusReason);
    }

protected:
    // Tab and Shift+Tab go the dialog manager's way: from tab stop to tab stop, a radio group
    // taken once, at its checked button.
    bool focusNextPrevChild(bool next) override {
        read_checks();
        const auto at = std::find(widgets_.begin(), widgets_.end(), focusWidget());
        const int from = at == widgets_.end() ? -1 : int(at - widgets_.begin());
        const int to = dialog_.next_tab_stop(from, next);
        if (to < 0 || !widgets_[std::size_t(to)]) return QDialog::focusNextPrevChild(next);
        widgets_[std::size_t(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // The arrow keys on a radio button move to the next or previous button of its group in
    // template order and check it, as the dialog manager does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        if (!forward && key != Qt::Key_Up && key != Qt::Key_Left) return false;
        const auto at = std::find(widgets_.begin(), widgets_.end(), watched);
        if (at == widgets_.end()) return false;
        const int from = int(at - widgets_.begin());
        const int to = dialog_.next_in_group(from, forward);
        auto* radio = qobject_cast<QRadioButton*>(widgets_[std::size_t(to)]);
        if (!radio) return false;
        radio->setChecked(true);
        radio->setFocus(Qt::OtherFocusReason);
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command(host::DialogKeyCommand(host::DialogKey::Enter, widget_of(focusWidget())));
            return;
        case Qt::Key_Escape:
            command(host::DialogKeyCommand(host::DialogKey::Escape, nullptr));
            return;
        default:
            break;
        }
        QDialog::keyPressEvent(event);
    }

    // Escape and the window's Close reach reject(): the program decides, not Qt.
    void reject() override { command(IDCANCEL); }

private:
    void build() {
        widgets_.resize(layout_.widgets.size(), nullptr);
        for (std::size_t i = 0; i < layout_.widgets.size(); ++i) {
            const host::DialogWidget& w = layout_.widgets[i];
            QWidget* widget = nullptr;
            switch (w.kind) {
            case host::DialogWidgetKind::Label: {
                auto* label = new QLabel(this);
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(w.wraps);
                label->setAlignment(Qt::AlignLeft | (w.wraps ? Qt::AlignTop : Qt::AlignVCenter));
                widget = label;
                break;
            }
            case host::DialogWidgetKind::TextField: {
                widget = new QLineEdit(this);
                break;
            }
            case host::DialogWidgetKind::SunkenPanel: {
                auto* frame = new QFrame(this);
                frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                frame->setLineWidth(1);
                frame->setAttribute(Qt::WA_TransparentForMouseEvents);
                frame->setFocusPolicy(Qt::NoFocus);
                widget = frame;
                break;
            }
            case host::DialogWidgetKind::RadioButton: {
                auto* radio = new QRadioButton(this);
                group_of(w.radio_group)->addButton(radio);
                radio->installEventFilter(this);
                widget = radio;
                break;
            }
            case host::DialogWidgetKind::PushButton: {
                auto* button = new QPushButton(this);
                button->setAutoDefault(false);
                button->setDefault(false);
                const int id = w.id;
                connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
                widget = button;
                break;
            }
            }
            widget->setGeometry(BoxOf(w.box));
            if (w.id >= 0) widget->setObjectName(QStringLiteral("control_%1").arg(w.id));
            if (w.focusable) widget->setFocusPolicy(w.tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
            // Any button of a radio group takes the focus when Tab brings it there.
            if (w.kind == host::DialogWidgetKind::RadioButton)
                widget->setFocusPolicy(Qt::StrongFocus);
            widgets_[i] = widget;
        }
        for (std::size_t k = 1; k < layout_.tab_order.size(); ++k)
            setTabOrder(widgets_[layout_.tab_order[k - 1]], widgets_[layout_.tab_order[k]]);
        for (std::size_t i : layout_.stacking)
            widgets_[i]->raise();
    }

    // The layout's widget shown by `widget`; null for none of them.
    const host::DialogWidget* widget_of(const QWidget* widget) const {
        for (std::size_t i = 0; i < widgets_.size(); ++i)
            if (widgets_[i] == widget) return &layout_.widgets[i];
        return nullptr;
    }

    // The width a widget's text needs in our font, which is not the template's system font
    // (and a translation's text is not the one the template was drawn for): a single line's
    // width, and for a text that wraps the least width at which it fits the box's height.
    static int needed_width(QWidget* widget, const host::DialogWidget& w) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty()) return 0;
            if (!label->wordWrap()) return label->sizeHint().width();
            const QRect box = BoxOf(w.box);
            const int widest = 4 * box.width();
            for (int width = box.width(); width < widest; width += 2)
                if (label->heightForWidth(width) <= box.height()) return width;
            return widest;
        }
        if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QPushButton*>(widget))
            return widget->sizeHint().width();
        return 0;
    }

    // Every widget where FitDialog puts it for the texts it shows now.
    void fit() {
        std::vector<host::FitControl> controls;
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            const host::DialogWidget& w = layout_.widgets[i];
            controls.push_back({w.box, w.kind == host::DialogWidgetKind::SunkenPanel,
                                needed_width(widgets_[i], w)});
        }
        const host::DialogFit placed = host::FitDialog(controls, layout_.width);
        for (std::size_t i = 0; i < widgets_.size(); ++i)
            widgets_[i]->setGeometry(BoxOf(placed.boxes[i]));
        setFixedSize(placed.width, layout_.height);
    }

    QButtonGroup* group_of(int group) {
        QButtonGroup*& g = groups_[group];
        if (!g) {
            g = new QButtonGroup(this);
            g->setExclusive(true);
        }
        return g;
    }

    // The radio buttons' checks into the instance, where the way of Tab depends on them.
    void read_checks() {
        for (std::size_t i = 0; i < widgets_.size(); ++i)
            if (auto* radio = qobject_cast<QRadioButton*>(widgets_[i]))
                dialog_.items[i].checked = radio->isChecked();
    }

    void read_back() {
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            DialogItem& item = dialog_.items[i];
            if (auto* edit = qobject_cast<QLineEdit*>(widgets_[i]))
                item.text = edit->text().toStdString();
            else if (auto* radio = qobject_cast<QRadioButton*>(widgets_[i]))
                item.checked = radio->isChecked();
        }
    }

    void refresh() {
        // An exclusive group refuses to clear its checked button; the program may clear all.
        for (auto& [_, g] : groups_)
            g->setExclusive(false);
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            const DialogItem& item = dialog_.items[i];
            const QString text = QString::fromStdString(item.text);
            if (auto* label = qobject_cast<QLabel*>(widgets_[i])) {
                if (label->text() != text) label->setText(text);
            } else if (auto* edit = qobject_cast<QLineEdit*>(widgets_[i])) {
                // The limit first: the program may change it (EM_LIMITTEXT) in any handler. It
                // limits what the user types, never the text the program puts there, which Qt
                // would cut to it.
                const int limit =
                    item.text_limit > 0 ? std::max<int>(item.text_limit, text.size()) : 0;
                if (limit > 0 && edit->maxLength() != limit) edit->setMaxLength(limit);
                // Unchanged text keeps the caret and the selection where the user left them;
                // new text shows from its start.
                if (edit->text() != text) {
                    edit->setText(text);
                    edit->setCursorPosition(0);
                }
            } else if (auto* radio = qobject_cast<QRadioButton*>(widgets_[i])) {
                radio->setText(text);
                radio->setChecked(item.checked);
            } else if (auto* button = qobject_cast<QPushButton*>(widgets_[i])) {
                button->setText(text);
            }
        }
        for (auto& [_, g] : groups_)
            g->setExclusive(true);
        fit();
    }

    DialogInstance& dialog_;
    const host::DialogLayout layout_;
    std::vector<QWidget*> widgets_; // one per item, in template order
    std::map<int, QButtonGroup*> groups_;
    std::vector<int> waiting_;
    bool in_command_ = false;
};

} // namespace

void RunDialog(QWidget* owner, QPoint position, DialogInstance& dialog,
               const std::function<void(QDialog*)>& on_open,
               const std::function<void(QDialog*)>& on_close) {
    if (dialog.ended) return;
    // On the heap: destroying the owner's window while the dialog runs deletes the dialog with
    // the owner's widget (exec() then returns at once).
    const QPointer<TemplateDialog> window = new TemplateDialog(owner, dialog);
    window->move(position);
    window->focus_first();
    on_open(window);
    window->exec();
    on_close(window);
    delete window.data();
    // Closed by Qt on its own (the application quitting): the program hears a Close.
    if (!dialog.ended) dialog.close();
}

} // namespace kulmera::qt
