// velocity.cpp - the two cosmic-velocity presets: a prepared system, its scale and step, the
// demonstration's tool mode, the simulation stopped.
//
// A preset replaces the bodies by its own, so it lists them in the body submenus, and it
// forgets a shown data table: the erase below takes the table off the screen, and the area
// saved under it would otherwise come back over the demonstration at the next right-click.
#include "app/body_menus.h"
#include "app/globproc.h"
#include "app/mainwnd.h"

#include "model/simulation.h"

void TMainWnd::CMVelocity1(TMessage&) {
    DropDataTable(*this);
    CurrentWork = VEL1;
    WorkPictureNumber = 8;
    pm[0].init("Ziemia", 6e24, 0, 0, 0, 0, 1);
    pm[1].init("Satelita", 1000, 0, -6.4e6, 8000, 0, 3);
    pm[1].Trace = 1;
    SkalaY = 1e-5;
    SkalaX = 1e-5;
    DT = 1.0;
    PMNumber = 2;
    RebuildBodyMenus(HWindow, pm, PMNumber);
    Simulate = 0;
    OldVy = -100;
    OldVx = -100;
    StalaG = 6.67e-11;
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TMainWnd::CMVelocity2(TMessage&) {
    DropDataTable(*this);
    CurrentWork = VEL2;
    WorkPictureNumber = 9;
    pm[0].init("Słońce", 1.99e30, 0, 0, 0, 0, 5);
    pm[1].init("Ziemia", 5.98e24, 0, -1.49e11, 29700, 0, 5);
    pm[1].Trace = 1;
    pm[2].init("Satelita", 1000, 3.8e8, -1.49e11, 29700, 1030, 5);
    pm[2].Trace = 1;
    SkalaY = 1e-9;
    SkalaX = 1e-9;
    DT = 150.0;
    PMNumber = 3;
    RebuildBodyMenus(HWindow, pm, PMNumber);
    Simulate = 0;
    OldVy = -100;
    OldVx = -100;
    StalaG = 6.67e-11;
    InvalidateRect(HWindow, nullptr, TRUE);
}
