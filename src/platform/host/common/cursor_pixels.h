// cursor_pixels.h - the program's cursors and icons as plain 32-bit pixels, for a host to turn
// into its own images.
//
// A cursor pixel that inverts the screen (AND 1, XOR 1) cannot be shown as such by every host,
// so it is drawn black, and every transparent pixel touching it (of the eight around) is drawn
// white: the inverted parts stay visible on a dark scene and on a light panel.
//
//   const std::vector<std::uint32_t> argb = CursorArgb(*CursorImageOf(cursor));
//   // width x height pixels 0xAARRGGBB, row-major: alpha 0 transparent, 255 opaque
#pragma once

#include "platform/host/host.h"

#include <cstdint>
#include <vector>

namespace kulmera::host {

inline constexpr std::uint32_t kArgbTransparent = 0x00000000;
inline constexpr std::uint32_t kArgbBlack = 0xFF000000;
inline constexpr std::uint32_t kArgbWhite = 0xFFFFFFFF;

// The cursor's masks as width x height pixels 0xAARRGGBB.
std::vector<std::uint32_t> CursorArgb(const CursorImage& cursor);
// The icon as width x height pixels 0xAARRGGBB, its transparent pixels fully transparent.
std::vector<std::uint32_t> IconArgb(const IconImage& icon);

} // namespace kulmera::host
