#include "integrators/integrator.h"

#include "integrators/symplectic.h"
#include "model/simulation.h"

namespace integrators {

void Integrator::set_method(IntegrationMethod method) {
    if (method == method_) return;
    method_ = method;
    // The forces of the record would still hold, but the adaptive method's own state belongs
    // to its own last step: whatever ran since, it starts afresh.
    adaptive_resumes_ = false;
}

StepReport Integrator::step(std::span<PunktMaterialny> bodies, double dt) {
    StepReport report;
    if (method_ == IntegrationMethod::euler) {
        compute_forces(bodies);
        move_all(bodies, dt);
        report.force_evaluations = 1;
        return report;
    }
    if (!record_.forces_hold(bodies)) {
        compute_forces(bodies);
        ++report.force_evaluations;
    }
    switch (method_) {
    case IntegrationMethod::leapfrog:
        leapfrog_step(bodies, dt);
        report.force_evaluations += 1;
        break;
    case IntegrationMethod::yoshida4:
        yoshida4_step(bodies, dt);
        report.force_evaluations += 3;
        break;
    default: {
        const bool resume = adaptive_resumes_ && record_.state_holds(bodies);
        const AdaptiveReport a = adaptive_.step(bodies, dt, resume);
        report.substeps = a.substeps;
        report.redone = a.redone;
        report.force_evaluations += a.force_evaluations;
        report.at_floor = a.at_floor;
        break;
    }
    }
    record_.take(bodies);
    adaptive_resumes_ = method_ == IntegrationMethod::ias15;
    return report;
}

} // namespace integrators
