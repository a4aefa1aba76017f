// winbase.h - KERNEL global memory, as the bitmap code uses it.
//
// A block is addressed by its HGLOBAL; GlobalLock gives its address, which stays the same for
// the life of the block (blocks never move). GMEM_ZEROINIT fills the block with zeros.
#pragma once

#include "platform/win16_base.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes); // null when out of memory or bytes is 0
void* GlobalLock(HGLOBAL mem);                // null for a bad handle
BOOL GlobalUnlock(HGLOBAL mem);               // FALSE once the lock count is back at 0
HGLOBAL GlobalFree(HGLOBAL mem);              // null on success, `mem` for a bad handle
HGLOBAL GlobalHandle(const void* address);    // the block whose locked address this is
DWORD GlobalSize(HGLOBAL mem);                // 0 for a bad handle
