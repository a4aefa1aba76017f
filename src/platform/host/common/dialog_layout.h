// dialog_layout.h - how a host shows a running dialog (DialogInstance): which widget each
// template control becomes, where it stands in pixels, which take the focus and in what order,
// how radio buttons group, what lies under what, and what Enter and Escape do.
//
//   const DialogLayout layout = LayOutDialog(dialog);
//   for (const DialogWidget& w : layout.widgets) { make a widget of w.kind at w.box ... }
//
// Boxes are client pixels (DialogUnitsToPixels of the template's units). A host whose font is
// not the template's system font, or that shows a translation's texts, measures them and gives
// them room with FitDialog (dialog_fit.h), so that no text loses its end.
#pragma once

#include "platform/host/host.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kulmera::host {

enum class DialogWidgetKind {
    Label,       // "STATIC": plain text, never rich text
    TextField,   // "EDIT": one line, at most the item's text limit
    SunkenPanel, // "BorShade": a recessed frame, decoration only: no focus, no mouse
    RadioButton, // "BorRadio": exclusive within its group
    PushButton,  // "BUTTON": never a default button, so Enter is the dialog's, not its
};

struct DialogWidget {
    DialogWidgetKind kind = DialogWidgetKind::Label;
    int id = -1; // the control's template id (-1: none)
    RECT box;    // client pixels
    // Labels: more than one line of the template's font, so the text wraps and starts at the
    // top; a one-line label is centred vertically.
    bool wraps = false;
    bool focusable = false; // takes the focus when clicked
    bool tab_stop = false;  // and Tab reaches it, in tab order
    int radio_group = 0;    // radio buttons: their exclusive group (the template's group)
};

struct DialogLayout {
    int width = 0, height = 0;          // the client area, pixels
    std::vector<DialogWidget> widgets;  // one per item of the instance, in template order
    std::vector<std::size_t> tab_order; // the widgets Tab reaches, in template order
    // Bottom to top: the sunken panels under everything drawn over them, in template order
    // among themselves, then the rest in template order.
    std::vector<std::size_t> stacking;
    std::optional<std::size_t> first_focus; // where the focus starts: the first of tab_order
};

DialogLayout LayOutDialog(const DialogInstance& dialog);

enum class DialogKey { Enter, Escape };
// The command a key gives while `focused` (null: none of the widgets) has the focus: Enter on
// a push button presses it (its id); Enter anywhere else is IDOK; Escape is IDCANCEL, as the
// window's Close is.
int DialogKeyCommand(DialogKey key, const DialogWidget* focused);

// An edit field's text once `text` (UTF-8) is typed into it: at most `limit` characters (code
// points); 0 means no limit.
std::string TextWithinLimit(std::string_view text, int limit);

} // namespace kulmera::host
