// menu_bar.h - a QMenuBar kept in step with a menu tree, item by item.
#pragma once

#include "platform/host/host.h"

#include <functional>
#include <vector>

class QMenuBar;

namespace kulmera::qt {

// Makes `bar` show `items`: the action at each position is kept when its kind still matches
// (and given the new text and id), replaced otherwise; actions beyond the tree go. Choosing a
// command calls `on_command` with the id it has at that moment. A menu of the bar whose
// mnemonic letter an earlier menu of the bar already has is shown without its mnemonic, so that
// Alt+letter always opens the same menu.
void SyncMenuBar(QMenuBar* bar, const std::vector<HostMenuItem>& items,
                 const std::function<void(UINT)>& on_command);

} // namespace kulmera::qt
