// Cursors and icons from their masks: every mask combination stays visible.
#include "platform/host/qt/cursor_art.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A cursor from rows of '.', '#', 'o', '~' (transparent, black, white, inverted).
CursorImage Art(const std::vector<std::string>& rows, int hot_x = 0, int hot_y = 0) {
    CursorImage c;
    c.width = int(rows.front().size());
    c.height = int(rows.size());
    c.hot_x = hot_x;
    c.hot_y = hot_y;
    for (const std::string& row : rows)
        for (char ch : row) {
            c.and_mask.push_back(ch == '.' || ch == '~');
            c.xor_mask.push_back(ch == 'o' || ch == '~');
        }
    return c;
}

// The image back as rows of ' ' (transparent), 'B' (black), 'W' (white).
std::vector<std::string> Seen(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row += qAlpha(p) == 0 ? ' ' : p == 0xFF000000u ? 'B' : p == 0xFFFFFFFFu ? 'W' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(QtCursorArt, BlackWhiteAndTransparentPixelsAreKept) {
    EXPECT_EQ(Seen(kulmera::qt::CursorToImage(Art({"#o.", "o#.", "..."}))),
              (std::vector<std::string>{"BW ", "WB ", "   "}));
}

TEST(QtCursorArt, InvertedPixelsAreBlackWithAWhiteEdge) {
    // A one-pixel inverted cross: the cross is black, the transparent pixels around it white,
    // the black pixel beside it stays black and the far corner stays transparent.
    const CursorImage cross = Art({
        ".....",
        "..~..",
        ".~~~#",
        "..~..",
        ".....",
    });
    EXPECT_EQ(Seen(kulmera::qt::CursorToImage(cross)), (std::vector<std::string>{
                                                           " WWW ",
                                                           "WWBWW",
                                                           "WBBBB",
                                                           "WWBWW",
                                                           " WWW ",
                                                       }));
}

TEST(QtCursorArt, CursorKeepsItsHotSpotAndScalesByWholeFactors) {
    const CursorImage c = Art({"~~~~", "~..~", "~..~", "~~~~"}, 2, 1);
    const QCursor plain = kulmera::qt::MakeCursor(c);
    EXPECT_EQ(plain.hotSpot(), QPoint(2, 1));
    EXPECT_EQ(plain.pixmap().size(), QSize(4, 4));
    const QCursor dense = kulmera::qt::MakeCursor(c, 2);
    EXPECT_EQ(dense.pixmap().size(), QSize(8, 8));
    EXPECT_EQ(dense.pixmap().devicePixelRatio(), 2.0);

    CursorImage arrow;
    arrow.system_arrow = true;
    EXPECT_EQ(kulmera::qt::MakeCursor(arrow).shape(), Qt::ArrowCursor);
}

TEST(QtCursorArt, IconTransparencyAndColours) {
    IconImage icon;
    icon.width = 2;
    icon.height = 1;
    icon.pixels = {0x00FF8000, 0x00123456};
    icon.transparent = {0, 1};
    const QImage image = kulmera::qt::IconToImage(icon);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF8000u);
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
    EXPECT_FALSE(kulmera::qt::MakeIcon(icon).isNull());
}
