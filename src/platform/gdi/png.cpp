// png.cpp - a surface written as an 8-bit RGB PNG file.
#include <cstdio>

#include "platform/gdi/gdi_internal.h"

#include <png.h>

bool Surface::write_png(const char* path) const {
    if (!path || empty()) return false;
    std::vector<png_byte> rgb(std::size_t(width_) * std::size_t(height_) * 3);
    std::size_t i = 0;
    for (std::uint32_t p : pixels_) {
        rgb[i++] = png_byte(p >> 16);
        rgb[i++] = png_byte(p >> 8);
        rgb[i++] = png_byte(p);
    }
    // Only a file this call opened is taken away again: what stands at a path that cannot be
    // opened for writing (a folder, a file not ours to write) stays as it is.
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width_);
    image.height = png_uint_32(height_);
    image.format = PNG_FORMAT_RGB;
    bool ok = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path); // no partial file left behind
    return ok;
}
