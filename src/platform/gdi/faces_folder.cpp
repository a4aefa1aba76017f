// faces_folder.cpp - the face finder without fontconfig: the Liberation faces, by their file
// names, in one folder (KULMERA_FACE_DIR). They are the faces that fontconfig gives the desktop
// build for the same families, so both builds draw the same glyphs. A style whose file is not
// in the folder is answered by the family's regular face (emboldened for a bold request).
#include "platform/gdi/faces.h"

#include <cstdio>
#include <string_view>

#ifndef KULMERA_FACE_DIR
#error "KULMERA_FACE_DIR names the folder of the face files"
#endif

namespace gdi {

namespace {

struct FamilyFiles {
    const char* family; // as a request names it, compared without regard to case
    const char* stem;   // file names: STEM-Regular.ttf, STEM-Bold.ttf, ...
};

// The generic names stand for the family fontconfig prefers when the Liberation faces are there.
constexpr FamilyFiles families[] = {
    {"liberation sans", "LiberationSans"},   {"liberation mono", "LiberationMono"},
    {"liberation serif", "LiberationSerif"}, {"sans-serif", "LiberationSans"},
    {"monospace", "LiberationMono"},         {"serif", "LiberationSerif"},
};

bool same_family(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

} // namespace

FaceFinder::FaceFinder() : ready_(true) {}

FaceFinder::~FaceFinder() = default;

bool FaceFinder::find(const char* family, bool bold, bool italic, FaceChoice& out) const {
    for (const FamilyFiles& f : families) {
        if (!same_family(family, f.family)) continue;
        const char* style = bold && italic ? "BoldItalic"
                            : bold         ? "Bold"
                            : italic       ? "Italic"
                                           : "Regular";
        const std::string dir = KULMERA_FACE_DIR;
        std::string path = dir + "/" + f.stem + "-" + style + ".ttf";
        out.bold_face = bold;
        if (!readable(path)) {
            path = dir + "/" + f.stem + "-Regular.ttf";
            out.bold_face = false;
            if (!readable(path)) return false;
        }
        out.file = path;
        out.index = 0;
        return true;
    }
    return false;
}

} // namespace gdi
