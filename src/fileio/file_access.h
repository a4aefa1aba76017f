// file_access.h - reading a system file whole, writing a file whole or not at all, and the
// reasons a file operation fails, told in the user's language.
//
//   std::string bytes;
//   if (!ReadWholeFile(path, bytes)) show("Nie można otworzyć pliku: " + FileErrorReason(errno));
//   FileReplacement out;
//   if (!out.begin(path) || !out.write(bytes) || !out.commit()) show(FileErrorReason(errno));
#pragma once

#include <string>
#include <string_view>

// The bytes of the file at `path`, at most kSystemFileMaxBytes + 1: enough for the reader to
// know that a longer file is no system. 0 (and errno) when it cannot be read; a folder or a
// file that is not a regular one (a pipe, a device) is not read.
int ReadWholeFile(const char* path, std::string& bytes);

// An errno of a failed file operation, as a phrase for the user (in the language in use, lower
// case, no full stop).
std::string FileErrorReason(int error);

// A file written whole or not at all: a new file in the same folder, written, flushed to the
// disk and given the old file's permissions, is renamed over the old one by commit, and the
// folder is synced. A link is followed, so that the file it names is the one replaced. Until
// commit the old file is as it was; a replacement that is not committed is removed. Each step
// returns false (and errno) when it fails. A write beyond the file-size limit fails with EFBIG:
// SIGXFSZ is ignored from the first begin on.
//
// The new file has no name until commit (O_TMPFILE) where the file system allows it, so that
// a program that dies, by whatever signal, leaves nothing behind. Elsewhere it is named
// ".kulmera-PID-N" beside the target, and a signal that would end the program removes it
// first (SIGKILL, which cannot be caught, leaves it).
class FileReplacement {
public:
    // `named`: always the named new file (for tests of what a file system without unnamed
    // files gets).
    enum class Temporary { unnamed_where_possible, named };
    explicit FileReplacement(Temporary temporary = Temporary::unnamed_where_possible)
        : temporary_kind_(temporary) {}
    ~FileReplacement(); // keeps errno
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Refused: a folder, a file that is not a regular one, a file that may not be written
    // (though its folder may be), a folder that takes no new file.
    bool begin(const std::string& path);
    bool write(std::string_view bytes);
    bool commit();

private:
    // Opens the new file without a name; false when the folder's file system cannot.
    bool open_unnamed();
    // Gives the unnamed new file its name beside the target.
    bool link_unnamed();
    // Marks temporary_ as ours on the disk, to be removed by a signal that ends the program.
    void hold_name();
    // Closes the new file and removes it.
    void abandon();

    Temporary temporary_kind_;
    int fd_ = -1;
    bool unnamed_ = false; // fd_ is a file with no name (yet)
    bool named_ = false;   // temporary_ names our new file on the disk
    int signal_slot_ = -1; // where the signal handler finds temporary_, or -1
    std::string target_;
    std::string folder_;
    std::string temporary_;
    bool existed_ = false;
    unsigned mode_ = 0; // the old file's permission bits
};
