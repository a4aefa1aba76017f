#include "integrators/state_record.h"

#include "model/simulation.h"

#include <bit>
#include <cstdint>

namespace integrators {
namespace {

// Bit for bit: a NaN matches itself, and +0 does not match -0.
bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

void StateRecord::take(std::span<const PunktMaterialny> bodies) {
    entries_.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const PunktMaterialny& p = bodies[i];
        entries_[i] = {p.x, p.y, p.vx, p.vy, p.m, p.fx, p.fy};
    }
    neg_g_ = -StalaG;
    stand_in_ = SkalaX;
    valid_ = true;
}

bool StateRecord::matches(std::span<const PunktMaterialny> bodies, bool velocities) const {
    if (!valid_ || entries_.size() != bodies.size()) return false;
    if (!same(neg_g_, -StalaG) || !same(stand_in_, SkalaX)) return false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const PunktMaterialny& p = bodies[i];
        const Entry& e = entries_[i];
        if (!same(e.x, p.x) || !same(e.y, p.y) || !same(e.m, p.m) || !same(e.fx, p.fx) ||
            !same(e.fy, p.fy))
            return false;
        if (velocities && (!same(e.vx, p.vx) || !same(e.vy, p.vy))) return false;
    }
    return true;
}

bool StateRecord::forces_hold(std::span<const PunktMaterialny> bodies) const {
    return matches(bodies, false);
}

bool StateRecord::state_holds(std::span<const PunktMaterialny> bodies) const {
    return matches(bodies, true);
}

} // namespace integrators
