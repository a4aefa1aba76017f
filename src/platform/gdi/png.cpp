// png.cpp - a surface encoded as an 8-bit RGB PNG, in memory or written to a file.
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "platform/gdi/gdi_internal.h"

#include <png.h>

bool Surface::encode_png(std::string& out) const {
    out.clear();
    if (empty()) {
        errno = EINVAL;
        return false;
    }
    std::vector<png_byte> rgb(std::size_t(width_) * std::size_t(height_) * 3);
    std::size_t i = 0;
    for (std::uint32_t p : pixels_) {
        rgb[i++] = png_byte(p >> 16);
        rgb[i++] = png_byte(p >> 8);
        rgb[i++] = png_byte(p);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width_);
    image.height = png_uint_32(height_);
    image.format = PNG_FORMAT_RGB;
    // The largest PNG these pixels can give, so that one pass writes it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    out.resize(size);
    const bool ok =
        png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) {
        // Into memory that is large enough, libpng fails only when it cannot allocate.
        out.clear();
        errno = ENOMEM;
        return false;
    }
    out.resize(size);
    return true;
}

bool Surface::write_png(const char* path) const {
    std::string bytes;
    if (!path || !encode_png(bytes)) return false;
    // Only a regular file that this call opened is taken away again: what stands at a path
    // that cannot be opened for writing (a folder, a file not ours to write), or a device,
    // stays as it is.
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    struct stat st;
    const bool regular = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok && regular) std::remove(path); // no partial file left behind
    return ok;
}
