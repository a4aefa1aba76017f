// program_data.cpp - the picture search path, the data folders and the start-up file.
#include "app/program_data.h"

#include <system_error>
#include <utility>

namespace {

std::string g_startup_file;
std::optional<IntegrationMethod> g_startup_method;

bool g_search_path_set = false;
std::vector<std::filesystem::path> g_search_path;

} // namespace

void SetStartupFile(std::string path) {
    g_startup_file = std::move(path);
}

std::string TakeStartupFile() {
    return std::exchange(g_startup_file, std::string());
}

void SetStartupMethod(IntegrationMethod method) {
    g_startup_method = method;
}

std::optional<IntegrationMethod> TakeStartupMethod() {
    return std::exchange(g_startup_method, std::nullopt);
}

std::vector<std::filesystem::path> ProgramDataDirectories() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    const std::filesystem::path dir = exe.parent_path();
    // The build tree keeps the pictures in share/kulmera beside the program; an installed
    // program finds them at the same place relative to its bin folder.
    return {dir / KULMERA_DATA_DIR_FROM_BUILD,
            (dir / KULMERA_DATA_DIR_FROM_BIN).lexically_normal()};
}

std::vector<std::filesystem::path> PictureSearchPath() {
    return g_search_path_set ? g_search_path : DefaultPictureSearchPath();
}

std::vector<std::filesystem::path> DefaultPictureSearchPath() {
    std::vector<std::filesystem::path> folders{std::filesystem::path()};
    for (auto& dir : ProgramDataDirectories())
        folders.push_back(std::move(dir));
    return folders;
}

void SetPictureSearchPath(std::vector<std::filesystem::path> folders) {
    g_search_path = std::move(folders);
    g_search_path_set = true;
}
