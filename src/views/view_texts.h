// view_texts.h - every text that the teacher's view shows, in one place: the menu's own texts
// live with the menu in resources/, these are the ones drawn in the scene and the orbit table.
#pragma once

namespace views::texts {

// The frame named in the scene's corner.
inline constexpr const char* kFollowCentre = "Śledzony: środek masy";
inline constexpr const char* kFollowBody = "Śledzony: "; // the body's name follows
inline constexpr const char* kRotateWith = "Obrót z: ";  // the body's name follows
inline constexpr const char* kFollowNothing = "nic";     // a frame's body that is gone

// The legend beside its sample arrow.
inline constexpr const char* kVelocityLegend = "prędkość ";
inline constexpr const char* kForceLegend = "siła ";

// Units, Polish style.
inline constexpr const char* kMetresPerSecond = "m/s";
inline constexpr const char* kKilometresPerSecond = "km/s";
inline constexpr const char* kNewton = "N";
inline constexpr const char* kKiloNewton = "kN";
inline constexpr const char* kMegaNewton = "MN";
inline constexpr const char* kGigaNewton = "GN";
inline constexpr const char* kTeraNewton = "TN";
inline constexpr const char* kMetre = "m";
inline constexpr const char* kKilometre = "km";
inline constexpr const char* kAstronomicalUnit = "au";
inline constexpr const char* kSecond = "s";
inline constexpr const char* kDay = "d"; // the day's symbol, as Polish textbooks write it

// The orbit table: a caption, the column heads and what stands for a missing value.
inline constexpr const char* kOrbitCaption = "Orbity wokół: "; // the central body follows
inline constexpr const char* kOrbitBody = "Ciało";
inline constexpr const char* kOrbitSemiMajorAxis = "półoś wielka a";
inline constexpr const char* kOrbitEccentricity = "mimośród e";
inline constexpr const char* kOrbitPeriod = "okres T";
inline constexpr const char* kOrbitOpen = "orbita otwarta";
inline constexpr const char* kOrbitNone = "brak orbity";
inline constexpr const char* kNoBodies = "Brak ciał.";
inline constexpr const char* kOrbitWindow = "Orbity"; // the window's title

} // namespace views::texts
