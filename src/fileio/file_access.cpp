#include "fileio/file_access.h"

#include "i18n/i18n.h"
#include "model/system_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

// Every error that opening, reading, writing, syncing or renaming a file can meet.
std::string FileErrorReason(int error) {
    switch (error) {
    case ENOENT:
        return i18n::tr("nie ma takiego pliku ani katalogu");
    case EACCES:
    case EPERM:
        return i18n::tr("brak uprawnień");
    case EISDIR:
        return i18n::tr("to jest katalog");
    case ENOTDIR:
        return i18n::tr("część ścieżki nie jest katalogiem");
    case ENOSPC:
        return i18n::tr("brak miejsca na dysku");
    case EDQUOT:
        return i18n::tr("przekroczony przydział miejsca na dysku");
    case EFBIG:
        return i18n::tr("plik przekroczyłby dopuszczalny rozmiar");
    case EROFS:
        return i18n::tr("dysk jest tylko do odczytu");
    case ENAMETOOLONG:
        return i18n::tr("nazwa jest zbyt długa");
    case ELOOP:
        return i18n::tr("zbyt wiele dowiązań symbolicznych (dowiązania tworzą pętlę)");
    case EEXIST:
        // Only the new file written beside the old one is created exclusively.
        return i18n::tr("wszystkie nazwy pliku tymczasowego w tym katalogu są zajęte");
    case EIO:
        return i18n::tr("błąd odczytu lub zapisu na dysku");
    case ENODEV:
    case ENXIO:
        return i18n::tr("to nie jest zwykły plik");
    case EMFILE:
    case ENFILE:
        return i18n::tr("otwartych jest zbyt wiele plików");
    case ENOMEM:
        return i18n::tr("brak pamięci");
    case EBUSY:
    case ETXTBSY:
        return i18n::tr("plik jest zajęty");
    case EAGAIN:
        return i18n::tr("plik jest chwilowo niedostępny");
    case EOVERFLOW:
        return i18n::tr("plik jest zbyt duży");
    case EMLINK:
        return i18n::tr("zbyt wiele dowiązań do pliku");
    case EINVAL:
    case EOPNOTSUPP:
        return i18n::tr("system plików nie pozwala na tę operację");
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
        return i18n::tr("plik sieciowy jest niedostępny");
    default:
        // TRANSLATORS: an error the program has no words of its own for, by its number.
        return i18n::format(i18n::tr("błąd systemu nr %s"), std::to_string(error));
    }
}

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
    if (error == 0) return 1;
    errno = error;
    return 0;
}

namespace {

// Makes the folder's entries durable: after a rename, a power cut must not bring the old file
// back. A file system that cannot sync a folder (EINVAL) keeps its entries its own way.
bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const int error = fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    close(fd);
    errno = error;
    return error == 0;
}

// ---- Named new files and the signals that end the program ------------------------------------
//
// While a new file has a name, a signal whose default action ends the program removes it
// first. The handler does only what is async-signal-safe: it unlinks the paths held in the
// slots (each a std::string's buffer that does not change while it is held), restores the
// default action and raises the signal again, which ends the program as it would have ended.

constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};

std::atomic<const char*> g_named_files[8];
static_assert(std::atomic<const char*>::is_always_lock_free);

extern "C" void RemoveNamedFilesAndEnd(int sig) {
    for (std::atomic<const char*>& slot : g_named_files)
        if (const char* path = slot.load()) unlink(path);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig); // delivered, with the default action, once the handler returns
}

// Installs the handler for each ending signal that has its default action (one the program
// ignores or handles itself keeps its way), once.
void WatchEndingSignals() {
    static const bool watching = [] {
        for (int sig : kEndingSignals) {
            struct sigaction old {};
            if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction action {};
            action.sa_handler = RemoveNamedFilesAndEnd;
            sigfillset(&action.sa_mask); // no second signal cuts the removal short
            action.sa_flags = SA_RESTART;
            sigaction(sig, &action, nullptr);
        }
        return true;
    }();
    (void)watching;
}

// The slot now holding `path`, or -1 when every slot is taken (the file then stays behind a
// signal, as it would have before).
int HoldForSignals(const char* path) {
    WatchEndingSignals();
    for (int i = 0; i < int(std::size(g_named_files)); i++) {
        const char* empty = nullptr;
        if (g_named_files[i].compare_exchange_strong(empty, path)) return i;
    }
    return -1;
}

void ReleaseForSignals(int slot) {
    if (slot >= 0) g_named_files[slot].store(nullptr);
}

std::string FdPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

FileReplacement::~FileReplacement() {
    const int error = errno;
    abandon();
    errno = error;
}

void FileReplacement::hold_name() {
    named_ = true;
    signal_slot_ = HoldForSignals(temporary_.c_str());
}

void FileReplacement::abandon() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    unnamed_ = false;
    if (named_) unlink(temporary_.c_str());
    named_ = false;
    ReleaseForSignals(signal_slot_);
    signal_slot_ = -1;
}

bool FileReplacement::open_unnamed() {
    fd_ = open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    // It gets its name through /proc (linkat of the descriptor itself needs a privilege);
    // without /proc it could never be put in place.
    if (access(FdPath(fd_).c_str(), F_OK) != 0) {
        close(fd_);
        fd_ = -1;
        return false;
    }
    unnamed_ = true;
    return true;
}

bool FileReplacement::link_unnamed() {
    const std::string from = FdPath(fd_);
    for (int n = 0; n < 100; n++) {
        temporary_ = folder_ + "/.kulmera-" + std::to_string(getpid()) + "-" + std::to_string(n);
        if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            hold_name();
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool FileReplacement::begin(const std::string& path) {
    abandon();
    // A write beyond the file-size limit (ulimit -f) must fail with EFBIG like any other write,
    // not end the program with SIGXFSZ.
    signal(SIGXFSZ, SIG_IGN);

    target_ = path;
    struct stat st;
    if (lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(target_.c_str(), nullptr)) {
            target_ = real;
            free(real);
        } else if (errno != ENOENT) {
            return false; // a loop of links, or one that may not be followed
        }
    }
    existed_ = stat(target_.c_str(), &st) == 0;
    // A missing file is made; any other failure to look at it is the replacement's.
    if (!existed_ && errno != ENOENT) return false;
    mode_ = existed_ ? st.st_mode & 07777 : 0;
    if (existed_ && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (existed_ && !S_ISREG(st.st_mode)) {
        errno = ENODEV;
        return false;
    }
    if (existed_ && access(target_.c_str(), W_OK) != 0) return false;

    // A short name of its own beside the target, whatever the length of the target's name.
    // New files get the usual permissions less the umask, as a plain create would give them.
    const std::size_t slash = target_.find_last_of('/');
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    // Where the unnamed file cannot be made, the named one is tried: it is refused for the
    // reason that also refuses an unnamed one (a folder not ours to write, a full disk).
    if (temporary_kind_ == Temporary::unnamed_where_possible && open_unnamed()) return true;
    for (int n = 0; fd_ < 0 && n < 100; n++) {
        temporary_ = folder_ + "/.kulmera-" + std::to_string(getpid()) + "-" + std::to_string(n);
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) return false;
    }
    if (fd_ < 0) return false;
    hold_name();
    return true;
}

bool FileReplacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        bytes.remove_prefix(std::size_t(put));
    }
    return true;
}

bool FileReplacement::commit() {
    int error = 0;
    if ((existed_ && fchmod(fd_, mode_) != 0) || fsync(fd_) != 0) error = errno;
    // The unnamed file is given its name before it is closed, which would free it.
    if (error == 0 && unnamed_ && !link_unnamed()) error = errno;
    if (close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    unnamed_ = false;
    if (error == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error == 0) named_ = false; // the name is the target's now
    abandon();
    if (error != 0) {
        errno = error;
        return false;
    }
    return SyncFolder(folder_);
}
