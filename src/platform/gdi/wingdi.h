// wingdi.h - the drawing calls of the Windows 3.1 slice, on our own software surface.
//
// Pixel rules (those of the real system; tests/gdi checks each one):
//   LineTo      from the current point up to, not including, the end point
//   Rectangle   outline l..r-1 x t..b-1 with the pen, inside filled with the brush
//   Ellipse     the ellipse inscribed in l..r-1 x t..b-1
//   mix modes   D = (D & A) ^ X for all 16 R2_* codes; SetPixel ignores the mix mode
//   StretchBlt  each axis on its own, shrinking combines the pixels that meet by AND
// A fresh context: black 1-pixel pen, white brush, black text, white background colour,
// opaque text background, R2_COPYPEN, no clip of its own.
#pragma once

#include "platform/win16_base.h"

#include <functional>
#include <string_view>

// ---- Colours, mix modes, raster operations ---------------------------------------------------

inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// ---- Objects ---------------------------------------------------------------------------------

// Every pen draws solid lines one pixel wide; the dashed styles draw solid too.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;

// CreateFont
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE OUT_DEVICE_PRECIS = 5;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// height > 0: cell height in pixels; height < 0: character height; 0: a default size.
// width > 0: average character width; 0: the face's own proportion. face: UTF-8, may be null.
// Text runs level whatever the escapement and orientation; the character set changes nothing.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HGDIOBJ GetStockObject(int object);
// Returns the object of the same kind that was selected before; null on a bad handle.
// For a region it returns the clip result (see SelectClipRgn) as the real system does.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails (FALSE, nothing changes) for a stock object, a bad handle, or an object that is
// still selected into a context.
BOOL DeleteObject(HGDIOBJ object);

// ---- Contexts --------------------------------------------------------------------------------

// A memory context (`dc` may be null: the screen). It holds a shared 1 x 1 bitmap until one is
// selected; a bitmap lives in one memory context at a time. DeleteDC takes memory contexts
// only: window and paint contexts go back through ReleaseDC and EndPaint.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Black, of direct colour whatever `dc` is; a zero size gives 1 x 1, a negative or huge one
// fails.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
int SaveDC(HDC dc);                // the new level, 0 on failure
BOOL RestoreDC(HDC dc, int saved); // a level, or -1 for the last one

// ---- Figures ---------------------------------------------------------------------------------

DWORD MoveTo(HDC dc, int x, int y); // previous current point: x low word, y high word
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous); // `previous` may be null
// Coordinates beyond +-2^27 make a figure fail (FALSE) and leave the surface alone.
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fills l..r-1 x t..b-1 with `brush` (selected or not), whatever the mix mode, within the clip.
// Non-zero on success.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Ellipse(left, top, right, bottom) and then Ellipse of the same box moved by (dx, dy), in one
// call: the pixels and the dirty rectangle are exactly those the two calls leave. The moved
// box is computed without overflow, so a move past +-2^27 fails as its Ellipse would. FALSE
// when either of the two would fail; the other is still drawn. A ring of inverted pixels (an
// inverting pen such as the fresh one under R2_NOTXORPEN, an inside that changes nothing)
// moved by at most one pixel each way inside a rectangular clip costs only the pixels the two
// rings do not share.
BOOL EllipsePair(HDC dc, int left, int top, int right, int bottom, int dx, int dy);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color); // the colour set, or -1 (0xFFFFFFFF)
COLORREF GetPixel(HDC dc, int x, int y);                 // 0xFFFFFFFF outside the surface/clip
int SetROP2(HDC dc, int mode);                           // previous mode, 0 on failure
int GetROP2(HDC dc);

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- Blocks ----------------------------------------------------------------------------------

// Any of the 256 ternary raster operations, the pattern being the destination's brush; `src`
// may be null for one that does not read the source. Source pixels outside the source surface
// leave their destination pixels alone. A negative size counts from the other edge, and
// opposite signs of a destination and source size mirror that axis.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int srcWidth, int srcHeight, DWORD rop);

// ---- Device-independent bitmaps and palettes -------------------------------------------------

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD CBM_INIT = 4;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: rows stored bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

// A bitmap of `header`'s size; with CBM_INIT, filled from `bits`: uncompressed rows of 1, 4, 8,
// 16 (5-5-5), 24 or 32 bits per pixel, each padded to 4 bytes, bottom-up for a positive
// height, with colours from the table that follows `info`'s header (DIB_RGB_COLORS) or from
// the context's palette through WORD indices (DIB_PAL_COLORS). An index past the table shows
// black. `bits` must hold all the rows `info` describes. Null for what it cannot read.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// With biBitCount 0 in `info`'s header: fills in the bitmap's own format (32 bits) and returns
// 1. Otherwise copies scan lines startScan.. (counted from the bottom for a bottom-up header)
// into `bits` in the format the header asks for, writes the colour table after the header for
// 1, 4 and 8 bits (the bitmap's own DIB table when it has one) and returns the lines copied;
// a null `bits` fills in header and table only.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage);
// BITMAP for a bitmap, the entry count (a WORD) for a palette; bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int bytes, void* out);
// Palettes keep their contracts on a surface of direct colour: drawing uses the DIB's colour
// table, so a palette changes no pixel.
HPALETTE CreatePalette(const LOGPALETTE* palette); // palNumEntries entries follow the header
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground); // the previous one
UINT RealizePalette(HDC dc); // entries mapped: all of a selected palette, 0 for the default

// ---- Clipping --------------------------------------------------------------------------------

inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// SelectClipRgn(dc, nullptr) removes the clip the program added; never the paint clip.
int SelectClipRgn(HDC dc, HRGN region);
// The bounding box of what drawing may reach; the clip's complexity.
int GetClipBox(HDC dc, RECT* rect);
HRGN CreateRectRgn(int left, int top, int right, int bottom);

// ---- Text ------------------------------------------------------------------------------------

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004; // with DT_SINGLELINE
inline constexpr UINT DT_BOTTOM = 0x0008;  // with DT_SINGLELINE
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400; // only measures: sets right and bottom of `rect`
inline constexpr UINT DT_NOPREFIX = 0x0800; // "&" is shown, not taken as the underline prefix

struct TEXTMETRIC {
    int tmHeight; // the cell: ascent + descent
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily; // low bit set for a variable-pitch font, as on the real system
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};

// `text` is UTF-8; `count` is its length in bytes (-1: up to the terminating NUL).
// (x, y) is the top-left corner of the first character's cell; in OPAQUE mode the cells are
// first filled with the background colour. Neither uses the mix mode.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
// Lines split at line breaks unless DT_SINGLELINE; clipped to `rect` unless DT_NOCLIP; "&x"
// underlines x unless DT_NOPREFIX. Returns the height of the text, 0 on failure.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);
DWORD GetTextExtent(HDC dc, const char* text, int count); // width low word, height high word
// Our own, for tests that read what a window shows: `observer` is told the UTF-8 text of every
// TextOut and DrawText call that draws, before it is drawn. Null: nobody is told.
void SetDrawnTextObserver(std::function<void(std::string_view)> observer);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode); // previous mode, 0 on failure
int GetBkMode(HDC dc);
