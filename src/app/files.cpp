// files.cpp - loading and saving a system through the file dialogs.
#include "app/mainwnd.h"

void TMainWnd::CMFileLoad(TMessage&) {}

void TMainWnd::CMFileSave(TMessage&) {}

int TMainWnd::DataLoad(std::istream&) {
    return 0;
}

int TMainWnd::DataSave(std::ostream&) {
    return 0;
}
