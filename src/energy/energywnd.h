// energywnd.h - the "Bilans energii" window: a second top-level window of the program that
// plots the energies of the current run (an EnergySeries that its owner keeps) as it goes.
//
// The simulation loop runs inside the main window's paint and looks only at the main
// window's messages, so while it runs this window is served from the loop: after each new
// point (Sampled) and while the loop waits for its pace (HandleWaiting). It repaints at most
// about ten times a second of wall-clock time, so the loop keeps its speed.
//
//   EnergyWnd = std::make_unique<TEnergyWnd>(this, energy); // the series it plots, kept by us
//   EnergyWnd->Open();                    // the menu command: open, or bring to the front
//   ... in the loop: EnergyWnd->Sampled(); after it: EnergyWnd->LoopEnded();
#pragma once

#include "energy/energy_series.h"
#include "platform/owl/owl.h"

#include <cstdint>

class TEnergyWnd : public TWindow {
public:
    // A window owned by `Parent` (destroyed with it) that plots `series`, which must outlive
    // it. Not created yet.
    TEnergyWnd(TWindowsObject* Parent, const EnergySeries& series);

    void GetWindowClass(WNDCLASS& WndClass) override;
    const char* GetClassName() override;
    void Paint(HDC DC, PAINTSTRUCT& PaintInfo) override;

    // Creates and shows the window, or brings it to the front when it is open already.
    void Open();
    bool IsOpen() const { return static_cast<bool>(HWindow); }
    // The series changed outside the loop: the window is repainted in turn.
    void SeriesChanged();
    // From the loop, after a point was added: repaints when a frame is due, and handles what
    // waits for the window (its Close box, a size change, a pending repaint).
    void Sampled();
    // Handles what waits for the window, without repainting for new points.
    void HandleWaiting();
    // The loop has ended: points not shown yet are shown at the next repaint.
    void LoopEnded();

private:
    const EnergySeries& series_;
    std::uint64_t painted_at_ = 0; // GetMicroseconds() of the last paint
    bool behind_ = false;          // points were added since the last paint
};
