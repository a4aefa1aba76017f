#include "views/navigation.h"

#include "model/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace views {
namespace {

constexpr double kShiftMin = std::numeric_limits<std::int16_t>::min();
constexpr double kShiftMax = std::numeric_limits<std::int16_t>::max();

std::int16_t ClampShift(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, kShiftMin, kShiftMax)));
}

// Metres per pixel rounded up to three significant digits.
double RoundUpScale(double metres_per_pixel) {
    const double unit = std::pow(10.0, std::floor(std::log10(metres_per_pixel)) - 2);
    return std::ceil(metres_per_pixel / unit * (1 - 1e-12)) * unit;
}

} // namespace

POINT SceneCentre(const RECT& scene) {
    // As the size change places the world origin: (width - panel) / 2 + panel, height / 2.
    return POINT{(scene.right - scene.left) / 2 + scene.left, (scene.bottom - scene.top) / 2};
}

bool ZoomAt(ViewFrame& frame, int x, int y, double factor) {
    const double sx = SkalaX * factor, sy = SkalaY * factor;
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    if (frame.active()) {
        frame.set_anchor(x - (x - frame.anchor_x()) * factor, y - (y - frame.anchor_y()) * factor);
    } else {
        const double nx = x - (x - ShiftX) * factor, ny = y - (y - ShiftY) * factor;
        if (nx < kShiftMin || nx > kShiftMax || ny < kShiftMin || ny > kShiftMax) return false;
        ShiftX = ClampShift(nx);
        ShiftY = ClampShift(ny);
    }
    SkalaX = sx;
    SkalaY = sy;
    return true;
}

void Pan(ViewFrame& frame, int dx, int dy) {
    if (frame.active()) {
        frame.set_anchor(frame.anchor_x() + dx, frame.anchor_y() + dy);
        return;
    }
    ShiftX = ClampShift(double(ShiftX) + dx);
    ShiftY = ClampShift(double(ShiftY) + dy);
}

bool FitView(ViewFrame& frame, std::span<const PunktMaterialny> bodies, const RECT& scene) {
    if (bodies.empty()) return false;
    frame.update(bodies);
    // The bodies in the frame's terms: about its origin, turned as it is.
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    int largest = 1;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const PunktMaterialny& b = bodies[i];
        const Vec2 o = frame.origin();
        const Vec2 q = frame.direction({b.x - o.x, b.y - o.y});
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
        if (i == 0 || q.x < min_x) min_x = q.x;
        if (i == 0 || q.x > max_x) max_x = q.x;
        if (i == 0 || q.y < min_y) min_y = q.y;
        if (i == 0 || q.y > max_y) max_y = q.y;
        largest = std::max<int>(largest, b.r);
    }
    const POINT centre = SceneCentre(scene);
    const double margin = 12 + largest;
    const double width = std::max(1.0, (scene.right - scene.left) - 2 * margin);
    const double height = std::max(1.0, (scene.bottom - scene.top) - 2 * margin);
    // Metres per pixel the bodies need: the extent over the room; a frame keeps its origin in
    // the middle, so each side counts from there.
    double needed;
    if (frame.active()) {
        needed = std::max(
            {std::max(-min_x, max_x) / (width / 2), std::max(-min_y, max_y) / (height / 2)});
    } else {
        needed = std::max((max_x - min_x) / width, (max_y - min_y) / height);
    }
    if (!std::isfinite(needed)) return false;
    // All in one point: the scale stays, the point goes to the centre.
    if (needed > 0) {
        const double s = RoundUpScale(needed);
        if (!(s > 0) || !std::isfinite(1 / s) || !(1 / s > 0)) return false;
        SkalaX = SkalaY = 1 / s;
    }
    if (frame.active()) {
        frame.set_anchor(centre.x, centre.y);
        frame.update(bodies);
    } else {
        ShiftX = ClampShift(centre.x - (min_x + max_x) / 2 * SkalaX);
        ShiftY = ClampShift(centre.y - (min_y + max_y) / 2 * SkalaY);
    }
    return true;
}

} // namespace views
