// Cursors and icons from the program's text-art resources, and the system's own.
//
// Each resource is turned into an image once; loading it again gives the same handle. Cursor
// handles and icon handles carry different tags, so one is never taken for the other.
#include "platform/user/user_state.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace user {
namespace {

// Turns text art into pixel images and hands out handles for them. LoadCursor and LoadIcon reduce
// their arguments to a cache key; load_cursor and load_icon search the cache for it and draw and
// append the image on a miss. A handle is a tag in the high half and the cache index plus one in
// the low half, which CursorImageOf and IconImageOf take apart again. SetCursor keeps the current
// cursor and tells the host when it changes.
constexpr std::uint32_t kCursorTag = 0x00010000;
constexpr std::uint32_t kIconTag = 0x00020000;
constexpr int kSystemArrowKey = -1; // key of the system arrow in the cursor cache

// The standard arrow, 32 x 32, hot spot at its tip (0, 0).
const char* const kArrowArt[] = {
    "#",         "##",         "#o#",         "#oo#",        "#ooo#",      "#oooo#",   "#ooooo#",
    "#oooooo#",  "#ooooooo#",  "#oooooooo#",  "#ooooo#####", "#oo#oo#",    "#o# #oo#", "##  #oo#",
    "#    #oo#", "      #oo#", "       #oo#", "       #oo#", "        ##",
};

struct CursorEntry {
    int key;
    CursorImage image;
};
struct IconEntry {
    std::string key;
    IconImage image;
};

// Handles contain positions in these vectors, so entries are only appended; removing or reordering
// one would make existing handles name another image.
std::vector<CursorEntry> g_cursors;
std::vector<IconEntry> g_icons;
HCURSOR g_current;

// Starts fully transparent and lets the art set pixels. The mask pairs (and, xor) are 0,0 for
// black, 0,1 for white, 1,1 for inverting and 1,0 for transparent. Art beyond 32 rows or columns
// is cut, and short rows stay transparent on the right.
CursorImage cursor_from_art(const std::vector<std::string>& rows, int hot_x, int hot_y) {
    CursorImage c;
    c.width = c.height = 32;
    c.hot_x = hot_x;
    c.hot_y = hot_y;
    c.and_mask.assign(32 * 32, 1);
    c.xor_mask.assign(32 * 32, 0);
    for (std::size_t y = 0; y < rows.size() && y < 32; ++y) {
        const std::string& row = rows[y];
        for (std::size_t x = 0; x < row.size() && x < 32; ++x) {
            // Row-major index: in the arrow, the 'o' at row 2, column 1 is pixel 2 * 32 + 1 = 65
            // and becomes white.
            const std::size_t i = y * 32 + x;
            switch (row[x]) {
            case '#': // black
                c.and_mask[i] = 0;
                break;
            case 'o': // white
                c.and_mask[i] = 0;
                c.xor_mask[i] = 1;
                break;
            case '~': // inverts the screen
                c.xor_mask[i] = 1;
                break;
            default: // '.', ' ': transparent
                break;
            }
        }
    }
    return c;
}

// Adding one keeps the low half from being zero: the first cursor gets 0x00010001.
HCURSOR cursor_handle(std::size_t index) {
    return HCURSOR(kCursorTag | static_cast<std::uint32_t>(index + 1));
}

HCURSOR load_cursor(int key) {
    for (std::size_t i = 0; i < g_cursors.size(); ++i)
        if (g_cursors[i].key == key) return cursor_handle(i);
    CursorImage image;
    if (key == kSystemArrowKey) {
        image = cursor_from_art(
            std::vector<std::string>(std::begin(kArrowArt), std::end(kArrowArt)), 0, 0);
        image.system_arrow = true;
    } else {
        const CursorResource* r = FindCursorResource(key);
        // A missing resource is not cached, so a later call searches for it again.
        if (!r) return nullptr;
        image = cursor_from_art(r->rows, r->hotX, r->hotY);
    }
    g_cursors.push_back(CursorEntry{key, std::move(image)});
    return cursor_handle(g_cursors.size() - 1);
}

// The width is that of the longest row, and shorter rows are filled up with transparent pixels. A
// character that is not in the palette also stays transparent.
IconImage icon_from_art(const IconResource& r) {
    IconImage icon;
    icon.height = static_cast<int>(r.rows.size());
    for (const std::string& row : r.rows)
        icon.width = std::max(icon.width, static_cast<int>(row.size()));
    const std::size_t n = static_cast<std::size_t>(icon.width) * icon.height;
    icon.pixels.assign(n, 0);
    icon.transparent.assign(n, 1);
    for (int y = 0; y < icon.height; ++y) {
        const std::string& row = r.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // Tested before the palette, so the transparent character stays transparent even if
            // the palette gives it a colour.
            if (c == r.transparent) continue;
            for (const auto& [key, colour] : r.palette) {
                if (key != c) continue;
                // The red and blue bytes change places below: orange, RGB(255, 128, 0), is
                // 0x000080FF as a COLORREF and becomes 0x00FF8000.
                const std::size_t i = static_cast<std::size_t>(y) * icon.width + x;
                // COLORREF is 0x00BBGGRR; the image is 0x00RRGGBB.
                icon.pixels[i] = (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                                 (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
                                 GetBValue(colour);
                icon.transparent[i] = 0;
                break;
            }
        }
    }
    return icon;
}

// The system's application icon: a framed white window with a blue title bar.
IconImage application_icon() {
    IconImage icon;
    icon.width = icon.height = 32;
    icon.pixels.assign(32 * 32, 0);
    icon.transparent.assign(32 * 32, 1);
    // Covers 2 to 29 both ways, which leaves a transparent margin of two pixels around a 28 x 28
    // picture.
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 30; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 32 + x;
            const bool frame = x == 2 || x == 29 || y == 2 || y == 29;
            // Inside the frame, rows 3 to 7 are the title bar and rows 8 to 28 the white body.
            icon.pixels[i] = frame ? 0x000000 : (y < 8 ? 0x000080 : 0xFFFFFF);
            icon.transparent[i] = 0;
        }
    return icon;
}

HICON icon_handle(std::size_t index) {
    return HICON(kIconTag | static_cast<std::uint32_t>(index + 1));
}

HICON load_icon(const std::string& key, bool system) {
    for (std::size_t i = 0; i < g_icons.size(); ++i)
        if (g_icons[i].key == key) return icon_handle(i);
    IconImage image;
    if (system) {
        image = application_icon();
    } else {
        // Skips the "=" that LoadIcon puts before a resource name; the name itself is already in
        // lower case.
        const IconResource* r = FindIconResource(key.c_str() + 1);
        if (!r) return nullptr;
        image = icon_from_art(*r);
    }
    g_icons.push_back(IconEntry{key, std::move(image)});
    return icon_handle(g_icons.size() - 1);
}

// "#116" or "116" names a resource by its number.
bool resource_number(const char* name, int* out) {
    if (!name || !*name) return false;
    if (*name == '#') ++name;
    char* end = nullptr;
    const long v = std::strtol(name, &end, 10);
    // The whole text must be a number: "#116" and "116" give 116, while "#" alone and "116x" are
    // refused.
    if (end == name || *end) return false;
    *out = static_cast<int>(v);
    return true;
}

} // namespace
} // namespace user

using namespace user;

HCURSOR LoadCursor(HINSTANCE instance, int resourceId) {
    // Without an instance only the system arrow can be had. It is cached under its own key, apart
    // from the resource ids.
    if (!instance) return resourceId == IDC_ARROW ? load_cursor(kSystemArrowKey) : HCURSOR();
    return load_cursor(resourceId);
}

// Only names that spell a number are found; any other name gives a null handle.
HCURSOR LoadCursor(HINSTANCE instance, const char* resourceName) {
    int id = 0;
    return resource_number(resourceName, &id) ? LoadCursor(instance, id) : HCURSOR();
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = g_current;
    // A handle that names no cached cursor changes nothing. A null cursor is let through and
    // passed to the host like a real one.
    if (cursor && !CursorImageOf(cursor)) return previous;
    // Setting the same cursor again does not reach the host, so calling this repeatedly costs
    // little.
    if (cursor == previous) return previous;
    g_current = cursor;
    if (Host* h = host()) h->set_cursor(cursor);
    return previous;
}

HICON LoadIcon(HINSTANCE instance, const char* resourceName) {
    if (!instance || !resourceName) return nullptr;
    // Cache keys: "!" for the system icon, "=" and the lower-case name for a resource.
    std::string key = "=";
    // Lower case makes spellings that differ only in case share one cache entry. The cast matters
    // because tolower is undefined for negative char values other than EOF.
    for (const char* p = resourceName; *p; ++p)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return load_icon(key, false);
}

HICON LoadIcon(HINSTANCE instance, int resourceId) {
    if (!instance) return resourceId == IDI_APPLICATION ? load_icon("!", true) : HICON();
    // Goes through the named form, so the number 116 and the name "#116" share the cache key
    // "=#116".
    return LoadIcon(instance, ("#" + std::to_string(resourceId)).c_str());
}

// The pointer leads into the cache vector, and a later load that adds a cursor may move the image.
// Use it at once and keep the handle instead.
const CursorImage* CursorImageOf(HCURSOR cursor) {
    // The high half must be the cursor tag: the icon handle 0x00020001 leaves 0x00020000 and is
    // refused.
    if ((cursor.value & ~0xFFFFu) != kCursorTag) return nullptr;
    // A low half of zero wraps round to 0xFFFFFFFF, which the bounds check below then rejects.
    const std::uint32_t index = (cursor.value & 0xFFFF) - 1;
    return index < g_cursors.size() ? &g_cursors[index].image : nullptr;
}

const IconImage* IconImageOf(HICON icon) {
    if ((icon.value & ~0xFFFFu) != kIconTag) return nullptr;
    const std::uint32_t index = (icon.value & 0xFFFF) - 1;
    return index < g_icons.size() ? &g_icons[index].image : nullptr;
}

HCURSOR CurrentCursor() {
    return g_current;
}
