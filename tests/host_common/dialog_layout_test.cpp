// A dialog's widgets as every host lays them out: kinds, boxes, wrapping, focus and tab order,
// radio groups, what lies under what, Enter and Escape, and text cut to a field's limit.
#include "platform/host/common/dialog_layout.h"
#include "platform/host/common/zoom.h"

#include <gtest/gtest.h>

namespace {

using namespace kulmera::host;

// Position follows the id, so id 104 lies at y = 416 units. The tests compare boxes and indexes,
// and do not need the items to fit inside the dialog.
DialogItem Item(int id, DialogControlKind kind, int cy, bool tab_stop, int group) {
    DialogItem item;
    item.id = id;
    item.kind = kind;
    item.x = 10;
    item.y = 4 * id;
    item.cx = 40;
    item.cy = cy;
    // Right and bottom convert the summed units (10 + 40 = 50), so any rounding happens once per
    // edge.
    item.box = RECT{DialogUnitsToPixels(item.x), DialogUnitsToPixels(item.y),
                    DialogUnitsToPixels(item.x + item.cx), DialogUnitsToPixels(item.y + item.cy)};
    item.tab_stop = tab_stop;
    item.group = group;
    return item;
}

// The body dialog's pattern: a panel first, labels, fields, two radio groups, buttons.
DialogInstance BodyDialog() {
    DialogInstance d;
    // The origin is not zero, so a layout that took right and bottom for the size would give 320 x
    // 230 instead of 300 x 200.
    d.box = RECT{20, 30, 20 + 300, 30 + 200};
    // The tests below address widgets by their position here: 3 and 4 are the fields, 5 to 7 the
    // radio buttons, 8 the second panel and 9 the button with id 6. Inserting an item shifts all
    // those numbers.
    d.items = {
        Item(-1, DialogControlKind::Shade, 60, false, 0),
        Item(1, DialogControlKind::Static, 8, false, 0),
        Item(2, DialogControlKind::Static, 24, false, 0), // three lines
        Item(104, DialogControlKind::Edit, 12, true, 1),
        Item(105, DialogControlKind::Edit, 12, false, 1), // clicked into, not tabbed to
        Item(110, DialogControlKind::Radio, 10, true, 2),
        Item(111, DialogControlKind::Radio, 10, false, 2),
        Item(112, DialogControlKind::Radio, 10, true, 3),
        Item(-1, DialogControlKind::Shade, 30, false, 3),
        Item(6, DialogControlKind::PushButton, 14, true, 4),
    };
    return d;
}

TEST(HostDialogLayout, EachControlBecomesItsWidgetAtItsPixels) {
    const DialogInstance d = BodyDialog();
    const DialogLayout layout = LayOutDialog(d);
    EXPECT_EQ(layout.width, 300);
    EXPECT_EQ(layout.height, 200);
    // This has to stop the test on a mismatch, because the loop indexes widgets by the item count.
    ASSERT_EQ(layout.widgets.size(), d.items.size());
    using K = DialogWidgetKind;
    const K kinds[] = {K::SunkenPanel, K::Label,       K::Label,       K::TextField,
                       K::TextField,   K::RadioButton, K::RadioButton, K::RadioButton,
                       K::SunkenPanel, K::PushButton};
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        SCOPED_TRACE(i);
        const DialogWidget& w = layout.widgets[i];
        EXPECT_EQ(w.kind, kinds[i]);
        EXPECT_EQ(w.id, d.items[i].id);
        EXPECT_EQ(w.box.left, d.items[i].box.left);
        EXPECT_EQ(w.box.bottom, d.items[i].box.bottom);
        // Focus depends on the kind and not on the tab stop: widget 4 is focusable although Tab
        // skips it.
        EXPECT_EQ(w.focusable,
                  w.kind == K::TextField || w.kind == K::RadioButton || w.kind == K::PushButton);
        // More than one line of the 8-unit font (12 units) wraps.
        EXPECT_EQ(w.wraps, i == 2);
    }
    // Items 5 and 6 share group 2, while item 7 opens group 3 and so must not be switched off by
    // them.
    EXPECT_EQ(layout.widgets[5].radio_group, layout.widgets[6].radio_group);
    EXPECT_NE(layout.widgets[6].radio_group, layout.widgets[7].radio_group);
}

TEST(HostDialogLayout, TabReachesTheTabStopsInTemplateOrderAndPanelsLieUnderAll) {
    const DialogLayout layout = LayOutDialog(BodyDialog());
    EXPECT_EQ(layout.tab_order, (std::vector<std::size_t>{3, 5, 7, 9}));
    EXPECT_EQ(layout.first_focus, std::optional<std::size_t>(3));
    EXPECT_FALSE(layout.widgets[4].tab_stop);
    // Listed from the bottom up. Panel 8 comes after the radio buttons in the template, yet moves
    // below them so that it cannot cover them; the rest keep template order.
    EXPECT_EQ(layout.stacking, (std::vector<std::size_t>{0, 8, 1, 2, 3, 4, 5, 6, 7, 9}));

    DialogInstance labels_only;
    // The label is marked as a tab stop on purpose: a kind that takes no focus must not become the
    // first focus even so.
    labels_only.items = {Item(1, DialogControlKind::Static, 8, true, 0)};
    EXPECT_FALSE(LayOutDialog(labels_only).first_focus.has_value());
}

TEST(HostDialogLayout, EnterPressesAFocusedButtonOrConfirmsAndEscapeCancels) {
    const DialogLayout layout = LayOutDialog(BodyDialog());
    // The answer is the focused button's own id. A text field, or no focus at all, gives IDOK
    // instead, and Escape ignores the focus.
    EXPECT_EQ(DialogKeyCommand(DialogKey::Enter, &layout.widgets[9]), 6);
    EXPECT_EQ(DialogKeyCommand(DialogKey::Enter, &layout.widgets[3]), IDOK);
    EXPECT_EQ(DialogKeyCommand(DialogKey::Enter, nullptr), IDOK);
    EXPECT_EQ(DialogKeyCommand(DialogKey::Escape, &layout.widgets[9]), IDCANCEL);
}

// The limit counts characters, not bytes: "Księ" is 4 characters but 5 bytes in UTF-8, so a byte
// count would cut the last letter in half.
TEST(HostDialogLayout, TypedTextKeepsAsManyCharactersAsTheFieldTakes) {
    EXPECT_EQ(TextWithinLimit("Księżyc", 4), "Księ");
    EXPECT_EQ(TextWithinLimit("Księżyc", 7), "Księżyc");
    EXPECT_EQ(TextWithinLimit("Księżyc", 0), "Księżyc"); // no limit
    EXPECT_EQ(TextWithinLimit("", 3), "");
}

TEST(HostZoom, TheLargestZoomAtWhichTheWindowFitsAndOneWhenNoneDoes) {
    struct Case {
        int available_w, available_h, zoom;
    };
    // A 640 x 480 client area with 20 x 60 pixels of frame and menu bar.
    const Case cases[] = {
        {2580, 1980, 4}, {2579, 1980, 3}, {1940, 1500, 3}, {1939, 1500, 2},
        {1300, 1020, 2}, {1300, 1019, 1}, {640, 480, 1},
    };
    // Only the client area scales, the frame does not: zoom 4 needs 4 * 640 + 20 = 2580 by 4 * 480
    // + 60 = 1980, so one pixel less in width drops to 3. At 640 x 480 even zoom 1 would need 660
    // x 540, and 1 is still the answer.
    for (const Case& c : cases)
        EXPECT_EQ(ZoomThatFits(640, 480, 20, 60, c.available_w, c.available_h), c.zoom)
            << c.available_w << " x " << c.available_h;
}

} // namespace
