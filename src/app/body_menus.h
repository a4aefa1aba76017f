// body_menus.h - the two body submenus, kept in step with the body table.
//
// Menu bar -> popup 1 ("Oddziaływania &grawitacyjne") -> popup 0 "&Obiekt" (edit) and popup 1
// "&Usuń obiekt" (delete). In both, position 0 is the fixed command and 1 a separator; body k
// is at position k + 2 with id 500 + k (edit) or 600 + k (delete) and the body's name.
#pragma once

#include "platform/win16.h"

struct PunktMaterialny;

inline constexpr UINT kEditBodyFirst = 500;
inline constexpr UINT kDeleteBodyFirst = 600;
inline constexpr int kMaxMenuBodies = 10;

// The edit (which = 0) or delete (which = 1) submenu of the window's menu bar.
HMENU BodySubmenu(HWND window, int which);
// Removes every body entry from both submenus, then lists `bodies[0 .. count - 1]`, each by
// its name as it is written.
void RebuildBodyMenus(HWND window, const PunktMaterialny* bodies, int count);
