// gif_table.h - the program's picture table.
//
// Slots 0 to 16 hold the pictures read at start-up ("g023.gif" ... "g036.gif"); the entry
// point creates and deletes them. Slot 17 stays null. Panel displays and painting draw
// `Gif[n]->show(...)`.
#pragma once

#include "image/image.h"

extern Image* Gif[18];
