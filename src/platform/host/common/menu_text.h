// menu_text.h - a menu item's text as a host shows it: '&' marks the mnemonic ("&&" is a
// literal '&'), and a tab starts the right-aligned key text.
//
//   const MenuLabel label = ParseMenuText("&Ładuj parametry układu");
//   // label.before "", label.mnemonic "Ł", label.after "aduj parametry układu"
//   const std::vector<bool> kept = BarMnemonicsKept(MenuSnapshot(bar));
#pragma once

#include "platform/host/host.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kulmera::host {

// The text split around its mnemonic letter, markers removed ("&&" shown as '&').
struct MenuLabel {
    std::string before;   // up to the mnemonic letter (all of the text when there is none)
    std::string mnemonic; // the letter, one UTF-8 character; empty when there is none
    std::string after;    // after the letter, up to a tab
    std::string key_text; // after the tab, shown right-aligned; empty when there is none
};

MenuLabel ParseMenuText(std::string_view text);

// Byte offset of the mnemonic marker: the first '&' that is not part of "&&" and has a
// character after it; npos when there is none.
std::size_t MnemonicMarker(std::string_view text);

// The mnemonic letter in upper case, for comparing two of them ("ł" and "Ł" are one letter):
// ASCII and the Polish letters; any other character as it stands.
std::string MnemonicKey(std::string_view letter);

// For each item of a menu bar: whether its mnemonic is shown and reached by Alt and the
// letter. A host's bar may cycle through the menus that share a letter, one per press, so a
// press could open another menu than the last one did and a command typed after it run from
// the wrong menu. The first menu with a letter keeps it; a later one is shown without the
// marker and is reached by the arrow keys or the mouse.
std::vector<bool> BarMnemonicsKept(const std::vector<HostMenuItem>& bar);

// The text without the marker at `marker` (MnemonicMarker), for an item whose mnemonic is
// not kept.
std::string WithoutMarker(std::string_view text, std::size_t marker);

} // namespace kulmera::host
