// pace_keys.cpp - the keys that change the pace of the simulation loop, and the title that
// shows it.
#include "app/mainwnd.h"

#include "pace/pace.h"

void TMainWnd::WMChar(TMessage& Msg) {
    if (Msg.WParam == '+')
        FasterPace();
    else if (Msg.WParam == '-')
        SlowerPace();
    else
        return;
    ShowPace();
}

void TMainWnd::ShowPace() {
    SetWindowText(HWindow, PaceTitle(Title, StepsPerSecond()).c_str());
}
