// guide.h - the program's guide ("Pomoc" -> "Jak korzystać z programu"): an HTML file in the
// program's data folder, "pomoc/kulmera.html" in Polish and "pomoc/LANGUAGE/kulmera.html" in
// each other language, shown in the desktop's browser.
//
//   ShowGuide(HWindow, ProgramDataDirectories());
#pragma once

#include "platform/win16.h"

#include <filesystem>
#include <string_view>
#include <vector>

// The guide in `language` in the first of `data_folders` that has it; else the Polish guide in
// the first that has that; empty when none has either.
std::filesystem::path GuideFile(const std::vector<std::filesystem::path>& data_folders,
                                std::string_view language);

// Opens the guide in the language in use in the desktop's browser (ShellExecute). When no data
// folder has it, or nothing opens it, a box over `owner` says so, and where the file is.
void ShowGuide(HWND owner, const std::vector<std::filesystem::path>& data_folders);
