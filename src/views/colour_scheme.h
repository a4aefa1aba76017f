// colour_scheme.h - the colours of the scene: the program's own dark scheme, and a light one
// that reads well on a projector (white scene, dark traces and bodies; the panel as it is).
//
// The rings and dots of the bodies invert what lies beneath, so they are pale yellow on the
// dark scene and black on the light one without a colour of their own. Overlays are XORed onto the
// scene (overlay_layer.h); a scheme names the colour each shows on the scene's background, and
// Xor() gives the mask colour that produces it there.
#pragma once

#include "platform/win16.h"

namespace views {

struct ColourScheme {
    COLORREF scene;    // the scene's background: the window's erase colour
    COLORREF trace;    // trace dots
    COLORREF star;     // the star field of the demonstrations
    COLORREF velocity; // velocity arrows, as they look on the background
    COLORREF force;    // force arrows
    COLORREF label;    // names, the centre of mass, the legend

    // The mask colour that shows `look` where the scene has its background colour.
    COLORREF Xor(COLORREF look) const { return (scene ^ look) & 0x00FFFFFF; }
};

// RGB(0, 0, 64) scene, white traces, yellow stars: the program as it was.
const ColourScheme& DarkScheme();
// "Kolory do rzutnika": a white scene, dark blue traces, dark stars.
const ColourScheme& LightScheme();

} // namespace views
