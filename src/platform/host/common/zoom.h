// zoom.h - the zoom a host shows the program's window at: each surface pixel a block of zoom x
// zoom pixels of the host's, so the surface itself always draws at 1x.
#pragma once

namespace kulmera::host {

inline constexpr int kMaxZoom = 4;
// Asked of a host: the first window takes the largest zoom at which it fits on its screen, and
// the windows after it take the same.
inline constexpr int kZoomByScreen = 0;

// The largest zoom from 1 to kMaxZoom at which a window whose client area is client_w x
// client_h (surface pixels) and whose menu bar, title bar and borders take decoration_w x
// decoration_h more (host pixels) fits in available_w x available_h (the screen less its
// panels); 1 when not even that fits.
int ZoomThatFits(int client_w, int client_h, int decoration_w, int decoration_h, int available_w,
                 int available_h);

} // namespace kulmera::host
