// step_kernels_avx.cpp - the force kernel for AVX, four bodies at a time and then two (compiled
// with -mavx; only ever called on a processor that has AVX).
#include "model/step_kernels.h"

#if KULMERA_STEP_KERNELS_X86
#if !defined(__AVX__)
#error "step_kernels_avx.cpp is compiled with -mavx"
#endif
#define KULMERA_STEP_TARGET avx
#include "model/step_force_kernel.h"

void step_kernels::avx::forces(PunktMaterialny* bodies, std::size_t n, double neg_g,
                               double r2_stand_in) {
    for (std::size_t i = forces_in_groups<Pd4, Pd2>(bodies, n, 0, neg_g, r2_stand_in); i < n; ++i)
        force_on(bodies, n, i, neg_g, r2_stand_in);
}
#endif
