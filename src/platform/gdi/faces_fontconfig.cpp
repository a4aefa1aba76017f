// faces_fontconfig.cpp - the face finder of the desktop: fontconfig's best match, checked to be
// of the family asked for.
#include "platform/gdi/faces.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <string_view>

namespace gdi {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The generic family names, which any face of that kind answers.
bool is_generic(const char* family) {
    return !std::strcmp(family, "sans-serif") || !std::strcmp(family, "monospace") ||
           !std::strcmp(family, "serif");
}

} // namespace

FaceFinder::FaceFinder() : ready_(FcInit()) {}

FaceFinder::~FaceFinder() {
    // Releases fontconfig's configuration, which it would otherwise keep to the end.
    if (ready_) FcFini();
}

bool FaceFinder::find(const char* family, bool bold, bool italic, FaceChoice& out) const {
    if (!ready_) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return false;
    bool ok = is_generic(family);
    FcChar8* name = nullptr;
    const std::string want = lower(family);
    for (int i = 0; !ok && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        ok = lower(reinterpret_cast<const char*>(name)) == want;
    FcChar8* file = nullptr;
    if (ok && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        out.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &out.index) != FcResultMatch) out.index = 0;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) != FcResultMatch)
            weight = FC_WEIGHT_REGULAR;
        out.bold_face = weight >= FC_WEIGHT_DEMIBOLD;
    } else {
        ok = false;
    }
    FcPatternDestroy(found);
    return ok;
}

} // namespace gdi
