#include "image/image.h"

#include <memory>
#include <new>

ImageData::~ImageData() {
    if (p_dib) {
        const HGLOBAL block = GlobalHandle(p_dib);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (hpal) DeleteObject(hpal);
    if (hbm_ddb) DeleteObject(hbm_ddb);
}

Image::Image() : imdata(new ImageData) {}

Image::Image(const Image& img) : imdata(img.imdata) {
    ++imdata->count;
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

void Image::release() {
    if (--imdata->count == 0) delete imdata;
    imdata = nullptr;
}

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
    return imdata->p_dib ? static_cast<int>(imdata->p_dib->biWidth) : imdata->w;
}

int Image::height() const {
    return imdata->p_dib ? static_cast<int>(imdata->p_dib->biHeight) : imdata->h;
}

int Image::numcolors() const {
    const BITMAPINFOHEADER* dib = imdata->p_dib;
    if (!dib) return 0;
    if (dib->biClrUsed != 0) return static_cast<int>(dib->biClrUsed);
    switch (dib->biBitCount) {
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

int Image::make_palette() {
    if (!imdata->p_dib) return 0;
    if (imdata->hpal) {
        DeleteObject(imdata->hpal);
        imdata->hpal = nullptr;
    }
    const int n = numcolors();
    if (n == 0) return 0;
    // LOGPALETTE: two words, then n entries of four bytes.
    const std::size_t bytes = 4 * static_cast<std::size_t>(n) + 8;
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[bytes]());
    if (!block) return 0;
    auto* pal = reinterpret_cast<LOGPALETTE*>(block.get());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(n);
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
        previous = SelectPalette(hdc, imdata->hpal, FALSE);
        RealizePalette(hdc);
    }
    const auto* rows = reinterpret_cast<const unsigned char*>(dib + 1) + 4 * numcolors();
    imdata->hbm_ddb = CreateDIBitmap(hdc, dib, CBM_INIT, rows,
                                     reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
    if (imdata->hpal) SelectPalette(hdc, previous, FALSE);
}

int Image::show(HDC hdc, int xfrom, int yfrom, int xto, int yto, int wdth, int hght,
                DWORD ropcode) {
    if (imdata->p_dib) {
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
