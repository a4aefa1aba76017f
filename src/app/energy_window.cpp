// energy_window.cpp - the main window's side of "Bilans energii": the command that opens the
// window, and the start of a new series.
#include "app/mainwnd.h"

#include "energy/energywnd.h"
#include "model/simulation.h"

#include <memory>

void TMainWnd::RestartEnergy() {
    energy.clear();
    if (EnergyWnd) EnergyWnd->SeriesChanged();
}

void TMainWnd::CMEnergy(TMessage&) {
    if (!EnergyWnd) EnergyWnd = std::make_unique<TEnergyWnd>(this, energy);
    EnergyWnd->Open({X_PANEL, ShiftX});
}
