// The menu bar "MAINMENU". The body submenus "&Obiekt" and "&Usuń obiekt" start with the two
// bodies of the start-up system; the program keeps them in step with its body table by position.
// Items added to the program stand after the original ones, so those keep their positions.
// Every menu and every item but the bodies' has a mnemonic of its own within its menu; a letter
// with a diacritic counts as its plain letter, whose key chooses it too.
#include "resources/resource_parts.h"

#include "i18n/i18n.h"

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
        Popup(N_("&Plik"),
              {
                  Command(100, N_("&Ładuj parametry układu")),
                  Command(101, N_("&Zapisz parametry układu")),
                  Command(102, N_("&O programie...")),
                  Separator(),
                  Command(103, N_("Za&kończ pracę")),
              }),
        Popup(N_("Oddziaływania &grawitacyjne"),
              {
                  Popup(N_("&Obiekt"),
                        {
                            Command(200, N_("Wstaw &nowy obiekt")),
                            Separator(),
                            Command(500, N_("Ziemia")),
                            Command(501, N_("Księżyc")),
                        }),
                  Popup(N_("&Usuń obiekt"),
                        {
                            Command(206, N_("Usuń &wszystkie obiekty")),
                            Separator(),
                            Command(600, N_("Ziemia")),
                            Command(601, N_("Księżyc")),
                        }),
                  Separator(),
                  Command(202, N_("&Parametry symulacji")),
                  Separator(),
                  Command(203, N_("&Start")),
                  Command(204, N_("S&top")),
                  Command(205, N_("&Wartości początkowe")),
                  Command(208, N_("W&yczyść ślady")),
                  Separator(),
                  Command(207, N_("&Bilans energii")),
                  // The integration method of the step; the program checks the one in use.
                  Separator(),
                  Popup(N_("&Metoda całkowania"),
                        {
                            Choice(210, N_("&Euler półjawny"), true),
                            Choice(211, N_("&Żabi skok (2. rzędu)")),
                            Choice(212, N_("&Yoshida (4. rzędu)")),
                            Choice(213, N_("&Adaptacyjna (15. rzędu)")),
                        }),
              }),
        Popup(N_("Prędkości &kosmiczne"),
              {
                  Command(400, N_("&Pierwsza prędkość kosmiczna")),
                  Command(401, N_("&Druga prędkość kosmiczna")),
                  Separator(),
                  Command(403, N_("&Start")),
                  Command(404, N_("S&top")),
              }),
        // The teacher's view. "Śledź" and "Obracaj z" list the bodies after their fixed items,
        // kept in step with the body table as the body submenus are.
        Popup(N_("&Widok"),
              {
                  Command(700, N_("Wektory &prędkości\tV")),
                  Command(701, N_("Wektory &sił\tF")),
                  Command(702, N_("&Nazwy ciał\tN")),
                  Command(703, N_("Środek &masy\tC")),
                  Separator(),
                  Popup(N_("Ś&ledź"),
                        {
                            Command(710, N_("&nic")),
                            Command(711, N_("środek &masy")),
                            Separator(),
                        }),
                  Popup(N_("O&bracaj z"),
                        {
                            Command(730, N_("&nic")),
                            Separator(),
                        }),
                  Separator(),
                  Command(750, N_("&Dopasuj widok\tHome")),
                  Command(751, N_("Po&większ\tkółko, PgUp")),
                  Command(752, N_("Pomn&iejsz\tkółko, PgDn")),
                  Separator(),
                  Command(760, N_("&Kolory do rzutnika")),
                  Command(770, N_("&Orbity...")),
              }),
        Popup(N_("Pomo&c"),
              {
                  Command(104, N_("&Jak korzystać z programu")),
              }),
    };
    return menu;
}
