// The shell: a file opened with the desktop's own program for it.
#include "platform/user/user_state.h"

#include <cstring>
#include <filesystem>
#include <system_error>

using namespace user;

HINSTANCE ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                       const char* directory, int show) {
    (void)owner;
    (void)show;
    if ((operation && std::strcmp(operation, "open") != 0) || !file || parameters || directory)
        return HINSTANCE();
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(path, error)) return HINSTANCE(SE_ERR_FNF);
    Host* h = host();
    if (!h || !h->open_document(path.string())) return HINSTANCE(SE_ERR_NOASSOC);
    // Windows answers the instance of the program it started; any value above 32 says so.
    return HINSTANCE(33u);
}
