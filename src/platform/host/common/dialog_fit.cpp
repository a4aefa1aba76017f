/*
 * Widens a dialog in proportion until its texts have room, working on copies of the caller's
 * boxes. FitDialog takes the worst ratio of needed width to room as its scale, applies it to the
 * horizontal edges, then raises it in small steps while rounding still leaves a text short.
 * ControlRoom measures the room in each of these phases, so the boxes and the client width passed
 * to it must be at the same scale.
 */
#include "platform/host/common/dialog_fit.h"

#include <algorithm>
#include <cmath>

namespace kulmera::host {

namespace {

// Strict comparisons: boxes spanning 10..20 and 20..30 only touch and do not count as being side
// by side.
bool overlap_vertically(const RECT& a, const RECT& b) {
    return a.top < b.bottom && b.top < a.bottom;
}

// Only the top left corner is tested, so a control that sticks out of the frame on the right is
// still bounded by it.
bool contains_corner(const RECT& frame, const RECT& box) {
    return frame.left <= box.left && box.left < frame.right && frame.top <= box.top &&
           box.top < frame.bottom;
}

// Scales edges rather than widths, so two boxes that share an edge still share it after rounding.
RECT scaled(const RECT& r, double scale) {
    const auto x = [scale](LONG v) { return static_cast<LONG>(std::lround(v * scale)); };
    return RECT{x(r.left), r.top, x(r.right), r.bottom};
}

std::vector<FitControl> scaled_controls(const std::vector<FitControl>& controls, double scale) {
    std::vector<FitControl> out = controls;
    for (FitControl& c : out)
        c.box = scaled(c.box, scale);
    return out;
}

// Whether every text has its room.
bool all_fit(const std::vector<FitControl>& controls, int client_width) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].need > ControlRoom(controls, i, client_width)) return false;
    return true;
}

} // namespace

int ControlRoom(const std::vector<FitControl>& controls, std::size_t index, int client_width) {
    const RECT& box = controls[index].box;
    // The frame's line is the last pixel of its box: the room ends before it.
    LONG limit = client_width;
    for (std::size_t j = 0; j < controls.size(); ++j) {
        if (j == index) continue;
        const FitControl& other = controls[j];
        if (other.frame) {
            if (contains_corner(other.box, box)) limit = std::min(limit, other.box.right - 1);
        } else if (other.box.left > box.left && overlap_vertically(other.box, box)) {
            limit = std::min(limit, other.box.left);
        }
    }
    // The room is never less than the box's own width, even where a neighbour or frame already
    // cuts into it.
    return static_cast<int>(std::max<LONG>(limit - box.left, box.right - box.left));
}

DialogFit FitDialog(const std::vector<FitControl>& controls, int client_width) {
    double scale = 1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const int room = ControlRoom(controls, i, client_width);
        // A need of 120 in a room of 100 asks for 1.2. A room of zero or less is skipped, which
        // keeps the division valid.
        if (controls[i].need > room && room > 0)
            scale = std::max(scale, double(controls[i].need) / double(room));
    }
    // Whole pixels: a rounded edge may take a pixel back, so a little more until all fit.
    std::vector<FitControl> placed = scaled_controls(controls, scale);
    int width = static_cast<int>(std::ceil(client_width * scale));
    // At 1.2 a box 3..10 becomes 4..12, 8 pixels wide instead of 8.4, so a text may miss by a
    // pixel. The cap on tries ends the loop even if some text never fits.
    for (int tries = 0; scale > 1 && tries < 100 && !all_fit(placed, width); ++tries) {
        scale *= 1.01;
        placed = scaled_controls(controls, scale);
        width = static_cast<int>(std::ceil(client_width * scale));
    }
    DialogFit fit;
    fit.scale = scale;
    fit.width = width;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        RECT box = placed[i].box;
        // Runs at scale 1 too: a text wider than its box then grows into the free space on its
        // right.
        if (placed[i].need > box.right - box.left) {
            const int room = ControlRoom(placed, i, width);
            box.right = box.left + std::min(placed[i].need, room);
        }
        fit.boxes.push_back(box);
    }
    return fit;
}

} // namespace kulmera::host
