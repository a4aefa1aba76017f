// state_record.h - the bodies as the last step of a method left them, so that the next step
// can tell whether the forces and the method's own state still belong to them.
//
// A step of leapfrog, Yoshida or the adaptive method ends with a force evaluation at the
// bodies' new places, and the next step starts from that same force. Whatever happens between
// two steps (a stop and a start, a body edited or added, a file loaded, G or the scale
// changed, Euler steps taken) the next step compares the bodies with the record, bit for bit:
//
//   if (!record.forces_hold(bodies)) compute_forces(bodies);   // else reuse fx, fy
//   ... the step ...; compute_forces(bodies); record.take(bodies);
//
// Reusing a force that holds gives the very bits that evaluating it again would give (the
// evaluation reads nothing but what is compared), so a run that stops and starts, or that is
// stepped in one go or in pieces, gives the same bits either way.
#pragma once

#include "model/punkt_materialny.h"

#include <span>
#include <vector>

namespace integrators {

class StateRecord {
public:
    // Records the bodies as they stand; call it straight after compute_forces ran on them.
    void take(std::span<const PunktMaterialny> bodies);
    // Whether the stored forces fx, fy of `bodies` are what compute_forces would give now: the
    // same number of bodies, the same positions and masses, the same G and stand-in r2 as the
    // recorded evaluation read, and the forces it wrote still in place.
    bool forces_hold(std::span<const PunktMaterialny> bodies) const;
    // forces_hold, and the velocities are as recorded too: the bodies are exactly where the
    // recorded step left them.
    bool state_holds(std::span<const PunktMaterialny> bodies) const;
    void clear() { valid_ = false; }

private:
    struct Entry {
        double x, y, vx, vy, m, fx, fy;
    };
    bool matches(std::span<const PunktMaterialny> bodies, bool velocities) const;

    std::vector<Entry> entries_;
    double neg_g_ = 0;    // -StalaG, as compute_forces passes it
    double stand_in_ = 0; // SkalaX, the r2 of coinciding bodies
    bool valid_ = false;
};

} // namespace integrators
