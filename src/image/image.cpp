/*
 * Keeps a picture in up to two forms, a packed DIB in global memory and a device bitmap (DDB),
 * inside a reference-counted payload that copied images share. Drawing goes from DIB to palette to
 * DDB, each made on the first show and then kept; DDBtoDIB goes the other way, for a picture that
 * has only a DDB. Writing to a stream needs the DIB. The payload's destructor frees the bitmaps
 * and the palette once the last image lets go.
 */
#include "image/image.h"

#include <algorithm>
#include <memory>
#include <new>

ImageData::~ImageData() {
    if (p_dib) {
        // Only the locked pointer is kept, so the handle is recovered from it; the lock held since
        // creation is undone before the block is freed.
        const HGLOBAL block = GlobalHandle(p_dib);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (hpal) DeleteObject(hpal);
    if (hbm_ddb) DeleteObject(hbm_ddb);
}

Image::Image() : imdata(new ImageData) {}

// Shares the payload instead of copying pixels, so a palette or DDB made through one image serves
// the other too.
Image::Image(const Image& img) : imdata(img.imdata) {
    ++imdata->count;
}

// Copies a rectangle of another image's DDB. A source that has only a DIB so far gives an empty
// image, because nothing is converted here.
Image::Image(HDC hdc, Image* img, int x, int y, unsigned w, unsigned h) : imdata(new ImageData) {
    if (!img || !img->imdata->hbm_ddb) return;
    const int img_w = img->width();
    const int img_h = img->height();
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= img_w || y >= img_h) return;
    // Zero means the full source size, which is then cut to what lies right of x and below y: a
    // source 100 wide with x = 70 and w = 0 gives 30.
    if (w == 0) w = static_cast<unsigned>(img_w);
    if (h == 0) h = static_cast<unsigned>(img_h);
    w = std::min(w, static_cast<unsigned>(img_w - x));
    h = std::min(h, static_cast<unsigned>(img_h - y));

    const HDC from = CreateCompatibleDC(hdc);
    const HDC to = CreateCompatibleDC(hdc);
    const HBITMAP copy = CreateCompatibleBitmap(hdc, static_cast<int>(w), static_cast<int>(h));
    if (from && to && copy) {
        const HGDIOBJ old_from = SelectObject(from, img->imdata->hbm_ddb);
        const HGDIOBJ old_to = SelectObject(to, copy);
        BitBlt(to, 0, 0, static_cast<int>(w), static_cast<int>(h), from, x, y, SRCCOPY);
        // Both bitmaps leave their contexts before those are deleted; a bitmap can be selected
        // into only one memory context at a time.
        if (old_from) SelectObject(from, old_from);
        if (old_to) SelectObject(to, old_to);
        imdata->hbm_ddb = copy;
        imdata->w = static_cast<WORD>(w);
        imdata->h = static_cast<WORD>(h);
    } else if (copy) {
        DeleteObject(copy);
    }
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
}

Image& Image::operator=(const Image& img) {
    image_data(&img);
    return *this;
}

Image::~Image() {
    release();
}

void Image::image_data(const Image* img) {
    // Count first, release second: an image given its own payload keeps it.
    ImageData* const payload = img->imdata;
    ++payload->count;
    release();
    imdata = payload;
}

// The last holder deletes the payload. The pointer is left null, so a caller that goes on using
// the image must set a payload next, as image_data and new_payload do.
void Image::release() {
    if (--imdata->count == 0) delete imdata;
    imdata = nullptr;
}

// Detaches this image from a shared payload, so that loading a new picture leaves the other
// holders' picture as it was.
void Image::new_payload() {
    release();
    imdata = new ImageData;
}

int Image::read(const char*) {
    return 0;
}

int Image::write(const char*) {
    return 0;
}

int Image::read(std::ifstream&) {
    return 0;
}

int Image::width() const {
    // The DIB's header decides when there is one; w and h count only for a picture held as a DDB
    // alone.
    return imdata->p_dib ? static_cast<int>(imdata->p_dib->biWidth) : imdata->w;
}

int Image::height() const {
    return imdata->p_dib ? static_cast<int>(imdata->p_dib->biHeight) : imdata->h;
}

namespace {

// Entries of the full colour table of a bitmap `bits` deep: 2, 16 or 256; 0 for a depth
// without a table.
int full_table_entries(unsigned bits) {
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Entries of a packed DIB's colour table.
int colour_count(const BITMAPINFOHEADER* dib) {
    if (!dib) return 0;
    // A count given in the header wins over the one implied by the depth.
    if (dib->biClrUsed != 0) return static_cast<int>(dib->biClrUsed);
    return full_table_entries(dib->biBitCount);
}

} // namespace

int Image::numcolors() const {
    return colour_count(imdata->p_dib);
}

int Image::make_palette() {
    if (!imdata->p_dib) return 0;
    if (imdata->hpal) {
        DeleteObject(imdata->hpal);
        imdata->hpal = nullptr;
    }
    const int n = numcolors();
    // Depths without a colour table need no palette, and 0 is returned for them.
    if (n == 0) return 0;
    // LOGPALETTE: two words, then n entries of four bytes.
    const std::size_t bytes = 4 * static_cast<std::size_t>(n) + 8;
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[bytes]());
    if (!block) return 0;
    auto* pal = reinterpret_cast<LOGPALETTE*>(block.get());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(n);
    // The colour table follows the header directly. Its entries are stored blue first, so the
    // channels are copied by name.
    const auto* colours = reinterpret_cast<const RGBQUAD*>(imdata->p_dib + 1);
    for (int i = 0; i < n; ++i)
        pal->palPalEntry[i] = {colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    imdata->hpal = CreatePalette(pal);
    return imdata->hpal ? 1 : 0;
}

void Image::DIBtoDDB(HDC hdc) {
    BITMAPINFOHEADER* dib = imdata->p_dib;
    if (!dib) return;
    if (imdata->hbm_ddb) {
        DeleteObject(imdata->hbm_ddb);
        imdata->hbm_ddb = nullptr;
    }
    HPALETTE previous;
    if (imdata->hpal) {
        // The palette must be selected and realized before the conversion, which maps the colours
        // through it.
        previous = SelectPalette(hdc, imdata->hpal, FALSE);
        RealizePalette(hdc);
    }
    // Pixel rows start after the header and four bytes per table entry: 64 bytes further on for 16
    // colours.
    const auto* rows = reinterpret_cast<const unsigned char*>(dib + 1) + 4 * numcolors();
    imdata->hbm_ddb = CreateDIBitmap(hdc, dib, CBM_INIT, rows,
                                     reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
    if (imdata->hpal) SelectPalette(hdc, previous, FALSE);
}

int Image::show(HDC hdc, int xfrom, int yfrom, int xto, int yto, int wdth, int hght,
                DWORD ropcode) {
    if (imdata->p_dib) {
        // Palette first, since DIBtoDDB uses it. Both are kept in the payload, so later calls go
        // straight to the blit.
        if (!imdata->hpal && numcolors() != 0) make_palette();
        if (!imdata->hbm_ddb) DIBtoDDB(hdc);
    }
    if (!imdata->hbm_ddb) return 0;
    const HDC memory = CreateCompatibleDC(hdc);
    if (!memory) return 0;
    const HGDIOBJ previous = SelectObject(memory, imdata->hbm_ddb);
    if (wdth == 0) wdth = width();
    if (hght == 0) hght = height();
    StretchBlt(hdc, xto, yto, wdth, hght, memory, xfrom, yfrom, width(), height(), ropcode);
    if (previous) SelectObject(memory, previous);
    return DeleteDC(memory);
}

int Image::DDBtoDIB() {
    // An existing DIB is never replaced.
    if (!imdata->hbm_ddb || imdata->p_dib) return 0;
    BITMAP bm{};
    if (!GetObject(imdata->hbm_ddb, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    const unsigned bits = unsigned{bm.bmPlanes} * bm.bmBitsPixel;
    const DWORD colours = static_cast<DWORD>(full_table_entries(bits));
    // Rows are padded to whole 32-bit words: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2
    // words, 8 bytes.
    const std::uint64_t stride = (std::uint64_t(bm.bmWidth) * bits + 31) / 32 * 4;
    const std::uint64_t rows = stride * std::uint64_t(bm.bmHeight);
    const std::uint64_t bytes = sizeof(BITMAPINFOHEADER) + 4 * std::uint64_t{colours} + rows;
    // Sizes must fit the DWORD and WORD fields they are stored in below.
    if (stride > 0xFFFFFFFFu || bytes > 0xFFFFFFFFu || bm.bmWidth > 0xFFFF || bm.bmHeight > 0xFFFF)
        return 0;

    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes));
    auto* dib = block ? static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) : nullptr;
    if (!dib) {
        if (block) GlobalFree(block);
        return 0;
    }
    *dib = {sizeof(BITMAPINFOHEADER),
            bm.bmWidth,
            bm.bmHeight,
            1,
            static_cast<WORD>(bits),
            BI_RGB,
            static_cast<DWORD>(rows),
            0,
            0,
            colours,
            0};
    // The screen's context: a memory context compatible with it.
    const HDC screen = CreateCompatibleDC(nullptr);
    auto* pixels = reinterpret_cast<unsigned char*>(dib + 1) + 4 * colours;
    const int copied = screen ? GetDIBits(screen, imdata->hbm_ddb, 0, UINT(bm.bmHeight), pixels,
                                          reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS)
                              : 0;
    if (screen) DeleteDC(screen);
    // The table must still be where the rows were laid out for.
    if (copied != bm.bmHeight || colour_count(dib) != static_cast<int>(colours) ||
        dib->biBitCount != bits) {
        GlobalUnlock(block);
        GlobalFree(block);
        return 0;
    }
    // The block stays locked from here on, and the payload now owns it.
    imdata->p_dib = dib;
    imdata->w = static_cast<WORD>(bm.bmWidth);
    imdata->h = static_cast<WORD>(bm.bmHeight);
    imdata->bytes_per_line = static_cast<DWORD>(stride);
    return 1;
}

int Image::write_dib(std::ofstream& ofs) {
    const BITMAPINFOHEADER* dib = imdata->p_dib;
    if (!dib || ofs.fail()) return 0;
    // With 16 colours the rows start at 14 + 40 + 64 = 118.
    const std::uint64_t offset = 14 + sizeof(BITMAPINFOHEADER) + 4 * std::uint64_t(numcolors());
    const std::uint64_t size =
        offset + std::uint64_t{imdata->bytes_per_line} * std::uint64_t(height());
    if (size > 0xFFFFFFFFu) return 0;
    // BITMAPFILEHEADER, little-endian and packed: "BM", file size, two reserved words, offset
    // of the rows.
    unsigned char file_header[14] = {'B', 'M'};
    for (int i = 0; i < 4; ++i) {
        file_header[2 + i] = static_cast<unsigned char>(size >> (8 * i));
        file_header[10 + i] = static_cast<unsigned char>(offset >> (8 * i));
    }
    ofs.write(reinterpret_cast<const char*>(file_header), sizeof file_header);
    // The packed DIB as stored, 30720 bytes at a time.
    const auto* at = reinterpret_cast<const char*>(dib);
    // Header, table and rows lie in one block, so a single run of size - 14 bytes covers them; a
    // failed stream ends the loop early.
    for (std::uint64_t left = size - 14; left > 0 && ofs;) {
        const std::uint64_t n = std::min<std::uint64_t>(left, 30720);
        ofs.write(at, static_cast<std::streamsize>(n));
        at += n;
        left -= n;
    }
    return ofs ? 1 : 0;
}
