// The menu bar "MAINMENU". The body submenus "&Obiekt" and "&Usuń obiekt" start with the two
// bodies of the start-up system; the program keeps them in step with its body table by position.
// Items added to the program stand after the original ones, so those keep their positions.
#include "resources/resource_parts.h"

#include <utility>

namespace {

MenuResourceItem Command(UINT id, const char* text) {
    MenuResourceItem item;
    item.kind = MenuResourceItem::Kind::Command;
    item.id = id;
    item.text = text;
    return item;
}

// One choice of a radio group: a command with the radio mark, checked or not.
MenuResourceItem Choice(UINT id, const char* text, bool checked = false) {
    MenuResourceItem item = Command(id, text);
    item.radio = true;
    item.checked = checked;
    return item;
}

MenuResourceItem Separator() {
    MenuResourceItem item;
    item.kind = MenuResourceItem::Kind::Separator;
    return item;
}

MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items) {
    MenuResourceItem item;
    item.kind = MenuResourceItem::Kind::Popup;
    item.text = text;
    item.items = std::move(items);
    return item;
}

} // namespace

MenuResource MainMenuResource() {
    MenuResource menu;
    menu.name = "MAINMENU";
    menu.bar = {
        Popup("&Plik",
              {
                  Command(100, "&Ładuj parametry układu"),
                  Command(101, "&Zapisz parametry układu"),
                  Command(102, "&O programie..."),
                  Separator(),
                  Command(103, "&Zakończ pracę"),
              }),
        Popup("Odziaływania &grawitacyjne",
              {
                  Popup("&Obiekt",
                        {
                            Command(200, "Wstaw &nowy obiekt"),
                            Separator(),
                            Command(500, "Ziemia"),
                            Command(501, "Księżyc"),
                        }),
                  Popup("&Usuń obiekt",
                        {
                            Command(206, "Usuń &wszystkie obiekty"),
                            Separator(),
                            Command(600, "Ziemia"),
                            Command(601, "Księżyc"),
                        }),
                  Separator(),
                  Command(202, "Parametry symulacji"),
                  Separator(),
                  Command(203, "&Start"),
                  Command(204, "S&top"),
                  Command(205, "&Wartości początkowe"),
                  Command(208, "W&yczyść ślady"),
                  Separator(),
                  Command(207, "&Bilans energii"),
                  // The integration method of the step; the program checks the one in use.
                  Separator(),
                  Popup("&Metoda całkowania",
                        {
                            Choice(210, "Euler półjawny", true),
                            Choice(211, "Żabi skok (2. rzędu)"),
                            Choice(212, "Yoshida (4. rzędu)"),
                            Choice(213, "Adaptacyjna (15. rzędu)"),
                        }),
              }),
        Popup("&Prędkości kosmiczne",
              {
                  Command(400, "&Pierwsza prędkość kosmiczna"),
                  Command(401, "&Druga prędkość kosmiczna"),
                  Separator(),
                  Command(403, "&Start"),
                  Command(404, "S&top"),
              }),
    };
    return menu;
}
