// winmain.h - the start-up: the application object and the pictures that the entry point loads.
//
// WinMain (declared by the framework) loads the seventeen pictures into Gif from the search
// path (program_data.h), runs TestApp "KMApp" until its main window has been closed, and
// deletes the pictures.
#pragma once

#include "platform/owl/owl.h"

class TestApp : public TApplication {
public:
    using TApplication::TApplication;
    ~TestApp() override;

    // The main window: a TMainWnd with no parent, titled "Kulmera v.1.0".
    void InitMainWindow() override;
    // Nothing waits: a run that the last message paused goes on (TMainWnd::ResumeRun).
    void IdleAction() override;
};

// The file read into each picture slot 0 to 16.
const char* PictureFileName(int slot);

// Creates the seventeen pictures in Gif[0 .. 16] and reads each from the search path; a file
// that is missing or unreadable leaves its picture empty. In each folder of the path, a picture
// in the folder of the language in use ("en/g025.gif", its caption in English) comes first.
// Returns how many were read.
int LoadPictures();
// Deletes the pictures and empties the slots.
void FreePictures();
