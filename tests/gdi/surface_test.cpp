// The surface itself: resizing, the dirty rectangle, hashes and PNG files.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#if KULMERA_HAVE_PNG
#include <png.h>
#endif

#include "gdi_test.h"

using namespace gdi_test;

namespace {

TEST(Surface, ResizeKeepsTheOverlapAndFillsTheRest) {
    Surface s(3, 2, navy);
    s.set_pixel(2, 1, red);
    s.resize(4, 3, white);
    EXPECT_EQ(art(s, {{navy, '.'}, {red, 'r'}, {white, 'o'}}), rows({"...o", "..ro", "oooo"}));
    EXPECT_EQ(s.take_dirty(), (RECT{0, 0, 4, 3}));
    s.resize(2, 1);
    EXPECT_EQ(art(s, {{navy, '.'}}), rows({".."}));
    s.resize(-3, 5);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.pixel(0, 0), 0xFFFFFFFFu);
}

TEST(Surface, DrawingWidensTheDirtyRectangle) {
    Canvas c(40, 30);
    c.surface.take_dirty();
    EXPECT_EQ(c.surface.take_dirty(), RECT{});
    Rectangle(c.dc, 2, 3, 6, 8);
    SetPixel(c.dc, 20, 1, 0);
    MoveTo(c.dc, 10, 20);
    LineTo(c.dc, 12, 25);
    EXPECT_EQ(c.surface.take_dirty(), (RECT{2, 1, 21, 26}));
    EXPECT_EQ(c.surface.take_dirty(), RECT{});
    // Whatever the clip keeps away is not dirty.
    IntersectClipRect(c.dc, 0, 0, 4, 4);
    Ellipse(c.dc, 2, 2, 30, 30);
    EXPECT_EQ(c.surface.take_dirty(), (RECT{2, 2, 4, 4}));
    Ellipse(c.dc, 10, 10, 30, 30);
    EXPECT_EQ(c.surface.take_dirty(), RECT{});
}

#if KULMERA_HAVE_PNG
TEST(Surface, WritesAPngThatReadsBack) {
    Surface s(5, 3, navy);
    s.set_pixel(4, 2, 0x123456);
    const std::string path = std::string(KULMERA_TEST_OUTPUT) + "/surface_test.png";
    ASSERT_TRUE(s.write_png(path.c_str()));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    EXPECT_EQ(rgb[0], 0x00);
    EXPECT_EQ(rgb[2], 0x40);
    const std::size_t last = rgb.size() - 3;
    EXPECT_EQ(rgb[last], 0x12);
    EXPECT_EQ(rgb[last + 1], 0x34);
    EXPECT_EQ(rgb[last + 2], 0x56);
    std::remove(path.c_str());
    // A file that cannot be made is a failure, not an exception or a crash.
    EXPECT_FALSE(s.write_png((std::string(KULMERA_TEST_OUTPUT) + "/no/such/dir/x.png").c_str()));
    EXPECT_FALSE(Surface().write_png(path.c_str()));
}

// A path that cannot be opened as a file fails and keeps what is there: here an empty folder,
// which removing a partial file by that name would take away, and a link to a device that
// takes no bytes.
TEST(Surface, AWriteThatCannotStartTakesNothingAway) {
    const std::filesystem::path folder =
        std::filesystem::path(KULMERA_TEST_OUTPUT) / "surface_test_folder.png";
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    EXPECT_FALSE(Surface(2, 2, navy).write_png(folder.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove(folder);

    const std::filesystem::path device =
        std::filesystem::path(KULMERA_TEST_OUTPUT) / "surface_test_full.png";
    std::filesystem::remove(device);
    std::filesystem::create_symlink("/dev/full", device);
    EXPECT_FALSE(Surface(2, 2, navy).write_png(device.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(device));
    std::filesystem::remove(device);

    std::string bytes = "old";
    EXPECT_FALSE(Surface().encode_png(bytes));
    EXPECT_EQ(bytes, "");
}
#endif

TEST(Surface, HashSeesEveryPixelAndTheShape) {
    Surface a(4, 2, navy), b(4, 2, navy), c(2, 4, navy);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), c.hash());
    b.set_pixel(3, 1, navy + 1);
    EXPECT_NE(a.hash(), b.hash());
}

} // namespace
