// globproc.h - free helpers of the main window: the file dialogs' set-up and the closing of a
// shown data table.
#pragma once

#include "platform/win16.h"

#include <string>

class TMainWnd;

// Initial directory of the file dialogs once the user has chosen a file in one: that file's
// folder. Empty until then; the dialogs then start in the example systems' folder, or in the
// current directory when there is none.
extern char NazwaZbioru[256];

// The folder of the example systems: "przyklady" in the first absolute folder of the picture
// search path that holds one (the program's data folder); empty when none does.
std::string ExampleFolder();
// Makes the folder of `path`, a file chosen in a file dialog, the next dialog's starting
// folder. A folder whose name does not fit NazwaZbioru leaves it as it was.
void RememberFolder(const char* path);

// The folder the save dialog starts in, one the user can write: that of the file last written
// by a save, else the user's documents folder (XDG_DOCUMENTS_DIR of the XDG user directories),
// else the home folder, the first that is a folder and writable; empty when none is (the
// dialog then starts in the current directory).
std::string SaveFolder();
// Makes the folder of `path`, a file just written by a save, the save dialog's next starting
// folder; an empty path forgets it.
void RememberWrittenFolder(const char* path);

// Fills `ofn` for the open dialog of a system file: an empty name, the filters "Układy (*.kul)"
// (*.kul, preselected) and "Wszystkie pliki (*.*)" (*.*), NazwaZbioru as the folder (the
// example folder while NazwaZbioru is empty and there is one, valid until the next call), and
// the flags OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST. Each buffer needs room
// for its text: szFilter for both pairs in the language in use (a buffer too short keeps the
// pairs that fit, at least two bytes).
void prepareOFNStruct(HWND hwnd, OPENFILENAME& ofn, char* szFile, int cbFile, char* szFileTitle,
                      int cbFileTitle, char* szFilter, int cbFilter);

// Forgets the screen area saved under a shown data table, so that it is never put back over a
// scene drawn since; the pause of the table ends in the general mode, the run still stopped.
// For commands that repaint the window.
void DropDataTable(TMainWnd& w);
// Puts the screen area saved under a shown data table back, then forgets it; the pause of the
// table ends in the general mode, the run still stopped. For commands that do not repaint.
void CloseDataTable(TMainWnd& w);
