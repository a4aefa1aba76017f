// Modal dialogs from templates, their controls, and message boxes.
//
// DialogBox turns a template into a DialogInstance (the controls' state, which the host shows
// and edits) with a window handle for the dialog and one for each control, sends WM_INITDIALOG
// and hands the instance to the host. The host calls back with commands; the dialog's
// procedure runs inside those calls and ends the dialog with EndDialog.
#include "platform/user/user_state.h"

#include "i18n/i18n.h"

#include <algorithm>

namespace user {

// The state of one running dialog, owned by the DialogBox call that built it; the dialog's window
// only borrows a pointer to it. Both limit vectors run parallel to instance.items, so an item
// added in one place needs an entry in all three.
struct DialogState {
    DialogInstance instance;
    std::vector<int> fit_limit;      // per item: the characters that fit the edit field
    std::vector<int> explicit_limit; // per item: EM_LIMITTEXT's value, 0 for none
};

namespace {

// The dialog font's average character is 4 dialog units wide; an edit field that does not
// scroll takes as many average characters as its width holds.
constexpr int kAverageCharUnits = 4;
// What an edit field that scrolls (ES_AUTOHSCROLL) takes when the program sets no limit.
constexpr int kDefaultTextLimit = 30000;

// Null for a stale handle, for a control's handle and for a dialog already detached by
// dialog_window_destroyed; callers turn that null into their own failure answer.
DialogState* dialog_of(HWND dialog) {
    Window* w = find_window(dialog);
    return w && w->kind == Window::Kind::Dialog ? w->dialog : nullptr;
}

// The pointer goes into the items vector, which no longer grows once build_items has run, so it
// holds as long as the dialog's state does.
DialogItem* item_of(HWND dialog, int id) {
    DialogState* d = dialog_of(dialog);
    return d ? d->instance.item(id) : nullptr;
}

// The program can narrow a field but not widen it past its fit. With a fit of 10, a wanted limit
// of 5 gives 5, 20 gives 10, and 0 goes back to 10.
void apply_limit(DialogState& d, std::size_t index) {
    const int fit = d.fit_limit[index];
    const int wanted = d.explicit_limit[index];
    d.instance.items[index].text_limit = wanted > 0 ? std::min(fit, wanted) : fit;
}

// Installed as the instance's on_command. A push button passes its window handle in the low word
// of lParam and BN_CLICKED in the high word; an id without a push button, such as a cancel that
// comes from no control, passes 0.
void send_command(DialogInstance& instance, int id) {
    Window* w = find_window(instance.hwnd);
    if (!w || !w->dialog_proc) return;
    LPARAM source = 0;
    for (const DialogItem& item : instance.items)
        if (item.id == id && item.kind == DialogControlKind::PushButton) {
            source = MAKELONG(LOWORD(item.hwnd.value), BN_CLICKED);
            break;
        }
    w->dialog_proc(instance.hwnd, WM_COMMAND, static_cast<WPARAM>(id), source);
}

// Copies the template's controls in order, so an item's index is also its control's index in the
// template. Group numbers start at 0 and the first control never raises them: text, radio, radio,
// text, radio get 0, 0, 0, 1, 1. The radio and keyboard methods below depend on these numbers.
void build_items(DialogState& state, const DialogTemplate& t) {
    DialogInstance& d = state.instance;
    int group = 0;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const DialogControl& c = t.controls[i];
        // A control with WS_GROUP starts a group; so does every static text.
        if (i > 0 && ((c.style & WS_GROUP) || c.kind == DialogControlKind::Static)) ++group;
        DialogItem item;
        item.id = c.id;
        item.kind = c.kind;
        item.style = c.style;
        item.text = c.text;
        item.group = group;
        item.tab_stop = (c.style & WS_TABSTOP) != 0;
        item.x = c.x;
        item.y = c.y;
        item.cx = c.cx;
        item.cy = c.cy;
        // The right and bottom edges are converted from the sums, not from the sizes, so two
        // controls that meet in dialog units also meet in pixels, however the conversion rounds.
        item.box = RECT{DialogUnitsToPixels(c.x), DialogUnitsToPixels(c.y),
                        DialogUnitsToPixels(c.x + c.cx), DialogUnitsToPixels(c.y + c.cy)};
        // A plain edit field 50 units wide takes 50 / 4 = 12 characters; one 3 units wide would
        // get 0 and is raised to 1. Other kinds keep 0.
        int fit = 0;
        if (c.kind == DialogControlKind::Edit)
            fit = (c.style & ES_AUTOHSCROLL) ? kDefaultTextLimit
                                             : std::max(1, c.cx / kAverageCharUnits);
        state.fit_limit.push_back(fit);
        state.explicit_limit.push_back(0);
        item.text_limit = fit;
        d.items.push_back(std::move(item));
    }
}

} // namespace

// A dialog that loses its window before EndDialog counts as cancelled, while a result already set
// is kept. Clearing the pointer makes dialog_of answer null from here on, so no later call reaches
// a state that DialogBox is about to free.
void dialog_window_destroyed(Window& w) {
    if (w.kind == Window::Kind::Dialog && w.dialog) {
        DialogInstance& d = w.dialog->instance;
        if (!d.ended) {
            d.ended = true;
            d.result = IDCANCEL;
        }
        w.dialog = nullptr;
    }
}

LONG control_message(Window& control, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    DialogState* d = dialog_of(control.parent);
    if (!d || control.item_index < 0) return 0;
    const auto index = static_cast<std::size_t>(control.item_index);
    DialogItem& item = d->instance.items[index];
    switch (message) {
    case EM_LIMITTEXT:
        if (item.kind != DialogControlKind::Edit) return 0;
        // The wish is stored apart from the fit, so a later message can raise the limit again.
        // Text already in the field is not shortened.
        d->explicit_limit[index] = wParam;
        apply_limit(*d, index);
        return 0;
    case BM_GETCHECK:
        return item.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Changes this item alone; the other radio buttons of its group keep their marks, unlike
        // with click_radio.
        item.checked = wParam != 0;
        return 0;
    case WM_GETTEXTLENGTH:
        return static_cast<LONG>(item.text.size());
    default:
        return 0;
    }
}

} // namespace user

using namespace user;

// ---- DialogInstance --------------------------------------------------------------------------

DialogItem* DialogInstance::item(int id) {
    for (DialogItem& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

const DialogItem* DialogInstance::item(int id) const {
    for (const DialogItem& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

// Once the dialog has ended, further commands are dropped, so a late click cannot run the
// procedure again and replace the result.
void DialogInstance::command(int id) {
    if (ended || !on_command) return;
    on_command(*this, id);
}

// Compares addresses rather than ids, so one radio button of the group ends up checked even if two
// share an id. It sends no command.
void DialogInstance::click_radio(int id) {
    const DialogItem* target = item(id);
    if (!target || target->kind != DialogControlKind::Radio) return;
    const int group = target->group;
    for (DialogItem& i : items)
        if (i.kind == DialogControlKind::Radio && i.group == group) i.checked = &i == target;
}

// Treats a radio group as a single stop. With an edit field 0, radios 1 (tab stop) and 2 (checked)
// in one group, and a button 3, going forward from 0 gives 2, and from 2 gives 3. The answer is an
// index into items, or -1 when there is nowhere to go.
int DialogInstance::next_tab_stop(int from, bool forward) const {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    const auto is_radio = [&](int i) {
        return items[std::size_t(i)].kind == DialogControlKind::Radio;
    };
    // Inside a radio group, its own tab stop is where the keyboard already is.
    const bool in_group = from >= 0 && from < n && is_radio(from);
    const int group = in_group ? items[std::size_t(from)].group : -1;
    // A `from` out of range starts one step before the end it should enter, so the first step
    // lands on item 0 going forward or on the last item going back.
    int i = from >= 0 && from < n ? from : (forward ? n - 1 : 0);
    for (int step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        const DialogItem& item = items[std::size_t(i)];
        if (!item.tab_stop) continue;
        if (!is_radio(i)) return i;
        // Outside a radio group `group` is -1, which no item has, so nothing is skipped then.
        if (item.group == group) continue;
        for (int j = 0; j < n; ++j)
            if (is_radio(j) && items[std::size_t(j)].group == item.group &&
                items[std::size_t(j)].checked)
                return j;
        return i;
    }
    return in_group ? from : -1;
}

// Moves among the radio buttons of one group and wraps round, ignoring tab stops; a lone radio
// button comes back to itself. It only finds the index: checking the button is left to
// click_radio.
int DialogInstance::next_in_group(int from, bool forward) const {
    const int n = static_cast<int>(items.size());
    if (from < 0 || from >= n || items[std::size_t(from)].kind != DialogControlKind::Radio)
        return from;
    const int group = items[std::size_t(from)].group;
    for (int i = from, step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        if (items[std::size_t(i)].kind == DialogControlKind::Radio &&
            items[std::size_t(i)].group == group)
            return i;
    }
    return from;
}

// ---- Dialogs ---------------------------------------------------------------------------------

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
    (void)instance;
    const DialogTemplate* t = FindDialogTemplate(templateName);
    Host* h = host();
    if (!t || !h) return -1;
    if (owner && !find_window(owner)) return -1;

    // Must outlive the dialog's window, which holds a bare pointer to it; hence each exit below
    // destroys the window before this goes out of scope.
    auto state = std::make_unique<DialogState>();
    Window* dw = new_window(Window::Kind::Dialog, owner);
    if (!dw) return -1;
    dw->title = t->caption;
    dw->dialog = state.get();
    dw->dialog_proc = proc;
    dw->client_width = DialogUnitsToPixels(t->cx);
    dw->client_height = DialogUnitsToPixels(t->cy);
    // The handle is kept because the procedure may destroy the window while it runs; the later
    // steps look it up again instead of using dw.
    const HWND dialog = dw->self;

    DialogInstance& d = state->instance;
    d.hwnd = dialog;
    d.owner = owner;
    d.name = templateName;
    d.caption = t->caption;
    d.x = t->x;
    d.y = t->y;
    d.cx = t->cx;
    d.cy = t->cy;
    d.box = RECT{DialogUnitsToPixels(t->x), DialogUnitsToPixels(t->y),
                 DialogUnitsToPixels(t->x + t->cx), DialogUnitsToPixels(t->y + t->cy)};
    d.style = t->style;
    build_items(*state, *t);
    // Runs after build_items, when every item has its final index, and before WM_INITDIALOG, so
    // the procedure can already reach its controls.
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        Window* cw = new_window(Window::Kind::Control, dialog);
        if (!cw) {
            DestroyWindow(dialog);
            return -1;
        }
        cw->item_index = static_cast<int>(i);
        d.items[i].hwnd = cw->self;
    }
    d.on_command = send_command;

    // The procedure may end or destroy the dialog here; the host then never shows it and the
    // result stands.
    if (proc) proc(dialog, WM_INITDIALOG, 0, 0);
    if (!d.ended && find_window(dialog)) h->run_dialog(d);
    if (!d.ended) {
        // The host gave up on the dialog without a command: as if it had been closed.
        d.ended = true;
        d.result = IDCANCEL;
    }
    const int result = d.result;
    if (find_window(dialog)) DestroyWindow(dialog);
    return result;
}

// Only marks the end. The window and its controls stay until DialogBox gets control back, so the
// procedure can still read them after this call, and a second call replaces the result.
BOOL EndDialog(HWND dialog, int result) {
    DialogState* d = dialog_of(dialog);
    if (!d) return FALSE;
    d->instance.ended = true;
    d->instance.result = result;
    return TRUE;
}

// ---- Controls --------------------------------------------------------------------------------

HWND GetDlgItem(HWND dialog, int id) {
    const DialogItem* item = item_of(dialog, id);
    return item ? item->hwnd : HWND();
}

int GetDlgCtrlID(HWND control) {
    const Window* w = find_window(control);
    if (!w || w->kind != Window::Kind::Control) return 0;
    DialogState* d = dialog_of(w->parent);
    return d ? d->instance.items[static_cast<std::size_t>(w->item_index)].id : 0;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    const DialogItem* item = item_of(dialog, id);
    if (!item) {
        // A missing control leaves an empty string, so the caller never reads an unset buffer.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return copy_out(item->text, buffer, size);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
    DialogItem* item = item_of(dialog, id);
    if (!item) return FALSE;
    item->text = text ? text : "";
    return TRUE;
}

// Works by id range, not by group: with 101 to 103 and checkId 102, the radio buttons 101 and 103
// are cleared and 102 is checked.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    DialogState* d = dialog_of(dialog);
    if (!d) return FALSE;
    for (DialogItem& item : d->instance.items) {
        if (item.id == checkId)
            item.checked = true;
        else if (item.id >= firstId && item.id <= lastId && item.kind == DialogControlKind::Radio)
            item.checked = false;
    }
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const DialogItem* item = item_of(dialog, id);
    return item && item->checked ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    DialogItem* item = item_of(dialog, id);
    if (!item) return FALSE;
    // An item is either checked or not, so every value but BST_UNCHECKED checks it.
    item->checked = check != BST_UNCHECKED;
    return TRUE;
}

LONG SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

// ---- Message boxes ---------------------------------------------------------------------------

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    // Without a host the answer is 0, which stands for no button.
    Host* h = host();
    if (!h) return 0;
    return h->message_box(owner, text ? text : "", caption ? caption : i18n::tr("Błąd"), style);
}

int BWCCMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    return MessageBox(owner, text, caption, style);
}
