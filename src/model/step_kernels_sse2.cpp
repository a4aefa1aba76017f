// step_kernels_sse2.cpp - the force kernel for SSE2, two bodies at a time (compiled with -msse2).
#include "model/step_kernels.h"

#if KULMERA_STEP_KERNELS_X86
#define KULMERA_STEP_TARGET sse2
#include "model/step_force_kernel.h"

void step_kernels::sse2::forces(PunktMaterialny* bodies, std::size_t n, double neg_g,
                                double r2_stand_in) {
    for (std::size_t i = forces_in_groups<Pd2>(bodies, n, 0, neg_g, r2_stand_in); i < n; ++i)
        force_on(bodies, n, i, neg_g, r2_stand_in);
}
#endif
