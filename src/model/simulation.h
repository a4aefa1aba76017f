// simulation.h - the simulation parameters, the view, and the gravity step.
//
// A world point (x, y) lies at window pixel (ShiftX + x * SkalaX, ShiftY + y * SkalaY),
// truncated toward zero into 16 bits (screen_coord). One simulation step is
//   compute_forces(bodies); move_all(bodies, DT); [drawing]; advance_clock();
// where the painting loop takes move_and_place_all for move_all, to know what to draw.
#pragma once

#include "model/punkt_materialny.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern double StalaG;         // gravitational constant G, m^3 kg^-1 s^-2; 6.67e-11 at start-up
extern double DT;             // time step, s
extern double SkalaX;         // horizontal scale, screen points per metre
extern double SkalaY;         // vertical scale, screen points per metre
extern std::int16_t ShiftX;   // window x of the world origin
extern std::int16_t ShiftY;   // window y of the world origin
extern std::int16_t Simulate; // non-zero while the simulation runs
extern double GlobalT;        // simulated time since the last Start, s

// Screen coordinate of a world coordinate: shift + coord * scale in double, truncated toward
// zero; of the result only the low 16 bits survive, read as two's complement. A sum that is
// not a number or lies beyond the 64-bit range gives 0. Inline: the painting loop computes
// it for every body at every step.
inline std::int16_t screen_coord_of_sum(double sum) {
    // 2^63 bounds the 64-bit range; the comparison is false for a NaN as well.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(sum > -kLimit && sum < kLimit)) return 0;
    const auto truncated = static_cast<std::int64_t>(sum); // toward zero
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(truncated & 0xFFFF));
}
inline std::int16_t screen_coord(std::int16_t shift, double coord, double scale) {
    return screen_coord_of_sum(shift + coord * scale);
}

#if defined(__SSE2__)
// screen_coord_of_sum of both lanes as one word: lane 0's coordinate in the low half, lane 1's
// in the high half (so, on this little-endian processor, the bytes of px then py).
inline std::uint32_t screen_position_word(__m128d sum) {
    // Below 2^31 in magnitude the 32-bit truncation keeps the low 16 bits of the 64-bit one;
    // the comparison is false for a NaN. Anything else takes the scalar rule.
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), sum);
    if (_mm_movemask_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(2147483648.0))) == 3) {
        const __m128i truncated = _mm_cvttpd_epi32(sum);
        // The low 16 bits of lanes 0 and 1 side by side.
        return static_cast<std::uint32_t>(
            _mm_cvtsi128_si32(_mm_shufflelo_epi16(truncated, _MM_SHUFFLE(3, 1, 2, 0))));
    }
    const auto low = static_cast<std::uint16_t>(screen_coord_of_sum(_mm_cvtsd_f64(sum)));
    const auto high =
        static_cast<std::uint16_t>(screen_coord_of_sum(_mm_cvtsd_f64(_mm_unpackhi_pd(sum, sum))));
    return low | std::uint32_t(high) << 16;
}
#endif

// screen_x(x) and screen_y(y) at once, the two sums on the lanes of one packed operation.
inline void screen_position(double x, double y, std::int16_t& sx, std::int16_t& sy) {
#if defined(__SSE2__)
    const std::uint32_t word = screen_position_word(_mm_add_pd(
        _mm_set_pd(ShiftY, ShiftX), _mm_mul_pd(_mm_set_pd(y, x), _mm_set_pd(SkalaY, SkalaX))));
    sx = static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
    sy = static_cast<std::int16_t>(static_cast<std::uint16_t>(word >> 16));
#else
    sx = screen_coord(ShiftX, x, SkalaX);
    sy = screen_coord(ShiftY, y, SkalaY);
#endif
}
inline std::int16_t screen_x(double x) {
    return screen_coord(ShiftX, x, SkalaX);
}
inline std::int16_t screen_y(double y) {
    return screen_coord(ShiftY, y, SkalaY);
}

// Net Newtonian force on every body from the current positions, stored with setF. Every pair
// is evaluated from both sides, in index order; coinciding bodies (r2 == 0) exert no force.
// A pair whose force is not finite (overflow, or a body already in a non-finite state)
// contributes nothing, so one runaway body never spoils the others.
void compute_forces(std::span<PunktMaterialny> bodies);
// move(DT) of every body, in index order.
void move_all(std::span<PunktMaterialny> bodies, double dt);
// move_all, and with it every body's screen position (px, py) from its new place, as
// screen_position gives it. Returns the bodies whose screen position now differs from where
// their picture stands (pxo, pyo), bit i for body i: the ones the painting loop must draw.
// At most kMaxPlacedBodies bodies.
inline constexpr std::size_t kMaxPlacedBodies = 64;
std::uint64_t move_and_place_all(std::span<PunktMaterialny> bodies, double dt);
// The placing half of move_and_place_all alone, for bodies another integration method has
// moved: every body's (px, py) from its place, and the bodies now off their picture.
std::uint64_t place_all(std::span<PunktMaterialny> bodies);
// GlobalT = DT + GlobalT.
inline void advance_clock() {
    GlobalT = DT + GlobalT;
}
// One whole step without drawing: forces, moves, clock.
void simulation_step(std::span<PunktMaterialny> bodies);

// The instruction set that compute_forces and move_all run on. Every path gives the bits of
// the scalar one, the reference; the others only handle several bodies at once.
enum class StepPath { scalar, sse2, avx, simd128 };
inline constexpr StepPath kStepPaths[] = {StepPath::scalar, StepPath::sse2, StepPath::avx,
                                          StepPath::simd128};
// The path in use: chosen once at start-up, the widest the processor has, or the one the
// environment variable KULMERA_SIMD names ("scalar", "sse2", "avx" or "simd128") if the
// processor has it. x86 has sse2 and perhaps avx; WebAssembly has simd128.
StepPath step_path();
// Makes `path` the one in use; false, and nothing changed, when the processor lacks it.
bool set_step_path(StepPath path);
bool step_path_supported(StepPath path);
const char* step_path_name(StepPath path);
std::optional<StepPath> parse_step_path(std::string_view name);
