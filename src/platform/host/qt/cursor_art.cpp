/*
 * Turns cursor and icon pixels into Qt images through one shared row-by-row copy, then wraps those
 * images as a QCursor or QIcon.
 */
#include "platform/host/qt/cursor_art.h"

#include "platform/host/common/cursor_pixels.h"

#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kulmera::qt {

namespace {

// `argb` must hold at least width * height pixels, top row first: at width 32, pixel (2, 1) is
// entry 34. A zero or negative side gives a null image and reads nothing.
QImage ArgbImage(const std::vector<std::uint32_t>& argb, int width, int height) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = argb[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
    return image;
}

} // namespace

QImage CursorToImage(const CursorImage& cursor) {
    return ArgbImage(host::CursorArgb(cursor), cursor.width, cursor.height);
}

QCursor MakeCursor(const CursorImage& cursor, int scale) {
    if (cursor.system_arrow || cursor.width <= 0 || cursor.height <= 0)
        return QCursor(Qt::ArrowCursor);
    scale = std::max(scale, 1);
    QImage image = CursorToImage(cursor);
    // Fast transformation repeats whole pixels, so edges stay sharp and no blended colours appear.
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    // At scale 2 a 32x32 cursor has 64x64 pixels but still measures 32x32 device-independent ones.
    pixmap.setDevicePixelRatio(scale);
    // The hot spot is in device-independent pixels, like the unscaled masks.
    return QCursor(pixmap, cursor.hot_x, cursor.hot_y);
}

QImage IconToImage(const IconImage& icon) {
    return ArgbImage(host::IconArgb(icon), icon.width, icon.height);
}

QIcon MakeIcon(const IconImage& icon) {
    return QIcon(QPixmap::fromImage(IconToImage(icon)));
}

} // namespace kulmera::qt
