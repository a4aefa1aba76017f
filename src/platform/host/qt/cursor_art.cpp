/*
 * Builds Qt cursors and icons from plain mask and pixel arrays. For a cursor, each position is
 * first classified from its two mask values, then coloured with a look at its neighbours, and the
 * finished image is enlarged and given its hot spot. Icons take a shorter path with one colour
 * value and one transparency flag per pixel. Arrays shorter than the stated size are tolerated
 * throughout: what they lack comes out transparent.
 */
#include "platform/host/qt/cursor_art.h"

#include <QPixmap>

#include <algorithm>

namespace kulmera::qt {

namespace {

constexpr QRgb kTransparent = 0x00000000;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// What the screen does under one cursor pixel: screen = (screen AND a) XOR x.
enum class CursorPixel { Transparent, Black, White, Inverted };

// Positions outside the cursor count as transparent, so TouchesInverted can probe past the edges.
// The test comes before the casts because a negative coordinate would wrap to a huge index.
CursorPixel PixelAt(const CursorImage& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return CursorPixel::Transparent;
    // Masks are row by row with one element per pixel: at width 32, x = 3, y = 2 gives 67.
    const std::size_t i = std::size_t(y) * std::size_t(c.width) + std::size_t(x);
    const bool a = i < c.and_mask.size() ? c.and_mask[i] != 0 : true;
    const bool xr = i < c.xor_mask.size() ? c.xor_mask[i] != 0 : false;
    if (a) return xr ? CursorPixel::Inverted : CursorPixel::Transparent;
    return xr ? CursorPixel::White : CursorPixel::Black;
}

bool TouchesInverted(const CursorImage& c, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && PixelAt(c, x + dx, y + dy) == CursorPixel::Inverted) return true;
    return false;
}

} // namespace

QImage CursorToImage(const CursorImage& cursor) {
    const int w = std::max(cursor.width, 0), h = std::max(cursor.height, 0);
    // Left unfilled, since the switch below writes every pixel.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            switch (PixelAt(cursor, x, y)) {
            case CursorPixel::Black:
            case CursorPixel::Inverted:
                line[x] = kBlack;
                break;
            case CursorPixel::White:
                line[x] = kWhite;
                break;
            case CursorPixel::Transparent:
                // Neighbours are looked up in the masks, not in the image, so the white outline
                // stays one pixel wide.
                line[x] = TouchesInverted(cursor, x, y) ? kWhite : kTransparent;
                break;
            }
        }
    }
    return image;
}

QCursor MakeCursor(const CursorImage& cursor, int scale) {
    if (cursor.system_arrow || cursor.width <= 0 || cursor.height <= 0)
        return QCursor(Qt::ArrowCursor);
    scale = std::max(scale, 1);
    QImage image = CursorToImage(cursor);
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    // A 32x32 cursor at scale 2 becomes a 64x64 pixmap that still measures 32x32 in
    // device-independent pixels.
    pixmap.setDevicePixelRatio(scale);
    // The hot spot is in device-independent pixels, like the unscaled masks.
    return QCursor(pixmap, cursor.hot_x, cursor.hot_y);
}

QImage IconToImage(const IconImage& icon) {
    const int w = std::max(icon.width, 0), h = std::max(icon.height, 0);
    QImage image(w, h, QImage::Format_ARGB32);
    // The loop skips transparent and absent pixels, so they need this value beforehand.
    image.fill(Qt::transparent);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (i >= icon.pixels.size()) break;
            if (i < icon.transparent.size() && icon.transparent[i]) continue;
            // The source's top byte is dropped and alpha forced to opaque: 0x00123456 becomes
            // 0xFF123456.
            line[x] = 0xFF000000u | (icon.pixels[i] & 0x00FFFFFFu);
        }
    }
    return image;
}

QIcon MakeIcon(const IconImage& icon) {
    return QIcon(QPixmap::fromImage(IconToImage(icon)));
}

} // namespace kulmera::qt
