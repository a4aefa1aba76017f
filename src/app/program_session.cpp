// program_session.cpp - the program made as WinMain makes it, without its message loop.
#include "app/program_session.h"

#include "app/mainwnd.h"
#include "app/winmain.h"

// Builds the application and its main window, then hands out that window's own state, so callers
// work on the live system and not on a copy. Only started() and window() allow for a null main
// window; the other methods need started() to be true first.
ProgramSession::ProgramSession(bool pictures) {
    if (pictures) LoadPictures();
    app_ = std::make_unique<TestApp>("KMApp", ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
    app_->InitApplication();
    app_->InitInstance();
}

ProgramSession::~ProgramSession() {
    // Reset by hand because members are destroyed after this body, which would free the pictures
    // while the window still existed.
    app_.reset();
    FreePictures();
}

TMainWnd* ProgramSession::main() const {
    // The main window of a TestApp is always its TMainWnd.
    return static_cast<TMainWnd*>(app_->MainWindow);
}

bool ProgramSession::started() const {
    return main() && app_->Status == 0;
}

HWND ProgramSession::window() const {
    return main() ? main()->HWindow : HWND();
}

bool ProgramSession::load(std::string_view bytes, std::string& error) {
    return main()->DataLoad(bytes, error) != 0;
}

void ProgramSession::show_time() {
    main()->ShowTime();
}

std::span<PunktMaterialny> ProgramSession::bodies() {
    TMainWnd* const w = main();
    return std::span<PunktMaterialny>(w->pm, w->PMNumber);
}

void ProgramSession::use_method(IntegrationMethod method) {
    main()->UseMethod(method);
}

integrators::Integrator& ProgramSession::integrator() {
    return main()->integrator;
}

bool ProgramSession::floor_reached() const {
    // Paint notes this from the step result's at_floor, so a caller stepping through integrator()
    // has to read at_floor itself.
    return main()->energy.floor_reached();
}
