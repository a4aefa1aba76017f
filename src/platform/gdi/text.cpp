// text.cpp - fonts and text: TextOut, DrawText, GetTextExtent, GetTextMetrics.
//
//   faces       a CreateFont request -> families to try -> a face file (faces.h)
//   sizes       cell height, character height and average width -> FreeType scales
//   glyphs      monochrome glyphs, rendered once per font and character
//   drawing     the opaque cell box, the glyphs, underline and strike-out
//   the calls   TextOut, DrawText, GetTextExtent, GetTextMetrics
//
// A request names a face, a pitch and a family; the face that answers it is looked for among
// the families below in order, so that the same request gives the same face on every machine
// that has the Liberation (or else the DejaVu) faces, and the nearest face fontconfig knows
// otherwise. Text is UTF-8; a byte that is not part of a valid sequence shows as U+FFFD.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/gdi/faces.h"
#include "platform/gdi/gdi_internal.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#ifdef TRUE // keep our own TRUE and FALSE constants visible
#undef TRUE
#endif
#ifdef FALSE
#undef FALSE
#endif

namespace gdi {

struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left column
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0; // bitmap size
    int height = 0;
    int advance = 0;               // pen movement
    std::vector<std::uint8_t> ink; // width * height, 1 where the glyph is drawn
};

struct RealizedFont {
    FT_Face face = nullptr; // null when no face could be found: nothing is drawn
    FT_Size size = nullptr;
    bool synthetic_bold = false;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int ave_width = 0;
    int max_width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    bool fixed_pitch = false;
    int underline_offset = 1; // rows below the baseline
    int line_thickness = 1;
    int strike_offset = 0; // rows above the baseline
    std::unordered_map<char32_t, Glyph> glyphs;
    int height() const { return ascent + descent; }
};

namespace {

// ---- Faces -----------------------------------------------------------------------------------

enum class Family { sans, mono, serif };

const char* const sans_faces[] = {"Liberation Sans", "DejaVu Sans", "sans-serif"};
const char* const mono_faces[] = {"Liberation Mono", "DejaVu Sans Mono", "monospace"};
const char* const serif_faces[] = {"Liberation Serif", "DejaVu Serif", "serif"};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Faces of the real system that programs ask for by name, and the family that stands in.
bool alias_of(const std::string& name, Family& family) {
    static const std::map<std::string, Family> aliases = {
        {"courier", Family::mono},        {"courier new", Family::mono},
        {"fixedsys", Family::mono},       {"terminal", Family::mono},
        {"lucida console", Family::mono}, {"system", Family::sans},
        {"arial", Family::sans},          {"helvetica", Family::sans},
        {"helv", Family::sans},           {"ms sans serif", Family::sans},
        {"ms shell dlg", Family::sans},   {"tahoma", Family::sans},
        {"verdana", Family::sans},        {"times new roman", Family::serif},
        {"times", Family::serif},         {"tms rmn", Family::serif},
        {"ms serif", Family::serif},      {"roman", Family::serif},
    };
    const auto it = aliases.find(name);
    if (it == aliases.end()) return false;
    family = it->second;
    return true;
}

Family family_of(BYTE pitch_and_family) {
    if ((pitch_and_family & 0x03) == FIXED_PITCH || (pitch_and_family & 0xF0) == FF_MODERN)
        return Family::mono;
    if ((pitch_and_family & 0xF0) == FF_ROMAN) return Family::serif;
    return Family::sans;
}

bool choose_face(const FaceFinder& finder, const FontData& f, bool bold, FaceChoice& out) {
    std::vector<const char*> candidates;
    Family family = family_of(f.pitch_and_family);
    const std::string name = lower(f.face);
    if (!name.empty() && !alias_of(name, family)) candidates.push_back(f.face.c_str());
    const auto& list = family == Family::mono    ? mono_faces
                       : family == Family::serif ? serif_faces
                                                 : sans_faces;
    for (const char* c : list)
        candidates.push_back(c);
    for (const char* c : candidates)
        if (finder.find(c, bold, f.italic, out)) return true;
    return false;
}

// ---- The font library ------------------------------------------------------------------------

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&ft_)) ft_ = nullptr;
    }
    ~Library() {
        fonts_.clear();
        for (auto& [key, face] : faces_)
            FT_Done_Face(face);
        if (ft_) FT_Done_FreeType(ft_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    std::shared_ptr<RealizedFont> realize(const FontData& f);

private:
    FT_Face open(const FaceChoice& c) {
        const auto key = std::make_pair(c.file, c.index);
        if (auto it = faces_.find(key); it != faces_.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(ft_, c.file.c_str(), c.index, &face)) face = nullptr;
        if (face && !FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            face = nullptr;
        }
        faces_.emplace(key, face);
        return face;
    }

    using Key = std::tuple<int, int, bool, bool, bool, bool, BYTE, std::string>;
    FT_Library ft_ = nullptr;
    FaceFinder finder_;
    std::map<std::pair<std::string, int>, FT_Face> faces_;
    std::map<Key, std::shared_ptr<RealizedFont>> fonts_;
};

Library& library() {
    static Library lib;
    return lib;
}

// ---- Sizes -----------------------------------------------------------------------------------
//
// A positive height is the cell height, ascent + descent, the face's Windows ascent and descent
// (OS/2 usWinAscent, usWinDescent) scaled to it; a negative height is the em size; 0 asks for
// a 16-pixel cell. A positive width is the average character width (OS/2 xAvgCharWidth) and
// scales the glyphs horizontally on their own.

constexpr int default_cell = 16;
constexpr int size_limit = 1024;

void size_font(RealizedFont& rf, const FontData& f) {
    FT_Face face = rf.face;
    const double upem = face->units_per_EM ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double win_ascent = face->ascender, win_descent = -face->descender;
    double avg = upem / 2;
    double strike_pos = upem * 0.25;
    if (os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            win_ascent = os2->usWinAscent;
            win_descent = os2->usWinDescent;
        }
        if (os2->xAvgCharWidth > 0) avg = os2->xAvgCharWidth;
        if (os2->yStrikeoutSize > 0) strike_pos = os2->yStrikeoutPosition;
    }
    const double cell_units = std::max(win_ascent + win_descent, 1.0);
    int height = f.height == 0 ? default_cell : f.height;
    height = std::clamp(height, -size_limit, size_limit);
    double ppem_y;
    if (height > 0) {
        ppem_y = height * upem / cell_units;
        rf.ascent = int(std::lround(win_ascent * height / cell_units));
        rf.descent = height - rf.ascent;
    } else {
        ppem_y = -height;
        rf.ascent = int(std::lround(win_ascent * ppem_y / upem));
        rf.descent = int(std::lround(win_descent * ppem_y / upem));
    }
    rf.internal_leading = std::max(0, rf.height() - int(std::lround(ppem_y)));
    const int width = std::clamp(f.width, 0, size_limit);
    const double ppem_x = width > 0 ? width * upem / avg : ppem_y;
    rf.ave_width = width > 0 ? width : std::max(1, int(std::lround(avg * ppem_x / upem)));
    FT_New_Size(face, &rf.size);
    FT_Activate_Size(rf.size);
    FT_Set_Char_Size(face, FT_F26Dot6(std::lround(ppem_x * 64)),
                     FT_F26Dot6(std::lround(ppem_y * 64)), 72, 72);
    rf.max_width =
        std::max(rf.ave_width, int(std::lround(face->max_advance_width * ppem_x / upem)));
    const double y_scale = ppem_y / upem;
    rf.line_thickness = std::max(1, int(std::lround(face->underline_thickness * y_scale)));
    rf.underline_offset = std::max(1, int(std::lround(-face->underline_position * y_scale)));
    rf.underline_offset =
        std::min(rf.underline_offset, std::max(rf.descent - rf.line_thickness, 0));
    rf.strike_offset = int(std::lround(strike_pos * y_scale));
}

std::shared_ptr<RealizedFont> Library::realize(const FontData& f) {
    const bool bold = f.weight >= FW_SEMIBOLD;
    Key key{f.height,           f.width,      bold, f.italic, f.underline, f.strike_out,
            f.pitch_and_family, lower(f.face)};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto rf = std::make_shared<RealizedFont>();
    rf->weight = bold ? FW_BOLD : FW_NORMAL;
    rf->italic = f.italic;
    rf->underline = f.underline;
    rf->strike_out = f.strike_out;
    FaceChoice choice;
    if (ft_ && finder_.ready() && choose_face(finder_, f, bold, choice)) rf->face = open(choice);
    if (rf->face) {
        rf->synthetic_bold = bold && !choice.bold_face;
        rf->fixed_pitch = FT_IS_FIXED_WIDTH(rf->face);
        size_font(*rf, f);
    } else {
        // No face at all: keep the metrics of the request so layout still works.
        rf->ascent = std::abs(f.height ? f.height : default_cell) * 4 / 5;
        rf->descent = std::abs(f.height ? f.height : default_cell) - rf->ascent;
        rf->ave_width = f.width > 0 ? f.width : std::max(1, rf->height() / 2);
        rf->max_width = rf->ave_width;
    }
    fonts_.emplace(key, rf);
    return rf;
}

// ---- Glyphs ----------------------------------------------------------------------------------

const Glyph& glyph_of(RealizedFont& f, char32_t c) {
    if (auto it = f.glyphs.find(c); it != f.glyphs.end()) return it->second;
    Glyph g;
    if (f.face) {
        FT_Activate_Size(f.size);
        const FT_UInt index = FT_Get_Char_Index(f.face, c);
        if (!FT_Load_Glyph(f.face, index, FT_LOAD_TARGET_MONO) &&
            !FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_MONO)) {
            const FT_GlyphSlot slot = f.face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = int(bm.width);
            g.height = int(bm.rows);
            g.advance = int((slot->advance.x + 32) >> 6);
            g.ink.assign(std::size_t(g.width) * std::size_t(g.height), 0);
            for (int y = 0; y < g.height; ++y) {
                const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
                for (int x = 0; x < g.width; ++x)
                    g.ink[std::size_t(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
            if (f.synthetic_bold) {
                // The real system's emboldening: every ink pixel once more one to the right.
                std::vector<std::uint8_t> wide(std::size_t(g.width + 1) * std::size_t(g.height), 0);
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x)
                        if (g.ink[std::size_t(y) * g.width + x]) {
                            wide[std::size_t(y) * (g.width + 1) + x] = 1;
                            wide[std::size_t(y) * (g.width + 1) + x + 1] = 1;
                        }
                g.ink.swap(wide);
                ++g.width;
                ++g.advance;
            }
        }
    } else {
        g.advance = f.ave_width;
    }
    return f.glyphs.emplace(c, std::move(g)).first->second;
}

// ---- UTF-8 -----------------------------------------------------------------------------------

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + std::size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(len);
    }
    return out;
}

std::string_view text_view(const char* text, int count) {
    if (!text) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, std::size_t(count));
}

RealizedFont* font_in(Dc& dc) {
    FontData* f = font_of(dc.state.font);
    if (!f) f = font_of(stock_object(SYSTEM_FONT));
    if (!f->realized) f->realized = library().realize(*f);
    return f->realized.get();
}

long long width_of(RealizedFont& f, std::u32string_view s) {
    long long w = 0;
    for (char32_t c : s)
        w += glyph_of(f, c).advance;
    return w;
}

// ---- Drawing ---------------------------------------------------------------------------------

// Draws `s` with the top-left corner of its cell at (x, y), within `clip`; `underline_at` is
// the index of one character to underline (a DrawText prefix), or npos.
void draw_string(Dc& dc, RealizedFont& f, long long x, long long y, std::u32string_view s,
                 const Region& clip, std::size_t underline_at = std::u32string_view::npos) {
    Surface& surf = *target_of(dc);
    const long long width = width_of(f, s);
    const long long baseline = y + f.ascent;
    const Mix ink = copy_mix(dc.state.text_color);
    if (dc.state.bk_mode == OPAQUE)
        mix_box(surf, clip, x, y, x + width, y + f.height(), copy_mix(dc.state.bk_color));
    // What is drawn lies in ink_left..ink_right-1 x ink_top..ink_bottom-1: the cells, widened by
    // every glyph and rule that reaches beyond them.
    long long ink_left = x, ink_right = x + width, ink_top = y, ink_bottom = y + f.height();
    // A horizontal line of the font's thickness from row ry down, columns x0..x1-1 (within the
    // cells). A font too small for a descent has its underline below the cell.
    const auto rule = [&](long long ry, long long x0, long long x1) {
        ink_top = std::min(ink_top, ry);
        ink_bottom = std::max(ink_bottom, ry + f.line_thickness);
        mix_box(surf, clip, x0, ry, x1, ry + f.line_thickness, ink);
    };
    long long pen = x;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Glyph& g = glyph_of(f, s[i]);
        const long long gx = pen + g.left, gy = baseline - g.top;
        ink_left = std::min(ink_left, gx);
        ink_right = std::max(ink_right, gx + g.width);
        ink_top = std::min(ink_top, gy);
        ink_bottom = std::max(ink_bottom, gy + g.height);
        for (int row = 0; row < g.height; ++row) {
            const long long yy = gy + row;
            if (yy < clip.bounds().top || yy >= clip.bounds().bottom) continue;
            const std::uint8_t* bits = g.ink.data() + std::size_t(row) * g.width;
            for (int col = 0; col < g.width;) {
                if (!bits[col]) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < g.width && bits[end])
                    ++end;
                mix_span(surf, clip, int(yy), gx + col, gx + end, ink);
                col = end;
            }
        }
        if (i == underline_at) rule(baseline + f.underline_offset, pen, pen + g.advance);
        pen += g.advance;
    }
    if (f.underline) rule(baseline + f.underline_offset, x, x + width);
    if (f.strike_out) rule(baseline - f.strike_offset, x, x + width);
    mark_drawn(surf, clip, clamp_rect(ink_left, ink_top, ink_right, ink_bottom));
}

DWORD pack_extent(long long w, long long h) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(std::clamp<long long>(w, 0, 0xFFFF)),
                                       static_cast<WORD>(std::clamp<long long>(h, 0, 0xFFFF))));
}

// DrawText's prefix rule: "&x" shows x underlined, "&&" a single "&"; with DT_NOPREFIX the
// text shows as it is. `underline_at` is the index of the character to underline, or npos.
std::u32string shown_text(std::u32string_view s, UINT format, std::size_t& underline_at) {
    underline_at = std::u32string_view::npos;
    if (format & DT_NOPREFIX) return std::u32string(s);
    std::u32string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != U'&') underline_at = out.size();
        } else if (s[i] == U'&') {
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

} // namespace

} // namespace gdi

using namespace gdi;

namespace {
std::function<void(std::string_view)> g_drawn_text_observer;
} // namespace

void SetDrawnTextObserver(std::function<void(std::string_view)> observer) {
    g_drawn_text_observer = std::move(observer);
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
    Dc* d = dc_of(dc);
    if (!d || (!text && count != 0) || !coord_ok(x) || !coord_ok(y)) return FALSE;
    if (g_drawn_text_observer) g_drawn_text_observer(text_view(text, count));
    const std::u32string s = decode_utf8(text_view(text, count));
    RealizedFont* f = font_in(*d);
    draw_string(*d, *f, x, y, s, clip_of(*d));
    return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* text, int count) {
    Dc* d = dc_of(dc);
    if (!d || (!text && count != 0)) return 0;
    RealizedFont* f = font_in(*d);
    return pack_extent(width_of(*f, decode_utf8(text_view(text, count))), f->height());
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    Dc* d = dc_of(dc);
    if (!d || !metrics) return FALSE;
    const RealizedFont* f = font_in(*d);
    TEXTMETRIC tm{};
    tm.tmHeight = f->height();
    tm.tmAscent = f->ascent;
    tm.tmDescent = f->descent;
    tm.tmInternalLeading = f->internal_leading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = f->ave_width;
    tm.tmMaxCharWidth = f->max_width;
    tm.tmWeight = f->weight;
    tm.tmItalic = f->italic;
    tm.tmUnderlined = f->underline;
    tm.tmStruckOut = f->strike_out;
    tm.tmOverhang = f->synthetic_bold ? 1 : 0;
    // The real system's quirk: the low bit is set for a variable-pitch font.
    tm.tmPitchAndFamily = f->fixed_pitch ? 0 : 1;
    *metrics = tm;
    return TRUE;
}

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    Dc* d = dc_of(dc);
    if (!d || !rect || (!text && count != 0)) return 0;
    if (g_drawn_text_observer && !(format & DT_CALCRECT))
        g_drawn_text_observer(text_view(text, count));
    RealizedFont* f = font_in(*d);
    const std::u32string all = decode_utf8(text_view(text, count));
    // Lines: the whole text for DT_SINGLELINE, else split at CR LF, LF or CR.
    std::vector<std::u32string_view> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(all);
    } else {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= all.size(); ++i) {
            if (i == all.size() || all[i] == U'\n' || all[i] == U'\r') {
                lines.push_back(std::u32string_view(all).substr(start, i - start));
                if (i + 1 < all.size() && all[i] == U'\r' && all[i + 1] == U'\n') ++i;
                start = i + 1;
            }
        }
    }
    const long long line_height = f->height();
    const long long total = line_height * static_cast<long long>(lines.size());
    if (format & DT_CALCRECT) {
        long long widest = 0;
        for (auto line : lines) {
            std::size_t underline_at;
            widest = std::max(widest, width_of(*f, shown_text(line, format, underline_at)));
        }
        rect->right = int(std::min<long long>(rect->left + widest, coord_limit));
        rect->bottom = int(std::min<long long>(rect->top + total, coord_limit));
        return int(total);
    }
    Region clip = clip_of(*d);
    if (!(format & DT_NOCLIP)) clip.intersect(*rect);
    long long y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = (static_cast<long long>(rect->top) + rect->bottom - line_height) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - line_height;
    }
    for (auto line : lines) {
        std::size_t underline_at;
        const std::u32string shown = shown_text(line, format, underline_at);
        const long long w = width_of(*f, shown);
        long long x = rect->left;
        if (format & DT_CENTER)
            x = (static_cast<long long>(rect->left) + rect->right - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        draw_string(*d, *f, x, y, shown, clip, underline_at);
        y += line_height;
    }
    return int(std::min<long long>(total, 0x7FFFFFFF));
}
