// velocity.cpp - the two cosmic-velocity presets: a prepared system, its scale and step, the
// demonstration's tool mode, the simulation stopped.
//
// A preset replaces the bodies by its own, so it lists them in the body submenus, starts its
// clock at 0, gives the G and S displays its values, and it forgets a shown data table: the
// erase below takes the table off the screen, and the area saved under it would otherwise come
// back over the demonstration at the next right-click.
#include "app/body_menus.h"
#include "app/globproc.h"
#include "app/mainwnd.h"

#include "i18n/i18n.h"
#include "model/simulation.h"

namespace {

// What both presets set once their bodies are made: the scale (the same on both axes), the
// step, the body count with its submenus, no run and no drag point, G; then the whole window
// is drawn again with the background erased.
void FinishPreset(TMainWnd& w, double scale, double dt, int bodies) {
    SkalaY = scale;
    SkalaX = scale;
    DT = dt;
    w.PMNumber = static_cast<std::int16_t>(bodies);
    RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    w.ViewBodiesChanged();
    Simulate = 0;
    w.OldVy = -100;
    w.OldVx = -100;
    StalaG = 6.67e-11;
    // A new system: its clock at 0, and its G and S on the general panel once it comes back.
    GlobalT = 0;
    w.ds[2].set_value(0);
    w.ds[0].set_value(static_cast<float>(StalaG));
    w.ds[1].set_value(static_cast<float>(1 / SkalaX));
    w.RestartEnergy();
    InvalidateRect(w.HWindow, nullptr, TRUE);
}

} // namespace

void TMainWnd::CMVelocity1(TMessage&) {
    DropDataTable(*this);
    CurrentWork = VEL1;
    WorkPictureNumber = 8;
    pm[0].init(i18n::tr("Ziemia"), 6e24, 0, 0, 0, 0, 1);
    pm[1].init(i18n::tr("Satelita"), 1000, 0, -6.4e6, 8000, 0, 3);
    pm[1].Trace = 1;
    FinishPreset(*this, 1e-5, 1.0, 2);
}

void TMainWnd::CMVelocity2(TMessage&) {
    DropDataTable(*this);
    CurrentWork = VEL2;
    WorkPictureNumber = 9;
    pm[0].init(i18n::tr("Słońce"), 1.99e30, 0, 0, 0, 0, 5);
    pm[1].init(i18n::tr("Ziemia"), 5.98e24, 0, -1.49e11, 29700, 0, 5);
    pm[1].Trace = 1;
    pm[2].init(i18n::tr("Satelita"), 1000, 3.8e8, -1.49e11, 29700, 1030, 5);
    pm[2].Trace = 1;
    FinishPreset(*this, 1e-9, 150.0, 3);
}
