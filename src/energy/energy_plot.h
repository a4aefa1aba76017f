// energy_plot.h - what the "Bilans energii" window shows: the kinetic, potential and total
// energy of the run against time, the relative drift of the total below them on a scale of
// its own, and a legend with the latest values. Numbers are written with the decimal comma.
//
//   DrawEnergyPlot(dc, client, series);                  // the whole client area
//   const EnergyPlotLayout at = LayoutEnergyPlot(client, series);
//   at.x_of(t / 3600), at.y_of_energy(joules)            // where a point of the series lies
#pragma once

#include "energy/energy_series.h"
#include "platform/win16.h"

#include <string>

// The colours of the four curves, on the dark blue of the plots.
inline constexpr COLORREF kKineticColour = RGB(255, 128, 0);
inline constexpr COLORREF kPotentialColour = RGB(0, 224, 255);
inline constexpr COLORREF kTotalColour = RGB(255, 255, 255);
inline constexpr COLORREF kDriftColour = RGB(255, 255, 0);

// A number of the window: gcvt's text with `digits` significant digits and the decimal
// separator of the language in use ("-6,08232e+10", "0,5" in Polish; "0.5" in English).
std::string PlotNumber(double value, int digits);

// A scale from lo to hi, both whole multiples of the tick spacing `step`.
struct PlotScale {
    double lo = 0, hi = 1, step = 0.2;
};

// A scale of about five ticks of 1, 2 or 5 times a power of ten that covers [lo, hi]. An
// empty span is widened around its value (by a tenth of it, or by 1 around 0); values that
// are not finite give 0 to 1.
PlotScale NiceScale(double lo, double hi);

struct EnergyPlotLayout {
    RECT energy;           // inside of the energy plot, client pixels (right, bottom excluded)
    RECT drift;            // inside of the drift plot, under it, on the same time axis
    RECT legend;           // the legend with the latest values, at the bottom
    PlotScale hours;       // time of both plots, h
    PlotScale joules;      // energy, J
    PlotScale drift_scale; // (E - E0) / |E0|

    // The pixel of a value: lo of a scale at the plot's left or bottom pixel, hi at its right
    // or top pixel, rounded to the nearest. Values off the scale lie outside the plot.
    int x_of(double hours) const;
    int y_of_energy(double joules) const;
    int y_of_drift(double drift) const;
};

// The smallest client area the window allows: every caption, number and legend line whole.
inline constexpr int kEnergyMinClientWidth = 300;
inline constexpr int kEnergyMinClientHeight = 300;

// Where everything goes in a client area of this size; any size works, a small one leaves
// the plots empty. The plots start right of the widest value number, so none is cut.
EnergyPlotLayout LayoutEnergyPlot(const RECT& client, const EnergySeries& series);
// Draws the whole client area. Points with a value that is not finite are left out and break
// their curve.
void DrawEnergyPlot(HDC dc, const RECT& client, const EnergySeries& series);
