// step_floor.h - the arithmetic floors of the step benchmark: the pair terms alone, scalar or
// packed as the step's path packs them.
//
// The packed floor is written once (step_floor_kernel.h) and compiled once per instruction set,
// as the step's force kernel is: step_floor_sse2.cpp, step_floor_avx.cpp.
#pragma once

// The positions and masses as the floors read them, and where they put their sums.
struct FloorArrays {
    const double* x;
    const double* y;
    const double* m;
    double* out_x;
    double* out_y;
    int n;
};

// Body i's pair terms, scalar, j == i left out.
void floor_one(const FloorArrays& a, int i);

namespace step_floor {
namespace sse2 {
// Two bodies at a time, then one.
void floor(const FloorArrays& a);
} // namespace sse2
namespace avx {
// Four bodies at a time, then two, then one.
void floor(const FloorArrays& a);
} // namespace avx
} // namespace step_floor
