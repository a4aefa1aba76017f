// paint.cpp - painting of the main window, which is also the simulation loop.
//
// Section index: the look at the queue and the pacer's wait - Paint - ResumeRun - Star -
// PunktMaterialny::draw.
//
// The loop draws the bodies incrementally: each body erases its old picture and draws the new
// one (rings and, for the smallest bodies, 2 x 2 dots under R2_NOTXORPEN, which restore the
// pixels when drawn twice), and the scene is never redrawn as a whole while it runs. A stopped
// run shows its bodies where they stand.
//
// The teacher's view (src/views) joins the loop at three places: in a frame it places the
// bodies after each step's moves; while its overlays are on the screen the bodies' drawing is
// held back and done at the next screen frame, with the overlays off where it draws; and the
// scene's colours are those of its scheme.
#include "app/mainwnd.h"

#include "energy/energywnd.h"
#include "image/gif_table.h"
#include "instruments/my_proc.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "views/orbit_window.h"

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

// The bodies are drawn right of this column only, clear of the panel and its frame.
constexpr int kSceneLeft = 103;

constexpr COLORREF kPanelGrey = RGB(192, 192, 192);
// The loop looks at the clock for a screen frame of the overlays once in this many steps.
constexpr int kFrameCheckSteps = 32;

// The scene's colours, of the view's scheme: set by Paint before anything is drawn.
COLORREF g_star = RGB(255, 255, 0);
COLORREF g_trace = RGB(255, 255, 255);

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
// message ends the wait and the loop (0). What waits for the energy and orbit windows (null:
// none) is handled meanwhile.
int WaitForSteps(HWND window, StepPacer& pacer, TEnergyWnd* energy, views::TOrbitWnd* orbits) {
    std::uint64_t now = GetMicroseconds();
    const std::uint64_t deadline = pacer.after_step(now);
    while (deadline != 0 && now < deadline) {
        const std::uint64_t span = std::min<std::uint64_t>(deadline - now, UINT32_MAX);
        WaitMessageTimeout(static_cast<DWORD>(span));
        if (energy) energy->HandleWaiting();
        if (orbits) orbits->Tick();
        if (!LookAtQueue(window, 1)) return 0;
        const std::uint64_t before = now;
        now = GetMicroseconds();
        // A clock that does not move (no host) must not hold the loop.
        if (now == before) break;
    }
    return 1;
}

// Draws the bodies of `moved` (bit i: pm[i]) in index order, among the `count` shown.
void DrawMoved(PunktMaterialny* pm, int count, std::uint64_t moved, HDC DC) {
    const std::span<const PunktMaterialny> shown(pm, std::size_t(count));
    for (; moved != 0; moved &= moved - 1)
        pm[std::countr_zero(moved)].draw(DC, shown);
}

// The colour of a trace dot at (x, y): the scheme's, or its inverse where an odd number of the
// other bodies' dots (the smallest bodies' inverted 2 x 2 pixels) lies over it, so that it has
// the scheme's colour once they have moved on and inverted it back.
COLORREF TraceColour(const PunktMaterialny& self, std::span<const PunktMaterialny> shown, int x,
                     int y) {
    bool covered = false;
    for (const PunktMaterialny& b : shown)
        if (&b != &self && b.r < 2 && x - b.pxo >= 0 && x - b.pxo <= 1 && y - b.pyo >= 0 &&
            y - b.pyo <= 1)
            covered = !covered;
    return covered ? g_trace ^ RGB(255, 255, 255) : g_trace;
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

    // The demonstrations keep the program's own view; the scheme colours every mode's scene.
    view.SetEnabled(CurrentWork == SIMUL);
    const views::ColourScheme& scheme = view.scheme();
    g_star = scheme.star;
    g_trace = scheme.trace;
    // The scene's background is drawn on the background just erased. Over a scene that was
    // not erased it would cover the traces and bodies drawn since; only the stars' pixels left
    // of the scene's clip, where no body is ever drawn, are drawn again over the panel.
    const bool erased = std::exchange(BackgroundErased, false);
    if (erased && scheme.scene != views::DarkScheme().scene) {
        // The class's brush erased the window dark: the light scheme paints its own scene.
        HBRUSH light = CreateSolidBrush(scheme.scene);
        FillRect(DC, &rc, light);
        DeleteObject(light);
    }

    // The panel: grey with the pen's black outline, then its raised frame.
    HBRUSH panel = CreateSolidBrush(kPanelGrey);
    HBRUSH oldBrush = (HBRUSH)SelectObject(DC, panel);
    Rectangle(DC, 0, 0, X_PANEL, rc.bottom);
    SelectObject(DC, oldBrush);
    DeleteObject(panel);
    DrawFrameOut(DC, 1, 1, 98, rc.bottom - 2);

    // The erase took every body's picture with it.
    if (erased)
        for (int i = 0; i < PMNumber; i++)
            pm[i].pxo = pm[i].pyo = kNoPicture;
    if (CurrentWork == SIMUL) {
        for (int i = 0; i <= 4; i++)
            ds[i].draw(DC);
    } else {
        // The stars are not clipped: one near x = 100 may overlap the panel's edge.
        if (!erased) IntersectClipRect(DC, 0, 0, kSceneLeft, rc.bottom);
        for (int i = 0; i < NStars; i++)
            Star(DC, StarX[i], StarY[i], StarT[i]);
        if (!erased) SelectClipRgn(DC, HRGN());
        ds[5].draw(DC);
        ds[6].draw(DC);
        ds[2].draw(DC);
    }

    ShowPicture(WorkPictureNumber, DC, 10, 330, 80, 80);
    if (CurrentWork == VEL1 && erased) ShowPicture(5, DC, ShiftX - 67, ShiftY - 67, 135, 135);
    IntersectClipRect(DC, kSceneLeft, 0, rc.right, rc.bottom);
    const std::span<PunktMaterialny> bodies(pm, PMNumber);
    const auto draw = [DC, bodies](PunktMaterialny& b) { b.draw(DC, bodies); };
    // The overlays keep to the scene by themselves, on a context of the whole window, so that
    // they come off where they went on whatever this paint's clip.
    const bool overlays = view.Visible() || view.Holding();
    HDC overlayDC = overlays ? GetDC(HWindow) : HDC();
    views::TOrbitWnd* const orbitWnd = OrbitWnd && OrbitWnd->IsOpen() ? OrbitWnd.get() : nullptr;
    if (!Simulate) {
        // A stopped run shows its bodies where they stand, in the view as it is now; under
        // overlays on the screen their drawing waits for the overlays to come off there.
        const std::uint64_t moved = view.Place(bodies);
        if (view.Holding())
            view.Record(bodies, moved);
        else
            DrawMoved(pm, PMNumber, moved, DC);
        if (overlays) {
            view.Refresh(overlayDC, bodies, draw, GetMicroseconds());
            ReleaseDC(HWindow, overlayDC);
        }
        SelectClipRgn(DC, HRGN());
        if (CurrentWork == VEL2 && erased) {
            // Where the Sun stands and where the Earth starts, in the context's default pen
            // and brush: black outlines, white inside. They stand for the bodies at their
            // start, whose rings they cover until the launch erases the scene.
            Ellipse(DC, ShiftX - 5, ShiftY - 4, ShiftX + 5, ShiftY + 6);
            Ellipse(DC, ShiftX - 3, ShiftY - 150, ShiftX + 3, ShiftY - 145);
        }
        return;
    }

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
    if (view.Placing()) view.Place(bodies);
    // The overlays go on (or stay) for the bodies where they stand; from here on, while they
    // are shown, the bodies' drawing is held back for them.
    if (overlays) view.Refresh(overlayDC, bodies, draw, GetMicroseconds());
    do {
        if (euler) {
            CalcF();
            // The last step's pictures are drawn here, with this step's forces under way,
            // when which bodies moved is long settled. Drawn straight after the moves, the
            // processor would guess which to draw before the moves are done, and every wrong
            // guess would throw away the forces it had started on. The forces do not read the
            // pictures, nor the pictures the forces.
            if (!view.Holding()) DrawMoved(pm, PMNumber, undrawn, DC);
            undrawn = move_and_place_all(bodies, DT);
        } else {
            if (!view.Holding()) DrawMoved(pm, PMNumber, undrawn, DC);
            if (integrator.step(bodies, DT).at_floor) energy.note_floor();
            undrawn = place_all(bodies);
        }
        if (view.Placing()) undrawn = view.Place(bodies);
        if (view.Holding()) {
            view.Record(bodies, undrawn);
            undrawn = 0;
            // At most once a screen frame the overlays and the held-back pictures are drawn.
            if (k % kFrameCheckSteps == 0 && view.FrameDue(GetMicroseconds())) {
                view.Refresh(overlayDC, bodies, draw, GetMicroseconds());
                if (orbitWnd) orbitWnd->Tick();
            }
        }
        advance_clock();
        if (energy.after_step(std::span<const PunktMaterialny>(pm, PMNumber), StalaG, GlobalT) &&
            energyWnd)
            energyWnd->Sampled();
        if (k == kTimeDisplaySteps) {
            ds[2].set(HWindow, static_cast<float>(GlobalT / 3600));
            if (orbitWnd) orbitWnd->Tick();
            k = 0;
        }
        go = LookAtQueue(HWindow, go);
        if (DemonstrationOver()) {
            go = 0;
            StopRun();
        }
        k++;
        steps++;
        if (go && pacer.paced()) {
            // The scene is brought up to date before any wait, the overlays once a frame.
            DrawMoved(pm, PMNumber, std::exchange(undrawn, 0), DC);
            if (view.Holding() && view.FrameDue(GetMicroseconds()))
                view.Refresh(overlayDC, bodies, draw, GetMicroseconds());
            go = WaitForSteps(HWindow, pacer, energyWnd, orbitWnd);
        }
    } while (go);
    DrawMoved(pm, PMNumber, undrawn, DC);
    if (overlays) {
        view.LoopEnds(overlayDC, bodies, draw, GetMicroseconds());
        ReleaseDC(HWindow, overlayDC);
    }
    if (orbitWnd) orbitWnd->Changed();
    if (!pacer.paced()) RecordUnpacedRun(steps, GetMicroseconds() - started);
    if (energyWnd) energyWnd->LoopEnded();

    SelectClipRgn(DC, HRGN());
}

bool TMainWnd::DemonstrationOver() const {
    if (CurrentWork == VEL1) return std::sqrt(pm[1].x * pm[1].x + pm[1].y * pm[1].y) < kEarthRadius;
    if (CurrentWork == VEL2) return std::sqrt(pm[2].x * pm[2].x + pm[2].y * pm[2].y) < kSunRadius;
    return false;
}

void TMainWnd::ResumeRun() {
    // A drag of the picture with the middle button pauses the run until it ends.
    if (!HWindow || !Simulate || view.Dragging()) return;
    if (CurrentWork != SIMUL && CurrentWork != VEL1 && CurrentWork != VEL2) return;
    // As the mouse-move handler does: the scene right of the panel, not erased.
    RECT scene{};
    GetClientRect(HWindow, &scene);
    scene.left = X_PANEL + 1;
    InvalidateRect(HWindow, &scene, FALSE);
}

void TMainWnd::Star(HDC DC, int x, int y, int t) {
    SetPixel(DC, x, y, g_star);
    SetPixel(DC, x + 1, y, g_star);
    SetPixel(DC, x, y + 1, g_star);
    SetPixel(DC, x - 1, y, g_star);
    SetPixel(DC, x, y - 1, g_star);
    if (!t) return;
    SetPixel(DC, x + 1, y + 1, g_star);
    SetPixel(DC, x - 1, y + 1, g_star);
    SetPixel(DC, x - 1, y - 1, g_star);
    SetPixel(DC, x + 1, y - 1, g_star);
    SetPixel(DC, x + 2, y, g_star);
    SetPixel(DC, x, y + 2, g_star);
    SetPixel(DC, x - 2, y, g_star);
    SetPixel(DC, x, y - 2, g_star);
    SetPixel(DC, x + 3, y, g_star);
    SetPixel(DC, x, y + 3, g_star);
    SetPixel(DC, x - 3, y, g_star);
    SetPixel(DC, x, y - 3, g_star);
}

void PunktMaterialny::draw(HDC DC, std::span<const PunktMaterialny> shown) {
    // Less than a pixel of movement: the picture is already there, and no trace dot is added.
    if (px == pxo && py == pyo) return;

    // The default black pen inverts the outlines and the white brush leaves the inside, so the
    // old picture drawn again is removed exactly and the new one drawn; the trace dot goes
    // where the old picture was, at the centre of the old ring or on the old dot's top-left
    // pixel.
    const int oldMode = SetROP2(DC, R2_NOTXORPEN);
    if (r >= 2) {
        // The ring's inside is untouched by its outline: the dot can come first. The pixels
        // the two rings share are left as they are.
        if (Trace) SetPixel(DC, pxo, pyo, TraceColour(*this, shown, pxo, pyo));
        EllipsePair(DC, pxo - r, pyo - r, pxo + r, pyo + r, px - pxo, py - pyo);
    } else {
        // The smallest bodies, size 1 and below: an inverted dot of 2 x 2 pixels, light on the
        // dark scene, taken away before its trace dot is set.
        Rectangle(DC, pxo, pyo, pxo + 2, pyo + 2);
        if (Trace) SetPixel(DC, pxo, pyo, TraceColour(*this, shown, pxo, pyo));
        Rectangle(DC, px, py, px + 2, py + 2);
    }
    SetROP2(DC, oldMode);

    pxo = px;
    pyo = py;
}
