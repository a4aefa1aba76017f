// mouse.cpp - the mouse tools: measuring, the body data table, the launch arrow, and the
// pointer shape of each tool mode.
//
// The tools by mode:
//   SIMUL -> MEASURE      left button held: the pointer's world coordinates on ds[3], ds[4]
//   SIMUL -> DATATABLE    right-click, running or stopped: a run pauses, the nearest body
//                         under the pointer shows its table until the next right-click or
//                         Escape, then the run goes on if it was going
//   VEL1, VEL2            left-button drag: the launch arrow and the launch values on ds[5],
//                         ds[6]; a left click stops a running demonstration
//
// Mouse moves reach these handlers only while the simulation loop is not running (the loop
// drops them); a move while Simulate is set repaints the scene without erasing, which enters
// the loop again.
#include "app/mainwnd.h"

#include "model/simulation.h"

#include <cstdlib>

namespace {

// Size of the screen area saved under a data table: the table and its 5-pixel shadow.
constexpr int kSavedW = TABLE_W + 5;
constexpr int kSavedH = TABLE_H + 5;

// A body is under the pointer when its drawn position lies strictly within 5 pixels of the
// pointer in x and in y: a square of 9 x 9 pixels.
constexpr int kHitReach = 5;

// The Earth's radius in the first demonstration: the arrow does not follow the pointer closer
// to the origin's row than this.
constexpr double kEarthRadius = 6.4e6;
// Launch speed per pixel of the arrow: 100 m/s.
constexpr double kSpeedScale = 0.01;
// Rows between the Sun and the Earth's start in the second demonstration.
constexpr int kEarthRow = 149;

int PointerX(const TMessage& Msg) {
    return static_cast<std::int16_t>(Msg.LPLo());
}
int PointerY(const TMessage& Msg) {
    return static_cast<std::int16_t>(Msg.LPHi());
}

// The horizontal arrow of the first demonstration, from the origin's column to (ex, ey), its
// barbs opening back towards the start.
void HorizontalArrow(HDC dc, int ex, int ey) {
    const int d = ex > ShiftX ? -5 : 5;
    MoveTo(dc, ShiftX, ey);
    LineTo(dc, ex, ey);
    MoveTo(dc, ex + d, ey - 5);
    LineTo(dc, ex, ey);
    LineTo(dc, ex + d, ey + 5);
}

// The vertical arrow of the second demonstration, from the Earth's start row to (ex, ey).
void VerticalArrow(HDC dc, int ex, int ey) {
    const int b = ShiftY - kEarthRow;
    const int d = ey > b ? -5 : 5;
    MoveTo(dc, ex, b);
    LineTo(dc, ex, ey);
    MoveTo(dc, ex - 5, ey + d);
    LineTo(dc, ex, ey);
    LineTo(dc, ex + 5, ey + d);
}

} // namespace

void TMainWnd::TogglePause() {
    if (CurrentWork == SIMUL || CurrentWork == VEL1 || CurrentWork == VEL2) {
        if (Simulate) {
            StopRun();
        } else if (CurrentWork != SIMUL && (GlobalT == 0 || DemonstrationOver())) {
            PostMessage(HWindow, WM_COMMAND, 403, 0); // the launch, from the drag point
        } else {
            Simulate = 1;
            ResumeRun();
        }
    }
}

void TMainWnd::WMLButtonDown(TMessage&) {
    // A click stops a running demonstration; the mode stays, and so does the drag point.
    if ((CurrentWork == VEL1 || CurrentWork == VEL2) && Simulate) StopRun();
    if (CurrentWork == SIMUL) CurrentWork = MEASURE;
}

void TMainWnd::WMLButtonUp(TMessage&) {
    if (CurrentWork == MEASURE) CurrentWork = SIMUL;
}

void TMainWnd::WMRButtonDown(TMessage&) {
    // A table only for the user's bodies, running or stopped; a run pauses while it is up.
    if (CurrentWork == SIMUL) {
        TablePausedRun = Simulate != 0;
        Simulate = 0;
        CurrentWork = DATATABLE;
    }
}

void TMainWnd::WMRButtonUp(TMessage& Msg) {
    const int x = PointerX(Msg);
    const int y = PointerY(Msg);
    RECT rc;
    GetClientRect(HWindow, &rc);

    bool hit = false;
    if (CurrentWork == DATATABLE && xtmp == -1) {
        // Of several bodies under the pointer, the nearest one (the lower index on a tie):
        // there is one saved area, so one table.
        int nearest = -1;
        long best = 0;
        for (int i = 0; i < PMNumber; i++) {
            const int dx = pm[i].px - x;
            const int dy = pm[i].py - y;
            if (dx <= -kHitReach || dx >= kHitReach || dy <= -kHitReach || dy >= kHitReach)
                continue;
            const long d2 = long(dx) * dx + long(dy) * dy;
            if (nearest == -1 || d2 < best) {
                nearest = i;
                best = d2;
            }
        }
        if (nearest != -1) {
            hit = true;
            HDC dc = GetDC(HWindow);
            Tmp_DC = CreateCompatibleDC(dc);
            Tmp_BMP = CreateCompatibleBitmap(dc, kSavedW, kSavedH);
            SelectObject(Tmp_DC, Tmp_BMP);
            // The table's corner at the pointer, moved left or up so that the table and its
            // shadow stay inside the client area's right and bottom edges.
            xtmp = static_cast<std::int16_t>(x);
            ytmp = static_cast<std::int16_t>(y);
            if (xtmp + kSavedW > rc.right) xtmp = static_cast<std::int16_t>(rc.right - kSavedW);
            if (ytmp + kSavedH > rc.bottom) ytmp = static_cast<std::int16_t>(rc.bottom - kSavedH);
            // -1 means no table: in a client area 194 pixels wide the table goes one further.
            if (xtmp == -1) xtmp = -2;
            BitBlt(Tmp_DC, 0, 0, kSavedW, kSavedH, dc, xtmp, ytmp, SRCCOPY);
            // A stopped system shows the forces where the bodies stand, not those of the last
            // step (none at all before the first); the next step works them out the same way.
            if (!TablePausedRun) CalcF();
            pm[nearest].data_table(dc, xtmp, ytmp);
            ReleaseDC(HWindow, dc);
        }
    }

    // The release after the one that opened the table closes it, wherever it is; with no body
    // under the pointer the run paused only for the click.
    if ((xtmp != -1 && !hit) || (CurrentWork == DATATABLE && xtmp == -1)) CloseTable();
}

void TMainWnd::CloseTable() {
    if (xtmp != -1) {
        HDC dc = GetDC(HWindow);
        BitBlt(dc, xtmp, ytmp, kSavedW, kSavedH, Tmp_DC, 0, 0, SRCCOPY);
        ReleaseDC(HWindow, dc);
        xtmp = ytmp = -1;
        DeleteDC(Tmp_DC);
        DeleteObject(Tmp_BMP);
    }
    Simulate = TablePausedRun ? 1 : 0;
    CurrentWork = SIMUL;
    SetCursor(Arr_Cursor);
    if (Simulate) {
        RECT scene;
        GetClientRect(HWindow, &scene);
        scene.left = X_PANEL;
        InvalidateRect(HWindow, &scene, FALSE);
    }
}

void TMainWnd::WMKeyDown(TMessage& Msg) {
    if (Msg.WParam == VK_ESCAPE && xtmp != -1) {
        CloseTable();
        return;
    }
    ViewKey(Msg.WParam);
}

void TMainWnd::WMouseMove(TMessage& Msg) {
    const int x = PointerX(Msg);
    const int y = PointerY(Msg);

    RECT rc;
    GetClientRect(HWindow, &rc);
    rc.left = X_PANEL + 1;

    // A drag with the middle button moves the picture.
    if (view.Dragging()) ApplyViewEffect(view.MiddleMove(x, y));

    if (CurrentWork == MEASURE) {
        // World coordinates in metres from the origin, y growing downwards as on the screen.
        ds[3].set(HWindow, static_cast<float>((x - ShiftX) / SkalaX));
        ds[4].set(HWindow, static_cast<float>((y - ShiftY) / SkalaY));
    }

    // The launch drag: the left button alone, no other button, no Shift or Ctrl.
    bool arrow = false;
    if (Msg.WParam == MK_LBUTTON && CurrentWork == VEL1) {
        // Height above the Earth's surface, the Earth at the origin.
        const float h =
            static_cast<float>(static_cast<float>(std::abs(y - ShiftY)) / SkalaY - kEarthRadius);
        if (h >= 0) {
            ds[5].set(HWindow, h / 1000 - 100);
            ds[6].set(HWindow, static_cast<float>((x - ShiftX) / kSpeedScale));
            arrow = true;
        }
    } else if (Msg.WParam == MK_LBUTTON && CurrentWork == VEL2) {
        // Distance from the Earth's column in kilometres, and the speed across the Earth's row.
        ds[5].set(HWindow, static_cast<float>(((x - ShiftX) / SkalaX) / 1000));
        ds[6].set(HWindow, static_cast<float>((y - ShiftY + kEarthRow) / kSpeedScale));
        arrow = true;
    }
    if (arrow) {
        // Under the not-XOR mix the arrow on the screen drawn again vanishes. It is erased
        // where it was drawn, not at the launch point, which Stop forgets; and once the window
        // has been erased there is none to take away.
        const auto draw = CurrentWork == VEL1 ? HorizontalArrow : VerticalArrow;
        HDC dc = GetDC(HWindow);
        const int oldMode = SetROP2(dc, R2_NOTXORPEN);
        if (ArrowShown) draw(dc, ArrowX, ArrowY);
        draw(dc, x, y);
        SetROP2(dc, oldMode);
        ReleaseDC(HWindow, dc);
        ArrowShown = true;
        ArrowX = OldVx = static_cast<std::int16_t>(x);
        ArrowY = OldVy = static_cast<std::int16_t>(y);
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

void TMainWnd::WMEraseBkgnd(TMessage& Msg) {
    DefWndProc(Msg);
    // The whole update region was filled, and the program erases only the whole window or the
    // whole scene: the arrow is no longer on the screen, nor the teacher's view's overlays.
    if (Msg.Result) {
        ArrowShown = false;
        view.Forget();
        BackgroundErased = true;
    }
}
