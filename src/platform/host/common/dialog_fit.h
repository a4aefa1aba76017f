// dialog_fit.h - a dialog's controls placed so that every text shows whole: a host measures the
// texts in its own font, and where one needs more room than the template gives it, the whole
// dialog is widened in proportion, as a translator widens a dialog whose texts grew.
//
//   std::vector<FitControl> controls = ...; // template boxes in pixels, widths the texts need
//   const DialogFit fit = FitDialog(controls, client_width);
//   place control i at fit.boxes[i]; make the client area fit.width wide
//
// A control's room is its box widened to the right up to whatever stops it there: another
// control beside it, the frame it stands in, the dialog's edge. When every text fits its room
// nothing moves; otherwise every x and width is multiplied by the least factor that gives each
// text its room. Heights and y never change. Each text control then takes the width its text
// needs, never less than its box, never more than its room.
#pragma once

#include "platform/win16.h"

#include <cstddef>
#include <vector>

namespace kulmera::host {

struct FitControl {
    RECT box;           // pixels, as the template places it
    bool frame = false; // a panel drawn under other controls: it bounds them, holds no text
    int need = 0;       // the width its text needs, pixels; 0 for no text to fit
};

struct DialogFit {
    double scale = 1;        // the factor applied to every x and width, 1 when nothing moved
    std::vector<RECT> boxes; // one per control, in the same order
    int width = 0;           // the client area's new width
};

DialogFit FitDialog(const std::vector<FitControl>& controls, int client_width);
// The room of control `index`: how wide it may grow from its left edge.
int ControlRoom(const std::vector<FitControl>& controls, std::size_t index, int client_width);

} // namespace kulmera::host
