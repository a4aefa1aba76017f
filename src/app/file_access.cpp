#include "app/file_access.h"

#include "model/system_file.h"

#include <cerrno>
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
