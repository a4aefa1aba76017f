#include "app/globproc.h"

#include "app/mainwnd.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>

char NazwaZbioru[256] = "";

namespace {

// Pairs of description and pattern, each closed by '|', which becomes NUL: the last '|' and the
// string's own NUL close the list with an empty string.
constexpr std::string_view kFilter = "Ładunki(*.kul)|*.kul|Wszystkie zbiory(*.*)|*.*|";

} // namespace

void prepareOFNStruct(HWND hwnd, OPENFILENAME& ofn, char* szFile, int cbFile, char* szFileTitle,
                      int cbFileTitle, char* szFilter, int cbFilter) {
    assert(cbFile > 0 && cbFilter > int(kFilter.size()));
    szFile[0] = '\0';

    // A buffer too short keeps the pairs that fit: its last two bytes are NULs whatever the
    // cut, so the list still ends with an empty string.
    const std::size_t n = std::min(kFilter.size(), std::size_t(std::max(cbFilter - 1, 0)));
    std::memcpy(szFilter, kFilter.data(), n);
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
