/*
 * Runs one program step by the chosen method and reports its cost. The fixed-step methods return
 * from inside the switch; only the adaptive one goes on below it, then records the bodies for the
 * next call's check.
 */
#include "integrators/integrator.h"

#include "integrators/symplectic.h"
#include "model/simulation.h"

namespace integrators {

void Integrator::set_method(IntegrationMethod method) {
    // Choosing the current method again leaves adaptive_resumes_ set, so an adaptive run keeps its
    // polynomial.
    if (method == method_) return;
    method_ = method;
    // The adaptive method's state belongs to its own last step: whatever ran since, it starts
    // afresh.
    adaptive_resumes_ = false;
}

StepReport Integrator::step(std::span<PunktMaterialny> bodies, double dt) {
    StepReport report;
    switch (method_) {
    case IntegrationMethod::euler:
        compute_forces(bodies);
        move_all(bodies, dt);
        report.force_evaluations = 1;
        return report;
    case IntegrationMethod::leapfrog:
        leapfrog_step(bodies, dt);
        report.force_evaluations = 1;
        return report;
    case IntegrationMethod::yoshida4:
        yoshida4_step(bodies, dt);
        report.force_evaluations = 3;
        return report;
    case IntegrationMethod::ias15:
        break;
    }
    const bool resume = adaptive_resumes_ && record_.holds(bodies);
    if (!resume) {
        compute_forces(bodies);
        // Added to the method's own count: a fresh step of one sub-step corrected in two rounds
        // reports 1 + 2 * 7 + 1 = 16.
        ++report.force_evaluations;
    }
    const AdaptiveReport a = adaptive_.step(bodies, dt, resume);
    report.substeps = a.substeps;
    report.redone = a.redone;
    report.force_evaluations += a.force_evaluations;
    report.at_floor = a.at_floor;
    record_.take(bodies);
    adaptive_resumes_ = true;
    return report;
}

} // namespace integrators
