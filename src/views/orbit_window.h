// orbit_window.h - "Orbity": a window of its own with the orbit table of the current system,
// kept up to date while the run goes.
//
// The simulation loop runs inside the main window's paint and looks only at the main window's
// messages, so while it runs this window is served from the loop (Tick), at most twice a
// second of wall-clock time. The window asks its owner for the table whenever it paints.
//
//   orbits = std::make_unique<TOrbitWnd>(mainWindow, [this] { return MakeOrbitTable(...); });
//   orbits->Open();                     // the menu command
//   ... in the loop: orbits->Tick();
#pragma once

#include "platform/owl/owl.h"
#include "views/orbit_table.h"

#include <cstdint>
#include <functional>

namespace views {

class TOrbitWnd : public TWindow {
public:
    using Source = std::function<OrbitTable()>;
    TOrbitWnd(TWindowsObject* parent, Source source);

    void GetWindowClass(WNDCLASS& WndClass) override;
    const char* GetClassName() override;
    void Paint(HDC DC, PAINTSTRUCT& PaintInfo) override;

    // Creates and shows the window, or brings it to the front when it is open already.
    void Open();
    bool IsOpen() const { return static_cast<bool>(HWindow); }
    // The system changed: the table is drawn again.
    void Changed();
    // From the loop: repaints when due, and handles what waits for the window.
    void Tick();

private:
    Source source_;
    std::uint64_t painted_at_ = 0;
};

} // namespace views
