// paint.cpp - painting of the main window, which is also the simulation loop.
//
// Section index: the look at the queue and the pacer's wait - Paint - ResumeRun - Star -
// PunktMaterialny::draw.
//
// The loop draws the bodies incrementally: each body erases its old picture and draws the new
// one (rings under R2_NOTXORPEN, which restore the pixels when drawn twice; size-1 dots in
// black, which leave a track), and the scene is never redrawn as a whole while it runs.
#include "app/mainwnd.h"

#include "energy/energywnd.h"
#include "image/gif_table.h"
#include "instruments/my_proc.h"
#include "model/simulation.h"
#include "pace/pace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

// Steps between two refreshes of the time display: its redraw costs far more than a step.
constexpr int kTimeDisplaySteps = 1500;
// The stop tests of the demonstrations: the Earth's surface and the Sun's, from the origin.
constexpr float kEarthRadius = 6.4e6f;
constexpr float kSunRadius = 6.96e9f;

constexpr COLORREF kPanelGrey = RGB(192, 192, 192);
constexpr COLORREF kStarYellow = RGB(255, 255, 0);
constexpr COLORREF kTraceWhite = RGB(255, 255, 255);
constexpr COLORREF kTrackBlack = RGB(0, 0, 0);

// The loop's look at the queue after a step. A waiting mouse move is taken out and dropped
// (its handler never sees it) and the loop goes on; any other waiting message (a key, a
// button, a command, a non-client mouse move, a pending repaint) ends the loop and stays
// queued; with nothing waiting, `go` is unchanged.
int LookAtQueue(HWND window, int go) {
    MSG msg;
    if (!PeekMessage(&msg, window, 0, 0, PM_NOREMOVE)) return go;
    if (msg.message != WM_MOUSEMOVE) return 0;
    PeekMessage(&msg, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
    return 1;
}

// When the loop is ahead of its budget, waits in the host until the next steps are due. The
// queue is looked at as between steps: mouse moves are dropped and the wait goes on, any other
// message ends the wait and the loop (0). What waits for the energy window (null: none) is
// handled meanwhile.
int WaitForSteps(HWND window, StepPacer& pacer, TEnergyWnd* energy) {
    std::uint64_t now = GetMicroseconds();
    const std::uint64_t deadline = pacer.after_step(now);
    while (deadline != 0 && now < deadline) {
        const std::uint64_t span = std::min<std::uint64_t>(deadline - now, UINT32_MAX);
        WaitMessageTimeout(static_cast<DWORD>(span));
        if (energy) energy->HandleWaiting();
        if (!LookAtQueue(window, 1)) return 0;
        const std::uint64_t before = now;
        now = GetMicroseconds();
        // A clock that does not move (no host) must not hold the loop.
        if (now == before) break;
    }
    return 1;
}

// Draws the bodies of `moved` (bit i: pm[i]) in index order.
void DrawMoved(PunktMaterialny* pm, std::uint64_t moved, HDC DC) {
    for (; moved != 0; moved &= moved - 1)
        pm[std::countr_zero(moved)].draw(DC);
}

void ShowPicture(int slot, HDC DC, int x, int y, int w, int h) {
    if (slot < 0 || slot > 17 || !Gif[slot]) return;
    Gif[slot]->show(DC, 0, 0, x, y, w, h, SRCCOPY);
}

} // namespace

void TMainWnd::Paint(HDC DC, PAINTSTRUCT&) {
    // MEASURE and DATATABLE freeze the scene: nothing is painted and no step is taken.
    if (CurrentWork != SIMUL && CurrentWork != VEL1 && CurrentWork != VEL2) return;

    RECT rc;
    GetClientRect(HWindow, &rc);

    // The panel: grey with the pen's black outline, then its raised frame.
    HBRUSH panel = CreateSolidBrush(kPanelGrey);
    HBRUSH oldBrush = (HBRUSH)SelectObject(DC, panel);
    Rectangle(DC, 0, 0, X_PANEL, rc.bottom);
    SelectObject(DC, oldBrush);
    DeleteObject(panel);
    DrawFrameOut(DC, 1, 1, 98, rc.bottom - 2);

    if (CurrentWork == SIMUL) {
        for (int i = 0; i <= 4; i++)
            ds[i].draw(DC);
    } else {
        // The stars are not clipped: one near x = 100 may overlap the panel's edge.
        for (int i = 0; i < NStars; i++)
            Star(DC, StarX[i], StarY[i], StarT[i]);
        ds[5].draw(DC);
        ds[6].draw(DC);
        ds[2].draw(DC);
    }

    ShowPicture(WorkPictureNumber, DC, 10, 330, 80, 80);
    if (CurrentWork == VEL1) ShowPicture(5, DC, ShiftX - 67, ShiftY - 67, 135, 135);
    if (CurrentWork == VEL2 && !Simulate) {
        // Where the Sun stands and where the Earth starts, in the context's default pen and
        // brush: black outlines, white inside.
        Ellipse(DC, ShiftX - 5, ShiftY - 4, ShiftX + 5, ShiftY + 6);
        Ellipse(DC, ShiftX - 3, ShiftY - 150, ShiftX + 3, ShiftY - 145);
    }

    if (!Simulate) return;

    IntersectClipRect(DC, 103, 0, rc.right, rc.bottom);

    // The energy window is served from the loop only while it is open.
    TEnergyWnd* const energyWnd = EnergyWnd && EnergyWnd->IsOpen() ? EnergyWnd.get() : nullptr;
    if (energy.empty()) {
        energy.begin(std::span<const PunktMaterialny>(pm, PMNumber), StalaG, GlobalT);
        if (energyWnd) energyWnd->Sampled();
    }

    static_assert(std::extent_v<decltype(pm)> <= kMaxPlacedBodies);
    StepPacer pacer(StepsPerSecond(), GetMicroseconds());
    const std::uint64_t started = GetMicroseconds();
    std::uint64_t steps = 0;
    int go = 1;
    int k = 0;
    // The bodies that left their picture's pixel in the last step and are not drawn yet.
    std::uint64_t undrawn = 0;
    // The method stays for the whole pass: a command that changes it ends the loop first.
    const bool euler = integrator.method() == IntegrationMethod::euler;
    const std::span<PunktMaterialny> bodies(pm, PMNumber);
    do {
        if (euler) {
            CalcF();
            // The last step's pictures are drawn here, with this step's forces under way,
            // when which bodies moved is long settled. Drawn straight after the moves, the
            // processor would guess which to draw before the moves are done, and every wrong
            // guess would throw away the forces it had started on. The forces do not read the
            // pictures, nor the pictures the forces.
            DrawMoved(pm, undrawn, DC);
            undrawn = move_and_place_all(bodies, DT);
        } else {
            DrawMoved(pm, undrawn, DC);
            if (integrator.step(bodies, DT).at_floor) energy.note_floor();
            undrawn = place_all(bodies);
        }
        advance_clock();
        if (energy.after_step(std::span<const PunktMaterialny>(pm, PMNumber), StalaG, GlobalT) &&
            energyWnd)
            energyWnd->Sampled();
        if (k == kTimeDisplaySteps) {
            ds[2].set(HWindow, static_cast<float>(GlobalT / 3600));
            k = 0;
        }
        go = LookAtQueue(HWindow, go);
        if (CurrentWork == VEL1 &&
            std::sqrt(pm[1].x * pm[1].x + pm[1].y * pm[1].y) < kEarthRadius) {
            go = 0;
            Simulate = 0;
        }
        if (CurrentWork == VEL2 && std::sqrt(pm[2].x * pm[2].x + pm[2].y * pm[2].y) < kSunRadius) {
            go = 0;
            Simulate = 0;
        }
        k++;
        steps++;
        if (go && pacer.paced()) {
            // The scene is brought up to date before any wait.
            DrawMoved(pm, std::exchange(undrawn, 0), DC);
            go = WaitForSteps(HWindow, pacer, energyWnd);
        }
    } while (go);
    DrawMoved(pm, undrawn, DC);
    if (!pacer.paced()) RecordUnpacedRun(steps, GetMicroseconds() - started);
    if (energyWnd) energyWnd->LoopEnded();

    SelectClipRgn(DC, HRGN());
}

void TMainWnd::ResumeRun() {
    if (!HWindow || !Simulate) return;
    if (CurrentWork != SIMUL && CurrentWork != VEL1 && CurrentWork != VEL2) return;
    // As the mouse-move handler does: the scene right of the panel, not erased.
    RECT scene{};
    GetClientRect(HWindow, &scene);
    scene.left = X_PANEL + 1;
    InvalidateRect(HWindow, &scene, FALSE);
}

void TMainWnd::Star(HDC DC, int x, int y, int t) {
    SetPixel(DC, x, y, kStarYellow);
    SetPixel(DC, x + 1, y, kStarYellow);
    SetPixel(DC, x, y + 1, kStarYellow);
    SetPixel(DC, x - 1, y, kStarYellow);
    SetPixel(DC, x, y - 1, kStarYellow);
    if (!t) return;
    SetPixel(DC, x + 1, y + 1, kStarYellow);
    SetPixel(DC, x - 1, y + 1, kStarYellow);
    SetPixel(DC, x - 1, y - 1, kStarYellow);
    SetPixel(DC, x + 1, y - 1, kStarYellow);
    SetPixel(DC, x + 2, y, kStarYellow);
    SetPixel(DC, x, y + 2, kStarYellow);
    SetPixel(DC, x - 2, y, kStarYellow);
    SetPixel(DC, x, y - 2, kStarYellow);
    SetPixel(DC, x + 3, y, kStarYellow);
    SetPixel(DC, x, y + 3, kStarYellow);
    SetPixel(DC, x - 3, y, kStarYellow);
    SetPixel(DC, x, y - 3, kStarYellow);
}

void PunktMaterialny::draw(HDC DC) {
    // Less than a pixel of movement: the picture is already there, and no trace dot is added.
    if (px == pxo && py == pyo) return;

    // The centre of the old ring, or the top-left pixel of the old dot.
    if (Trace) SetPixel(DC, pxo, pyo, kTraceWhite);

    if (r >= 2) {
        // The default black pen inverts the outline and the white brush leaves the inside, so
        // the first ring removes the old picture exactly and the second draws the new one; the
        // pixels the two share are left as they are.
        const int oldMode = SetROP2(DC, R2_NOTXORPEN);
        EllipsePair(DC, pxo - r, pyo - r, pxo + r, pyo + r, px - pxo, py - pyo);
        SetROP2(DC, oldMode);
    } else if (r == 1) {
        // SetPixel ignores the mix mode: the old dot is painted black, not restored, so the
        // body leaves a black track two pixels wide (its top-left pixel white with a trace).
        if (Trace == 0) SetPixel(DC, pxo, pyo, kTrackBlack);
        SetPixel(DC, pxo + 1, pyo, kTrackBlack);
        SetPixel(DC, pxo, pyo + 1, kTrackBlack);
        SetPixel(DC, pxo + 1, pyo + 1, kTrackBlack);
        SetPixel(DC, px, py, kTrackBlack);
        SetPixel(DC, px + 1, py, kTrackBlack);
        SetPixel(DC, px, py + 1, kTrackBlack);
        SetPixel(DC, px + 1, py + 1, kTrackBlack);
    }

    pxo = px;
    pyo = py;
}
