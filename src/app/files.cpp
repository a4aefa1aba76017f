// files.cpp - loading and saving a system through the file dialogs.
//
// A load reads the whole file first and makes it the current system only when all of it is
// one: a refused file leaves the bodies, the submenus and the parameters as they were. A save
// writes a new file beside the chosen one and renames it over it, so that a failed save never
// leaves a half-written file in place of a good one. Every failure is told in a box with the
// stop icon; a confirmed dialog ends with the whole window drawn again in any case.
#include "app/body_menus.h"
#include "app/globproc.h"
#include "app/mainwnd.h"

#include "model/simulation.h"
#include "model/system_file.h"

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The three buffers that the file dialogs are given: name, title, filter.
constexpr int kBufferSize = 256;

// An errno of a failed file operation, for the user: every error that opening, reading,
// writing, syncing or renaming a file can meet.
std::string Reason(int error) {
    switch (error) {
    case ENOENT:
        return "nie ma takiego zbioru ani katalogu";
    case EACCES:
    case EPERM:
        return "brak uprawnień";
    case EISDIR:
        return "to jest katalog";
    case ENOTDIR:
        return "część ścieżki nie jest katalogiem";
    case ENOSPC:
        return "brak miejsca na dysku";
    case EDQUOT:
        return "przekroczony przydział miejsca na dysku";
    case EFBIG:
        return "zbiór przekroczyłby dopuszczalny rozmiar";
    case EROFS:
        return "dysk jest tylko do odczytu";
    case ENAMETOOLONG:
        return "nazwa jest zbyt długa";
    case ELOOP:
        return "zbyt wiele dowiązań symbolicznych (dowiązania tworzą pętlę)";
    case EEXIST:
        // Only the new file written beside the old one is created exclusively.
        return "wszystkie nazwy zbioru tymczasowego w tym katalogu są zajęte";
    case EIO:
        return "błąd odczytu lub zapisu na dysku";
    case ENODEV:
    case ENXIO:
        return "to nie jest zwykły zbiór";
    case EMFILE:
    case ENFILE:
        return "otwartych jest zbyt wiele zbiorów";
    case ENOMEM:
        return "brak pamięci";
    case EBUSY:
    case ETXTBSY:
        return "zbiór jest zajęty";
    case EAGAIN:
        return "zbiór jest chwilowo niedostępny";
    case EOVERFLOW:
        return "zbiór jest zbyt duży";
    case EMLINK:
        return "zbyt wiele dowiązań do zbioru";
    case EINVAL:
    case EOPNOTSUPP:
        return "system plików nie pozwala na tę operację";
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
        return "zbiór sieciowy jest niedostępny";
    default:
        return "błąd systemu nr " + std::to_string(error);
    }
}

// 0 with errno set to `error`: the failure of a file operation.
int Failed(int error) {
    errno = error;
    return 0;
}

void ShowError(HWND window, const std::string& text) {
    MessageBox(window, text.c_str(), "Błąd", MB_OK | MB_ICONSTOP);
}

// The whole window erased and drawn again: no picture of the old scene survives, so no body
// has one to erase, and a data table shown is dropped.
void RepaintAll(TMainWnd& w) {
    DropDataTable(w);
    for (int i = 0; i < w.PMNumber; i++)
        w.pm[i].pxo = w.pm[i].pyo = kNoPicture;
    InvalidateRect(w.HWindow, nullptr, TRUE);
}

// The bytes of the file at `path`, at most kSystemFileMaxBytes + 1: enough for the reader to
// know that a longer file is no system. 0 (and errno) when it cannot be read.
int ReadWholeFile(const char* path, std::string& bytes) {
    // Not blocking: a pipe with no writer must not hang the program; it is refused below.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    bytes.clear();
    char chunk[4096];
    while (error == 0 && bytes.size() <= kSystemFileMaxBytes) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        bytes.append(chunk, std::size_t(got));
    }
    close(fd);
    return error == 0 ? 1 : Failed(error);
}

int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return 0;
        done += std::size_t(put);
    }
    return 1;
}

// Makes the folder's entries durable: after a rename, a power cut must not bring the old file
// back. A file system that cannot sync a folder (EINVAL) keeps its entries its own way.
int SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int error = fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    close(fd);
    return error == 0 ? 1 : Failed(error);
}

// Puts `bytes` in the file at `path` whole or not at all: a new file in the same folder,
// written, flushed to the disk and given the old file's permissions, is renamed over the old
// one, and the folder is synced. A link is followed, so that the file it names is the one
// replaced. 0 (and errno) when the file cannot be written; the old file is then as it was and
// the new one is gone.
int ReplaceFile(const std::string& path, const std::string& bytes) {
    // A write beyond the file-size limit (ulimit -f) must fail with EFBIG like any other write,
    // not end the program with SIGXFSZ.
    signal(SIGXFSZ, SIG_IGN);

    std::string target = path;
    struct stat st;
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(target.c_str(), nullptr)) {
            target = real;
            free(real);
        } else if (errno != ENOENT) {
            return 0; // a loop of links, or one that may not be followed
        }
    }
    const bool exists = stat(target.c_str(), &st) == 0;
    // A missing file is made; any other failure to look at it is the save's.
    if (!exists && errno != ENOENT) return 0;
    if (exists && S_ISDIR(st.st_mode)) return Failed(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return Failed(ENODEV);
    // A file that may not be written is not replaced either, though its folder may be.
    if (exists && access(target.c_str(), W_OK) != 0) return 0;

    // A short name of its own beside the target, whatever the length of the target's name.
    // New files get the usual permissions less the umask, as a plain create would give them.
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    std::string temporary;
    int fd = -1;
    for (int n = 0; fd < 0 && n < 100; n++) {
        temporary = folder + "/.kulmera-" + std::to_string(getpid()) + "-" + std::to_string(n);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return 0;
    }
    if (fd < 0) return 0;

    int error = 0;
    if (!WriteAll(fd, bytes) || (exists && fchmod(fd, st.st_mode & 07777) != 0) || fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Failed(error);
    }
    return SyncFolder(folder.empty() ? "/" : folder);
}

// Runs the open or save dialog; true when a name was confirmed. A full path longer than the
// dialog's buffer is told in a box and ends the command like a cancel.
bool ChooseFile(HWND window, OPENFILENAME& ofn, bool save) {
    if (save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn)) return true;
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        ShowError(window,
                  std::string(save ? "Nie można zapisać zbioru: " : "Nie można otworzyć zbioru: ") +
                      Reason(ENAMETOOLONG) + ".");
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

    std::string bytes;
    std::string error;
    if (!ReadWholeFile(ofn.lpstrFile, bytes))
        ShowError(HWindow, std::string("Nie można otworzyć zbioru ") + ofn.lpstrFile + ": " +
                               Reason(errno) + ".");
    else if (!DataLoad(bytes, error))
        ShowError(HWindow, std::string("Zbiór ") + ofn.lpstrFile + " nie zawiera układu ciał.\n" +
                               error + "\nDotychczasowy układ pozostał bez zmian.");
    RepaintAll(*this);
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
    if (!ChooseFile(HWindow, ofn, true)) return;

    std::string bytes;
    std::string error;
    if (!DataSave(bytes, error))
        ShowError(HWindow, error);
    else if (!ReplaceFile(ofn.lpstrFile, bytes))
        ShowError(HWindow, std::string("Nie można zapisać zbioru ") + ofn.lpstrFile + ": " +
                               Reason(errno) + ".");
    RepaintAll(*this);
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
    Simulate = 0;
    return 1;
}

int TMainWnd::DataSave(std::string& zb, std::string& error) {
    // A confirmed save stops the simulation, written or not.
    Simulate = 0;
    SystemFile system{DT, SkalaX, SkalaY, StalaG, {}};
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
