// Cursors and icons as pixels: every mask combination stays visible.
#include "platform/host/common/cursor_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kulmera::host;

// A cursor from rows of '.', '#', 'o', '~' (transparent, black, white, inverted).
CursorImage Art(const std::vector<std::string>& rows) {
    CursorImage c;
    // The masks are flat, so each row has to be as long as the first one; front() also needs at
    // least one row.
    c.width = int(rows.front().size());
    c.height = int(rows.size());
    for (const std::string& row : rows)
        for (char ch : row) {
            // As (AND, XOR) pairs, '#' is (0, 0), 'o' is (0, 1), '.' is (1, 0) and '~' is (1, 1).
            c.and_mask.push_back(ch == '.' || ch == '~');
            c.xor_mask.push_back(ch == 'o' || ch == '~');
        }
    return c;
}

// The pixels back as rows of ' ' (transparent), 'B' (black), 'W' (white).
std::vector<std::string> Seen(const std::vector<std::uint32_t>& argb, int width) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // The test holds at i = 0 too, so back() below has a row to append to.
        if (i % std::size_t(width) == 0) rows.emplace_back();
        const std::uint32_t p = argb[i];
        rows.back() += p == kArgbTransparent ? ' '
                       : p == kArgbBlack     ? 'B'
                       : p == kArgbWhite     ? 'W'
                                             : '?';
    }
    return rows;
}

// The edge also takes in diagonal neighbours but fills transparent pixels alone: row 0, column 3
// turns white because of the '~' at row 1, column 2, while the '#' at row 2, column 4 stays black
// beside another '~'.
TEST(HostCursorPixels, InvertedPixelsAreBlackWithAWhiteEdge) {
    const CursorImage cross = Art({
        "#o...",
        "..~..",
        ".~~~#",
        "..~..",
        ".....",
    });
    EXPECT_EQ(Seen(CursorArgb(cross), 5), (std::vector<std::string>{
                                              "BWWW ",
                                              "WWBWW",
                                              "WBBBB",
                                              "WWBWW",
                                              " WWW ",
                                          }));
}

TEST(HostCursorPixels, IconsKeepTheirColoursAndTransparency) {
    IconImage icon;
    icon.width = 2;
    icon.height = 1;
    // The colours carry no alpha. The opaque pixel gains 0xFF; the second is white but flagged, so
    // its colour must not show through.
    icon.pixels = {0x00123456, 0x00FFFFFF};
    icon.transparent = {0, 1};
    EXPECT_EQ(IconArgb(icon), (std::vector<std::uint32_t>{0xFF123456, kArgbTransparent}));
}

} // namespace
