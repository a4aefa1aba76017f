// pace_keys.cpp - the keys of the simulation loop: Space pauses and resumes it, '+' and '-'
// change its pace; and the title that shows the pace.
#include "app/mainwnd.h"

#include "pace/pace.h"

void TMainWnd::WMChar(TMessage& Msg) {
    if (Msg.WParam == ' ') {
        TogglePause();
        return;
    }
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
