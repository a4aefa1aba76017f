// Menus: trees of items edited by position (or by command id), shown by the host.
//
// A popup belongs to the menu it was inserted into (one parent at a time); a menu bar belongs
// to its window. Every change anywhere in a window's tree tells the host, which rebuilds its
// menu bar from MenuSnapshot.
#include "platform/user/user_state.h"

namespace user {
namespace {

// An item as the host sees it, kept without `items`: a popup's items live in its own menu.
using MenuItem = HostMenuItem;

// Links go both ways by handle: a popup item names its child, and the child's parent names the
// holder, which is what changed() climbs. Code that moves or drops a popup item has to keep the
// two in step through adopt() and release().
struct Menu {
    std::vector<MenuItem> items;
    HMENU parent; // the menu holding this one as a popup
    HWND window;  // the window whose bar this is
};

// The table owns the menus; items and windows hold only handles, looked up again through
// find_menu, so a handle to a destroyed menu has to be expected.
SlotTable<Menu> g_menus;

Menu* find_menu(HMENU menu) {
    return g_menus.find(menu.value);
}

HMENU new_menu() {
    const std::uint32_t handle = g_menus.add(std::make_unique<Menu>());
    return handle ? HMENU(handle) : HMENU();
}

// Tells the host about a change in the tree that holds `menu`.
void changed(HMENU menu) {
    // Climbs from popup to holder until a menu with a window is met. A tree that is not attached
    // to a window ends without one, and nobody is told. The limit of 64 steps ends the climb if
    // parents ever form a ring.
    Menu* m = find_menu(menu);
    for (int depth = 0; m && !m->window && m->parent && depth < 64; ++depth)
        m = find_menu(m->parent);
    if (!m || !m->window) return;
    const Window* w = find_window(m->window);
    if (!w || !w->menu) return;
    if (Host* h = host_of(*w)) h->menu_changed(w->self, w->menu);
}

// The item that `position` names: by position in `menu`, or by command id anywhere in its tree.
struct Location {
    Menu* menu = nullptr;
    HMENU handle;
    std::size_t index = 0;
};

// Searches depth first in item order: the commands inside a popup come before the popup's next
// sibling, and the first match wins when an id occurs twice. Popups and separators do not match by
// id. `out` is written only on success.
bool find_command(HMENU handle, UINT id, Location* out, int depth) {
    Menu* m = find_menu(handle);
    if (!m || depth > 64) return false;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.kind == MenuItem::Kind::Command && item.id == id) {
            *out = Location{m, handle, i};
            return true;
        }
        if (item.kind == MenuItem::Kind::Popup && find_command(item.popup, id, out, depth + 1))
            return true;
    }
    return false;
}

bool locate(HMENU menu, UINT position, UINT flags, Location* out) {
    // By position only `menu` itself is looked at; without the flag, `position` is a command id
    // and the item may turn up in a nested popup, so callers must work on the Location's menu and
    // not on `menu`.
    if (flags & MF_BYPOSITION) {
        Menu* m = find_menu(menu);
        if (!m || position >= m->items.size()) return false;
        *out = Location{m, menu, position};
        return true;
    }
    return find_command(menu, position, out, 0);
}

// The item that flags, id and text describe; false when a popup handle is bad.
bool make_item(UINT flags, UINT id, const char* text, HMENU holder, MenuItem* out) {
    MenuItem item;
    // Tested first, so a separator wins when MF_POPUP is set too, and its id and text are dropped.
    if (flags & MF_SEPARATOR) {
        item.kind = MenuItem::Kind::Separator;
    } else if (flags & MF_POPUP) {
        item.kind = MenuItem::Kind::Popup;
        // For a popup the id argument carries the menu handle. The handle must name a live menu
        // other than the holder itself.
        item.popup = HMENU(id);
        Menu* child = find_menu(item.popup);
        if (!child || item.popup == holder) return false;
        item.text = text ? text : "";
    } else {
        item.kind = MenuItem::Kind::Command;
        item.id = id;
        item.text = text ? text : "";
        item.checked = (flags & MF_CHECKED) != 0;
        item.radio = (flags & MFT_RADIOCHECK) != 0;
    }
    *out = std::move(item);
    return true;
}

void adopt(const MenuItem& item, HMENU parent) {
    if (item.kind != MenuItem::Kind::Popup) return;
    if (Menu* child = find_menu(item.popup)) child->parent = parent;
}

void release(const MenuItem& item, HMENU parent) {
    if (item.kind != MenuItem::Kind::Popup) return;
    // The link is cleared only if it still names this parent; a popup that has since been adopted
    // by another menu keeps its new one.
    if (Menu* child = find_menu(item.popup); child && child->parent == parent)
        child->parent = nullptr;
}

// Destroys the menu and the popups below it. It does not take the menu's item out of its holder,
// so callers do that first.
void destroy(HMENU menu, int depth) {
    Menu* m = find_menu(menu);
    if (!m || depth > 64) return;
    // The items are moved out because remove() ends the Menu that m points to. Removing it before
    // the recursion also means that a popup leading back here finds no menu and stops.
    const std::vector<MenuItem> items = std::move(m->items);
    if (m->window) {
        if (Window* w = find_window(m->window); w && w->menu == menu) w->menu = nullptr;
    }
    g_menus.remove(menu.value);
    for (const MenuItem& item : items)
        if (item.kind == MenuItem::Kind::Popup) destroy(item.popup, depth + 1);
}

// Builds a menu from resource items, calling itself for each popup. The host is not told, as the
// new tree has no window until SetMenu gives it one.
HMENU build(const std::vector<MenuResourceItem>& items) {
    const HMENU menu = new_menu();
    if (!menu) return menu;
    for (const MenuResourceItem& r : items) {
        MenuItem item;
        item.text = r.text;
        switch (r.kind) {
        case MenuResourceItem::Kind::Command:
            item.kind = MenuItem::Kind::Command;
            item.id = r.id;
            item.checked = r.checked;
            item.radio = r.radio;
            break;
        case MenuResourceItem::Kind::Separator:
            item.kind = MenuItem::Kind::Separator;
            item.text.clear();
            break;
        case MenuResourceItem::Kind::Popup:
            item.kind = MenuItem::Kind::Popup;
            item.popup = build(r.items);
            // Continues the for loop, not the switch: a popup that got no handle is left out and
            // the rest of the menu is still built.
            if (!item.popup) continue;
            find_menu(item.popup)->parent = menu;
            break;
        }
        find_menu(menu)->items.push_back(std::move(item));
    }
    return menu;
}

void snapshot(HMENU menu, std::vector<HostMenuItem>& out, int depth) {
    const Menu* m = find_menu(menu);
    if (!m || depth > 64) return;
    for (const MenuItem& item : m->items) {
        // The copy goes in first and the recursion then fills the copy's `items`, which stored
        // items leave empty. The nested call appends to that inner list, not to `out`, so the
        // reference from back() stays valid.
        out.push_back(item);
        if (item.kind == MenuItem::Kind::Popup) snapshot(item.popup, out.back().items, depth + 1);
    }
}

} // namespace

// Sets only the menu's link to its window; the window's own `menu` field and the notice to the
// host are not handled here.
void menu_attach(HMENU bar, HWND window) {
    if (Menu* m = find_menu(bar)) m->window = window;
}

void menu_window_destroyed(HWND window, HMENU bar) {
    Menu* m = find_menu(bar);
    // A bar that has since been given to another window names that window and is left alone.
    if (m && m->window == window) destroy(bar, 0);
}

} // namespace user

using namespace user;

std::vector<HostMenuItem> MenuSnapshot(HMENU menu) {
    std::vector<HostMenuItem> out;
    snapshot(menu, out, 0);
    return out;
}

// Bars and popups start out as the same empty Menu; SetMenu or an insertion decides which role it
// plays.
HMENU CreateMenu() {
    return new_menu();
}
HMENU CreatePopupMenu() {
    return new_menu();
}

BOOL DestroyMenu(HMENU menu) {
    Menu* m = find_menu(menu);
    if (!m) return FALSE;
    // The window and the parent are copied out because m is no longer valid after destroy().
    const HWND window = m->window;
    if (m->parent) {
        if (Menu* parent = find_menu(m->parent))
            std::erase_if(parent->items, [&](const MenuItem& item) {
                // The item leaves the parent before changed() runs, so the snapshot the host takes
                // no longer shows the dead popup.
                return item.kind == MenuItem::Kind::Popup && item.popup == menu;
            });
    }
    const HMENU parent = m->parent;
    destroy(menu, 0);
    if (parent) changed(parent);
    if (window) {
        const Window* w = find_window(window);
        // changed() could not reach the window through a menu that is gone, so the host is told
        // directly, with a null menu.
        if (Host* h = w ? host_of(*w) : nullptr) h->menu_changed(window, HMENU());
    }
    return TRUE;
}

HMENU LoadMenu(HINSTANCE instance, const char* name) {
    (void)instance;
    const MenuResource* r = name ? FindMenuResource(name) : nullptr;
    // Each call builds a separate tree, so two windows loading the same name do not share check
    // marks.
    return r ? build(r->bar) : HMENU();
}

// Gives a top-level window its bar; a null menu takes the bar away, while a handle that names no
// menu is refused before anything changes.
BOOL SetMenu(HWND window, HMENU menu) {
    Window* w = find_window(window);
    if (!w || w->kind != Window::Kind::TopLevel) return FALSE;
    if (menu && !find_menu(menu)) return FALSE;
    // The old bar is detached, not destroyed, and can be set again later. Detaching comes before
    // attaching, so setting the same menu twice leaves it attached.
    if (Menu* old = find_menu(w->menu)) old->window = nullptr;
    w->menu = menu;
    if (Menu* m = find_menu(menu)) {
        m->window = window;
        m->parent = nullptr;
    }
    if (Host* h = host_of(*w)) h->menu_changed(window, menu);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    const Window* w = find_window(window);
    return w ? w->menu : HMENU();
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Menu* m = find_menu(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
    const MenuItem& item = m->items[static_cast<std::size_t>(position)];
    return item.kind == MenuItem::Kind::Popup ? item.popup : HMENU();
}

int GetMenuItemCount(HMENU menu) {
    const Menu* m = find_menu(menu);
    // -1 means no such menu, as distinct from 0 for an empty one.
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const Menu* m = find_menu(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return 0xFFFFFFFF;
    const MenuItem& item = m->items[static_cast<std::size_t>(position)];
    if (item.kind == MenuItem::Kind::Popup) return 0xFFFFFFFF;
    // A separator gives 0, while a popup or a bad position gives 0xFFFFFFFF.
    return item.kind == MenuItem::Kind::Command ? item.id : 0;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Location at;
    if (!locate(menu, item, flags, &at)) return 0xFFFFFFFF;
    const MenuItem& found = at.menu->items[at.index];
    switch (found.kind) {
    case MenuItem::Kind::Popup:
        return MF_POPUP;
    case MenuItem::Kind::Separator:
        return MF_SEPARATOR;
    default:
        // MF_STRING is 0, so a plain unchecked command yields 0; only 0xFFFFFFFF means that the
        // item was not found.
        return MF_STRING | (found.checked ? MF_CHECKED : 0) | (found.radio ? MFT_RADIOCHECK : 0);
    }
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT check) {
    Location at;
    // `check` does two jobs: its MF_BYPOSITION bit says how to read `item`, and its MF_CHECKED bit
    // is the new state.
    if (!locate(menu, item, check, &at)) return 0xFFFFFFFF;
    MenuItem& found = at.menu->items[at.index];
    if (found.kind != MenuItem::Kind::Command) return 0xFFFFFFFF;
    const UINT was = found.checked ? MF_CHECKED : MF_UNCHECKED;
    found.checked = (check & MF_CHECKED) != 0;
    changed(at.handle);
    return was;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    Location at;
    if (!locate(menu, check, flags, &at)) return FALSE;
    // The range lies in the menu that holds `check`.
    const bool by_position = (flags & MF_BYPOSITION) != 0;
    // The bounds are compared with indexes or with command ids, following the flag that located
    // `check`. Separators and popups inside the range are skipped.
    const auto in_range = [&](std::size_t i) {
        const UINT key = by_position ? UINT(i) : at.menu->items[i].id;
        return at.menu->items[i].kind == MenuItem::Kind::Command && key >= first && key <= last;
    };
    // Refused before any item is touched, so a `check` outside first..last leaves the old choice
    // in place.
    if (!in_range(at.index)) return FALSE;
    for (std::size_t i = 0; i < at.menu->items.size(); ++i)
        if (in_range(i)) {
            // With commands 101, 102 and 103, a range of 101 to 103 and `check` 102, only 102 ends
            // up checked and all three become radio items.
            at.menu->items[i].checked = i == at.index;
            at.menu->items[i].radio = true;
        }
    changed(at.handle);
    return TRUE;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    Location at;
    if (!locate(menu, item, flags, &at)) return 0;
    const std::string& text = at.menu->items[at.index].text;
    // A null buffer asks for the length, in bytes and without the NUL.
    if (!buffer) return static_cast<int>(text.size());
    return copy_out(text, buffer, size);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
    Menu* m = find_menu(menu);
    if (!m) return FALSE;
    // Starts at the end of `menu`, the place for an append. A command id replaces the whole
    // Location, so the new item goes in front of that command, in whichever popup holds it.
    Location at{m, menu, m->items.size()};
    if (flags & MF_BYPOSITION) {
        // A position past the end (or -1) appends, as the real system does.
        if (position < m->items.size()) at.index = position;
    } else if (!find_command(menu, position, &at, 0)) {
        return FALSE;
    }
    MenuItem item;
    if (!make_item(flags, id, text, at.handle, &item)) return FALSE;
    // The child's parent link is set while `item` is still intact, before the move into the list.
    adopt(item, at.handle);
    at.menu->items.insert(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index),
                          std::move(item));
    changed(at.handle);
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) {
    // The flag is forced so that 0xFFFFFFFF is read as a position past the end and not as a
    // command id.
    return InsertMenu(menu, 0xFFFFFFFF, flags | MF_BYPOSITION, id, text);
}

// Replaces the item as a whole: a checked command modified without MF_CHECKED comes back
// unchecked. A bad popup handle fails before the old item is touched.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
    Location at;
    if (!locate(menu, position, flags, &at)) return FALSE;
    MenuItem item;
    if (!make_item(flags, id, text, at.handle, &item)) return FALSE;
    const MenuItem old = at.menu->items[at.index];
    at.menu->items[at.index] = item;
    // A popup replaced by something else goes with it, as in the real system.
    if (old.kind == MenuItem::Kind::Popup &&
        !(item.kind == MenuItem::Kind::Popup && item.popup == old.popup)) {
        // By now the slot holds the new item, so the old popup can be destroyed without leaving
        // its handle in the list. Passing the same popup again, to rename it, skips this and keeps
        // it alive.
        release(old, at.handle);
        destroy(old.popup, 0);
    }
    adopt(item, at.handle);
    changed(at.handle);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Location at;
    if (!locate(menu, position, flags, &at)) return FALSE;
    // A copy, because release() needs the popup handle after the erase.
    const MenuItem old = at.menu->items[at.index];
    at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
    // The popup is only detached, not destroyed: its handle stays valid for another insertion or
    // for DestroyMenu.
    release(old, at.handle);
    changed(at.handle);
    return TRUE;
}

BOOL DrawMenuBar(HWND window) {
    Window* w = find_window(window);
    if (!w) return FALSE;
    // Tells the host even if nothing has changed since the last notice.
    if (Host* h = host_of(*w)) h->menu_changed(window, w->menu);
    return TRUE;
}
