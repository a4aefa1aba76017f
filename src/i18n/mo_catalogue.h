// mo_catalogue.h - one language's catalogue, read from the bytes of a GNU .mo file (what
// msgfmt makes of a .po file).
//
// The file: a header of 32-bit words in the writer's byte order (magic 0x950412de, revision,
// the number of strings N, the offsets of the table of originals and of the table of
// translations), each table N pairs (length, offset) of NUL-terminated strings. A message with
// a context is keyed "context\x04msgid"; a plural message's original is "msgid\0msgid_plural"
// and its translation the forms one after another, each closed by NUL. The empty original is
// the header, whose "Plural-Forms:" line gives the plural rule.
//
//   std::optional<MoCatalogue> c = MoCatalogue::parse(bytes);   // bytes outlive it
//   const char* text = c->find("Plik");                          // null: not translated
#pragma once

#include "i18n/plural_forms.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

class MoCatalogue {
public:
    // Reads a catalogue; nothing when the bytes are not a whole .mo file (any offset or length
    // outside them, a string not closed by NUL, an unknown major revision). Keeps pointers into
    // `bytes`, which must outlive the catalogue. An empty translation counts as none.
    static std::optional<MoCatalogue> parse(std::string_view bytes);

    // The translation of `msgid` (in `context`, when given); null when there is none.
    const char* find(std::string_view msgid) const;
    const char* find(std::string_view context, std::string_view msgid) const;
    // Form `rule().form(n)` of the plural message whose singular original is `msgid`; null when
    // there is none.
    const char* find_plural(std::string_view msgid, std::uint64_t n) const;

    const PluralRule& rule() const { return rule_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string_view translation; // all forms, NUL-separated, without the last NUL
        bool plural = false;
    };
    const Entry* entry(std::string_view key) const;

    std::unordered_map<std::string_view, Entry> entries_; // singular original -> translation
    PluralRule rule_ = PluralRule::germanic();
};
