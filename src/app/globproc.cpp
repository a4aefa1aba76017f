#include "app/globproc.h"

#include "app/mainwnd.h"
#include "app/program_data.h"
#include "i18n/i18n.h"

#include <algorithm>
#include <cassert>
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

} // namespace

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
