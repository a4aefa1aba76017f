// translate_guide - the program's guide in one language, from its Polish source and the
// program's catalogue of that language (built into kulmera_i18n).
//
//   kulmera_translate_guide guide/kulmera.xhtml out/kulmera.html en
//
// Each heading, paragraph, list item, term, description and table cell of the source is one
// message of the catalogue (xgettext reads them by po/its/kulmera-guide.its): its inner text,
// markup and all, with every run of blanks taken as one space. Such an element must not hold
// another. A message the catalogue does not translate fails the build, as does a language the
// program does not speak; the document's language is set to the one written.
#include "i18n/i18n.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kBlocks[] = {"title", "h1", "h2", "h3", "p",      "li",
                                        "td",    "th", "dt", "dd", "caption"};

bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The text as xgettext gives it: blanks collapsed into one space, none at either end.
std::string Normalized(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (IsBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The block element whose opening tag starts at `at` ("<p>", "<dd class=...>"); empty if none.
std::string_view BlockAt(std::string_view doc, std::size_t at) {
    for (std::string_view tag : kBlocks) {
        if (doc.compare(at + 1, tag.size(), tag) != 0) continue;
        const std::size_t after = at + 1 + tag.size();
        if (after < doc.size() && (doc[after] == '>' || IsBlank(doc[after]))) return tag;
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE.xhtml OUT.html LANGUAGE\n", argv[0]);
        return 2;
    }
    const std::string language = argv[3];
    if (!i18n::SetLanguage(language) || i18n::Language() != language) {
        std::fprintf(stderr, "%s: the program has no catalogue for %s\n", argv[0], argv[3]);
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }

    std::string out;
    int untranslated = 0;
    std::size_t at = 0;
    while (at < doc.size()) {
        const std::size_t open = doc.find('<', at);
        if (open == std::string::npos) {
            out.append(doc, at, std::string::npos);
            break;
        }
        out.append(doc, at, open - at);
        const std::string_view tag = BlockAt(doc, open);
        const std::size_t open_end = doc.find('>', open);
        if (tag.empty() || open_end == std::string::npos) {
            out += '<';
            at = open + 1;
            continue;
        }
        const std::string close = "</" + std::string(tag) + ">";
        const std::size_t end = doc.find(close, open_end);
        if (end == std::string::npos) {
            std::fprintf(stderr, "%s: <%s> is never closed\n", argv[0], std::string(tag).c_str());
            return 1;
        }
        const std::string msgid =
            Normalized(std::string_view(doc).substr(open_end + 1, end - open_end - 1));
        std::string_view opening = std::string_view(doc).substr(open, open_end + 1 - open);
        out.append(opening);
        if (!msgid.empty()) {
            const char* text = i18n::tr(msgid.c_str());
            if (text == msgid.c_str() && language != i18n::kSourceLanguage) {
                std::fprintf(stderr, "%s: not translated into %s: \"%s\"\n", argv[0], argv[3],
                             msgid.c_str());
                ++untranslated;
            }
            out += text;
        }
        out += close;
        at = end + close.size();
    }
    if (untranslated) return 1;

    // The document says the language it is written in.
    const std::string polish = "lang=\"" + std::string(i18n::kSourceLanguage) + "\"";
    if (const std::size_t lang = out.find(polish); lang != std::string::npos)
        out.replace(lang, polish.size(), "lang=\"" + language + "\"");

    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    if (!file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
