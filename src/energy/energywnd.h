// energywnd.h - the "Bilans energii" window: a second top-level window of the program that
// plots the energies of the current run (an EnergySeries that its owner keeps) as it goes.
//
// The simulation loop runs inside the main window's paint and looks only at the main
// window's messages, so while it runs this window is served from the loop: after each new
// point (Sampled) and while the loop waits for its pace (HandleWaiting). It repaints at most
// about ten times a second of wall-clock time, so the loop keeps its speed.
//
//   EnergyWnd = std::make_unique<TEnergyWnd>(this, energy); // the series it plots, kept by us
//   EnergyWnd->Open({X_PANEL, ShiftX});   // the menu command: open, or bring to the front
//   ... in the loop: EnergyWnd->Sampled(); after it: EnergyWnd->LoopEnded();
#pragma once

#include "energy/energy_series.h"
#include "platform/owl/owl.h"

#include <cstdint>

// Where the owner's scene lies, as x in the owner's client area: the window, when it cannot
// stand beside its owner, covers the panel side and leaves the scene right of the centre free.
struct EnergyWindowScene {
    int panel_right = 0; // the scene starts here
    int centre_x = 0;    // the scene's centre (where the world origin is shown)
};

class TEnergyWnd : public TWindow {
public:
    // A window owned by `Parent` (destroyed with it) that plots `series`, which must outlive
    // it. Not created yet.
    TEnergyWnd(TWindowsObject* Parent, const EnergySeries& series);

    void GetWindowClass(WNDCLASS& WndClass) override;
    const char* GetClassName() override;
    void Paint(HDC DC, PAINTSTRUCT& PaintInfo) override;

    // Creates and shows the window, or brings it to the front when it is open already. It
    // first opens beside the owner, or over its panel side (PlaceEnergyWindow), then where the
    // user last put it and at the size last given, no smaller than its least size.
    void Open(const EnergyWindowScene& scene);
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

    void WMMove(TMessage& Msg);
    void WMSize(TMessage& Msg);

private:
    // Attr: where the window first opens.
    void Place(const EnergyWindowScene& scene);
    // Attr: where the window stands now, and its size.
    void Remember();

    const EnergySeries& series_;
    bool placed_ = false;          // Attr holds a place, the first one or the user's
    std::uint64_t painted_at_ = 0; // GetMicroseconds() of the last paint
    bool behind_ = false;          // points were added since the last paint
};
