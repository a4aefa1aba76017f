// step_kernels.h - the force evaluation and the moves, once per instruction set.
//
// Every kernel computes the same bits as the scalar one: each lane runs the scalar sequence of
// operations for one body (the same operations in the same order, no fused multiply-add), so
// only the number of bodies handled at once differs. simulation.cpp picks one at start-up.
#pragma once

#include "model/punkt_materialny.h"

#include <cstdint>
#include <span>

namespace step_kernels {

// neg_g is -StalaG; r2_stand_in replaces an r2 of exactly 0 (SkalaX).
void forces_scalar(std::span<PunktMaterialny> bodies, double neg_g, double r2_stand_in);
void moves_scalar(std::span<PunktMaterialny> bodies, double dt);
// The moves, and each body's screen position in the view as it stands: move_and_place_all.
std::uint64_t placing_moves_scalar(std::span<PunktMaterialny> bodies, double dt);

#if defined(__x86_64__) || defined(__i386__)
#define KULMERA_STEP_KERNELS_X86 1
// Two bodies at a time (SSE2, the x86-64 baseline).
void forces_sse2(std::span<PunktMaterialny> bodies, double neg_g, double r2_stand_in);
// The x and y components of one body at a time.
void moves_sse2(std::span<PunktMaterialny> bodies, double dt);
// The same with the screen position from the position still in its register.
std::uint64_t placing_moves_sse2(std::span<PunktMaterialny> bodies, double dt);
// Four bodies at a time; only on a processor with AVX.
void forces_avx(std::span<PunktMaterialny> bodies, double neg_g, double r2_stand_in);
#endif

} // namespace step_kernels
