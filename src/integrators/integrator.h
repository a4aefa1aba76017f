// integrator.h - one program step of the bodies by the method chosen.
//
//   Integrator integrator(IntegrationMethod::leapfrog);
//   StepReport r = integrator.step(std::span(pm, PMNumber), DT);   // then advance_clock()
//   integrator.set_method(IntegrationMethod::ias15);                // at any step boundary
//
// Every method evaluates the forces with compute_forces (the same bits on every instruction
// set, the r2 = 0 stand-in, non-finite terms left out) and takes accelerations by the rule of
// PunktMaterialny::move, so the methods share the step's rules and each gives the same bits on
// every path and compiler. Nothing depends on the wall clock: the same system stepped the same
// number of times gives the same bits however the steps are spread out in time.
//
// Euler's step is the program's own, bit for bit (forces at the current places, then move).
// Leapfrog and Yoshida keep nothing between steps (see symplectic.h): what a step does depends
// on the bodies alone. The adaptive method goes on with its polynomial and its sub-step when
// the bodies are exactly as its last step left them (see state_record.h); after anything else
// (an edit, a load, a change of G or of the scale, steps of another method, a change of
// method) it evaluates the forces and starts afresh. The same state and history always give
// the same next step.
#pragma once

#include "integrators/gauss_radau15.h"
#include "integrators/state_record.h"
#include "model/integration_method.h"
#include "model/punkt_materialny.h"

#include <span>

namespace integrators {

struct StepReport {
    int substeps = 1;          // sub-steps taken (more than one only by the adaptive method)
    int redone = 0;            // sub-steps the adaptive method threw away and did again
    int force_evaluations = 0; // compute_forces calls in this step
    bool at_floor = false;     // the adaptive method ran out of sub-steps and went on at its
                               // floor: this step's error is unchecked
};

class Integrator {
public:
    explicit Integrator(IntegrationMethod method = IntegrationMethod::euler) : method_(method) {}

    IntegrationMethod method() const { return method_; }
    // Takes effect at the next step, which starts the method afresh.
    void set_method(IntegrationMethod method);

    // Advances the bodies by dt (GlobalT is the caller's). Any dt: zero leaves the places and
    // velocities as they are, a negative one runs the motion backward.
    StepReport step(std::span<PunktMaterialny> bodies, double dt);

private:
    IntegrationMethod method_;
    StateRecord record_;            // the bodies as the adaptive method's last step left them
    bool adaptive_resumes_ = false; // the last step was the adaptive method's
    GaussRadau15 adaptive_;
};

} // namespace integrators
