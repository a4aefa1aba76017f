// The GIF reader on files from outside the tests: the public conformance suite beside the
// source tree, the fuzzer's seeds and kept crashes, and the program's own pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gif_builder.h"
#include "image/gif_image.h"
#include "platform/gdi/surface.h"

namespace fs = std::filesystem;
using namespace gif_test;

namespace {

// A file that can't be opened gives an empty Bytes rather than an error, so callers must check the
// size before indexing. Binary mode keeps the bytes exactly as stored.
Bytes load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Conformance suite -----------------------------------------------------------------------

const fs::path kSuite = KULMERA_GIF_CONFORMANCE_DIR;

// Cases whose first frame the reader deliberately does not give, and why.
const std::map<std::string, const char*> kRefusedByDesign = {
    {"max-codes", "minimum code size 11: only 2 to 8 are read"},
    {"no-data", "no image in the file"},
    {"image-zero-width", "the image has no pixels"},
    {"image-zero-height", "the image has no pixels"},
    {"image-zero-size", "the image has no pixels"},
};

// Cases for which the suite gives no frame although the file holds a sound first image.
const std::map<std::string, const char*> kImageWithoutFrame = {
    {"plain-text", "the suite gives no frame for text drawn by a plain text extension; the "
                   "image after it is read like any other"},
};

// Cases whose first frame paints later images over part of the first one.
const std::map<std::string, const char*> kFrameIsNotFirstImage = {
    {"images-overlap", "the second image covers the first"},
    {"dispose-restore-previous", "the first image is a backdrop the first frame paints over"},
    {"animation-multi-image", "the second image belongs to the first frame"},
    {"animation-multi-image-explicit-zero-delay", "the second image belongs to the first frame"},
};

// "key = value" lines of a .conf file, keys prefixed with their section: "config.frames".
std::map<std::string, std::string> read_conf(const fs::path& path) {
    std::map<std::string, std::string> out;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        // A '#' starts a comment only in the first column; later in a line it stays part of the
        // value.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // For "[config]" the bracket is found at 7, so substr(1, 6) gives "config". The
            // section stays in force until the next bracketed line.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        // Only the first '=' splits the line, so a value may itself contain '='. Lines without one
        // are passed over.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Strips spaces only, not tabs. For an all-space string the first erase removes
        // everything, and the second then gets npos + 1, which wraps to 0 and is valid on an empty
        // string.
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        // A key repeated within a section keeps its last value.
        out[section + "." + trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return out;
}

std::vector<std::string> suite_cases() {
    std::vector<std::string> names;
    std::ifstream in(kSuite / "TESTS");
    for (std::string name; std::getline(in, name);)
        if (!name.empty()) names.push_back(name);
    // With no values no test would be generated and a missing suite would go unnoticed in the
    // results. The placeholder yields one test, whose body then skips or fails.
    if (names.empty()) names.push_back("absent");
    return names;
}

// The parameter is a line of TESTS, which is also the stem of that case's .conf file.
class GifConformance : public testing::TestWithParam<std::string> {};

TEST_P(GifConformance, FirstImage) {
    const std::string name = GetParam();
    if (!fs::exists(kSuite / "TESTS")) {
        // Continuous integration always lays the suite beside the project.
        const char* ci = std::getenv("CI");
        // The null check must come first, since a string_view can't be built from a null pointer.
        if (ci && std::string_view(ci) == "true") FAIL() << "no conformance suite at " << kSuite;
        GTEST_SKIP() << "no conformance suite at " << kSuite;
    }
    // Not const because operator[] is used for lookups: a missing key comes back as an empty
    // string, which the emptiness checks below rely on.
    auto conf = read_conf(kSuite / (name + ".conf"));
    GIFImage image;
    const int ok = image.read((kSuite / conf["config.input"]).c_str());
    const Picture pic = unpack(image);
    // Holds for each case before any exception applies: success and the presence of a bitmap must
    // go together.
    EXPECT_EQ(ok != 0, pic.has_dib);

    // Has to precede the test for an empty frame list, which would otherwise demand a refusal for
    // these cases.
    if (const auto why = kImageWithoutFrame.find(name); why != kImageWithoutFrame.end()) {
        EXPECT_EQ(ok, 1) << why->second;
        return;
    }
    if (conf["config.frames"].empty()) {
        EXPECT_EQ(ok, 0) << "the suite expects no image";
        return;
    }
    if (const auto why = kRefusedByDesign.find(name); why != kRefusedByDesign.end()) {
        EXPECT_EQ(ok, 0) << why->second;
        return;
    }
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(pic.width, image.iminfo.width);
    ASSERT_EQ(pic.height, image.iminfo.height);
    // Placed after the checks on success and size, so these cases still have to pass them; only
    // the pixel comparison is dropped.
    if (const auto why = kFrameIsNotFirstImage.find(name); why != kFrameIsNotFirstImage.end())
        GTEST_SKIP() << why->second;

    // The expected frame: the logical screen, 8-bit RGBA. Compare where the first image covers
    // it; transparent pixels are not compared (this reader gives every pixel its colour).
    const std::string frame = conf["config.frames"].substr(0, conf["config.frames"].find(','));
    // The first name in the comma-separated frame list is also a section name: "a,b" leads to the
    // key "a.pixels". Without a comma, find gives npos and substr keeps the whole value.
    const std::string pixels_file = conf[frame + ".pixels"];
    ASSERT_FALSE(pixels_file.empty()) << "frame given as " << conf[frame + ".image"];
    const Bytes rgba = load(kSuite / pixels_file);
    const int screen_w = std::stoi(conf["config.width"]);
    const int screen_h = std::stoi(conf["config.height"]);
    // Also stops a pixel file that couldn't be opened, whose size is 0, before the loop indexes
    // into it. The cast comes first so that the product is computed in size_t.
    ASSERT_EQ(rgba.size(), std::size_t(screen_w) * screen_h * 4);
    int compared = 0, wrong = 0;
    // x and y are screen coordinates. The loop ends at the screen edge or the picture's last row,
    // whichever comes first: with a screen 10 high, top 8 and picture height 5, only rows 8 and 9
    // are compared.
    for (int y = image.iminfo.top; y < screen_h && y - image.iminfo.top < pic.height; ++y) {
        for (int x = image.iminfo.left; x < screen_w && x - image.iminfo.left < pic.width; ++x) {
            const unsigned char* want = &rgba[(std::size_t(y) * screen_w + x) * 4];
            if (want[3] == 0) continue;
            // Subtracting left and top turns screen coordinates into picture coordinates; the
            // index found there selects the colour.
            const RGBQUAD got = pic.colours[pic.at(x - image.iminfo.left, y - image.iminfo.top)];
            ++compared;
            if (got.rgbRed != want[0] || got.rgbGreen != want[1] || got.rgbBlue != want[2]) {
                // Only the first five mismatches are printed one by one; the total is checked
                // after the loop.
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): got " << int(got.rgbRed)
                                  << "," << int(got.rgbGreen) << "," << int(got.rgbBlue) << " want "
                                  << int(want[0]) << "," << int(want[1]) << "," << int(want[2]);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << compared << " pixels compared";
}

INSTANTIATE_TEST_SUITE_P(Suite, GifConformance, testing::ValuesIn(suite_cases()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string n = param.param;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "max-codes" becomes "max_codes". Names must also stay unique after
                             // the replacement. The cast matters because isalnum is undefined for
                             // negative char values.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// ---- Fuzzer seeds and kept crashes -----------------------------------------------------------

// Whatever the bytes, a read either refuses with an empty image or builds a whole bitmap.
TEST(GifFuzzFiles, Replay) {
    const fs::path root = KULMERA_GIF_FUZZ_DIR;
    int files = 0;
    for (const char* dir : {"corpus/gif_read_fuzz", "regressions/gif_read_fuzz"}) {
        // Either directory may be absent; the test skips only if neither supplies a file.
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& entry : fs::directory_iterator(root / dir)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            ++files;
            GIFImage image;
            const int ok = image.read_bytes(load(entry.path()));
            const BITMAPINFOHEADER* dib = image.imdata->p_dib;
            // A mismatch ends the whole replay, and the trace names the file responsible.
            ASSERT_EQ(ok != 0, dib != nullptr);
            if (!dib) continue;
            // Widened before multiplying, so a large width and height can't overflow 32 bits and
            // slip under the limit.
            EXPECT_LE(std::uint64_t(dib->biWidth) * dib->biHeight, GIFImage::kMaxPixels);
            // Header, 4 bytes per colour, then the padded rows: 16 colours and 2 rows of 4 bytes
            // make 40 + 64 + 8 = 112. The size must match exactly, with no slack.
            EXPECT_EQ(GlobalSize(GlobalHandle(dib)),
                      40 + 4 * image.numcolors() + image.imdata->bytes_per_line * dib->biHeight);
        }
    }
    if (files == 0) GTEST_SKIP() << "no fuzz files";
}

// ---- The program's pictures ------------------------------------------------------------------

TEST(GifPictures, AllRead) {
    const fs::path dir = KULMERA_PICTURES_DIR;
    int files = 0;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            // The comparison is case-sensitive, so a file ending in ".GIF" is not tested.
            if (entry.path().extension() != ".gif") continue;
            SCOPED_TRACE(entry.path().string());
            ++files;
            GIFImage image;
            ASSERT_EQ(image.read(entry.path().c_str()), 1);
            // Drawn at its own size, every pixel has the colour its index selects.
            const Picture pic = unpack(image);
            ASSERT_GT(pic.width, 0);
            ASSERT_GT(pic.height, 0);
            Surface surface(pic.width, pic.height);
            const HDC dc = CreateSurfaceDC(&surface, {});
            EXPECT_NE(image.show(dc, 0, 0, 0, 0, 0, 0, SRCCOPY), 0);
            DeleteSurfaceDC(dc);
            int wrong = 0;
            for (int y = 0; y < pic.height; ++y)
                for (int x = 0; x < pic.width; ++x) {
                    const RGBQUAD q = pic.colours[pic.at(x, y)];
                    // Packed as 0x00RRGGBB to match what surface.pixel returns: red 5, green 250,
                    // blue 2 give 0x05FA02.
                    const std::uint32_t want =
                        std::uint32_t(q.rgbRed) << 16 | std::uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
                    // The comparison adds 0 or 1, so a badly drawn picture gives one failure with
                    // a count instead of one per pixel.
                    wrong += surface.pixel(x, y) != want;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
    if (files == 0) GTEST_SKIP() << "no pictures yet";
}

} // namespace
