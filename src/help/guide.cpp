/*
 * Finds the guide's HTML file for a language and hands it to the desktop to open. ShowGuide takes
 * the path from GuideFile, and both ways to fail, no file found and a refused open, end in a
 * message box over the owner.
 */
#include "help/guide.h"

#include "i18n/i18n.h"

#include <string>
#include <system_error>

namespace {

constexpr const char* kFolder = "pomoc";
constexpr const char* kFile = "kulmera.html";

} // namespace

std::filesystem::path GuideFile(const std::vector<std::filesystem::path>& data_folders,
                                std::string_view language) {
    std::vector<std::filesystem::path> candidates;
    // With "en" and folders A and B the order is A/pomoc/en, B/pomoc/en, A/pomoc, B/pomoc, so a
    // translation in a later folder wins over the Polish guide in an earlier one.
    if (language != i18n::kSourceLanguage)
        for (const auto& folder : data_folders)
            candidates.push_back(folder / kFolder / std::string(language) / kFile);
    for (const auto& folder : data_folders)
        candidates.push_back(folder / kFolder / kFile);
    for (const auto& file : candidates) {
        // With an error_code the check does not throw: a folder that cannot be looked into counts
        // as a miss and the search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

void ShowGuide(HWND owner, const std::vector<std::filesystem::path>& data_folders) {
    const std::filesystem::path file = GuideFile(data_folders, i18n::Language());
    if (file.empty()) {
        MessageBox(owner,
                   i18n::format(i18n::tr("Nie znaleziono przewodnika po programie: w katalogu "
                                         "danych programu nie ma pliku %s."),
                                std::string(kFolder) + "/" + kFile)
                       .c_str(),
                   i18n::tr("Pomoc"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const HINSTANCE done =
        ShellExecute(owner, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success as a value above 32; lower ones are error codes.
    if (done.value > 32) return;
    MessageBox(owner,
               i18n::format(i18n::tr("Nie można otworzyć przewodnika w przeglądarce. Przewodnik "
                                     "jest w pliku:\n%s"),
                            file.string())
                   .c_str(),
               i18n::tr("Pomoc"), MB_OK | MB_ICONINFORMATION);
}
