// file_access.h - reading a system file whole, and the reasons a file operation fails, told in
// Polish for the user.
//
//   std::string bytes;
//   if (!ReadWholeFile(path, bytes)) show("Nie można otworzyć zbioru: " + FileErrorReason(errno));
#pragma once

#include <string>

// The bytes of the file at `path`, at most kSystemFileMaxBytes + 1: enough for the reader to
// know that a longer file is no system. 0 (and errno) when it cannot be read; a folder or a
// file that is not a regular one (a pipe, a device) is not read.
int ReadWholeFile(const char* path, std::string& bytes);

// An errno of a failed file operation, as a phrase for the user (Polish, lower case, no full
// stop).
std::string FileErrorReason(int error);
