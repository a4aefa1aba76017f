// view_input.cpp - the main window's side of the teacher's view: the commands of the "Widok"
// menu, its keys, the wheel and the middle button go to the view, and the window does what the
// view asks back (draw the overlays again, clear the traces as a change of S does, show S
// anew, change the colours, set the menu's marks, open "Orbity").
//
// The view never reaches into the window: it is handed the bodies and the scene's rectangle.
// In the demonstrations it keeps the program's own view, so its zoom, pan and frames do
// nothing there.
#include "app/mainwnd.h"

#include "model/simulation.h"
#include "views/orbit_window.h"

#include <memory>

namespace {

// The "Widok" popup: the fourth of the menu bar, after the program's own three.
constexpr int kViewMenu = 3;

std::span<PunktMaterialny> Bodies(TMainWnd& w) {
    return std::span<PunktMaterialny>(w.pm, static_cast<std::size_t>(w.PMNumber));
}

bool InDemonstration(const TMainWnd& w) {
    return w.CurrentWork == VEL1 || w.CurrentWork == VEL2;
}

} // namespace

RECT TMainWnd::SceneRect() const {
    RECT scene{};
    GetClientRect(HWindow, &scene);
    scene.left = X_PANEL;
    return scene;
}

void TMainWnd::ViewBodiesChanged(int removed) {
    if (removed >= 0)
        view.BodyRemoved(removed, Bodies(*this));
    else
        view.BodiesChanged(Bodies(*this));
    if (HWindow) view.SyncMenu(GetSubMenu(GetMenu(HWindow), kViewMenu), Bodies(*this));
    if (OrbitWnd) OrbitWnd->Changed();
}

void TMainWnd::ViewCommand(UINT id) {
    view.SetEnabled(!InDemonstration(*this));
    // A table shown pauses the run over a saved picture that the view's drawing would spoil:
    // it closes, and the run goes on if it was going.
    if (CurrentWork == DATATABLE) CloseTable();
    ApplyViewEffect(view.Command(id, Bodies(*this), SceneRect()));
}

void TMainWnd::ViewKey(WPARAM key) {
    view.SetEnabled(!InDemonstration(*this));
    const views::ViewEffect effect = view.Key(key, Bodies(*this), SceneRect());
    if (!effect.handled) return;
    // A table shown pauses the run over a saved picture that the view's drawing would spoil:
    // it closes, and the run goes on if it was going.
    if (CurrentWork == DATATABLE) CloseTable();
    ApplyViewEffect(effect);
}

void TMainWnd::WMMouseWheel(TMessage& Msg) {
    POINT at{static_cast<std::int16_t>(Msg.LPLo()), static_cast<std::int16_t>(Msg.LPHi())};
    ScreenToClient(HWindow, &at);
    if (at.x <= X_PANEL || InDemonstration(*this)) return;
    // A table shown pauses the run over a saved picture that the view's drawing would spoil:
    // it closes, and the run goes on if it was going.
    if (CurrentWork == DATATABLE) CloseTable();
    ApplyViewEffect(view.Wheel(at.x, at.y, static_cast<std::int16_t>(Msg.WParam), Bodies(*this)));
}

void TMainWnd::WMMButtonDown(TMessage& Msg) {
    const int x = static_cast<std::int16_t>(Msg.LPLo());
    const int y = static_cast<std::int16_t>(Msg.LPHi());
    if (x <= X_PANEL || InDemonstration(*this) || CurrentWork == DATATABLE) return;
    ApplyViewEffect(view.MiddleDown(x, y));
}

void TMainWnd::WMMButtonUp(TMessage& Msg) {
    if (!view.Dragging()) return;
    ApplyViewEffect(view.MiddleUp(static_cast<std::int16_t>(Msg.LPLo()),
                                  static_cast<std::int16_t>(Msg.LPHi())));
}

void TMainWnd::ApplyViewEffect(const views::ViewEffect& effect) {
    if (!effect.handled) return;
    if (effect.scale_changed) ds[1].set(HWindow, static_cast<float>(1 / SkalaX));
    if (effect.clear_traces || effect.scheme_changed) {
        // As a change of S: no old picture is to be erased, and the whole window is drawn
        // again; a run goes on.
        for (int i = 0; i < PMNumber; i++)
            pm[i].pxo = kNoPicture;
        ResumeFromDataTable();
        InvalidateRect(HWindow, nullptr, TRUE);
    } else if (effect.redraw_overlays) {
        RedrawOverlays();
    }
    if (effect.menu_changed) view.SyncMenu(GetSubMenu(GetMenu(HWindow), kViewMenu), Bodies(*this));
    if (effect.open_orbits) {
        if (!OrbitWnd)
            OrbitWnd = std::make_unique<views::TOrbitWnd>(
                this, [this] { return views::MakeOrbitTable(Bodies(*this), StalaG); });
        OrbitWnd->Open();
    }
}

void TMainWnd::RedrawOverlays() {
    if (!HWindow || InDemonstration(*this)) return;
    HDC dc = GetDC(HWindow);
    // Nothing is held back outside the loop; the bodies' pictures stand where they are.
    const std::span<PunktMaterialny> bodies = Bodies(*this);
    const auto draw = [dc, bodies](PunktMaterialny& b) { b.draw(dc, bodies); };
    view.Refresh(dc, bodies, draw, GetMicroseconds());
    ReleaseDC(HWindow, dc);
}
