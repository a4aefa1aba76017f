// deferred_drawing.h - the bodies' drawing held back while overlays are on the screen, and
// done later in the very order it would have been done.
//
// A trace dot set under an overlay would be spoiled when the overlay is XORed away, so while
// the overlays are shown the loop records each body's new screen position instead of drawing
// it; at the next frame the overlays are hidden, the record is replayed (every body drawn at
// each of its positions in turn, which leaves exactly the pixels drawing at once would have
// left), and the overlays are shown again.
//
//   record.begin(bodies);                      // overlays shown: from now on, record
//   ... after each step:  record.add(bodies, moved);
//   if (record.full()) { hide; record.replay(bodies, draw); show; }
#pragma once

#include "model/punkt_materialny.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace views {

class DeferredDrawing {
public:
    // Entries the record holds before it must be replayed.
    static constexpr std::size_t kCapacity = 4096;

    // Starts a record: the bodies' pictures stand where pxo, pyo say.
    void begin(std::span<const PunktMaterialny> bodies);
    // Records the bodies of `moved` (bit i: body i) whose screen position (px, py) differs
    // from the last one recorded for them.
    void add(std::span<const PunktMaterialny> bodies, std::uint64_t moved) {
        for (; moved != 0; moved &= moved - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(moved));
            if (i >= bodies.size() || i >= last_.size()) break;
            const PunktMaterialny& b = bodies[i];
            if (b.px == last_[i].x && b.py == last_[i].y) continue;
            last_[i] = {b.px, b.py};
            entries_.push_back({static_cast<std::int16_t>(i), b.px, b.py});
        }
    }
    bool empty() const { return entries_.empty(); }
    // Whether the next step's moves might not fit.
    bool full() const { return entries_.size() + 64 > kCapacity; }

    // Calls box(left, top, right, bottom) for every rectangle of pixels the replay may draw on:
    // about the picture of each body that moved, where it stands (pxo, pyo), and at each of its
    // recorded positions, as far as its drawing size reaches (a ring of radius r, a dot of
    // 2 x 2 pixels).
    template <class Box>
    void for_each_box(std::span<const PunktMaterialny> bodies, Box&& box) const {
        const auto around = [&](const PunktMaterialny& b, int x, int y) {
            const int reach = std::max<int>(b.r, 1) + 2;
            box(x - reach, y - reach, x + reach + 1, y + reach + 1);
        };
        std::uint64_t moved = 0;
        for (const Entry& e : entries_) {
            if (static_cast<std::size_t>(e.body) >= bodies.size()) continue;
            const PunktMaterialny& b = bodies[e.body];
            if (!(moved >> e.body & 1)) around(b, b.pxo, b.pyo);
            moved |= std::uint64_t(1) << e.body;
            around(b, e.x, e.y);
        }
    }

    // Draws every recorded position in order with draw(body), the body's px, py set to it, and
    // empties the record; px, py end as they were.
    template <class Draw>
    void replay(std::span<PunktMaterialny> bodies, Draw&& draw) {
        for (const Entry& e : entries_) {
            if (static_cast<std::size_t>(e.body) >= bodies.size()) continue;
            PunktMaterialny& b = bodies[e.body];
            const std::int16_t px = b.px, py = b.py;
            b.px = e.x;
            b.py = e.y;
            draw(b);
            b.px = px;
            b.py = py;
        }
        entries_.clear();
    }

private:
    struct Entry {
        std::int16_t body, x, y;
    };
    struct Position {
        std::int16_t x, y;
    };
    std::vector<Entry> entries_;
    std::vector<Position> last_;
};

} // namespace views
