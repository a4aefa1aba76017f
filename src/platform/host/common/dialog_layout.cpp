// dialog_layout.cpp - the widgets of a dialog, their order and the keys of a dialog.
#include "platform/host/common/dialog_layout.h"

namespace kulmera::host {

namespace {

// One line of the template's system font, which is 8 units high, fits a box of up to 12.
constexpr int kOneLineUnits = 12;

// Static leaves the switch and shares the final return with any value outside the enumeration, so
// the result is always a valid kind.
DialogWidgetKind WidgetKindOf(DialogControlKind kind) {
    switch (kind) {
    case DialogControlKind::Edit:
        return DialogWidgetKind::TextField;
    case DialogControlKind::Shade:
        return DialogWidgetKind::SunkenPanel;
    case DialogControlKind::Radio:
        return DialogWidgetKind::RadioButton;
    case DialogControlKind::PushButton:
        return DialogWidgetKind::PushButton;
    case DialogControlKind::Static:
        break;
    }
    return DialogWidgetKind::Label;
}

} // namespace

// tab_order, stacking and first_focus hold indices into widgets, so reordering or removing widgets
// afterwards would invalidate them.
DialogLayout LayOutDialog(const DialogInstance& dialog) {
    DialogLayout layout;
    layout.width = dialog.box.right - dialog.box.left;
    layout.height = dialog.box.bottom - dialog.box.top;
    layout.widgets.reserve(dialog.items.size());
    for (const DialogItem& item : dialog.items) {
        DialogWidget w;
        w.kind = WidgetKindOf(item.kind);
        w.id = item.id;
        w.box = item.box;
        // Compares the height in template units (item.cy), not the pixel box, so the result does
        // not depend on the pixel scale. A height of 12 is still one line; 13 wraps.
        w.wraps = w.kind == DialogWidgetKind::Label && item.cy > kOneLineUnits;
        w.focusable = w.kind == DialogWidgetKind::TextField ||
                      w.kind == DialogWidgetKind::RadioButton ||
                      w.kind == DialogWidgetKind::PushButton;
        // A tab stop set on a label or panel in the template is ignored, which keeps such widgets
        // out of tab_order and first_focus.
        w.tab_stop = w.focusable && item.tab_stop;
        w.radio_group = item.group;
        layout.widgets.push_back(w);
    }
    for (std::size_t i = 0; i < layout.widgets.size(); ++i)
        if (layout.widgets[i].tab_stop) layout.tab_order.push_back(i);
    // Two passes split the widgets without disturbing template order within each part: label,
    // panel, button gives 1, 0, 2.
    for (std::size_t i = 0; i < layout.widgets.size(); ++i)
        if (layout.widgets[i].kind == DialogWidgetKind::SunkenPanel) layout.stacking.push_back(i);
    for (std::size_t i = 0; i < layout.widgets.size(); ++i)
        if (layout.widgets[i].kind != DialogWidgetKind::SunkenPanel) layout.stacking.push_back(i);
    // With no tab stop at all, first_focus stays empty.
    if (!layout.tab_order.empty()) layout.first_focus = layout.tab_order.front();
    return layout;
}

// Escape is tested first, so a focused push button cannot turn it into its own command.
int DialogKeyCommand(DialogKey key, const DialogWidget* focused) {
    if (key == DialogKey::Escape) return IDCANCEL;
    if (focused && focused->kind == DialogWidgetKind::PushButton) return focused->id;
    return IDOK;
}

// Counts lead bytes only, so a cut cannot split a well-formed character. With limit 1, a two-byte
// letter followed by "b" is cut at offset 2, where "b" starts, and both bytes of the letter stay.
std::string TextWithinLimit(std::string_view text, int limit) {
    if (limit <= 0) return std::string(text);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested before counting: the cut falls at the start of the first character too many,
        // after all bytes of the last one kept.
        if (seen == static_cast<std::size_t>(limit)) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

} // namespace kulmera::host
