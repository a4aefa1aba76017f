// image.h - a picture held as a packed device-independent bitmap, drawn stretched.
//
// The payload (ImageData) holds the packed DIB, and the palette and device-dependent bitmap
// made from it on the first show(); images share a payload through its reference count.
//
//   GIFImage pic;                                    // image/gif_image.h
//   pic.read("g023.gif");
//   pic.show(dc, 0, 0, 10, 330, 80, 80, SRCCOPY);    // the whole picture into 80 x 80 at (10, 330)
//
// Packed DIB layout (one global memory block, locked for the payload's life):
//   BITMAPINFOHEADER (40 bytes) | numcolors() RGBQUADs | rows, bottom row first, each
//   bytes_per_line long (a multiple of 4).
#pragma once

#include <fstream>

#include "platform/win16.h"

class ImageData {
public:
    // Every field 0, count 1.
    ImageData() = default;
    // Frees the DIB's block (unlock, then free), deletes the palette and the DDB.
    ~ImageData();
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    BITMAPINFOHEADER* p_dib = nullptr; // the packed DIB, null when the image has none
    HPALETTE hpal;                     // from the DIB's colour table; 0 until built
    HBITMAP hbm_ddb;                   // device-dependent bitmap; 0 until built
    WORD w = 0;                        // size of an image that has a DDB only; 0 with a DIB
    WORD h = 0;
    DWORD bytes_per_line = 0; // one DIB row in bytes, a multiple of 4
    WORD count = 1;           // Images holding this payload
};

class Image {
public:
    // A new, empty payload of its own.
    Image();
    // Shares `img`'s payload.
    Image(const Image& img);
    // An image of its own holding only a DDB for `hdc`: a copy of the rectangle (x, y, w, h)
    // of `img`'s DDB. A negative x or y counts as 0, a w or h of 0 as `img`'s width or height,
    // and the rectangle is cut to `img`'s size. Empty when `img` has no DDB or nothing of it
    // lies in the rectangle.
    Image(HDC hdc, Image* img, int x, int y, unsigned w, unsigned h);
    // Takes `img`'s payload (assigning an image to itself changes nothing).
    Image& operator=(const Image& img);
    // Releases this image's hold on its payload; the last holder destroys it.
    virtual ~Image();

    // Readers and writers of derived formats; here they do nothing and return 0.
    virtual int read(const char* filename);
    virtual int write(const char* filename);
    virtual int read(std::ifstream& ifs);

    // Draws the whole picture stretched into (xto, yto, wdth, hght) with raster operation
    // `ropcode`; a wdth or hght of 0 stands for the picture's own width or height. The source
    // rectangle starts at (xfrom, yfrom) and has the picture's full size. Builds and keeps the
    // palette and the DDB on first use. Non-zero when it drew, 0 when it did not (no picture,
    // no DDB, no memory context).
    int show(HDC hdc, int xfrom, int yfrom, int xto, int yto, int wdth, int hght, DWORD ropcode);
    // Entries of the DIB's colour table: biClrUsed, else 2, 16 or 256 by depth; 0 without a DIB
    // or for a depth without a table.
    int numcolors() const;
    // (Re)builds the palette from the colour table; 1 when built, 0 otherwise.
    int make_palette();
    // (Re)builds the DDB from the DIB for `hdc`, with the palette realised while it is made.
    void DIBtoDDB(HDC hdc);
    // Takes `img`'s payload, like operator=.
    void image_data(const Image* img);
    // For an image with a DDB and no DIB: builds the DIB from the DDB, at the DDB's depth.
    // 1 when built, 0 otherwise.
    int DDBtoDIB();
    // Writes the image as a BMP file: the 14-byte file header, then the packed DIB as stored.
    // 0 without a DIB, for a stream already failed or failing while written; 1 otherwise.
    int write_dib(std::ofstream& ofs);

    // Size in pixels: from the DIB's header, else from the payload's w and h.
    int width() const;
    int height() const;

    ImageData* imdata;

protected:
    // Drops this image's hold on its payload and gives it a new, empty one.
    void new_payload();

private:
    void release();
};
