// step_floor_sse2.cpp - the floor of the SSE2 path (compiled with -msse2).
#if defined(__x86_64__) || defined(__i386__)
#define KULMERA_STEP_TARGET sse2
#include "step_floor_kernel.h"

namespace step_floor::sse2 {

void floor(const FloorArrays& a) {
    for (int i = floor_in_groups<step_kernels::sse2::Pd2>(a, 0); i < a.n; ++i)
        floor_one(a, i);
}

} // namespace step_floor::sse2
#endif
