// step_lanes.h - packed doubles for one instruction set: the few operations the force kernel
// and its benchmark floor are written in, one lane type per vector width.
//
// Included only by a translation unit of one target, compiled with that target's flags, after
// defining KULMERA_STEP_TARGET as the target's name (sse2, avx, simd128). Everything lands in the
// namespace step_kernels::KULMERA_STEP_TARGET, so that no function compiled for one target can
// ever be linked in place of another's. Such a unit uses nothing inline from outside that
// namespace (no std::span, no member function of PunktMaterialny): only plain data.
//
//   Pd2 (SSE2, or WebAssembly SIMD128: 2 lanes)   Pd4 (AVX, 4 lanes)
// Lane l of gather(a, &T::x) is a[l].x; a mask holds all ones in a lane where it is true.
#pragma once

#if !defined(KULMERA_STEP_TARGET)
#error "KULMERA_STEP_TARGET names the target: define it before including step_lanes.h"
#endif

#if defined(__SSE2__) || defined(__AVX__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include <cstddef>
#include <cstdint>

namespace step_kernels::KULMERA_STEP_TARGET {

#if defined(__SSE2__)
struct Pd2 {
    using V = __m128d;
    static constexpr std::size_t kLanes = 2;

    static V zero() { return _mm_setzero_pd(); }
    static V set1(double v) { return _mm_set1_pd(v); }
    // Lane l: first + l.
    static V iota(double first) { return _mm_set_pd(first + 1, first); }
    template <class T>
    static V gather(const T* a, double T::*field) {
        return _mm_set_pd(a[1].*field, a[0].*field);
    }
    static V load(const double* p) { return _mm_loadu_pd(p); }
    static void store(double* p, V v) { _mm_storeu_pd(p, v); }

    static V add(V a, V b) { return _mm_add_pd(a, b); }
    static V sub(V a, V b) { return _mm_sub_pd(a, b); }
    static V mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V div(V a, V b) { return _mm_div_pd(a, b); }
    static V sqrt(V a) { return _mm_sqrt_pd(a); }
    static V abs(V a) { return _mm_and_pd(a, _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX))); }

    static V eq(V a, V b) { return _mm_cmpeq_pd(a, b); }
    static V lt(V a, V b) { return _mm_cmplt_pd(a, b); }
    static V both(V a, V b) { return _mm_and_pd(a, b); }
    // b where `mask` is false, +0 where it is true.
    static V unless(V mask, V b) { return _mm_andnot_pd(mask, b); }
    static V select(V mask, V if_true, V if_false) {
        return _mm_or_pd(_mm_and_pd(mask, if_true), _mm_andnot_pd(mask, if_false));
    }
};
#endif

#if defined(__AVX__)
struct Pd4 {
    using V = __m256d;
    static constexpr std::size_t kLanes = 4;

    static V zero() { return _mm256_setzero_pd(); }
    static V set1(double v) { return _mm256_set1_pd(v); }
    static V iota(double first) { return _mm256_set_pd(first + 3, first + 2, first + 1, first); }
    template <class T>
    static V gather(const T* a, double T::*field) {
        return _mm256_set_pd(a[3].*field, a[2].*field, a[1].*field, a[0].*field);
    }
    static V load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, V v) { _mm256_storeu_pd(p, v); }

    static V add(V a, V b) { return _mm256_add_pd(a, b); }
    static V sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V div(V a, V b) { return _mm256_div_pd(a, b); }
    static V sqrt(V a) { return _mm256_sqrt_pd(a); }
    static V abs(V a) {
        return _mm256_and_pd(a, _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX)));
    }

    static V eq(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static V lt(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static V both(V a, V b) { return _mm256_and_pd(a, b); }
    static V unless(V mask, V b) { return _mm256_andnot_pd(mask, b); }
    static V select(V mask, V if_true, V if_false) {
        return _mm256_blendv_pd(if_false, if_true, mask);
    }
};
#endif

#if defined(__wasm_simd128__)
// The same two lanes in WebAssembly's 128-bit vectors, whose lane operations are the IEEE ones
// of the scalar code (no fused forms), as SSE2's are.
struct Pd2 {
    using V = v128_t;
    static constexpr std::size_t kLanes = 2;

    static V zero() { return wasm_f64x2_splat(0.0); }
    static V set1(double v) { return wasm_f64x2_splat(v); }
    static V iota(double first) { return wasm_f64x2_make(first, first + 1); }
    template <class T>
    static V gather(const T* a, double T::*field) {
        return wasm_f64x2_make(a[0].*field, a[1].*field);
    }
    static V load(const double* p) { return wasm_v128_load(p); }
    static void store(double* p, V v) { wasm_v128_store(p, v); }

    static V add(V a, V b) { return wasm_f64x2_add(a, b); }
    static V sub(V a, V b) { return wasm_f64x2_sub(a, b); }
    static V mul(V a, V b) { return wasm_f64x2_mul(a, b); }
    static V div(V a, V b) { return wasm_f64x2_div(a, b); }
    static V sqrt(V a) { return wasm_f64x2_sqrt(a); }
    static V abs(V a) { return wasm_f64x2_abs(a); }

    static V eq(V a, V b) { return wasm_f64x2_eq(a, b); }
    static V lt(V a, V b) { return wasm_f64x2_lt(a, b); }
    static V both(V a, V b) { return wasm_v128_and(a, b); }
    // b where `mask` is false, +0 where it is true (andnot(b, mask) is b & ~mask).
    static V unless(V mask, V b) { return wasm_v128_andnot(b, mask); }
    static V select(V mask, V if_true, V if_false) {
        return wasm_v128_bitselect(if_true, if_false, mask);
    }
};
#endif

} // namespace step_kernels::KULMERA_STEP_TARGET
