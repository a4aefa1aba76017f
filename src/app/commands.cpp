// commands.cpp - the main window's menu commands: the body and simulation menu and the
// demonstrations' Start and Stop; every other command goes to the framework's dispatch.
#include "app/mainwnd.h"

#include "model/simulation.h"

void TMainWnd::WMCommand(TMessage& Msg) {
    const WORD ID = Msg.WParam;
    // The scene area, for the demonstrations' commands.
    RECT rc;
    GetClientRect(HWindow, &rc);
    rc.left = X_PANEL;

    switch (ID) {
    case 203: // "&Start": the run goes on from where the bodies stand, the time from 0
        WorkPictureNumber = 7;
        CurrentWork = SIMUL;
        Simulate = 1;
        InvalidateRect(HWindow, nullptr, TRUE);
        GlobalT = 0;
        for (int i = 0; i < PMNumber; i++)
            pm[i].pxo = kNoPicture;
        break;
    default:
        TWindowsObject::WMCommand(Msg);
        break;
    }
}
