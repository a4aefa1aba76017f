/*
 * Runs the five builders once, on the first call, and hands every caller a reference to the same
 * constant table.
 */
#include "resources/kulmera_resources.h"

#include "resources/resource_parts.h"

const ResourceTable& KulmeraResources() {
    static const ResourceTable table = [] {
        ResourceTable t;
        t.menus.push_back(MainMenuResource());
        t.dialogs.push_back(ParamObiektTemplate());
        t.dialogs.push_back(ParamSymulTemplate());
        // Assigned whole, since this builder alone returns a vector.
        t.cursors = CursorResources();
        t.icons.push_back(ProgramIconResource());
        return t;
    }();
    return table;
}
