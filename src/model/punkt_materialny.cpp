#include "model/punkt_materialny.h"

#include "model/simulation.h"
#include "model/utf8.h"

#include <cmath>
#include <cstring>

void PunktMaterialny::set_name(std::string_view utf8) {
    // Twenty characters of at most three bytes each always fit; a four-byte character (outside
    // the Basic Multilingual Plane) could not be stored in a system file anyway.
    const std::string_view kept = utf8_prefix_bytes(utf8_prefix(utf8, kNameChars), sizeof name - 1);
    std::memcpy(name, kept.data(), kept.size());
    name[kept.size()] = '\0';
}

void PunktMaterialny::init(std::string_view s, double mm, double xx, double yy, double vxx,
                           double vyy, int rr) {
    set_name(s);
    m = mm;
    x = x0 = xx;
    y = y0 = yy;
    vx = vx0 = vxx;
    vy = vy0 = vyy;
    r = static_cast<std::int16_t>(rr);
    fx = fy = 0;
    pxo = kNoPicture;
    px = screen_x(x);
    pyo = kNoPicture;
    py = screen_y(y);
    Trace = 0;
}

void PunktMaterialny::reset() {
    x = x0;
    y = y0;
    vx = vx0;
    vy = vy0;
    pxo = kNoPicture;
    px = screen_x(x);
    pyo = kNoPicture;
    py = screen_y(y);
}

void PunktMaterialny::move(double dt) {
    double ax = fx / m;
    double ay = fy / m;
    // A massless body has no defined acceleration (0 / 0): it coasts on its velocity.
    if (!std::isfinite(ax)) ax = 0;
    if (!std::isfinite(ay)) ay = 0;
    vx = vx + ax * dt;
    vy = vy + ay * dt;
    x = x + vx * dt;
    y = y + vy * dt;
}
