/*
 * Holds the simulation parameters and runs each step through a table of function pointers chosen
 * to suit the processor. The choice is made once during static initialisation and can be replaced
 * later through set_step_path. compute_forces and the two move functions then only forward to the
 * table, passing the globals the kernels need. Forces must be computed before the moves, which
 * consume the force stored in each body.
 */
#include "model/simulation.h"

#include "model/step_kernels.h"

#include <cassert>
#include <cstdlib>

double StalaG = 6.67e-11;
double DT = 1;
// At 1e-5 points per metre, one screen point spans 100 km.
double SkalaX = 1e-5;
double SkalaY = 1e-5;
std::int16_t ShiftX = 0;
std::int16_t ShiftY = 0;
std::int16_t Simulate = 0;
double GlobalT = 0;

namespace {

struct Kernels {
    void (*forces)(PunktMaterialny*, std::size_t, double, double);
    void (*moves)(std::span<PunktMaterialny>, double);
    std::uint64_t (*placing_moves)(std::span<PunktMaterialny>, double);
};

// A path whose kernels are not compiled in falls to the scalar set. AVX widens only the forces:
// its moves stay on SSE2, which pairs the x and y of one body.
Kernels kernels_of(StepPath path) {
    switch (path) {
#if KULMERA_STEP_KERNELS_X86
    case StepPath::avx:
        return {step_kernels::avx::forces, step_kernels::moves_sse2,
                step_kernels::placing_moves_sse2};
    case StepPath::sse2:
        return {step_kernels::sse2::forces, step_kernels::moves_sse2,
                step_kernels::placing_moves_sse2};
#endif
#if KULMERA_STEP_KERNELS_WASM
    case StepPath::simd128:
        return {step_kernels::simd128::forces, step_kernels::moves_scalar,
                step_kernels::placing_moves_scalar};
#endif
    default:
        return {step_kernels::forces_scalar, step_kernels::moves_scalar,
                step_kernels::placing_moves_scalar};
    }
}

StepPath widest_path() {
    if (step_path_supported(StepPath::avx)) return StepPath::avx;
    if (step_path_supported(StepPath::sse2)) return StepPath::sse2;
    if (step_path_supported(StepPath::simd128)) return StepPath::simd128;
    return StepPath::scalar;
}

// An unset, unknown or unsupported name falls back to the widest path.
StepPath path_at_start_up() {
    const char* asked = std::getenv("KULMERA_SIMD");
    const std::optional<StepPath> path = asked ? parse_step_path(asked) : std::nullopt;
    return path && step_path_supported(*path) ? *path : widest_path();
}

// Must stay above `current`, whose initialiser reads it; variables here are initialised in order
// of declaration.
StepPath current_path = path_at_start_up();
Kernels current = kernels_of(current_path);

} // namespace

bool step_path_supported(StepPath path) {
    switch (path) {
    case StepPath::scalar:
        return true;
#if KULMERA_STEP_KERNELS_X86
    case StepPath::sse2:
        return true; // the x86-64 baseline
    case StepPath::avx:
        // True only where the system also saves the wide registers. The check may run before
        // main(), from the choice at start-up, hence the explicit initialisation.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx");
#endif
#if KULMERA_STEP_KERNELS_WASM
    case StepPath::simd128:
        return true; // the module is built with it: an engine without it never runs this
#endif
    default:
        return false;
    }
}

StepPath step_path() {
    return current_path;
}

bool set_step_path(StepPath path) {
    if (!step_path_supported(path)) return false;
    current_path = path;
    current = kernels_of(path);
    return true;
}

const char* step_path_name(StepPath path) {
    switch (path) {
    case StepPath::sse2:
        return "sse2";
    case StepPath::avx:
        return "avx";
    case StepPath::simd128:
        return "simd128";
    default:
        return "scalar";
    }
}

// The match is exact, so "AVX" gives nullopt.
std::optional<StepPath> parse_step_path(std::string_view name) {
    for (StepPath path : kStepPaths)
        if (name == step_path_name(path)) return path;
    return std::nullopt;
}

void compute_forces(std::span<PunktMaterialny> bodies) {
    // The negated G makes the force point toward the other body. SkalaX only replaces a zero
    // squared distance, where dx and dy are 0 too, so its value never reaches the result.
    current.forces(bodies.data(), bodies.size(), -StalaG, SkalaX);
}

void move_all(std::span<PunktMaterialny> bodies, double dt) {
    current.moves(bodies, dt);
}

std::uint64_t move_and_place_all(std::span<PunktMaterialny> bodies, double dt) {
    assert(bodies.size() <= kMaxPlacedBodies);
    return current.placing_moves(bodies, dt);
}

std::uint64_t place_all(std::span<PunktMaterialny> bodies) {
    // One bit per body: a shift by 64 or more would be undefined.
    assert(bodies.size() <= kMaxPlacedBodies);
    std::uint64_t moved = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PunktMaterialny& body = bodies[i];
        screen_position(body.x, body.y, body.px, body.py);
        // If only body 3 is off its picture, the result is 8. pxo and pyo stay unchanged, so the
        // bit returns until they match.
        if (body.px != body.pxo || body.py != body.pyo) moved |= std::uint64_t(1) << i;
    }
    return moved;
}

void simulation_step(std::span<PunktMaterialny> bodies) {
    compute_forces(bodies);
    move_all(bodies, DT);
    advance_clock();
}
