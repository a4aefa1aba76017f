/*
 * Reads a file into memory in one go, replaces a file through a temporary one, and turns errno
 * values into Polish phrases. A replacement runs begin, write, commit in that order on one object:
 * begin opens a temporary beside the target, write fills it, commit renames it over the target.
 * The descriptor is the shared state: while it is open the temporary belongs to the object, and
 * abandoning or destroying the object deletes it. Failures leave their cause in errno.
 */
#include "app/file_access.h"

#include "model/system_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string FileErrorReason(int error) {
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
    case EDQUOT:
        return "brak miejsca na dysku";
    case EROFS:
        return "dysk jest tylko do odczytu";
    case ENAMETOOLONG:
        return "nazwa jest zbyt długa";
    case EIO:
        return "błąd odczytu lub zapisu na dysku";
    case ENODEV:
    case ENXIO:
        return "to nie jest zwykły zbiór";
    default:
        return "błąd systemu nr " + std::to_string(error);
    }
}

int ReadWholeFile(const char* path, std::string& bytes) {
    // Not blocking: a pipe with no writer must not hang the program; it is refused below.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // This early return comes before the clear, so a file that cannot be opened leaves the
    // caller's bytes as they were.
    if (fd < 0) return 0;
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    bytes.clear();
    char chunk[4096];
    // Reading stops once the size passes the limit, so a huge file is not taken in whole yet still
    // shows as too long.
    while (error == 0 && bytes.size() <= kSystemFileMaxBytes) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        bytes.append(chunk, std::size_t(got));
    }
    // The error waits in a local because close may overwrite errno.
    close(fd);
    if (error == 0) return 1;
    errno = error;
    return 0;
}

FileReplacement::~FileReplacement() {
    // A caller may read errno after the object is gone, so the cleanup must not change it.
    const int error = errno;
    abandon();
    errno = error;
}

void FileReplacement::abandon() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    unlink(temporary_.c_str());
}

bool FileReplacement::begin(const std::string& path) {
    abandon();
    target_ = path;
    struct stat st;
    // Renaming over a symbolic link would replace the link itself, so the file it leads to becomes
    // the target.
    if (lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(target_.c_str(), nullptr)) {
            target_ = real;
            free(real);
        }
    }
    existed_ = stat(target_.c_str(), &st) == 0;
    mode_ = existed_ ? st.st_mode & 07777 : 0;
    if (existed_ && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (existed_ && !S_ISREG(st.st_mode)) {
        errno = ENODEV;
        return false;
    }
    // A rename needs write permission on the folder only, so without this check a read-only file
    // would be replaced.
    if (existed_ && access(target_.c_str(), W_OK) != 0) return false;

    // A short name of its own beside the target, whatever the length of the target's name.
    // New files get the usual permissions less the umask, as a plain create would give them.
    const std::size_t slash = target_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash);
    // O_EXCL refuses a name already taken, and the next number is then tried; any other error ends
    // the search.
    for (int n = 0; fd_ < 0 && n < 100; n++) {
        temporary_ = folder + "/.kulmera-" + std::to_string(getpid()) + "-" + std::to_string(n);
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) return false;
    }
    return fd_ >= 0;
}

bool FileReplacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        // The system may take fewer bytes than offered: if 4096 of 10000 go out, the loop
        // continues with the other 5904.
        bytes.remove_prefix(std::size_t(put));
    }
    return true;
}

bool FileReplacement::commit() {
    int error = 0;
    // The data reaches the disk before the rename, so the target's name is not given to contents
    // still unwritten.
    if ((existed_ && fchmod(fd_, mode_) != 0) || fsync(fd_) != 0) error = errno;
    if (close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error == 0) return true;
    // With the descriptor already marked closed, abandon would do nothing, so the temporary is
    // removed here.
    unlink(temporary_.c_str());
    errno = error;
    return false;
}
