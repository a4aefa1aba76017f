// step_kernels.cpp - the scalar force evaluation and moves, and the moves on SSE2. The packed
// force kernels: step_force_kernel.h.
#include "model/step_kernels.h"

#include "model/simulation.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#if KULMERA_STEP_KERNELS_X86
#include <immintrin.h>
#endif

namespace step_kernels {

void force_on(PunktMaterialny* bodies, std::size_t n, std::size_t i, double neg_g,
              double r2_stand_in) {
    const PunktMaterialny& a = bodies[i];
    double fx = 0;
    double fy = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == i) continue;
        const PunktMaterialny& b = bodies[j];
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        double r2 = dx * dx + dy * dy;
        // Coinciding bodies: dx = dy = 0, so any finite r2 makes the pair contribute 0.
        if (r2 == 0) r2 = r2_stand_in;
        const double r = std::sqrt(r2);
        // f < 0 for G > 0: the force on a points from a toward b.
        const double f = a.m * neg_g * b.m / r2;
        const double tx = f * dx / r;
        const double ty = f * dy / r;
        if (std::isfinite(tx) && std::isfinite(ty)) {
            fx = fx + tx;
            fy = fy + ty;
        }
    }
    bodies[i].setF(fx, fy);
}

void forces_scalar(PunktMaterialny* bodies, std::size_t n, double neg_g, double r2_stand_in) {
    for (std::size_t i = 0; i < n; ++i)
        force_on(bodies, n, i, neg_g, r2_stand_in);
}

void moves_scalar(std::span<PunktMaterialny> bodies, double dt) {
    for (PunktMaterialny& body : bodies)
        body.move(dt);
}

std::uint64_t placing_moves_scalar(std::span<PunktMaterialny> bodies, double dt) {
    std::uint64_t moved = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PunktMaterialny& body = bodies[i];
        body.move(dt);
        screen_position(body.x, body.y, body.px, body.py);
        if (body.px != body.pxo || body.py != body.pyo) moved |= std::uint64_t(1) << i;
    }
    return moved;
}

#if KULMERA_STEP_KERNELS_X86

namespace {

// PunktMaterialny::move for both components at once; returns the new position, lane 0 x and
// lane 1 y.
inline __m128d move_sse2(PunktMaterialny& p, __m128d dtv) {
    const __m128d abs_mask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m128d acc = _mm_div_pd(_mm_loadh_pd(_mm_load_sd(&p.fx), &p.fy), _mm_set1_pd(p.m));
    // A massless body's acceleration is not finite; it becomes +0, as move makes it.
    acc = _mm_and_pd(acc, _mm_cmplt_pd(_mm_and_pd(acc, abs_mask), _mm_set1_pd(HUGE_VAL)));
    __m128d v = _mm_loadh_pd(_mm_load_sd(&p.vx), &p.vy);
    v = _mm_add_pd(v, _mm_mul_pd(acc, dtv));
    __m128d pos = _mm_loadh_pd(_mm_load_sd(&p.x), &p.y);
    pos = _mm_add_pd(pos, _mm_mul_pd(v, dtv));
    _mm_storel_pd(&p.vx, v);
    _mm_storeh_pd(&p.vy, v);
    _mm_storel_pd(&p.x, pos);
    _mm_storeh_pd(&p.y, pos);
    return pos;
}

} // namespace

void moves_sse2(std::span<PunktMaterialny> bodies, double dt) {
    const __m128d dtv = _mm_set1_pd(dt);
    for (PunktMaterialny& p : bodies)
        move_sse2(p, dtv);
}

std::uint64_t placing_moves_sse2(std::span<PunktMaterialny> bodies, double dt) {
    // (px, py) and (pxo, pyo) are each handled as one word, as screen_position_word gives it.
    static_assert(offsetof(PunktMaterialny, py) == offsetof(PunktMaterialny, px) + 2);
    static_assert(offsetof(PunktMaterialny, pyo) == offsetof(PunktMaterialny, pxo) + 2);
    const __m128d dtv = _mm_set1_pd(dt);
    // The sums of screen_position, shift + coordinate * scale, on the same lanes.
    const __m128d shift = _mm_set_pd(ShiftY, ShiftX);
    const __m128d scale = _mm_set_pd(SkalaY, SkalaX);
    std::uint64_t moved = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PunktMaterialny& p = bodies[i];
        const __m128d pos = move_sse2(p, dtv);
        const std::uint32_t now = screen_position_word(_mm_add_pd(shift, _mm_mul_pd(pos, scale)));
        auto* const bytes = reinterpret_cast<unsigned char*>(&p);
        std::memcpy(bytes + offsetof(PunktMaterialny, px), &now, sizeof now);
        std::uint32_t shown;
        std::memcpy(&shown, bytes + offsetof(PunktMaterialny, pxo), sizeof shown);
        moved |= std::uint64_t(now != shown) << i;
    }
    return moved;
}

#endif

} // namespace step_kernels
