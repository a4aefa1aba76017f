// state_record.h - the bodies as the adaptive method's last step left them, so that its next
// step can tell whether it may go on from where it stopped.
//
// The adaptive method ends a step with the force at the bodies' new places, a polynomial for
// the accelerations and a sub-step length that its next step starts from. Whatever happens
// between two steps (a stop and a start, a body edited or added, a file loaded, G or the scale
// changed, steps of another method) the next step compares the bodies with the record, bit for
// bit, and goes on only when nothing differs:
//
//   const bool resume = record.holds(bodies);   // else: forces afresh, a fresh polynomial
//   ... the step ...; record.take(bodies);
//
// A force that holds is the very bits that evaluating it again would give (the evaluation
// reads nothing but what is compared), so a run that stops and starts gives the bits of one
// that runs straight on.
#pragma once

#include "model/punkt_materialny.h"

#include <span>
#include <vector>

namespace integrators {

class StateRecord {
public:
    // Records the bodies as they stand; call it straight after compute_forces ran on them.
    void take(std::span<const PunktMaterialny> bodies);
    // Whether `bodies` are exactly as recorded: the same number of them, the same positions,
    // velocities, masses and stored forces, under the same G and stand-in r2 (so the stored
    // forces are still what compute_forces would give).
    bool holds(std::span<const PunktMaterialny> bodies) const;
    void clear() { valid_ = false; }

private:
    struct Entry {
        double x, y, vx, vy, m, fx, fy;
    };
    std::vector<Entry> entries_;
    double neg_g_ = 0;    // -StalaG, as compute_forces passes it
    double stand_in_ = 0; // SkalaX, the r2 of coinciding bodies
    bool valid_ = false;
};

} // namespace integrators
