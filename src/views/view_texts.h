// view_texts.h - every text that the teacher's view shows, in one place, marked for the
// catalogue and read through i18n::tr() where it is shown; the menu's own texts live with the
// menu in resources/. Unit symbols (m/s, km/s, N, au, d ...) are the same in every language.
#pragma once

#include "i18n/i18n.h"

namespace views::texts {

// The frame named in the scene's corner; %s: the body's name.
inline constexpr const char* kFollowCentre = N_("Śledzony: środek masy");
inline constexpr const char* kFollowBody = N_("Śledzony: %s");
inline constexpr const char* kRotateWith = N_("Obrót z: %s");
// TRANSLATORS: the body of a frame that is gone, as the frame's line names it.
inline constexpr const char* kFollowNothing = N_("nic");

// The legend beside its sample arrow; %s: the round value the arrow stands for ("10 km/s").
inline constexpr const char* kVelocityLegend = N_("prędkość %s");
inline constexpr const char* kForceLegend = N_("siła %s");

// Unit symbols.
inline constexpr const char* kMetresPerSecond = "m/s";
inline constexpr const char* kKilometresPerSecond = "km/s";
inline constexpr const char* kNewton = "N";
inline constexpr const char* kKiloNewton = "kN";
inline constexpr const char* kMegaNewton = "MN";
inline constexpr const char* kGigaNewton = "GN";
inline constexpr const char* kTeraNewton = "TN";
inline constexpr const char* kKilometre = "km";
inline constexpr const char* kAstronomicalUnit = "au";
inline constexpr const char* kSecond = "s";
inline constexpr const char* kDay = "d"; // the day's symbol

// The orbit table: a caption (%s: the central body), the column heads, what stands for a
// missing value, and the window's title.
inline constexpr const char* kOrbitCaption = N_("Orbity wokół: %s");
inline constexpr const char* kOrbitBody = N_("Ciało");
inline constexpr const char* kOrbitSemiMajorAxis = N_("półoś wielka a");
inline constexpr const char* kOrbitEccentricity = N_("mimośród e");
inline constexpr const char* kOrbitPeriod = N_("okres T");
inline constexpr const char* kOrbitOpen = N_("orbita otwarta");
inline constexpr const char* kOrbitNone = N_("brak orbity");
inline constexpr const char* kNoBodies = N_("Brak ciał.");
inline constexpr const char* kOrbitWindow = N_("Orbity");

} // namespace views::texts
