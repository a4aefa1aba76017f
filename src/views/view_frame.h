// view_frame.h - the frame of reference the scene is drawn in.
//
// With no frame the scene is the program's own view: a world point (x, y) at window pixel
// (ShiftX + x SkalaX, ShiftY + y SkalaY). In a frame the frame's origin stands still at the
// anchor, a window point that pan and zoom move:
//   centre of mass  origin c, the centre of mass; pixel = anchor + (p - c) S
//   body k          origin p_k;                   pixel = anchor + (p - p_k) S
//   rotating with k origin c, turned so that the line from c to body k keeps the direction it
//                   had when the frame was chosen: pixel = anchor + M (p - c) S, where M turns by
//                   theta0 - theta, theta the angle of p_k - c now, theta0 at the choice
// Each sum is truncated into 16 bits as the program's own rule does (screen_coord_of_sum), and
// ShiftX, ShiftY follow the frame's origin, so the measuring tool reads world coordinates
// about it (in the rotating frame: unturned ones).
//
//   ViewFrame view;
//   view.choose({FrameKind::body, 0}, bodies, centre_x, centre_y);
//   ... after each step's moves:  moved = view.place(bodies);   // px, py of every body
#pragma once

#include "model/invariants.h"
#include "model/punkt_materialny.h"

#include <cstdint>
#include <span>

namespace views {

enum class FrameKind { none, centre_of_mass, body, rotating };

struct Frame {
    FrameKind kind = FrameKind::none;
    int body = -1; // the followed body, or the one the frame turns with; -1 for the others
    friend bool operator==(const Frame&, const Frame&) = default;
};

class ViewFrame {
public:
    const Frame& frame() const { return frame_; }
    bool active() const { return frame_.kind != FrameKind::none; }

    // Makes `f` the frame, its origin at the window point (anchor_x, anchor_y). A frame of a
    // body that `bodies` does not hold is no frame.
    void choose(Frame f, std::span<const PunktMaterialny> bodies, double anchor_x, double anchor_y);
    // Body `index` has left the table and the later ones moved down by one: a frame of it
    // ends, a frame of a later one follows it to its new index.
    void body_removed(int index);
    // The table holds `count` bodies now (a new system): a frame of a body beyond ends.
    void bodies_changed(int count);

    // Brings the frame up to the bodies' current state (origin, turn) and ShiftX, ShiftY with
    // it. Nothing for no frame.
    void update(std::span<const PunktMaterialny> bodies);
    // update, then the screen position (px, py) of every body in the frame. Returns the bodies
    // whose position now differs from where their picture stands (pxo, pyo), bit i for body i,
    // as move_and_place_all does. For no frame: that mask of the positions as they stand.
    std::uint64_t place(std::span<PunktMaterialny> bodies);

    // The window pixel of a world point, under the frame as last updated.
    void to_screen(double x, double y, std::int16_t& sx, std::int16_t& sy) const;
    // A world vector (a force, a velocity) in the window's axes: turned in the rotating frame.
    Vec2 direction(Vec2 v) const;
    // The velocity of `b` relative to the frame, in the window's axes: less the origin's
    // velocity, and in the rotating frame less the frame's turning at b's place as well.
    Vec2 velocity(const PunktMaterialny& b) const;
    // The world point the frame's origin is (the world origin for no frame).
    Vec2 origin() const { return origin_; }

    // Where the frame's origin stands on the screen; unused with no frame.
    double anchor_x() const { return anchor_x_; }
    double anchor_y() const { return anchor_y_; }
    void set_anchor(double x, double y) {
        anchor_x_ = x;
        anchor_y_ = y;
    }

private:
    Frame frame_;
    double anchor_x_ = 0, anchor_y_ = 0;
    Vec2 origin_;          // the frame's origin, world
    Vec2 origin_velocity_; // its velocity
    // The turn M = [[cos, -sin], [sin, cos]] of theta0 - theta, and the frame's angular
    // velocity omega (rad/s, about the screen's z axis; y points down).
    double cos_ = 1, sin_ = 0, omega_ = 0;
    Vec2 first_direction_{1, 0}; // the unit vector from c to the body when chosen
    Vec2 last_direction_{1, 0};  // the last one known (kept while the two coincide)
};

} // namespace views
