// winmain.cpp - the start-up: the entry point, the application object and the loading of the
// pictures.
#include "app/winmain.h"

#include "app/mainwnd.h"
#include "app/program_data.h"
#include "i18n/i18n.h"
#include "image/gif_image.h"
#include "image/gif_table.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr int kPictureSlots = 17;

// Slots 14 to 16 hold further copies of the last file.
constexpr const char* kPictureFiles[kPictureSlots] = {
    "g023.gif", "g024.gif", "g025.gif", "g026.gif", "g027.gif", "g028.gif",
    "g029.gif", "g030.gif", "g031.gif", "g032.gif", "g033.gif", "g034.gif",
    "g035.gif", "g036.gif", "g036.gif", "g036.gif", "g036.gif",
};

} // namespace

TestApp::~TestApp() = default;

void TestApp::InitMainWindow() {
    MainWindow = new TMainWnd(nullptr, "Kulmera v.1.0");
}

void TestApp::IdleAction() {
    // MainWindow is always the TMainWnd made above (or a test's kind of it).
    if (MainWindow) static_cast<TMainWnd*>(MainWindow)->ResumeRun();
}

const char* PictureFileName(int slot) {
    return slot >= 0 && slot < kPictureSlots ? kPictureFiles[slot] : nullptr;
}

int LoadPictures() {
    for (int k = 0; k < kPictureSlots; k++)
        Gif[k] = new GIFImage;
    // In each folder, a language's own picture (its captions in that language) before the one
    // of the program's own language.
    std::vector<std::filesystem::path> folders;
    const std::string language(i18n::Language());
    for (const auto& folder : PictureSearchPath()) {
        if (language != i18n::kSourceLanguage) folders.push_back(folder / language);
        folders.push_back(folder);
    }
    int read = 0;
    for (int k = 0; k < kPictureSlots; k++) {
        for (const auto& folder : folders) {
            const std::filesystem::path file = folder / kPictureFiles[k];
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) continue;
            read += Gif[k]->read(file.c_str());
            break;
        }
    }
    return read;
}

void FreePictures() {
    for (int k = 0; k < kPictureSlots; k++) {
        delete Gif[k];
        Gif[k] = nullptr;
    }
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow) {
    LoadPictures();
    TestApp app("KMApp", hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    const int status = app.Run();
    FreePictures();
    return status;
}
