#include "integrators/state_record.h"

#include "model/number_chars.h"
#include "model/simulation.h"

#include <cstdint>

namespace integrators {
namespace {

// The bits in which a and b differ: none when they are the same bit for bit (a NaN matches
// itself, +0 does not match -0).
std::uint64_t differ(double a, double b) {
    return BitCast<std::uint64_t>(a) ^ BitCast<std::uint64_t>(b);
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

bool StateRecord::holds(std::span<const PunktMaterialny> bodies) const {
    if (!valid_ || entries_.size() != bodies.size()) return false;
    std::uint64_t difference = differ(neg_g_, -StalaG) | differ(stand_in_, SkalaX);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const PunktMaterialny& p = bodies[i];
        const Entry& e = entries_[i];
        difference |= differ(e.x, p.x) | differ(e.y, p.y) | differ(e.vx, p.vx) |
                      differ(e.vy, p.vy) | differ(e.m, p.m) | differ(e.fx, p.fx) |
                      differ(e.fy, p.fy);
    }
    return difference == 0;
}

} // namespace integrators
