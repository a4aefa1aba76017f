// mainwnd.h - the main window: the instrument panel on the left, the scene on the right, and
// the state that every part of the user interface shares (bodies, displays, stars, tool mode).
//
// Where each part lives:
//   mainwnd.cpp        construction, window class, set-up, closing, size and activation, About,
//                      the binding of every handler to its message number
//   paint.cpp          Paint (the panel, the mode's background and the simulation loop), Star,
//                      PunktMaterialny::draw
//   commands.cpp       WMCommand: the body and simulation menu; UseMethod, the submenu
//                      "Metoda całkowania"
//   mouse.cpp          the five mouse handlers: tools, launch arrow, cursor
//   velocity.cpp       the cosmic-velocity presets
//   files.cpp          loading and saving a system
//   data_table.cpp     PunktMaterialny::data_table
//   pace_keys.cpp      WMChar, ShowPace: the keys that change the pace of the loop, the title
//   energy_window.cpp  CMEnergy and RestartEnergy: the "Bilans energii" window and its series
//   view_input.cpp     the "Widok" menu, its keys, the wheel and the middle button, and what
//                      the teacher's view asks of the window after each
//
// What was added beyond the first program lives in folders of its own and is reached through
// small interfaces: the pace (src/pace), the energy series and window (src/energy), file
// replacement (src/fileio), the dialogs' numbers (src/dialog_numbers), the integration methods
// (src/integrators: the Integrator that the loop steps the bodies with), the guide that CMHelp
// opens (src/help), the teacher's view (src/views).
//
// Screen coordinates are client pixels, x right, y down; int members are 16-bit, as the
// program's screen arithmetic wraps at 16 bits.
#pragma once

#include "energy/energy_series.h"
#include "instruments/display.h"
#include "integrators/integrator.h"
#include "model/integration_method.h"
#include "model/punkt_materialny.h"
#include "platform/owl/owl.h"
#include "platform/win16.h"
#include "views/teacher_view.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Width of the instrument panel at the left of the client area.
inline constexpr int X_PANEL = 100;
// Size of a body's data table; its shadow adds 5 pixels to the right and below.
inline constexpr int TABLE_W = 190;
inline constexpr int TABLE_H = 200;

// Posted by SetupWindow when a system file was named at start-up: loads it from the message
// loop, once the window has been shown.
inline constexpr UINT WM_LOADSTARTUPFILE = WM_USER + 100;

// The commands of the submenu "Metoda całkowania": kMethodCommandFirst + the method's number.
inline constexpr UINT kMethodCommandFirst = 210;
inline constexpr UINT kMethodCommandLast = 213;
// "Wyczyść ślady": the scene without the traces, the run going on.
inline constexpr UINT kClearTracesCommand = 208;

// The tool and work mode of the main window.
enum TWork : int {
    NO_WORK = 0,   // declared, never entered
    SIMUL = 1,     // ordinary simulation of the user's bodies
    VEL1 = 2,      // first cosmic-velocity demonstration
    VEL2 = 3,      // second cosmic-velocity demonstration
    DATATABLE = 4, // simulation paused for a body's data table
    MEASURE = 5,   // left button held in SIMUL: the pointer's world coordinates are shown
};

// Slot of Gif shown as the panel picture: 7 gravitation, 8 first and 9 second cosmic velocity.
extern std::int16_t WorkPictureNumber;

// The tool cursors (loaded by the main window's constructor) and the system arrow.
extern HCURSOR I_Cursor;   // body data table shown
extern HCURSOR M_Cursor;   // measuring
extern HCURSOR V1_Cursor;  // launch arrow of the first cosmic velocity
extern HCURSOR V2_Cursor;  // launch arrow of the second cosmic velocity
extern HCURSOR Arr_Cursor; // everywhere else

class TEnergyWnd;
namespace views {
class TOrbitWnd;
}

class TMainWnd : public TWindow {
public:
    std::int16_t xtmp = -1, ytmp = -1; // top-left of the area saved under a data table; -1: none
    HDC Tmp_DC;                        // memory context holding that area while xtmp != -1
    HBITMAP Tmp_BMP;                   // its 195 x 205 bitmap
    std::int16_t StarX[40]{};          // the star field of the cosmic-velocity modes
    std::int16_t StarY[40]{};
    std::int16_t NStars = 0;  // 20 to 39; 0 before the first size change
    std::int16_t StarT[40]{}; // 1 a large star, 0 a small one
    PunktMaterialny pm[50]{}; // the bodies; pm[0] .. pm[PMNumber - 1] are in use
    display ds[7]{};          // the panel's displays (G, scale, time, pointer x and y, launch)
    TWork CurrentWork = SIMUL;
    std::int16_t PMNumber = 0;               // 0 to 10
    std::int16_t OldVx = -100, OldVy = -100; // tip of the last launch arrow; -100: none
    // Whether the run was going when a body's data table paused it: closing the table lets it
    // go on, or leaves it stopped.
    bool TablePausedRun = false;
    EnergySeries energy;                        // the energies of the current run, from the loop
    std::unique_ptr<TEnergyWnd> EnergyWnd;      // "Bilans energii"; null until first opened
    integrators::Integrator integrator;         // the step's method and what it keeps between steps
    views::TeacherView view;                    // the "Widok" menu's overlays, frame and colours
    std::unique_ptr<views::TOrbitWnd> OrbitWnd; // "Orbity"; null until first opened

    TMainWnd(TWindowsObject* Parent, const char* Title);
    ~TMainWnd() override;

    BOOL CanClose() override;
    void GetWindowClass(WNDCLASS& WndClass) override;
    void SetupWindow() override;
    // The panel, the mode's background and, while Simulate is set, the simulation loop: it
    // returns only when a message other than a mouse move waits or a demonstration ends.
    // While the run is stopped, the bodies where they stand.
    void Paint(HDC DC, PAINTSTRUCT& PaintInfo) override;
    // Called when no message waits: while Simulate is set in SIMUL, VEL1 or VEL2, the scene is
    // invalidated without erasing, so the loop is entered again. Whatever message ended the
    // last pass (a key, a command, a closed dialog, a move over the menu bar), the run thus
    // goes on once it has been handled; measuring and a shown data table keep it frozen.
    void ResumeRun();

    void WMActivate(TMessage& Msg);
    void WMLButtonDown(TMessage& Msg);
    void WMLButtonUp(TMessage& Msg);
    void WMRButtonDown(TMessage& Msg);
    void WMRButtonUp(TMessage& Msg);
    void WMouseMove(TMessage& Msg);
    // The default erase with the class brush; the launch arrow and everything drawn in the
    // scene go with it.
    void WMEraseBkgnd(TMessage& Msg);
    void WMSize(TMessage& Msg);
    // Every menu command first: the body and simulation menu, the demonstrations' Start and
    // Stop; everything else goes to the framework's dispatch (CM_FIRST + id).
    void WMCommand(TMessage& Msg) override;
    // '+' doubles and '-' halves the pace of the simulation loop; the title shows it. Space
    // pauses and resumes the run (TogglePause).
    void WMChar(TMessage& Msg);
    // Escape closes a body's data table that is shown; the teacher's view takes its keys (V, F,
    // N, C, Home, PageUp, PageDown, the arrows).
    void WMKeyDown(TMessage& Msg);
    // Draws the window as it starts, then opens the file named at start-up (OpenSystemFile).
    void WMLoadStartupFile(TMessage& Msg);
    // The teacher's view: the wheel's zoom about the pointer, the middle button's drag of the
    // picture.
    void WMMouseWheel(TMessage& Msg);
    void WMMButtonDown(TMessage& Msg);
    void WMMButtonUp(TMessage& Msg);

    void CMFileLoad(TMessage& Msg);  // 100
    void CMFileSave(TMessage& Msg);  // 101
    void CMAbout(TMessage& Msg);     // 102
    void CMQiut(TMessage& Msg);      // 103
    void CMVelocity1(TMessage& Msg); // 400
    void CMVelocity2(TMessage& Msg); // 401
    void CMEnergy(TMessage& Msg);    // 207: opens "Bilans energii"
    void CMHelp(TMessage& Msg);      // 104: the guide, in the desktop's browser

    // A new run, or the system changed under the current one: the energy series starts again
    // at the loop's next step.
    void RestartEnergy();
    // The body table changed (`removed`: the index of a deleted body, else -1): the teacher's
    // view follows it, and its submenus list the bodies.
    void ViewBodiesChanged(int removed = -1);
    // A command of the "Widok" menu, and a key of the view's.
    void ViewCommand(UINT id);
    void ViewKey(WPARAM key);
    // Does what the teacher's view asks after an input: the overlays drawn again, the traces
    // cleared (as a change of S does), S shown anew, the colours changed, the menu's marks.
    void ApplyViewEffect(const views::ViewEffect& effect);
    // The overlays of the teacher's view drawn anew at once over the scene as it stands.
    void RedrawOverlays();
    // The scene's rectangle: right of the panel, the whole client height.
    RECT SceneRect() const;
    // Makes `method` the step's from the next step on, mid-run too: checked in "Metoda
    // całkowania", named by the energy window, whose drift starts again for it.
    void UseMethod(IntegrationMethod method);
    // The time display shows GlobalT now (in hours), not at the loop's next refresh.
    void ShowTime();
    // Stops the run (Simulate = 0) and shows the time it reached.
    void StopRun();
    // Space: a run going on stops; a stopped one goes on where it stopped, or, in a
    // demonstration that has not begun or is over, is launched as its "&Start" launches it.
    // Nothing while measuring or while a data table is up.
    void TogglePause();
    // Whether the demonstration's satellite has reached the Earth (first) or the Sun (second);
    // false in the general mode.
    bool DemonstrationOver() const;

    // Net gravitational force on every body in use, from the current positions.
    void CalcF();
    // One star centred at (x, y): a plus of 5 pixels, or 17 pixels when t is non-zero.
    void Star(HDC DC, int x, int y, int t);
    // Loads the system file at `path` as the load command does once its dialog has answered:
    // a file that cannot be read or holds no system is told in a box and changes nothing,
    // the picture included; a system loaded is drawn in the whole window afresh.
    void OpenSystemFile(const char* path);
    // Makes the system in `zb` (a system file's bytes, as on disk) the current one: the
    // parameters, the bodies, both body submenus, the simulation stopped; 1. When the bytes
    // are not a whole system nothing changes: 0, and `error` tells why, naming the line.
    int DataLoad(std::string_view zb, std::string& error);
    // The bytes of a system file for the current system into `zb`, and the simulation
    // stopped; 1. 0 when a body cannot be stored, with `error` naming it.
    int DataSave(std::string& zb, std::string& error);

private:
    std::string startup_file_; // to be opened by WMLoadStartupFile; empty: none
    // The method named at start-up; it outlasts the start-up file's own.
    std::optional<IntegrationMethod> startup_method_;

    // The launch arrow as the screen shows it, drawn by the drag and gone with any erase of
    // the window; OldVx, OldVy, the launch point for Start, outlive it.
    bool ArrowShown = false;
    std::int16_t ArrowX = 0, ArrowY = 0;
    // The background was erased for the paint under way: the scene holds nothing drawn yet.
    bool BackgroundErased = false;
    // Minimised (the last WM_SIZE said so), and the client size the origin, the stars and
    // the view were last laid out for.
    bool Minimised = false;
    RECT LaidOut{};

    // The window's title: the program's name, and the pace when it is not the default.
    void ShowPace();

    // Ends the pause of a shown data table before the whole window is repainted: the saved
    // area is dropped and the run goes on if it was going.
    void ResumeFromDataTable();
    // Puts the screen under a shown data table back and ends its pause: the run goes on if it
    // was going when the table came.
    void CloseTable();
    // Binds every handler of the window to its message number.
    void BindHandlers();
};
