#include "model/step_kernels.h"

#include "model/simulation.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#if KULMERA_STEP_KERNELS_X86
#include <immintrin.h>
#endif

namespace step_kernels {
namespace {

// The net force on body i: the reference sequence of operations for one pair term, summed
// over j in index order. The packed kernels repeat it lane by lane.
void force_on(std::span<PunktMaterialny> bodies, std::size_t i, double neg_g, double r2_stand_in) {
    const PunktMaterialny& a = bodies[i];
    double fx = 0;
    double fy = 0;
    for (std::size_t j = 0; j < bodies.size(); ++j) {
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

} // namespace

void forces_scalar(std::span<PunktMaterialny> bodies, double neg_g, double r2_stand_in) {
    for (std::size_t i = 0; i < bodies.size(); ++i)
        force_on(bodies, i, neg_g, r2_stand_in);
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

// How a lane leaves out a pair term (the body itself, or a term that is not finite): it adds
// +0 in place of the term. The sum starts at +0 and adding can give -0 only from two -0
// operands, so the sum is never -0, and s + (+0) == s bit for bit (infinities and NaNs too):
// adding +0 is the same as not adding.

namespace {

// Bodies i0 and i0 + 1, lane 0 and lane 1.
inline void forces_two_sse2(std::span<PunktMaterialny> bodies, std::size_t i0, double neg_g,
                            double r2_stand_in) {
    const PunktMaterialny& a0 = bodies[i0];
    const PunktMaterialny& a1 = bodies[i0 + 1];
    const __m128d xi = _mm_set_pd(a1.x, a0.x);
    const __m128d yi = _mm_set_pd(a1.y, a0.y);
    const __m128d mg = _mm_mul_pd(_mm_set_pd(a1.m, a0.m), _mm_set1_pd(neg_g));
    const __m128d lane_index = _mm_set_pd(double(i0 + 1), double(i0));
    const __m128d zero = _mm_setzero_pd();
    const __m128d stand_in = _mm_set1_pd(r2_stand_in);
    const __m128d abs_mask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d inf = _mm_set1_pd(HUGE_VAL);
    __m128d fx = zero;
    __m128d fy = zero;
    for (std::size_t j = 0; j < bodies.size(); ++j) {
        const PunktMaterialny& b = bodies[j];
        const __m128d dx = _mm_sub_pd(xi, _mm_set1_pd(b.x));
        const __m128d dy = _mm_sub_pd(yi, _mm_set1_pd(b.y));
        __m128d r2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
        const __m128d coincide = _mm_cmpeq_pd(r2, zero);
        r2 = _mm_or_pd(_mm_and_pd(coincide, stand_in), _mm_andnot_pd(coincide, r2));
        const __m128d r = _mm_sqrt_pd(r2);
        const __m128d f = _mm_div_pd(_mm_mul_pd(mg, _mm_set1_pd(b.m)), r2);
        const __m128d tx = _mm_div_pd(_mm_mul_pd(f, dx), r);
        const __m128d ty = _mm_div_pd(_mm_mul_pd(f, dy), r);
        // |t| < inf is false for an infinity and for a NaN.
        const __m128d finite = _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(tx, abs_mask), inf),
                                          _mm_cmplt_pd(_mm_and_pd(ty, abs_mask), inf));
        const __m128d keep =
            _mm_andnot_pd(_mm_cmpeq_pd(lane_index, _mm_set1_pd(double(j))), finite);
        fx = _mm_add_pd(fx, _mm_and_pd(tx, keep));
        fy = _mm_add_pd(fy, _mm_and_pd(ty, keep));
    }
    bodies[i0].setF(_mm_cvtsd_f64(fx), _mm_cvtsd_f64(fy));
    bodies[i0 + 1].setF(_mm_cvtsd_f64(_mm_unpackhi_pd(fx, fx)),
                        _mm_cvtsd_f64(_mm_unpackhi_pd(fy, fy)));
}

// Bodies i0 to i0 + 3, lanes 0 to 3.
__attribute__((target("avx"))) void forces_four_avx(std::span<PunktMaterialny> bodies,
                                                    std::size_t i0, double neg_g,
                                                    double r2_stand_in) {
    const PunktMaterialny* a = &bodies[i0];
    const __m256d xi = _mm256_set_pd(a[3].x, a[2].x, a[1].x, a[0].x);
    const __m256d yi = _mm256_set_pd(a[3].y, a[2].y, a[1].y, a[0].y);
    const __m256d mg =
        _mm256_mul_pd(_mm256_set_pd(a[3].m, a[2].m, a[1].m, a[0].m), _mm256_set1_pd(neg_g));
    const double first = double(i0);
    const __m256d lane_index = _mm256_set_pd(first + 3, first + 2, first + 1, first);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d stand_in = _mm256_set1_pd(r2_stand_in);
    const __m256d abs_mask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m256d inf = _mm256_set1_pd(HUGE_VAL);
    __m256d fx = zero;
    __m256d fy = zero;
    for (std::size_t j = 0; j < bodies.size(); ++j) {
        const PunktMaterialny& b = bodies[j];
        const __m256d dx = _mm256_sub_pd(xi, _mm256_set1_pd(b.x));
        const __m256d dy = _mm256_sub_pd(yi, _mm256_set1_pd(b.y));
        __m256d r2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
        r2 = _mm256_blendv_pd(r2, stand_in, _mm256_cmp_pd(r2, zero, _CMP_EQ_OQ));
        const __m256d r = _mm256_sqrt_pd(r2);
        const __m256d f = _mm256_div_pd(_mm256_mul_pd(mg, _mm256_set1_pd(b.m)), r2);
        const __m256d tx = _mm256_div_pd(_mm256_mul_pd(f, dx), r);
        const __m256d ty = _mm256_div_pd(_mm256_mul_pd(f, dy), r);
        const __m256d finite =
            _mm256_and_pd(_mm256_cmp_pd(_mm256_and_pd(tx, abs_mask), inf, _CMP_LT_OQ),
                          _mm256_cmp_pd(_mm256_and_pd(ty, abs_mask), inf, _CMP_LT_OQ));
        const __m256d keep = _mm256_andnot_pd(
            _mm256_cmp_pd(lane_index, _mm256_set1_pd(double(j)), _CMP_EQ_OQ), finite);
        fx = _mm256_add_pd(fx, _mm256_and_pd(tx, keep));
        fy = _mm256_add_pd(fy, _mm256_and_pd(ty, keep));
    }
    alignas(32) double out_x[4];
    alignas(32) double out_y[4];
    _mm256_store_pd(out_x, fx);
    _mm256_store_pd(out_y, fy);
    for (int l = 0; l < 4; ++l)
        bodies[i0 + l].setF(out_x[l], out_y[l]);
}

} // namespace

void forces_sse2(std::span<PunktMaterialny> bodies, double neg_g, double r2_stand_in) {
    std::size_t i = 0;
    for (; i + 2 <= bodies.size(); i += 2)
        forces_two_sse2(bodies, i, neg_g, r2_stand_in);
    if (i < bodies.size()) force_on(bodies, i, neg_g, r2_stand_in);
}

__attribute__((target("avx"))) void forces_avx(std::span<PunktMaterialny> bodies, double neg_g,
                                               double r2_stand_in) {
    std::size_t i = 0;
    for (; i + 4 <= bodies.size(); i += 4)
        forces_four_avx(bodies, i, neg_g, r2_stand_in);
    if (i + 2 <= bodies.size()) {
        forces_two_sse2(bodies, i, neg_g, r2_stand_in);
        i += 2;
    }
    if (i < bodies.size()) force_on(bodies, i, neg_g, r2_stand_in);
}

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
