// embedded_catalogues.h - the catalogues built into the program: one compiled .mo file per
// po/LANGUAGE.po, written into a source file at build time (embed_catalogues.cmake).
#pragma once

#include <cstddef>

struct EmbeddedCatalogue {
    const char* language; // "en"
    const unsigned char* bytes;
    std::size_t size;
};

extern const EmbeddedCatalogue kEmbeddedCatalogues[];
extern const std::size_t kEmbeddedCatalogueCount;
