// commands.cpp - the main window's menu commands: the body and simulation menu and the
// demonstrations' Start and Stop; every other command goes to the framework's dispatch.
//
// Every command of the body and simulation menu ends in the general mode (picture 7, SIMUL),
// except a refused deletion and "Wyczyść ślady", which keeps the run as it is. The scene is
// erased only where the picture changes on purpose: a command or dialog that changed nothing
// leaves it as it was. A command that repaints while a body's data table is shown drops
// the saved screen area first, so the old picture is never put back over the new scene; one
// that does not repaint puts the screen under the table back, so no table is left behind.
#include "app/body_menus.h"
#include "app/globproc.h"
#include "app/mainwnd.h"
#include "app/obdlg.h"
#include "app/paramdlg.h"
#include "energy/energywnd.h"

#include "i18n/i18n.h"
#include "model/number_chars.h"
#include "model/simulation.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

void back_to_general(TMainWnd& w) {
    WorkPictureNumber = 7;
    w.CurrentWork = SIMUL;
}

// A new run: every body back on its initial values, the clock at 0, the energies to be
// sampled afresh.
void new_run(TMainWnd& w) {
    for (int i = 0; i < w.PMNumber; i++)
        w.pm[i].reset();
    GlobalT = 0;
    w.ShowTime();
    w.RestartEnergy();
}

void no_pictures(TMainWnd& w) {
    for (int i = 0; i < w.PMNumber; i++)
        w.pm[i].pxo = kNoPicture;
}

void repaint(TMainWnd& w) {
    DropDataTable(w);
    InvalidateRect(w.HWindow, nullptr, TRUE);
}

bool same_bits(double a, double b) {
    return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

// Whether the body dialog left `now` as it found `before`: everything it can change, bit for
// bit.
bool dialog_kept(const PunktMaterialny& before, const PunktMaterialny& now) {
    return std::strcmp(before.name, now.name) == 0 && same_bits(before.m, now.m) &&
           same_bits(before.x0, now.x0) && same_bits(before.y0, now.y0) &&
           same_bits(before.vx0, now.vx0) && same_bits(before.vy0, now.vy0) &&
           before.Trace == now.Trace && before.r == now.r;
}

void edit_body(TMainWnd& w, int i) {
    w.StopRun();
    const PunktMaterialny before = w.pm[i];
    w.GetApplication()->ExecDialog(new TObiektDial(&w, "ParamObiekt", &w.pm[i]));
    if (dialog_kept(before, w.pm[i])) {
        // A dialog that changed nothing leaves the run and its picture as they were.
        CloseDataTable(w);
    } else {
        RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
        new_run(w);
        w.ViewBodiesChanged();
        repaint(w);
    }
    back_to_general(w);
}

void delete_body(TMainWnd& w, int i) {
    const std::string question =
        i18n::format(i18n::tr("Czy chcesz usunąć obiekt: %s ?"), w.pm[i].name);
    if (MessageBox(w.HWindow, question.c_str(), i18n::tr("Ostrzeżenie"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    w.StopRun();
    for (int j = i + 1; j < w.PMNumber; j++)
        w.pm[j - 1] = w.pm[j];
    w.PMNumber = static_cast<std::int16_t>(w.PMNumber - 1);
    RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    new_run(w);
    w.ViewBodiesChanged(i);
    repaint(w);
    back_to_general(w);
}

void add_body(TMainWnd& w) {
    if (w.PMNumber >= kMaxMenuBodies) {
        CloseDataTable(w);
        MessageBox(w.HWindow, i18n::tr("Nie możesz użyć więcej niż 10 obiektów"),
                   i18n::tr("Informacja"), MB_ICONINFORMATION);
        back_to_general(w);
        return;
    }
    const int n = w.PMNumber;
    w.pm[n].init(i18n::tr("bez nazwy"), 1.0, 0, 0, 0, 0, 1);
    w.GetApplication()->ExecDialog(new TObiektDial(&w, "ParamObiekt", &w.pm[n]));
    w.PMNumber = static_cast<std::int16_t>(n + 1);
    RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    new_run(w);
    w.ViewBodiesChanged();
    repaint(w);
    back_to_general(w);
}

void simulation_parameters(TMainWnd& w) {
    const double G = StalaG, scale_x = SkalaX, scale_y = SkalaY, dt = DT;
    w.GetApplication()->ExecDialog(new TParamDial(&w, "ParamSymul"));
    // The potential energy is measured with G: the run's first point no longer compares.
    if (StalaG != G) w.RestartEnergy();
    w.ds[0].set(w.HWindow, static_cast<float>(StalaG));
    w.ds[1].set(w.HWindow, static_cast<float>(1 / SkalaX));
    if (same_bits(StalaG, G) && same_bits(SkalaX, scale_x) && same_bits(SkalaY, scale_y) &&
        same_bits(DT, dt)) {
        // Nothing changed: the picture stays as it is.
        CloseDataTable(w);
    } else {
        // Drawn again from scratch: the scale may have moved every picture.
        no_pictures(w);
        repaint(w);
    }
    back_to_general(w);
}

// The scene without the traces: the whole window erased and drawn again, the bodies where
// they stand, the run, its clock, its mode and its energies going on as they were.
void clear_traces(TMainWnd& w) {
    if (w.CurrentWork == DATATABLE) {
        // The table goes with the erase; the run it paused goes on, if it was going.
        DropDataTable(w);
        Simulate = w.TablePausedRun ? 1 : 0;
    }
    no_pictures(w);
    InvalidateRect(w.HWindow, nullptr, TRUE);
}

// "&Start": the run goes on from where it stopped, its clock, traces and energies with it.
// Only coming from a demonstration, whose scene gives way to the general one, does a run of
// its own begin, from where the bodies stand.
void start(TMainWnd& w) {
    const bool from_demonstration = w.CurrentWork == VEL1 || w.CurrentWork == VEL2;
    if (!from_demonstration) CloseDataTable(w);
    back_to_general(w);
    Simulate = 1;
    if (from_demonstration) {
        repaint(w);
        GlobalT = 0;
        w.ShowTime();
        no_pictures(w);
        w.RestartEnergy();
    } else {
        w.ResumeRun();
    }
}

// "Usuń wszystkie obiekty", once confirmed as deleting one body is: no body left, and a new,
// empty run. Any other answer changes nothing; with no body there is nothing to ask.
void delete_all(TMainWnd& w) {
    if (w.PMNumber > 0 && MessageBox(w.HWindow, i18n::tr("Czy chcesz usunąć wszystkie obiekty ?"),
                                     i18n::tr("Ostrzeżenie"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RebuildBodyMenus(w.HWindow, w.pm, 0);
    w.PMNumber = 0;
    w.ViewBodiesChanged();
    w.StopRun();
    new_run(w);
    repaint(w);
    back_to_general(w);
}

// The drag point relative to a screen point, formed in 16 bits as the window does.
double offset(int from, int to) {
    return static_cast<std::int16_t>(from - to);
}

void start_demonstration(TMainWnd& w, RECT scene) {
    if (w.CurrentWork != VEL1 && w.CurrentWork != VEL2) {
        // No demonstration to launch: the general run goes on, as "&Start" lets it.
        CloseDataTable(w);
        Simulate = 1;
        w.ResumeRun();
        return;
    }
    Simulate = 1;
    if (w.CurrentWork == VEL1) {
        PunktMaterialny& s = w.pm[1];
        s.init(i18n::tr("Satelita"), 1000, 0, -6.4e6, 8000, 0, 3);
        s.Trace = 1;
        s.y = s.y0 = offset(w.OldVy, ShiftY) / SkalaY;
        s.vx = s.vx0 = offset(w.OldVx, ShiftX) / 0.01;
    }
    if (w.CurrentWork == VEL2) {
        w.pm[0].pxo = kNoPicture;
        w.pm[1].init(i18n::tr("Ziemia"), 5.98e24, 0, -1.49e11, 29700, 0, 5);
        w.pm[1].Trace = 1;
        PunktMaterialny& s = w.pm[2];
        s.init(i18n::tr("Satelita"), 1000, 3.8e8, -1.49e11, 29700, 1030, 3);
        s.Trace = 1;
        s.x = s.x0 = offset(w.OldVx, ShiftX) / SkalaX;
        // Never inside the Earth: the satellite then sits on its surface, right of the centre.
        if (std::fabs(s.x0) < 6.4e6) s.x = s.x0 = 6.4e6;
        s.vy = s.vy0 = offset(w.OldVy + 149, ShiftY) / 0.01;
    }
    // The satellite (and the Earth) come back under their own names whatever stood there.
    RebuildBodyMenus(w.HWindow, w.pm, w.PMNumber);
    w.ViewBodiesChanged();
    DropDataTable(w);
    InvalidateRect(w.HWindow, &scene, TRUE);
    GlobalT = 0;
    w.ShowTime();
    w.RestartEnergy();
}

} // namespace

void TMainWnd::WMCommand(TMessage& Msg) {
    const WORD ID = Msg.WParam;
    const int index = ID % 100; // of a body command
    RECT rc;
    GetClientRect(HWindow, &rc);
    rc.left = X_PANEL;

    if (views::IsViewCommand(ID)) {
        ViewCommand(ID);
        return;
    }
    // Body commands address only live bodies; the submenus always list exactly those.
    if (ID >= kEditBodyFirst && ID < kEditBodyFirst + kMaxMenuBodies) {
        if (index < PMNumber) edit_body(*this, index);
        return;
    }
    if (ID >= kDeleteBodyFirst && ID < kDeleteBodyFirst + kMaxMenuBodies) {
        if (index < PMNumber) delete_body(*this, index);
        return;
    }
    if (ID >= kMethodCommandFirst && ID <= kMethodCommandLast) {
        UseMethod(static_cast<IntegrationMethod>(ID - kMethodCommandFirst));
        return;
    }
    switch (ID) {
    case 200:
        add_body(*this);
        break;
    case 202:
        simulation_parameters(*this);
        break;
    case 203:
        start(*this);
        break;
    case 204:
        CloseDataTable(*this);
        back_to_general(*this);
        StopRun();
        break;
    case 205: // a new run from the initial values, stopped, its clock at 0
        StopRun();
        new_run(*this);
        repaint(*this);
        back_to_general(*this);
        break;
    case 206:
        delete_all(*this);
        break;
    case kClearTracesCommand:
        clear_traces(*this);
        break;
    case 403:
        start_demonstration(*this, rc);
        break;
    case 404:
        StopRun();
        OldVy = -100;
        OldVx = -100;
        break;
    default:
        TWindowsObject::WMCommand(Msg);
        break;
    }
}

void TMainWnd::UseMethod(IntegrationMethod method) {
    static_assert(kMethodCommandLast - kMethodCommandFirst + 1 == std::size(kIntegrationMethods));
    integrator.set_method(method);
    // Checked even when it was the method already: the host may have shown another choice.
    CheckMenuRadioItem(GetMenu(HWindow), kMethodCommandFirst, kMethodCommandLast,
                       kMethodCommandFirst + static_cast<UINT>(method), MF_BYCOMMAND);
    if (energy.method() == method) return;
    energy.set_method(method);
    if (EnergyWnd) EnergyWnd->SeriesChanged();
}
