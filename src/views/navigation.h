// navigation.h - zoom, pan and fit of the scene's view. Each changes the view only (SkalaX,
// SkalaY, ShiftX, ShiftY, or a frame's anchor), never the bodies; the caller clears the traces
// afterwards, as a change of S does.
//
//   ZoomAt(frame, x, y, kZoomStep);      // a wheel notch towards the screen, about (x, y)
//   Pan(frame, 0, -kPanStep);            // the arrow key Up: the picture moves up
//   FitView(frame, bodies, scene);       // every body in the scene
#pragma once

#include "model/punkt_materialny.h"
#include "platform/win16.h"
#include "views/view_frame.h"

#include <numbers>
#include <span>

namespace views {

// One notch of the wheel: S is divided by the square root of two (zoom in) or multiplied.
inline constexpr double kZoomStep = std::numbers::sqrt2;
// Pixels a press of an arrow key moves the picture.
inline constexpr int kPanStep = 40;

// Multiplies SkalaX and SkalaY (pixels per metre) by `factor`, keeping the world point under
// the window pixel (x, y) where it is, to within a pixel. False, and nothing changed, when the
// new scale would not be a positive finite number or would lose the view's origin beyond the
// range of a screen coordinate.
bool ZoomAt(ViewFrame& frame, int x, int y, double factor);
// Moves the picture by (dx, dy) pixels: the world origin, or in a frame its anchor. A shift
// is kept within the 16-bit range of the screen coordinates.
void Pan(ViewFrame& frame, int dx, int dy);
// The scale and origin that show every body (in the frame's terms) inside `scene` with a
// margin, S rounded up to three significant digits of metres per pixel; with a frame its
// origin is put at the centre of the scene. False, and nothing changed, for no bodies or a
// state that is not finite.
bool FitView(ViewFrame& frame, std::span<const PunktMaterialny> bodies, const RECT& scene);
// The centre of a scene rectangle, where the program puts the world origin at a size change.
POINT SceneCentre(const RECT& scene);

} // namespace views
