// step_kernels_simd128.cpp - the force kernel for WebAssembly SIMD128, two bodies at a time, as
// SSE2 (compiled with -msimd128; a browser without SIMD128 refuses the whole module).
#include "model/step_kernels.h"

#if KULMERA_STEP_KERNELS_WASM
#if !defined(__wasm_simd128__)
#error "step_kernels_simd128.cpp is compiled with -msimd128"
#endif
#define KULMERA_STEP_TARGET simd128
#include "model/step_force_kernel.h"

void step_kernels::simd128::forces(PunktMaterialny* bodies, std::size_t n, double neg_g,
                                   double r2_stand_in) {
    for (std::size_t i = forces_in_groups<Pd2>(bodies, n, 0, neg_g, r2_stand_in); i < n; ++i)
        force_on(bodies, n, i, neg_g, r2_stand_in);
}
#endif
