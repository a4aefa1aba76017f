// files.cpp - loading and saving a system through the file dialogs.
//
// A load reads the whole file first and makes it the current system only when all of it is
// one: a refused file leaves the bodies, the submenus and the parameters as they were. A save
// writes a new file beside the chosen one and renames it over it, so that a failed save never
// leaves a half-written file in place of a good one. Every failure is told in a box with the
// stop icon. Only a system loaded draws the window again: a save or a refused file leaves the
// picture as it was.
#include "app/body_menus.h"
#include "app/globproc.h"
#include "app/mainwnd.h"
#include "fileio/file_access.h"
#include "i18n/i18n.h"

#include "model/simulation.h"
#include "model/system_file.h"

#include <cassert>
#include <cerrno>
#include <string>

namespace {

// The three buffers that the file dialogs are given: name, title, filter.
constexpr int kBufferSize = 256;

void ShowError(HWND window, const std::string& text) {
    MessageBox(window, text.c_str(), i18n::tr("Błąd"), MB_OK | MB_ICONSTOP);
}

// The whole window erased and drawn again: no picture of the old scene survives, so no body
// has one to erase, and a data table shown is dropped.
void RepaintAll(TMainWnd& w) {
    DropDataTable(w);
    for (int i = 0; i < w.PMNumber; i++)
        w.pm[i].pxo = w.pm[i].pyo = kNoPicture;
    InvalidateRect(w.HWindow, nullptr, TRUE);
}

// Puts `bytes` in the file at `path` whole or not at all. 0 (and errno) when the file cannot
// be written; the old file is then as it was.
int ReplaceFile(const std::string& path, const std::string& bytes) {
    FileReplacement out;
    return out.begin(path) && out.write(bytes) && out.commit() ? 1 : 0;
}

// Runs the open or save dialog; true when a name was confirmed. A full path longer than the
// dialog's buffer is told in a box and ends the command like a cancel.
bool ChooseFile(HWND window, OPENFILENAME& ofn, bool save) {
    if (save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn)) return true;
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        ShowError(window, i18n::format(save ? i18n::tr("Nie można zapisać pliku: %s.")
                                            : i18n::tr("Nie można otworzyć pliku: %s."),
                                       FileErrorReason(ENAMETOOLONG)));
    return false;
}

} // namespace

void TMainWnd::CMFileLoad(TMessage&) {
    char szFile[kBufferSize];
    char szFileTitle[kBufferSize] = "";
    char szFilter[kBufferSize];
    OPENFILENAME ofn;
    prepareOFNStruct(HWindow, ofn, szFile, kBufferSize, szFileTitle, kBufferSize, szFilter,
                     kBufferSize);
    // Cancelled, or a name too long for the buffer (told): nothing changes.
    if (!ChooseFile(HWindow, ofn, false)) return;
    RememberFolder(ofn.lpstrFile);
    OpenSystemFile(ofn.lpstrFile);
}

void TMainWnd::OpenSystemFile(const char* path) {
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes)) {
        CloseDataTable(*this);
        ShowError(HWindow, i18n::format(i18n::tr("Nie można otworzyć pliku %1$s: %2$s."), path,
                                        FileErrorReason(errno)));
    } else if (!DataLoad(bytes, error)) {
        CloseDataTable(*this);
        ShowError(HWindow, i18n::format(i18n::tr("Plik %1$s nie zawiera układu ciał.\n%2$s\n"
                                                 "Dotychczasowy układ pozostał bez zmian."),
                                        path, error));
    } else {
        RepaintAll(*this);
    }
}

void TMainWnd::CMFileSave(TMessage&) {
    char szFile[kBufferSize];
    char szFileTitle[kBufferSize] = "";
    char szFilter[kBufferSize];
    OPENFILENAME ofn;
    prepareOFNStruct(HWindow, ofn, szFile, kBufferSize, szFileTitle, kBufferSize, szFilter,
                     kBufferSize);
    // A save takes a new name and asks before replacing a file: the must-exist flag of the
    // open dialog would refuse every new name.
    ofn.Flags = (ofn.Flags & ~OFN_FILEMUSTEXIST) | OFN_OVERWRITEPROMPT;
    // A name typed without an extension while "*.kul" is chosen becomes NAME.kul, a file the
    // load dialog then shows; with "*.*" chosen it stays as typed.
    ofn.lpstrDefExt = "kul";
    // A folder the save can write, never the examples' read-only one.
    const std::string folder = SaveFolder();
    ofn.lpstrInitialDir = folder.c_str();
    if (!ChooseFile(HWindow, ofn, true)) return;
    RememberFolder(ofn.lpstrFile);

    std::string bytes;
    std::string error;
    // The system and its picture stay as they are; a table shown is put away first.
    CloseDataTable(*this);
    if (!DataSave(bytes, error))
        ShowError(HWindow, error);
    else if (!ReplaceFile(ofn.lpstrFile, bytes))
        ShowError(HWindow, i18n::format(i18n::tr("Nie można zapisać pliku %1$s: %2$s."),
                                        ofn.lpstrFile, FileErrorReason(errno)));
    else
        RememberWrittenFolder(ofn.lpstrFile);
}

int TMainWnd::DataLoad(std::string_view zb, std::string& error) {
    SystemFileParseResult read = parse_system_file(zb);
    if (!read.system) {
        error = read.error.message;
        return 0;
    }
    const SystemFile& system = *read.system;
    assert(system.bodies.size() <= std::size_t(kMaxMenuBodies));

    // The scales take effect before the first body is placed on the screen.
    DT = system.DT;
    SkalaX = system.SkalaX;
    SkalaY = system.SkalaY;
    StalaG = system.StalaG;
    PMNumber = 0;
    for (const SystemFileBody& b : system.bodies) {
        PunktMaterialny& p = pm[PMNumber];
        p.init(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r);
        p.Trace = b.trace ? 1 : 0;
        PMNumber = static_cast<std::int16_t>(PMNumber + 1);
    }
    RebuildBodyMenus(HWindow, pm, PMNumber);
    ViewBodiesChanged();
    // A new run of the loaded system, stopped, its clock at 0; the panel shows its G and S
    // from the next paint on.
    GlobalT = 0;
    StopRun();
    RestartEnergy();
    UseMethod(system.method);
    ds[0].set_value(static_cast<float>(StalaG));
    ds[1].set_value(static_cast<float>(1 / SkalaX));
    return 1;
}

int TMainWnd::DataSave(std::string& zb, std::string& error) {
    // A confirmed save stops the simulation, written or not.
    StopRun();
    SystemFile system{DT, SkalaX, SkalaY, StalaG, {}, integrator.method()};
    for (int i = 0; i < PMNumber; i++) {
        const PunktMaterialny& p = pm[i];
        system.bodies.push_back({p.name, p.m, p.x, p.y, p.vx, p.vy, p.r, p.Trace != 0});
    }
    SystemFileWriteResult written = write_system_file(system);
    if (!written.bytes) {
        error = written.error.message;
        return 0;
    }
    zb = std::move(*written.bytes);
    return 1;
}
