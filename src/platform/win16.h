// win16.h - the slice of the Windows 3.1 API that Kulmera is written against.
//
// Everything above src/platform/ includes this header only. The names, argument orders and
// constants are those of the real system, so the program's code reads like its design.
//
//   win16_base.h    types, handles, structures, shared constants
//   kernel/winbase.h  global memory (GlobalAlloc ...)
//   gdi/wingdi.h    drawing: contexts, pens, brushes, fonts, figures, blits, DIBs, clipping, text
//   user/winuser.h  windows: messages, painting, menus, boxes, dialogs, cursors, file dialogs
#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/kernel/winbase.h"
#include "platform/user/winuser.h"
#include "platform/win16_base.h"
