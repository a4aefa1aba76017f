#include "integrators/gauss_radau15.h"

#include "integrators/gauss_radau.h"
#include "integrators/pair.h"
#include "integrators/seventh_root.h"
#include "model/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Sections: pairs - start - correction - step size - end of a sub-step - the program step.

namespace integrators {
namespace {

using gauss_radau::kSpacing;
using gauss_radau::kTables;

constexpr int kB = 7; // b1 .. b7

// 1 / ((k + 1) (k + 2)) and 1 / (k + 1) for b_k, k = 1 .. 7: the closed-form integrals.
constexpr double kPositionWeight[kB + 1] = {0.5,      1.0 / 6,  1.0 / 12, 1.0 / 20,
                                            1.0 / 30, 1.0 / 42, 1.0 / 56, 1.0 / 72};
constexpr double kVelocityWeight[kB + 1] = {1.0,     1.0 / 2, 1.0 / 3, 1.0 / 4,
                                            1.0 / 5, 1.0 / 6, 1.0 / 7, 1.0 / 8};

constexpr double kConvergence = 1e-16;
// Changes of b7 below this part of the largest acceleration are round-off once they stop falling:
// a few ulps of an acceleration, raised by the divided differences' 1 / (hn - hk).
constexpr double kRoundOffChange = 1e-10;
// A sub-step shorter than this part of the program step counts as the error control failing.
constexpr double kShortestFraction = 1.0 / (1LL << 40);

// Largest |v| seen; a NaN, once seen, stays: a NaN in the error estimate must shorten the
// sub-step, never pass for a small error.
void take_largest(double& largest, double v) {
    const double m = std::fabs(v);
    if (!(m <= largest) && !std::isnan(largest)) largest = m;
}

} // namespace

// ---- Pairs --------------------------------------------------------------------------------

namespace {

Pair pair(double x, double y) {
    return Pair{x, y};
}
void take_largest(double& largest, Pair v) {
    take_largest(largest, v[0]);
    take_largest(largest, v[1]);
}
// A compensated sum's carry; one that is not finite (the sum has run off to an infinity) is
// dropped, so that a runaway body stays where Euler's step would leave it.
Pair carry(Pair sum, Pair from, Pair increment) {
    const Pair c = (sum - from) - increment;
    return kept(c, finite(c));
}

} // namespace

// ---- Start --------------------------------------------------------------------------------

void GaussRadau15::clear_polynomial() {
    for (Body& t : terms_)
        for (Pair& b : t.b)
            b = both(0);
}

void GaussRadau15::start(std::span<const PunktMaterialny> bodies, bool resume) {
    if (terms_.size() != bodies.size()) {
        resume = false;
        terms_.assign(bodies.size(), Body{});
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const PunktMaterialny& p = bodies[i];
        Body& t = terms_[i];
        t.x0 = pair(p.x, p.y);
        t.v0 = pair(p.vx, p.vy);
        t.a0 = acceleration_of(p);
    }
    if (!resume) {
        for (Body& t : terms_)
            t.x_carry = t.v_carry = both(0);
        clear_polynomial();
        next_substep_ = 0;
    }
}

// ---- Correction ---------------------------------------------------------------------------

template <int S>
void GaussRadau15::sample(std::span<PunktMaterialny> bodies, double h, double& largest_a,
                          double& change) {
    constexpr double hs = kSpacing[S];
    const Pair t = both(hs * h);
    // The places at spacing S from the polynomial as it stands.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Body& terms = terms_[i];
        Pair sum = terms.b[kB] * both(kPositionWeight[kB]);
#pragma GCC unroll 8
        for (int k = kB - 1; k >= 1; --k)
            sum = sum * both(hs) + terms.b[k] * both(kPositionWeight[k]);
        sum = sum * both(hs) + terms.a0 * both(kPositionWeight[0]);
        const Pair at = terms.x0 + t * (terms.v0 + t * sum);
        bodies[i].x = at[0];
        bodies[i].y = at[1];
    }
    compute_forces(bodies);
    constexpr const double* r = kTables.r[S];
    constexpr const double* c = kTables.c[S];
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body& terms = terms_[i];
        const Pair a = acceleration_of(bodies[i]);
        take_largest(largest_a, a);
        Pair gs = (a - terms.a0) * both(r[0]);
#pragma GCC unroll 8
        for (int k = 1; k < S; ++k)
            gs = (gs - terms.g[k]) * both(r[k]);
        const Pair delta = gs - terms.g[S];
        terms.g[S] = gs;
#pragma GCC unroll 8
        for (int j = 1; j <= S; ++j)
            terms.b[j] = terms.b[j] + both(c[j]) * delta;
        if constexpr (S == kB) take_largest(change, delta);
    }
}

GaussRadau15::Correction GaussRadau15::correct(std::span<PunktMaterialny> bodies, double h) {
    // The g form of the b form.
    for (Body& t : terms_)
        for (int k = 1; k <= kB; ++k) {
            Pair g = both(0);
            for (int j = kB; j >= k; --j)
                g = g + both(kTables.d[j][k]) * t.b[j];
            t.g[k] = g;
        }
    Correction result{0, 0, 0};
    double last_change = HUGE_VAL;
    for (int round = 0; round < kMaxCorrections; ++round) {
        double largest_a = 0;
        for (const Body& t : terms_)
            take_largest(largest_a, t.a0);
        double change = 0; // largest change of b7 in this round
        sample<1>(bodies, h, largest_a, change);
        sample<2>(bodies, h, largest_a, change);
        sample<3>(bodies, h, largest_a, change);
        sample<4>(bodies, h, largest_a, change);
        sample<5>(bodies, h, largest_a, change);
        sample<6>(bodies, h, largest_a, change);
        sample<7>(bodies, h, largest_a, change);
        result.evaluations += gauss_radau::kNodes - 1;
        result.largest_acceleration = largest_a;
        // Converged: b7 no longer moves at the precision of the accelerations. Or the changes,
        // already small, have stopped falling: what is left is round-off. (Early on a change
        // may well grow: the first rounds sample at places found from a poor polynomial.)
        if (change <= kConvergence * largest_a) break;
        if (!(change < last_change) && change <= kRoundOffChange * largest_a) break;
        last_change = change;
    }
    double largest_b7 = 0;
    for (const Body& t : terms_)
        take_largest(largest_b7, t.b[kB]);
    result.largest_b7 = largest_b7;
    return result;
}

// ---- Step size ----------------------------------------------------------------------------

double GaussRadau15::proposed_substep(double h, const Correction& c) {
    // The largest ratio allowed: the growth limit 1 / kSafety, raised to the 7th power.
    constexpr double kMostGrowth = 1 / kSafety;
    constexpr double kMostRatio = kMostGrowth * kMostGrowth * kMostGrowth * kMostGrowth *
                                  kMostGrowth * kMostGrowth * kMostGrowth;
    // The smallest: a sub-step 10^-10 as long, whatever the estimate says (a far too long
    // trial sub-step gives an estimate that is itself far off).
    constexpr double kLeastRatio = 1e-70;
    // No error seen: the polynomial is exact, or nothing accelerates and the motion is straight.
    if (c.largest_b7 == 0 || c.largest_acceleration == 0) return h * kMostGrowth;
    if (!std::isfinite(c.largest_b7) || !std::isfinite(c.largest_acceleration))
        return h * (kSafety * kSafety);
    // (eps |a| / |b7|), clamped so that the root takes a normal double.
    double ratio = kEpsilon * c.largest_acceleration / c.largest_b7;
    ratio = std::clamp(ratio, kLeastRatio, kMostRatio);
    return h * seventh_root(ratio);
}

// ---- End of a sub-step --------------------------------------------------------------------

void GaussRadau15::finish_substep(std::span<PunktMaterialny> bodies, double h) {
    const Pair hh = both(h);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body& t = terms_[i];
        // The polynomial at h = 1, smallest terms first.
        Pair dx = both(0);
        Pair dv = both(0);
        for (int k = kB; k >= 1; --k) {
            dx = dx + t.b[k] * both(kPositionWeight[k]);
            dv = dv + t.b[k] * both(kVelocityWeight[k]);
        }
        dx = hh * t.v0 + hh * hh * (t.a0 * both(kPositionWeight[0]) + dx);
        dv = hh * (t.a0 + dv);
        // Kahan: add what the last sums lost to this increment, keep what this sum loses.
        const Pair xs = dx - t.x_carry;
        const Pair x = t.x0 + xs;
        t.x_carry = carry(x, t.x0, xs);
        t.x0 = x;
        const Pair vs = dv - t.v_carry;
        const Pair v = t.v0 + vs;
        t.v_carry = carry(v, t.v0, vs);
        t.v0 = v;
        PunktMaterialny& p = bodies[i];
        p.x = x[0];
        p.y = x[1];
        p.vx = v[0];
        p.vy = v[1];
    }
    compute_forces(bodies);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        terms_[i].a0 = acceleration_of(bodies[i]);
}

void GaussRadau15::rescale(double from, double to) {
    if (from == to) return;
    const double q = to / from;
    Pair power[kB + 1];
    power[0] = both(1);
    for (int j = 1; j <= kB; ++j)
        power[j] = power[j - 1] * both(q);
    for (Body& t : terms_)
        for (int j = 1; j <= kB; ++j)
            t.b[j] = t.b[j] * power[j];
}

void GaussRadau15::predict_next(double q) {
    Pair power[kB + 1];
    power[0] = both(1);
    for (int j = 1; j <= kB; ++j)
        power[j] = power[j - 1] * both(q);
    for (Body& t : terms_)
        // In place from b1 up: bj' reads only bk with k >= j, not yet overwritten.
        for (int j = 1; j <= kB; ++j) {
            Pair sum = both(0);
            for (int k = kB; k >= j; --k)
                sum = sum + both(kTables.binomial[k][j]) * t.b[k];
            t.b[j] = power[j] * sum;
        }
}

// ---- The program step ---------------------------------------------------------------------

void GaussRadau15::fixed_substep(std::span<PunktMaterialny> bodies, double h) {
    start(bodies, false);
    correct(bodies, h);
    finish_substep(bodies, h);
}

AdaptiveReport GaussRadau15::step(std::span<PunktMaterialny> bodies, double dt, bool resume) {
    AdaptiveReport report;
    start(bodies, resume);
    if (dt == 0) return report;
    const double length = std::fabs(dt);
    const double floor_length = length / kAttemptCap;
    // The sub-step wanted, and the length the polynomial b is fitted to. A sub-step carried
    // over from a step in the other direction, or none, gives way to the whole step.
    double wanted = next_substep_;
    if (!(wanted * dt > 0) || !std::isfinite(wanted)) {
        wanted = dt;
        clear_polynomial();
    }
    double fitted = wanted;
    double done = 0; // the part of dt covered, with the sign of dt
    int attempts = 0;
    bool at_floor = false;
    for (;;) {
        const double remaining = dt - done;
        if (attempts >= kAttemptCap || std::fabs(wanted) < length * kShortestFraction)
            at_floor = true;
        double h = wanted;
        if (at_floor && std::fabs(h) < floor_length) h = std::copysign(floor_length, dt);
        // The last sub-step lands on dt exactly; one that would leave less than itself to go
        // shares what is left with the one after it.
        const bool last = std::fabs(h) >= std::fabs(remaining) || attempts >= 2 * kAttemptCap;
        if (last)
            h = remaining;
        else if (2 * std::fabs(h) > std::fabs(remaining))
            h = remaining * 0.5;
        rescale(fitted, h);
        fitted = h;
        const Correction c = correct(bodies, h);
        ++attempts;
        report.force_evaluations += c.evaluations;
        const double proposal = proposed_substep(h, c);
        if (!at_floor && std::fabs(proposal) < kSafety * std::fabs(h)) {
            // Done again, shorter, from the same start: the bodies' places are restored by
            // the next correction, which samples from x0 alone.
            ++report.redone;
            wanted = proposal;
            continue;
        }
        finish_substep(bodies, h);
        ++report.substeps;
        ++report.force_evaluations;
        done = last ? dt : done + h;
        wanted = proposal;
        predict_next(wanted / h);
        fitted = wanted;
        if (last) break;
    }
    report.at_floor = at_floor;
    next_substep_ = wanted;
    return report;
}

} // namespace integrators
