#include "views/colour_scheme.h"

namespace views {

const ColourScheme& DarkScheme() {
    static const ColourScheme scheme{
        RGB(0, 0, 64),    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 0),
        RGB(64, 255, 64), RGB(255, 112, 80),  RGB(255, 255, 191), // the inverse of the background,
                                                                  // as the rings look
    };
    return scheme;
}

const ColourScheme& LightScheme() {
    static const ColourScheme scheme{
        RGB(255, 255, 255), RGB(0, 0, 160), RGB(0, 0, 0), RGB(128, 96, 0),
        RGB(0, 128, 0),     RGB(200, 0, 0), RGB(0, 0, 0), // the inverse of the background, as the
                                                          // rings look
    };
    return scheme;
}

} // namespace views
