// zoom.cpp - the zoom that fits a window on its screen.
#include "platform/host/common/zoom.h"

namespace kulmera::host {

int ZoomThatFits(int client_w, int client_h, int decoration_w, int decoration_h, int available_w,
                 int available_h) {
    for (int zoom = kMaxZoom; zoom > 1; zoom--)
        if (client_w * zoom + decoration_w <= available_w &&
            client_h * zoom + decoration_h <= available_h)
            return zoom;
    return 1;
}

} // namespace kulmera::host
