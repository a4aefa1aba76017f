// punkt_materialny.h - one simulated body: a point mass moving in the plane.
//
// Units are SI (kg, m, s, m/s, N); x points right on the screen and y down. The record is a
// plain, trivially copyable struct: the body table is closed up by copying records whole.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

struct HDC; // a drawing context of the window services; used only by draw and data_table

// Longest body name, in characters (not bytes). A name is UTF-8 text.
inline constexpr int kNameChars = 20;
// Bytes the name field holds: 20 characters of at most 3 UTF-8 bytes each, and the NUL.
inline constexpr int kNameBytes = kNameChars * 3 + 1;

// Value of pxo/pyo for a body with no picture on the screen (off the left edge of the scene).
inline constexpr std::int16_t kNoPicture = -100;

struct PunktMaterialny {
    std::int16_t Trace;    // non-zero: the body leaves a dot where it has been
    char name[kNameBytes]; // NUL-terminated UTF-8, at most kNameChars characters
    double m;              // mass, kg
    double x, x0;          // current and initial position x, m
    double y, y0;          // current and initial position y, m
    double vx, vx0;        // current and initial velocity x, m/s
    double vy, vy0;        // current and initial velocity y, m/s
    double fx, fy;         // net force found by the last force evaluation, N
    std::int16_t px, py;   // screen position, as last computed from x and y
    std::int16_t pxo, pyo; // where the body's picture stands in the window; kNoPicture: none
    std::int16_t r;        // drawing size: <= 0 not drawn, 1 a 2x2 dot, >= 2 a ring of radius r

    // Makes the record a fresh body: current and initial values alike, no force, no trace,
    // no picture, screen position from the view as it stands. The name is cut to kNameChars.
    void init(std::string_view s, double mm, double xx, double yy, double vxx, double vyy, int rr);
    // Back to the initial position and velocity; name, mass, size, trace and force stay.
    void reset();
    // Inline: the force evaluation stores a force per body at every step.
    void setF(double fxx, double fyy) {
        fx = fxx;
        fy = fyy;
    }
    // One semi-implicit Euler step under the stored force: velocity first, then position
    // with the new velocity. An acceleration that is not finite (zero mass) counts as none.
    void move(double dt);

    // Moves the body's picture to its screen position (px, py) when it stands elsewhere
    // (incremental; defined by the program). `shown` are the bodies whose pictures share the
    // screen with it (it may be among them), so that a trace dot left under one of them comes
    // out right once that one moves on.
    void draw(HDC DC, std::span<const PunktMaterialny> shown = {});
    // Draws the body's data table with its top-left corner at (xt, yt) (defined by the program).
    void data_table(HDC DC, int xt, int yt);

    void set_name(std::string_view utf8); // copies at most kNameChars characters
};

static_assert(std::is_trivially_copyable_v<PunktMaterialny>);
static_assert(std::is_standard_layout_v<PunktMaterialny>);
