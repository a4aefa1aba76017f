// energy_place.h - where the "Bilans energii" window first opens, so that it hides none of
// the scene where the screen allows.
//
//   const RECT at = PlaceEnergyWindow(main_outer, main_client, panel_right, scene_centre_x,
//                                     screen, wanted, least);
#pragma once

#include "platform/win16.h"

// A width and a height, pixels.
struct PixelSize {
    int width = 0, height = 0;
};

// The outer rectangle of the window, screen pixels. `main_outer` is the main window's outer
// rectangle, `main_client` its client area in screen pixels, `panel_right` the screen column
// where its instrument panel ends, `scene_centre_x` that of the scene's centre (the world
// origin), `screen` the screen's size; `wanted` and `least` the window's outer size as it
// opens and its smallest one.
//
// Beside the main window where the screen has room for at least the smallest size: right of
// it, else left of it, else under it, as large as wanted within the room, at the main window's
// top (or left) edge kept on the screen. Otherwise over the main window's panel side: in its
// client area's bottom left corner, half as high as the client area, covering the panel's
// lower part and no more than half of the scene left of its centre (the smallest size at
// least), so that the centre and the panel's displays stay in sight.
RECT PlaceEnergyWindow(const RECT& main_outer, const RECT& main_client, int panel_right,
                       int scene_centre_x, PixelSize screen, PixelSize wanted, PixelSize least);
