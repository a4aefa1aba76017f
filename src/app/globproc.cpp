#include "app/globproc.h"

#include "app/mainwnd.h"
#include "app/program_data.h"
#include "fileio/file_access.h"
#include "i18n/i18n.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

char NazwaZbioru[256] = "";

namespace {

// Pairs of description and pattern, each closed by '|', which becomes NUL: the last '|' and the
// string's own NUL close the list with an empty string.
std::string Filter() {
    return std::string(i18n::tr("Układy (*.kul)")) + "|*.kul|" + i18n::tr("Wszystkie pliki (*.*)") +
           "|*.*|";
}

// The example systems' folder in the program's data folder (as the build installs it).
constexpr const char* kExampleFolderName = "przyklady";

// What the last prepareOFNStruct handed out as the example folder: the dialog structure points
// into it.
std::string g_example_folder;

// The folder of the file last written by a save; empty: none yet.
std::string g_written_folder;

bool WritableFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error) &&
           access(path.c_str(), W_OK) == 0;
}

// XDG_DOCUMENTS_DIR from the user directories file, "$HOME/..." or an absolute path in
// quotes, with its backslash escapes; empty when the file does not name one.
std::string DocumentsFolder(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = config && config[0] == '/' ? config : home + "/.config";
    std::string text;
    if (!ReadWholeFile((base + "/user-dirs.dirs").c_str(), text)) return {};
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kKey.size()) != kKey) continue;
        std::string value;
        for (std::size_t i = kKey.size(); i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value += line[i];
        }
        if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return {};
}

} // namespace

std::string SaveFolder() {
    if (WritableFolder(g_written_folder)) return g_written_folder;
    const char* home_env = std::getenv("HOME");
    const std::string home = home_env && home_env[0] == '/' ? home_env : "";
    if (home.empty()) return {};
    const std::string documents = DocumentsFolder(home);
    if (WritableFolder(documents)) return documents;
    return WritableFolder(home) ? home : std::string();
}

void RememberWrittenFolder(const char* path) {
    g_written_folder = std::filesystem::path(path).parent_path().string();
}

std::string ExampleFolder() {
    for (const std::filesystem::path& folder : PictureSearchPath()) {
        // The working directory is where the pictures are looked for first, not a home of the
        // examples.
        if (!folder.is_absolute()) continue;
        std::error_code error;
        const std::filesystem::path examples = folder / kExampleFolderName;
        if (std::filesystem::is_directory(examples, error)) return examples.string();
    }
    return {};
}

void RememberFolder(const char* path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && folder.size() < sizeof NazwaZbioru)
        std::memcpy(NazwaZbioru, folder.c_str(), folder.size() + 1);
}

void prepareOFNStruct(HWND hwnd, OPENFILENAME& ofn, char* szFile, int cbFile, char* szFileTitle,
                      int cbFileTitle, char* szFilter, int cbFilter) {
    assert(cbFile > 0 && cbFilter >= 2);
    szFile[0] = '\0';
    const std::string filter = Filter();

    // A buffer too short keeps the pairs that fit: its last two bytes are NULs whatever the
    // cut, so the list still ends with an empty string.
    const std::size_t n = std::min(filter.size(), std::size_t(std::max(cbFilter - 1, 0)));
    std::memcpy(szFilter, filter.data(), n);
    std::replace(szFilter, szFilter + n, '|', '\0');
    if (cbFilter >= 2) szFilter[n - 1] = '\0';
    if (cbFilter >= 1) szFilter[n] = '\0';

    ofn = OPENFILENAME{};
    ofn.lStructSize = sizeof(OPENFILENAME);
    ofn.hwndOwner = hwnd;
    TApplication* app = GetApplication();
    ofn.hInstance = app ? app->hInstance : ProgramInstance();
    ofn.lpstrFilter = szFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = DWORD(cbFile);
    ofn.lpstrFileTitle = szFileTitle;
    ofn.nMaxFileTitle = DWORD(cbFileTitle);
    ofn.lpstrInitialDir = NazwaZbioru;
    if (NazwaZbioru[0] == '\0') {
        g_example_folder = ExampleFolder();
        if (!g_example_folder.empty()) ofn.lpstrInitialDir = g_example_folder.c_str();
    }
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
}

void DropDataTable(TMainWnd& w) {
    if (w.xtmp != -1) {
        w.xtmp = w.ytmp = -1;
        DeleteDC(w.Tmp_DC);
        DeleteObject(w.Tmp_BMP);
    }
    if (w.CurrentWork == DATATABLE) {
        w.CurrentWork = SIMUL;
        SetCursor(Arr_Cursor);
    }
}

void CloseDataTable(TMainWnd& w) {
    if (w.xtmp != -1) {
        HDC dc = GetDC(w.HWindow);
        BitBlt(dc, w.xtmp, w.ytmp, TABLE_W + 5, TABLE_H + 5, w.Tmp_DC, 0, 0, SRCCOPY);
        ReleaseDC(w.HWindow, dc);
    }
    DropDataTable(w);
}
