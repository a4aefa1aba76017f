#include "energy/energy_place.h"

#include <algorithm>

namespace {

RECT At(int x, int y, int w, int h) {
    return RECT{x, y, x + w, y + h};
}

// `from` moved so that as much as possible of [from, from + size) lies in [0, limit).
int KeptOn(int from, int size, int limit) {
    return std::max(0, std::min(from, limit - size));
}

} // namespace

RECT PlaceEnergyWindow(const RECT& main_outer, const RECT& main_client, int panel_right,
                       int scene_centre_x, PixelSize screen, PixelSize wanted, PixelSize least) {
    const int width = std::max(wanted.width, least.width);
    const int height = std::max(wanted.height, least.height);
    const int right_room = screen.width - main_outer.right;
    const int left_room = main_outer.left;
    const int below_room = screen.height - main_outer.bottom;
    const int tall = std::min(height, std::max(least.height, screen.height));
    if (right_room >= least.width) {
        const int w = std::min(width, right_room);
        return At(main_outer.right, KeptOn(main_outer.top, tall, screen.height), w, tall);
    }
    if (left_room >= least.width) {
        const int w = std::min(width, left_room);
        return At(main_outer.left - w, KeptOn(main_outer.top, tall, screen.height), w, tall);
    }
    if (below_room >= least.height) {
        const int w = std::min(width, std::max(least.width, screen.width));
        return At(KeptOn(main_outer.left, w, screen.width), main_outer.bottom, w,
                  std::min(height, below_room));
    }
    // Over the panel side, in the client area's bottom left corner: the panel's lower part,
    // which holds no display, and at most half of the scene's part left of its centre, where
    // the bodies circle; the centre, the scene right of it and the panel's displays above stay
    // in sight.
    const int cover = (panel_right - main_client.left) + (scene_centre_x - panel_right) / 2;
    const int w = std::clamp(cover, least.width, width);
    const int h = std::clamp(int(main_client.bottom - main_client.top) / 2, least.height, height);
    return At(KeptOn(main_client.left, w, screen.width),
              KeptOn(main_client.bottom - h, h, screen.height), w, h);
}
