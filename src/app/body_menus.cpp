#include "app/body_menus.h"

#include "model/punkt_materialny.h"

#include <string>

namespace {

// The menu text that shows `name` as it is written: in a menu text '&' marks the mnemonic and
// a tab starts the key text, so a '&' is doubled and a tab shown as a blank.
std::string BodyMenuText(const char* name) {
    std::string text;
    for (const char* c = name; *c; ++c) {
        if (*c == '&') text += '&';
        text += *c == '\t' ? ' ' : *c;
    }
    return text;
}

} // namespace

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
        const std::string text = BodyMenuText(bodies[k].name);
        InsertMenu(edit, k + 2, MF_BYPOSITION, kEditBodyFirst + k, text.c_str());
        InsertMenu(remove, k + 2, MF_BYPOSITION, kDeleteBodyFirst + k, text.c_str());
    }
}
