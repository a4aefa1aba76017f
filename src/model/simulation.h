// simulation.h - the simulation parameters, the view, and the gravity step.
//
// A world point (x, y) lies at window pixel (ShiftX + x * SkalaX, ShiftY + y * SkalaY),
// truncated toward zero into 16 bits (screen_coord). One simulation step is
//   compute_forces(bodies); move_all(bodies, DT); [drawing]; advance_clock();
#pragma once

#include "model/punkt_materialny.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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
// not a number or lies beyond the 64-bit range gives 0.
std::int16_t screen_coord(std::int16_t shift, double coord, double scale);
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
// GlobalT = DT + GlobalT.
void advance_clock();
// One whole step without drawing: forces, moves, clock.
void simulation_step(std::span<PunktMaterialny> bodies);

// The instruction set that compute_forces and move_all run on. Every path gives the bits of
// the scalar one, the reference; the others only handle several bodies at once.
enum class StepPath { scalar, sse2, avx };
// The path in use: chosen once at start-up, the widest the processor has, or the one the
// environment variable KULMERA_SIMD names ("scalar", "sse2" or "avx") if the processor has it.
StepPath step_path();
// Makes `path` the one in use; false, and nothing changed, when the processor lacks it.
bool set_step_path(StepPath path);
bool step_path_supported(StepPath path);
const char* step_path_name(StepPath path);
std::optional<StepPath> parse_step_path(std::string_view name);
