#include "platform/host/qt/menu_bar.h"

#include "platform/host/common/menu_text.h"
#include "platform/user/mnemonic.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace kulmera::qt {

namespace {

using Kind = HostMenuItem::Kind;

Kind KindOf(const QAction* action) {
    if (action->menu()) return Kind::Popup;
    if (action->isSeparator()) return Kind::Separator;
    return Kind::Command;
}

// Lets the plain letter's key choose an item whose mnemonic is that letter with a diacritic: L
// chooses "&Ładuj" in a menu where no item has L itself. The key goes on to Qt's own handling
// as the letter that the item marks.
class BaseLetterMnemonics : public QObject {
public:
    explicit BaseLetterMnemonics(QMenu* menu) : QObject(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        const std::u32string typed = key->text().toStdU32String();
        if (typed.size() != 1) return false;
        const char32_t pressed = QChar::toUpper(typed[0]);
        char32_t marked = 0;
        for (const QAction* action : static_cast<QMenu*>(watched)->actions()) {
            const char32_t mnemonic = QChar::toUpper(MenuMnemonic(action->text().toStdString()));
            if (mnemonic == 0) continue;
            if (mnemonic == pressed) return false; // an item of its own: Qt chooses it
            if (!marked && MnemonicBaseLetter(mnemonic) == pressed) marked = mnemonic;
        }
        if (!marked) return false;
        QKeyEvent as_marked(QEvent::KeyPress, key->key(), key->modifiers(),
                            QString::fromUcs4(&marked, 1).toLower());
        QCoreApplication::sendEvent(watched, &as_marked);
        return true;
    }
};

QAction* MakeAction(QWidget* owner, const HostMenuItem& item,
                    const std::function<void(UINT)>& on_command) {
    switch (item.kind) {
    case Kind::Separator: {
        auto* action = new QAction(owner);
        action->setSeparator(true);
        return action;
    }
    case Kind::Popup: {
        auto* menu = new QMenu(owner);
        new BaseLetterMnemonics(menu);
        return menu->menuAction();
    }
    case Kind::Command:
        break;
    }
    auto* action = new QAction(owner);
    QObject::connect(action, &QAction::triggered, action,
                     [action, on_command] { on_command(action->data().toUInt()); });
    return action;
}

// The check mark of a command. The radio items of one menu form one exclusive group, which Qt
// shows as round marks, the unchecked ones empty; the program's tree stays the truth: a choice
// is shown checked by Qt at once, and by the program's next change of the tree for good.
void SyncCheck(QWidget* owner, QAction* action, const HostMenuItem& item) {
    action->setCheckable(item.checked || item.radio);
    action->setChecked(item.checked);
    QActionGroup* group = owner->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (item.radio) {
        if (!group) group = new QActionGroup(owner);
        if (action->actionGroup() != group) group->addAction(action);
    } else if (action->actionGroup()) {
        action->actionGroup()->removeAction(action);
    }
}

void DropAction(QWidget* owner, QAction* action) {
    owner->removeAction(action);
    if (QMenu* menu = action->menu())
        delete menu; // owns its action
    else
        delete action;
}

// The texts of the bar's own items as shown: a menu whose mnemonic letter an earlier menu has
// taken is shown without the marker (host/common/menu_text.h says why).
std::vector<QString> BarTexts(const std::vector<HostMenuItem>& items) {
    const std::vector<bool> kept = host::BarMnemonicsKept(items);
    std::vector<QString> texts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& text = items[i].text;
        const std::size_t marker = host::MnemonicMarker(text);
        texts.push_back(QString::fromStdString(
            marker != std::string::npos && !kept[i] ? host::WithoutMarker(text, marker) : text));
    }
    return texts;
}

// `owner` is the bar or a QMenu: both list their items as actions. `texts`, when not null,
// replaces the items' own texts (the bar's, see BarTexts).
void SyncItems(QWidget* owner, const std::vector<HostMenuItem>& items,
               const std::function<void(UINT)>& on_command,
               const std::vector<QString>* texts = nullptr) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const HostMenuItem& item = items[i];
        QList<QAction*> actions = owner->actions();
        QAction* action = i < std::size_t(actions.size()) ? actions[qsizetype(i)] : nullptr;
        if (action && KindOf(action) != item.kind) {
            DropAction(owner, action);
            actions = owner->actions();
            action = nullptr;
        }
        if (!action) {
            action = MakeAction(owner, item, on_command);
            QAction* before = i < std::size_t(actions.size()) ? actions[qsizetype(i)] : nullptr;
            owner->insertAction(before, action);
        }
        if (item.kind == Kind::Separator) continue;
        // '&' marks the mnemonic and "&&" is a literal '&' for Qt as for us; a tab starts the
        // right-aligned key text in both.
        action->setText(texts ? (*texts)[i] : QString::fromStdString(item.text));
        if (item.kind == Kind::Command) {
            action->setData(item.id);
            SyncCheck(owner, action, item);
        } else
            SyncItems(action->menu(), item.items, on_command);
    }
    QList<QAction*> actions = owner->actions();
    while (actions.size() > qsizetype(items.size())) {
        DropAction(owner, actions.back());
        actions = owner->actions();
    }
}

} // namespace

void SyncMenuBar(QMenuBar* bar, const std::vector<HostMenuItem>& items,
                 const std::function<void(UINT)>& on_command) {
    const std::vector<QString> texts = BarTexts(items);
    SyncItems(bar, items, on_command, &texts);
}

} // namespace kulmera::qt
