// globproc.h - free helpers of the main window: the file dialogs' set-up and the closing of a
// shown data table.
#pragma once

#include "platform/win16.h"

class TMainWnd;

// Initial directory of the file dialogs: empty for the whole run, so they start in the
// current directory.
extern char NazwaZbioru[256];

// Fills `ofn` for the open dialog of a system file: an empty name, the filters "Ładunki(*.kul)"
// (*.kul, preselected) and "Wszystkie zbiory(*.*)" (*.*), NazwaZbioru as the folder, and the
// flags OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST. Each buffer needs room for
// its text: szFilter at least 49 bytes.
void prepareOFNStruct(HWND hwnd, OPENFILENAME& ofn, char* szFile, int cbFile, char* szFileTitle,
                      int cbFileTitle, char* szFilter, int cbFilter);

// Forgets the screen area saved under a shown data table, so that it is never put back over a
// scene drawn since; the pause of the table ends in the general mode, the run still stopped.
// For commands that repaint the window.
void DropDataTable(TMainWnd& w);
// Puts the screen area saved under a shown data table back, then forgets it; the pause of the
// table ends in the general mode, the run still stopped. For commands that do not repaint.
void CloseDataTable(TMainWnd& w);
