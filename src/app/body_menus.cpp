#include "app/body_menus.h"

#include "model/punkt_materialny.h"

HMENU BodySubmenu(HWND window, int which) {
    return GetSubMenu(GetSubMenu(GetMenu(window), 1), which);
}

void RebuildBodyMenus(HWND window, const PunktMaterialny* bodies, int count) {
    const HMENU edit = BodySubmenu(window, 0);
    const HMENU remove = BodySubmenu(window, 1);
    while (GetMenuItemCount(edit) > 2)
        RemoveMenu(edit, 2, MF_BYPOSITION);
    while (GetMenuItemCount(remove) > 2)
        RemoveMenu(remove, 2, MF_BYPOSITION);
    for (int k = 0; k < count; ++k) {
        InsertMenu(edit, k + 2, MF_BYPOSITION, kEditBodyFirst + k, bodies[k].name);
        InsertMenu(remove, k + 2, MF_BYPOSITION, kDeleteBodyFirst + k, bodies[k].name);
    }
}
