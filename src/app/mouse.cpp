// mouse.cpp - the mouse tools: measuring, the body data table, the launch arrow, and the
// pointer shape of each tool mode.
#include "app/mainwnd.h"

#include "model/simulation.h"

void TMainWnd::WMLButtonDown(TMessage&) {}

void TMainWnd::WMLButtonUp(TMessage&) {}

void TMainWnd::WMRButtonDown(TMessage&) {}

void TMainWnd::WMRButtonUp(TMessage&) {}

void TMainWnd::WMouseMove(TMessage& Msg) {
    const int x = static_cast<std::int16_t>(Msg.LPLo());
    const int y = static_cast<std::int16_t>(Msg.LPHi());

    RECT rc;
    GetClientRect(HWindow, &rc);
    rc.left = X_PANEL + 1;

    if (CurrentWork == MEASURE) {
        ds[3].set(HWindow, static_cast<float>((x - ShiftX) / SkalaX));
        ds[4].set(HWindow, static_cast<float>((y - ShiftY) / SkalaY));
    }

    // While the simulation runs, every mouse move that reaches this handler enters the loop
    // again (the loop itself drops the moves that arrive while it runs).
    if (Simulate) InvalidateRect(HWindow, &rc, FALSE);

    if (CurrentWork == MEASURE && x > X_PANEL)
        SetCursor(M_Cursor);
    else if (CurrentWork == DATATABLE)
        SetCursor(I_Cursor);
    else if (CurrentWork == VEL1 && x > X_PANEL)
        SetCursor(V1_Cursor);
    else if (CurrentWork == VEL2 && x > X_PANEL)
        SetCursor(V2_Cursor);
    else
        SetCursor(Arr_Cursor);
}
