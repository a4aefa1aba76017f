// page_icons.cpp - a build tool of the page (run by Node.js): the program's icon "ProgramIcon"
// enlarged into the PNG files that the page's manifest names, each icon pixel a square block.
//
//   page_icons OUT_DIR SIZE...    writes OUT_DIR/icon-SIZE.png for each SIZE
#include "platform/host/common/cursor_pixels.h"
#include "platform/host/host.h"
#include "platform/owl/owl.h"
#include "resources/kulmera_resources.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
    Put32(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, std::uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// An RGBA PNG of size x size pixels: the icon's pixel (x * w / size, y * h / size) each.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& argb, int w, int h,
              int size) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p =
                argb[std::size_t(y * h / size) * std::size_t(w) + std::size_t(x * w / size)];
            raw.insert(raw.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p),
                                   std::uint8_t(p >> 24)});
        }
    }
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packed_size);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, std::uint32_t(size));
    Put32(header, std::uint32_t(size));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: page_icons OUT_DIR SIZE...\n", stderr);
        return 2;
    }
    InstallResources(KulmeraResources());
    const IconImage* icon = IconImageOf(LoadIcon(ProgramInstance(), "ProgramIcon"));
    if (!icon || icon->width <= 0 || icon->height <= 0) {
        std::fputs("page_icons: the program has no icon\n", stderr);
        return 1;
    }
    const std::vector<std::uint32_t> argb = kulmera::host::IconArgb(*icon);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string path = std::string(argv[1]) + "/icon-" + argv[i] + ".png";
        if (size <= 0 || !WritePng(path, argb, icon->width, icon->height, size)) {
            std::fprintf(stderr, "page_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
