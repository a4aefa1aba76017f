// kulmera_resources.h - the program's own resources: the menu bar "MAINMENU", the dialog
// templates "PARAMOBIEKT" and "PARAMSYMUL", the cursors 116 to 119 and the icon "ProgramIcon".
//
// Usage: InstallResources(KulmeraResources()); once, before the application runs, and after the
// language is chosen (i18n::SetLanguage): the texts are those of that language.
#pragma once

#include "platform/user/resource.h"

// Resource ids, as the program loads them.
inline constexpr int IDC_INFO = 116;    // body data table shown
inline constexpr int IDC_MEASURE = 117; // coordinates being measured
inline constexpr int IDC_VEL1 = 118;    // launch arrow of the first cosmic velocity
inline constexpr int IDC_VEL2 = 119;    // launch arrow of the second cosmic velocity

// The whole table in the language in use (i18n::Language()), built on first use in that language
// and kept for the life of the program.
const ResourceTable& KulmeraResources();
