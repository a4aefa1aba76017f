// The common file dialogs: OPENFILENAME to a host request and the answer back.
#include "platform/user/user_state.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace user {
namespace {

// A run() clears this at its start and sets it only when the chosen path does not fit, so 0 after
// a FALSE result means a cancelled dialog or arguments that run() turned down.
DWORD g_last_error = 0;

// "Desc\0pattern\0Desc\0pattern\0\0" into pairs; an odd description without a pattern ends it.
std::vector<std::pair<std::string, std::string>> parse_filter(const char* filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!filter) return pairs;
    const char* p = filter;
    while (*p) {
        std::string description = p;
        // The extra 1 steps over the NUL, so p lands on the pattern, or on the closing NUL when
        // there is none.
        p += description.size() + 1;
        if (!*p) break;
        std::string pattern = p;
        p += pattern.size() + 1;
        pairs.emplace_back(std::move(description), std::move(pattern));
    }
    return pairs;
}

// A relative directory is joined to the current one and "." and ".." are folded by text alone, so
// the directory need not exist: "saves/../maps" under /home/me gives /home/me/maps.
std::string initial_directory(const char* dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!dir || !*dir) return ec ? std::string() : cwd.string();
    fs::path p(dir);
    if (p.is_relative() && !ec) p = cwd / p;
    return p.lexically_normal().string();
}

BOOL run(OPENFILENAME* ofn, bool save) {
    g_last_error = 0;
    Host* h = host();
    if (!ofn || !h || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;

    FileDialogRequest request;
    request.save = save;
    request.owner = ofn->hwndOwner;
    request.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    request.filters = parse_filter(ofn->lpstrFilter);
    // nFilterIndex counts from 1 and the request from 0; a 0 or an index past the filters leaves
    // the request's own default.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= request.filters.size())
        request.filter_index = static_cast<int>(ofn->nFilterIndex) - 1;
    request.initial_dir = initial_directory(ofn->lpstrInitialDir);
    // lpstrFile is input here and output later; strnlen keeps the read inside nMaxFile when the
    // buffer has no NUL.
    request.file_name.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    request.default_ext = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    request.flags = ofn->Flags;

    const std::optional<FileDialogAnswer> answer = h->file_dialog(request);
    if (!answer || answer->path.empty()) return FALSE;

    std::string path = answer->path;
    // The search for a dot starts at the name, so in "/my.dir/save" the directory's dot does not
    // pass for an extension.
    std::size_t name_at = path.find_last_of('/');
    name_at = name_at == std::string::npos ? 0 : name_at + 1;
    if (path.find('.', name_at) == std::string::npos) {
        // The filter in the answer decides, since the user may have switched it in the dialog.
        const std::string ext = FileDialogExtension(request, answer->filter_index);
        if (!ext.empty()) path += "." + ext;
    }
    // The answer must fit the caller's buffer with its NUL, and its offsets a WORD.
    if (path.size() + 1 > ofn->nMaxFile || path.size() > 0xFFFF) {
        g_last_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    ofn->nFileOffset = static_cast<WORD>(name_at);
    // The extension's offset is just past the last dot of the name; without one, the NUL's.
    const std::size_t last_dot = path.find_last_of('.');
    // "/docs/a.b.txt" gives 10, the "t" after the last dot; "/my.dir/save" gives 12, its length,
    // because its only dot lies before the name.
    ofn->nFileExtension = static_cast<WORD>(
        last_dot != std::string::npos && last_dot >= name_at ? last_dot + 1 : path.size());
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        const std::string title = path.substr(name_at);
        // A title that does not fit is emptied, not cut short, and the call still succeeds.
        if (title.size() + 1 <= ofn->nMaxFileTitle)
            std::memcpy(ofn->lpstrFileTitle, title.c_str(), title.size() + 1);
        else
            ofn->lpstrFileTitle[0] = '\0';
    }
    if (answer->filter_index >= 0 &&
        static_cast<std::size_t>(answer->filter_index) < request.filters.size())
        ofn->nFilterIndex = static_cast<DWORD>(answer->filter_index) + 1;
    return TRUE;
}

} // namespace
} // namespace user

// The extension comes from a single plain pattern: "*.txt" gives "txt", while "*.jpg;*.png" leaves
// "jpg;*.png" after the cut and falls back to default_ext. Without a default_ext nothing is added,
// whatever the filter.
std::string FileDialogExtension(const FileDialogRequest& request, int filter_index) {
    if (request.default_ext.empty()) return {};
    if (filter_index < 0 || static_cast<std::size_t>(filter_index) >= request.filters.size())
        return request.default_ext;
    const std::string& pattern = request.filters[static_cast<std::size_t>(filter_index)].second;
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return request.default_ext;
    const std::string ext = pattern.substr(2);
    if (ext == "*") return {}; // all files: the name as typed
    if (ext.find_first_of("*?;. ") != std::string::npos) return request.default_ext;
    return ext;
}

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return user::run(ofn, false);
}
BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return user::run(ofn, true);
}
DWORD CommDlgExtendedError() {
    return user::g_last_error;
}
