// program_session.h - the program started without its message loop, for an entry point that
// drives it itself (the batch mode): the application "KMApp" and its main window made as
// WinMain makes them, their messages handled by whoever runs the host.
//
//   ProgramSession program(/*pictures=*/false);
//   host.run_until_idle();
//   if (program.started() && program.load(bytes, error)) { step program.bodies() ... }
#pragma once

#include "integrators/integrator.h"
#include "model/integration_method.h"
#include "model/punkt_materialny.h"
#include "platform/win16.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class TestApp;
class TMainWnd;

class ProgramSession {
public:
    // Loads the pictures when `pictures` is set (only a picture of the scene needs them), then
    // creates the application and its main window on the current host.
    explicit ProgramSession(bool pictures);
    // The application and its window, then the pictures.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The main window exists and the application started without an error.
    bool started() const;
    // The main window (null when it was not created).
    HWND window() const;
    // Makes the system in `bytes` (a system file's bytes, as on disk) the current one, as
    // loading the file does: true. False, with `error` naming the line, when the bytes are
    // not a whole system; nothing changes then.
    bool load(std::string_view bytes, std::string& error);
    // The time display shows where the run stands now, not its last refresh.
    void show_time();
    // The bodies in use; valid until the system changes.
    std::span<PunktMaterialny> bodies();
    // Makes `method` the program's, as "Metoda całkowania" does.
    void use_method(IntegrationMethod method);
    // What the program steps its bodies with (its method, and what the method keeps between
    // steps).
    integrators::Integrator& integrator();
    // The adaptive method went on at its floor in a step of the window's loop since the run's
    // start (the energy window tells it).
    bool floor_reached() const;

private:
    TMainWnd* main() const;

    std::unique_ptr<TestApp> app_;
};
