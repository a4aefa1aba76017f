// winmain.h - the application object and the pictures that the entry point loads.
//
// WinMain (declared by the framework) loads the seventeen pictures into Gif, runs TestApp
// "KMApp" until its main window has been closed, and deletes the pictures.
#pragma once

#include "platform/owl/owl.h"

#include <filesystem>
#include <string>
#include <vector>

class TestApp : public TApplication {
public:
    using TApplication::TApplication;
    ~TestApp() override;

    // The main window: a TMainWnd with no parent, titled "Kulmera v.1.0".
    void InitMainWindow() override;
    // Nothing waits: a run that the last message paused goes on (TMainWnd::ResumeRun).
    void IdleAction() override;
};

// A system file for the main window to load once it is up, as "Ładuj parametry układu" would
// (empty: none). Taken by the first main window that shows; set it before WinMain.
void SetStartupFile(std::string path);
// The file set with SetStartupFile, handed over once: later calls answer an empty path.
std::string TakeStartupFile();

// The file read into each picture slot 0 to 16.
const char* PictureFileName(int slot);

// The folders where a picture file is looked for, in order. The first folder where the file
// exists is the one it is read from, whether or not it reads.
std::vector<std::filesystem::path> PictureSearchPath();
// Replaces the search path (tests: no folder at all, or the build tree's pictures only).
void SetPictureSearchPath(std::vector<std::filesystem::path> folders);
// The working directory (an empty path) first, then the program's data directories.
std::vector<std::filesystem::path> DefaultPictureSearchPath();
// The program's own data directories, found from the executable's location.
std::vector<std::filesystem::path> ProgramDataDirectories();

// Creates the seventeen pictures in Gif[0 .. 16] and reads each from the search path; a file
// that is missing or unreadable leaves its picture empty. In each folder of the path, a picture
// in the folder of the language in use ("en/g025.gif", its caption in English) comes first.
// Returns how many were read.
int LoadPictures();
// Deletes the pictures and empties the slots.
void FreePictures();
