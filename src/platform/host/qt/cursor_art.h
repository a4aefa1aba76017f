// cursor_art.h - the program's cursors and icons as Qt images, from their pixels as every host
// sees them (host/common/cursor_pixels.h: inverting pixels drawn black with a white edge).
#pragma once

#include "platform/host/host.h"

#include <QCursor>
#include <QIcon>
#include <QImage>

namespace kulmera::qt {

// The cursor's masks as an ARGB32 image of the cursor's size.
QImage CursorToImage(const CursorImage& cursor);
// The cursor with its hot spot; `scale` (a whole factor >= 1) enlarges it for dense screens.
// The system arrow is Qt's own arrow.
QCursor MakeCursor(const CursorImage& cursor, int scale = 1);

// The icon as an ARGB32 image, its transparent pixels fully transparent.
QImage IconToImage(const IconImage& icon);
QIcon MakeIcon(const IconImage& icon);

} // namespace kulmera::qt
