// cursor_art.h - the program's cursors and icons as Qt images.
//
// A cursor pixel that inverts the screen (AND 1, XOR 1) cannot be shown as such by Qt on every
// platform, so it is drawn black, and every transparent pixel touching it (of the eight
// around) is drawn white: the inverted parts stay visible on a dark scene and on a light panel.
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
