// faces.h - where the face files that answer a font request are found.
//
// text.cpp turns a CreateFont request into a list of family names to try in order; a face
// finder answers, for one family, the file of its face nearest the asked weight and slant.
// Two finders exist, one per build: fontconfig's (faces_fontconfig.cpp, the desktop) and a
// fixed table over one folder of face files (faces_folder.cpp, where there is no fontconfig).
#pragma once

#include <string>

namespace gdi {

struct FaceChoice {
    std::string file;       // the face file
    int index = 0;          // the face within the file
    bool bold_face = false; // the face itself is bold (else a bold request is emboldened)
};

// Keeps the finder's state; the font library holds one for as long as it lives.
class FaceFinder {
public:
    FaceFinder();
    ~FaceFinder();
    FaceFinder(const FaceFinder&) = delete;
    FaceFinder& operator=(const FaceFinder&) = delete;

    // False when the finder could not start: no face is ever found.
    bool ready() const { return ready_; }
    // The face of `family` for the weight and slant; unless the family is a generic one
    // ("sans-serif", "monospace", "serif"), only a face of that very family counts.
    bool find(const char* family, bool bold, bool italic, FaceChoice& out) const;

private:
    bool ready_ = false;
};

} // namespace gdi
