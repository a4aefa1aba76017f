// libFuzzer target: the GIF reader over arbitrary bytes. Beyond what the sanitizers catch, a
// read must either refuse and leave the image empty, or build one whole bitmap within the
// reader's limits; reading the same bytes again into the same image gives the same bitmap
// in a payload of its own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "image/gif_image.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Size of the packed DIB's block, checked against its header; 0 without one.
std::size_t checked_dib_bytes(const GIFImage& image) {
    const BITMAPINFOHEADER* dib = image.imdata->p_dib;
    if (!dib) return 0;
    check(dib->biSize == 40 && dib->biPlanes == 1 && dib->biCompression == BI_RGB);
    check(dib->biBitCount == 1 || dib->biBitCount == 4 || dib->biBitCount == 8);
    check(dib->biWidth > 0 && dib->biHeight > 0);
    check(std::uint64_t(dib->biWidth) * std::uint64_t(dib->biHeight) <= GIFImage::kMaxPixels);
    const DWORD stride = image.imdata->bytes_per_line;
    check(stride % 4 == 0 && stride * 8 >= DWORD(dib->biWidth) * dib->biBitCount &&
          stride * 8 < DWORD(dib->biWidth) * dib->biBitCount + 32);
    const std::size_t bytes =
        40 + 4 * std::size_t(image.numcolors()) + std::size_t(stride) * dib->biHeight;
    check(GlobalSize(GlobalHandle(dib)) == bytes);
    check(image.gif_image == nullptr && image.strings == nullptr);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    GIFImage image;
    const int ok = image.read_bytes(bytes);
    check(ok == 0 || ok == 1);
    const std::size_t dib_bytes = checked_dib_bytes(image);
    check((ok == 1) == (dib_bytes != 0));

    // A second read of the same bytes into the same object, while a copy holds the first
    // bitmap.
    const Image first(image);
    check(image.read_bytes(bytes) == ok && checked_dib_bytes(image) == dib_bytes);
    if (dib_bytes) {
        check(image.imdata != first.imdata);
        check(std::memcmp(image.imdata->p_dib, first.imdata->p_dib, dib_bytes) == 0);
    }
    return 0;
}
