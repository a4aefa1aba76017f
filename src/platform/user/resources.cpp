// The program's resource table and the lookups by name or id.
#include "platform/user/user_state.h"

namespace {

// Stands in until a table is installed, so lookups loop over empty lists and need no null check.
const ResourceTable& empty_table() {
    static const ResourceTable table;
    return table;
}

const ResourceTable* g_table = nullptr;

} // namespace

void InstallResources(const ResourceTable& table) {
    // Only the address is kept. A later call replaces the table, but pointers already returned by
    // lookups still point into the earlier one.
    g_table = &table;
}

const ResourceTable& InstalledResources() {
    return g_table ? *g_table : empty_table();
}

// The first match wins if names differ only in case. The result points into the installed table
// and is not the caller's to free.
const MenuResource* FindMenuResource(const char* name) {
    if (!name) return nullptr;
    for (const MenuResource& m : InstalledResources().menus)
        if (user::equal_no_case(m.name, name)) return &m;
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(const char* name) {
    if (!name) return nullptr;
    for (const DialogTemplate& d : InstalledResources().dialogs)
        if (user::equal_no_case(d.name, name)) return &d;
    return nullptr;
}

const CursorResource* FindCursorResource(int id) {
    for (const CursorResource& c : InstalledResources().cursors)
        if (c.id == id) return &c;
    return nullptr;
}

const IconResource* FindIconResource(const char* name) {
    if (!name) return nullptr;
    for (const IconResource& i : InstalledResources().icons)
        if (user::equal_no_case(i.name, name)) return &i;
    return nullptr;
}
