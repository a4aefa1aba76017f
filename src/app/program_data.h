// program_data.h - what the program finds beside it: the folders searched for its pictures,
// its own data folders, and the system file and integration method named when it was started.
//
// Start-up (winmain.cpp) reads the pictures from the search path, the file dialogs start among
// the example systems of a data folder, and the main window opens the start-up file once it
// shows; main() and tests set them beforehand.
#pragma once

#include "model/integration_method.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A system file for the main window to load once it is up, as "Ładuj parametry układu" would
// (empty: none). Taken by the first main window that shows; set it before WinMain.
void SetStartupFile(std::string path);
// The file set with SetStartupFile, handed over once: later calls answer an empty path.
std::string TakeStartupFile();
// An integration method for the main window to use from the start, over the start-up file's;
// taken like the file.
void SetStartupMethod(IntegrationMethod method);
std::optional<IntegrationMethod> TakeStartupMethod();

// The folders where a picture file is looked for, in order. The first folder where the file
// exists is the one it is read from, whether or not it reads.
std::vector<std::filesystem::path> PictureSearchPath();
// Replaces the search path (tests: no folder at all, or the build tree's pictures only).
void SetPictureSearchPath(std::vector<std::filesystem::path> folders);
// The working directory (an empty path) first, then the program's data directories.
std::vector<std::filesystem::path> DefaultPictureSearchPath();
// The program's own data directories, found from the executable's location.
std::vector<std::filesystem::path> ProgramDataDirectories();
