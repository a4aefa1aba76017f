// step_floor_avx.cpp - the floor of the AVX path (compiled with -mavx).
#if defined(__x86_64__) || defined(__i386__)
#if !defined(__AVX__)
#error "step_floor_avx.cpp is compiled with -mavx"
#endif
#define KULMERA_STEP_TARGET avx
#include "step_floor_kernel.h"

namespace step_floor::avx {

void floor(const FloorArrays& a) {
    using step_kernels::avx::Pd2;
    using step_kernels::avx::Pd4;
    for (int i = floor_in_groups<Pd4, Pd2>(a, 0); i < a.n; ++i)
        floor_one(a, i);
}

} // namespace step_floor::avx
#endif
