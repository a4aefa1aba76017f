#include "views/colour_scheme.h"

namespace views {

const ColourScheme& DarkScheme() {
    static const ColourScheme scheme = [] {
        ColourScheme s;
        s.scene = RGB(0, 0, 64);
        s.trace = RGB(255, 255, 255);
        s.star = RGB(255, 255, 0);
        s.velocity = RGB(64, 255, 64);
        s.force = RGB(255, 112, 80);
        s.label = RGB(255, 255, 191); // the inverse of the background, as the rings look
        return s;
    }();
    return scheme;
}

const ColourScheme& LightScheme() {
    static const ColourScheme scheme = [] {
        ColourScheme s;
        s.scene = RGB(255, 255, 255);
        s.trace = RGB(0, 0, 160);
        s.star = RGB(128, 96, 0);
        s.velocity = RGB(0, 128, 0);
        s.force = RGB(200, 0, 0);
        s.label = RGB(0, 0, 0); // the inverse of the background, as the rings look
        return s;
    }();
    return scheme;
}

} // namespace views
