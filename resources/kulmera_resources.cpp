#include "resources/kulmera_resources.h"

#include "i18n/i18n.h"
#include "resources/resource_parts.h"

#include <map>
#include <string>

namespace {

ResourceTable PolishResources() {
    ResourceTable t;
    t.menus.push_back(MainMenuResource());
    t.dialogs.push_back(ParamObiektTemplate());
    t.dialogs.push_back(ParamSymulTemplate());
    t.cursors = CursorResources();
    t.icons.push_back(ProgramIconResource());
    return t;
}

void Translate(std::vector<MenuResourceItem>& items) {
    for (MenuResourceItem& item : items) {
        if (!item.text.empty()) item.text = i18n::tr(item.text.c_str());
        Translate(item.items);
    }
}

// Every text of the menu and of the templates read through the catalogue; sizes and places stay
// as the templates give them.
void Translate(ResourceTable& t) {
    for (MenuResource& menu : t.menus)
        Translate(menu.bar);
    for (DialogTemplate& dialog : t.dialogs) {
        dialog.caption = i18n::tr(dialog.caption.c_str());
        for (DialogControl& control : dialog.controls)
            if (!control.text.empty()) control.text = i18n::tr(control.text.c_str());
    }
}

} // namespace

const ResourceTable& KulmeraResources() {
    // Kept for the life of the program, one table per language asked for.
    static std::map<std::string, ResourceTable, std::less<>> tables;
    const std::string_view language = i18n::Language();
    auto it = tables.find(language);
    if (it == tables.end()) {
        ResourceTable t = PolishResources();
        Translate(t);
        it = tables.emplace(std::string(language), std::move(t)).first;
    }
    return it->second;
}
