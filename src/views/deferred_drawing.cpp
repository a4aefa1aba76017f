/*
 * Empties the record and resets the positions add() compares against.
 */
#include "views/deferred_drawing.h"

namespace views {

void DeferredDrawing::begin(std::span<const PunktMaterialny> bodies) {
    entries_.clear();
    entries_.reserve(kCapacity);
    last_.resize(bodies.size());
    // A body still at pxo, pyo then adds no entry.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        last_[i] = {bodies[i].pxo, bodies[i].pyo};
}

} // namespace views
