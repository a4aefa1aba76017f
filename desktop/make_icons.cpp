// make_icons - the program's icon in the hicolor theme's sizes, from the 32 x 32 art of
// "ProgramIcon": PNGs scaled by whole source pixels (no smoothing) and an SVG of the same
// pixels as rectangles.
//
//   make_icons OUTPUT-FOLDER     writes OUTPUT-FOLDER/hicolor/NxN/apps/kulmera.png for each
//                                size, and OUTPUT-FOLDER/hicolor/scalable/apps/kulmera.svg
#include "platform/gdi/surface.h"
#include "platform/gdi/wingdi.h"
#include "resources/kulmera_resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

struct Art {
    const IconResource& icon;
    int size() const { return int(icon.rows.size()); }
    // The art's colour at (x, y).
    COLORREF colour(int x, int y) const {
        const char key = icon.rows[std::size_t(y)][std::size_t(x)];
        for (const auto& [k, rgb] : icon.palette)
            if (k == key) return rgb;
        return RGB(0, 0, 0);
    }
};

// Source pixel of destination pixel j of `to`, from `from` pixels. Enlarging takes the source
// pixel under the destination pixel's centre, as StretchBlt does, so a whole factor gives
// whole blocks. Shrinking keeps the first and the last pixels, so the art's frame survives.
int Source(int j, int from, int to) {
    if (to >= from) return ((2 * j + 1) * from - 1) / (2 * to);
    return (j * (from - 1) + (to - 1) / 2) / (to - 1);
}

bool WritePng(const Art& art, int size, const std::filesystem::path& file) {
    Surface s(size, size);
    HDC dc = CreateSurfaceDC(&s, {});
    const int n = art.size();
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            SetPixel(dc, x, y, art.colour(Source(x, n, size), Source(y, n, size)));
    DeleteSurfaceDC(dc);
    return s.write_png(file.c_str());
}

// One rectangle per run of equal colours in a row, on a grid of the art's pixels.
bool WriteSvg(const Art& art, const std::filesystem::path& file) {
    const int n = art.size();
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << n << "\" height=\"" << n
        << "\" viewBox=\"0 0 " << n << ' ' << n << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n;) {
            const COLORREF c = art.colour(x, y);
            int end = x + 1;
            while (end < n && art.colour(end, y) == c)
                end++;
            char fill[8];
            std::snprintf(fill, sizeof fill, "#%02x%02x%02x", GetRValue(c), GetGValue(c),
                          GetBValue(c));
            out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                << "\" height=\"1\" fill=\"" << fill << "\"/>\n";
            x = end;
        }
    }
    out << "</svg>\n";
    return bool(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT-FOLDER\n");
        return 2;
    }
    const IconResource* icon = nullptr;
    for (const IconResource& i : KulmeraResources().icons)
        if (i.name == "ProgramIcon") icon = &i;
    if (!icon || icon->rows.empty()) {
        std::fprintf(stderr, "make_icons: no ProgramIcon art\n");
        return 1;
    }
    const Art art{*icon};
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    std::error_code error;
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = theme / name / "apps";
        std::filesystem::create_directories(dir, error);
        if (!WritePng(art, size, dir / "kulmera.png")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / "kulmera.png").c_str());
            return 1;
        }
    }
    const std::filesystem::path dir = theme / "scalable" / "apps";
    std::filesystem::create_directories(dir, error);
    if (!WriteSvg(art, dir / "kulmera.svg")) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / "kulmera.svg").c_str());
        return 1;
    }
    return 0;
}
