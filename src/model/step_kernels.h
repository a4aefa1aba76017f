// step_kernels.h - the force evaluation and the moves, once per instruction set.
//
// Every kernel computes the same bits as the scalar one: each lane runs the scalar sequence of
// operations for one body (the same operations in the same order, no fused multiply-add), so
// only the number of bodies handled at once differs. simulation.cpp picks one at start-up.
//
// The packed force kernel is written once (step_force_kernel.h, over the lane types of
// step_lanes.h) and compiled once per target, each in a translation unit of its own with that
// target's flags: step_kernels_sse2.cpp, step_kernels_avx.cpp, step_kernels_simd128.cpp. Their
// entry points take plain pointers, so that nothing compiled for a wider target is shared with the
// rest.
#pragma once

#include "model/punkt_materialny.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace step_kernels {

// The forces on the n bodies at `bodies`. neg_g is -StalaG; r2_stand_in replaces an r2 of
// exactly 0 (SkalaX).
void forces_scalar(PunktMaterialny* bodies, std::size_t n, double neg_g, double r2_stand_in);
// The net force on body i alone: the reference sequence of operations for one pair term,
// summed over j in index order. The packed kernels repeat it lane by lane, and take it for the
// bodies left over after their groups.
void force_on(PunktMaterialny* bodies, std::size_t n, std::size_t i, double neg_g,
              double r2_stand_in);
void moves_scalar(std::span<PunktMaterialny> bodies, double dt);
// The moves, and each body's screen position in the view as it stands: move_and_place_all.
std::uint64_t placing_moves_scalar(std::span<PunktMaterialny> bodies, double dt);

#if defined(__x86_64__) || defined(__i386__)
#define KULMERA_STEP_KERNELS_X86 1
namespace sse2 {
// Two bodies at a time (SSE2, the x86-64 baseline).
void forces(PunktMaterialny* bodies, std::size_t n, double neg_g, double r2_stand_in);
} // namespace sse2
namespace avx {
// Four bodies at a time, then two; only on a processor with AVX.
void forces(PunktMaterialny* bodies, std::size_t n, double neg_g, double r2_stand_in);
} // namespace avx

// The x and y components of one body at a time.
void moves_sse2(std::span<PunktMaterialny> bodies, double dt);
// The same with the screen position from the position still in its register.
std::uint64_t placing_moves_sse2(std::span<PunktMaterialny> bodies, double dt);
#endif

#if defined(__wasm__)
#define KULMERA_STEP_KERNELS_WASM 1
namespace simd128 {
// Two bodies at a time (WebAssembly SIMD128).
void forces(PunktMaterialny* bodies, std::size_t n, double neg_g, double r2_stand_in);
} // namespace simd128
#endif

} // namespace step_kernels
