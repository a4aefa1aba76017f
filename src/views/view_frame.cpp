/*
 * Projects world positions and vectors into the window as seen from a chosen frame of reference.
 * choose() fixes the frame and the direction its turn is measured from; update() then derives
 * origin, turn and angular velocity from the bodies and, while a frame is active, writes the
 * global ShiftX and ShiftY. to_screen(), direction() and velocity() read what the last update()
 * left, so after bodies move it has to run first, as place() does.
 */
#include "views/view_frame.h"

#include "model/simulation.h"

#include <cmath>

namespace views {
namespace {

// The unit vector from c to p, or nothing when they coincide or the state is not finite.
bool UnitFrom(Vec2 c, double px, double py, Vec2& out) {
    const double dx = px - c.x, dy = py - c.y;
    const double d = std::hypot(dx, dy);
    // On failure out stays untouched, so choose() keeps its preset (1, 0).
    if (!(d > 0) || !std::isfinite(d)) return false;
    out = {dx / d, dy / d};
    return true;
}

bool HoldsBody(const Frame& f, std::size_t count) {
    return f.body >= 0 && static_cast<std::size_t>(f.body) < count;
}

} // namespace

void ViewFrame::choose(Frame f, std::span<const PunktMaterialny> bodies, double anchor_x,
                       double anchor_y) {
    if (f.kind == FrameKind::centre_of_mass || f.kind == FrameKind::none) f.body = -1;
    if ((f.kind == FrameKind::body || f.kind == FrameKind::rotating) &&
        !HoldsBody(f, bodies.size()))
        f = Frame{};
    frame_ = f;
    anchor_x_ = anchor_x;
    anchor_y_ = anchor_y;
    cos_ = 1;
    sin_ = 0;
    omega_ = 0;
    first_direction_ = last_direction_ = {1, 0};
    if (f.kind == FrameKind::rotating) {
        const MassCentre c = CentreOfMass(bodies);
        const PunktMaterialny& k = bodies[f.body];
        if (UnitFrom(c.position, k.x, k.y, first_direction_)) last_direction_ = first_direction_;
    }
    update(bodies);
}

// With body 3 followed, removing 1 makes it 2, removing 3 ends the frame and removing 5 changes
// nothing.
void ViewFrame::body_removed(int index) {
    if (frame_.body < 0) return;
    if (frame_.body == index)
        frame_ = Frame{};
    else if (frame_.body > index)
        --frame_.body;
}

void ViewFrame::bodies_changed(int count) {
    if (frame_.body >= count) frame_ = Frame{};
}

void ViewFrame::update(std::span<const PunktMaterialny> bodies) {
    if (frame_.kind == FrameKind::none) {
        // The shift is left alone, since without a frame it holds the view's own position; the
        // zero velocity makes velocity() return the plain one.
        origin_ = origin_velocity_ = {};
        return;
    }
    if (frame_.kind == FrameKind::body) {
        if (!HoldsBody(frame_, bodies.size())) return;
        const PunktMaterialny& k = bodies[frame_.body];
        origin_ = {k.x, k.y};
        origin_velocity_ = {k.vx, k.vy};
    } else {
        const MassCentre c = CentreOfMass(bodies);
        origin_ = c.position;
        origin_velocity_ = c.velocity;
    }
    if (frame_.kind == FrameKind::rotating && HoldsBody(frame_, bodies.size())) {
        const PunktMaterialny& k = bodies[frame_.body];
        Vec2 u;
        // While body and centre coincide the last direction stays in use, so the picture does not
        // jump.
        if (UnitFrom(origin_, k.x, k.y, u)) last_direction_ = u;
        u = last_direction_;
        const Vec2 u0 = first_direction_;
        // M = R(theta0) R(-theta): cos(theta0 - theta) = u0 . u, sin = u0 x u reversed.
        cos_ = u0.x * u.x + u0.y * u.y;
        // With u0 = (1, 0) and u = (0, 1), cos is 0 and sin is -1, and direction() turns (0, 1)
        // back to (1, 0).
        sin_ = u0.y * u.x - u0.x * u.y;
        // omega = (r x v) / r^2 of the body about the origin.
        const double rx = k.x - origin_.x, ry = k.y - origin_.y;
        const double vx = k.vx - origin_velocity_.x, vy = k.vy - origin_velocity_.y;
        const double r2 = rx * rx + ry * ry;
        omega_ = r2 > 0 && std::isfinite(r2) ? (rx * vy - ry * vx) / r2 : 0;
    }
    // Anchor 300, origin 1e7 and scale 1e-5 give 300 - 100 = 200, so the origin lands on the
    // anchor again.
    ShiftX = screen_coord_of_sum(anchor_x_ - origin_.x * SkalaX);
    ShiftY = screen_coord_of_sum(anchor_y_ - origin_.y * SkalaY);
}

void ViewFrame::to_screen(double x, double y, std::int16_t& sx, std::int16_t& sy) const {
    if (frame_.kind == FrameKind::none) {
        screen_position(x, y, sx, sy);
        return;
    }
    const Vec2 q = direction({x - origin_.x, y - origin_.y});
    sx = screen_coord_of_sum(anchor_x_ + q.x * SkalaX);
    sy = screen_coord_of_sum(anchor_y_ + q.y * SkalaY);
}

Vec2 ViewFrame::direction(Vec2 v) const {
    if (frame_.kind != FrameKind::rotating) return v;
    return {cos_ * v.x - sin_ * v.y, sin_ * v.x + cos_ * v.y};
}

Vec2 ViewFrame::velocity(const PunktMaterialny& b) const {
    Vec2 v{b.vx - origin_velocity_.x, b.vy - origin_velocity_.y};
    // This happens in world axes, before the turn. The body the frame rotates with keeps only its
    // motion towards or away from the centre.
    if (frame_.kind == FrameKind::rotating) {
        // Less omega x r, r from the origin: (-omega r_y, omega r_x).
        v.x -= -omega_ * (b.y - origin_.y);
        v.y -= omega_ * (b.x - origin_.x);
    }
    return direction(v);
}

std::uint64_t ViewFrame::place(std::span<PunktMaterialny> bodies) {
    if (!active()) return place_all(bodies);
    update(bodies);
    std::uint64_t moved = 0;
    // The mask has 64 bits and a shift by 64 would be undefined, so the loop stops there.
    for (std::size_t i = 0; i < bodies.size() && i < 64; ++i) {
        PunktMaterialny& b = bodies[i];
        to_screen(b.x, b.y, b.px, b.py);
        if (b.px != b.pxo || b.py != b.pyo) moved |= std::uint64_t(1) << i;
    }
    return moved;
}

} // namespace views
