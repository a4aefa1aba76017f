// win16_base.h - basic types, handles and structures of the Windows 3.1 slice.
//
// Integers: our `int` parameters are 32-bit; code that must keep the 16-bit wrap of the real
// system stores its values in std::int16_t itself. Text is UTF-8 everywhere.
//
// Handles are small typed values, checked on every use by the layer that issued them: a null,
// stale or wrong-kind handle makes the call fail (FALSE / 0), never corrupts memory. All GDI
// object handles convert implicitly to HGDIOBJ; the way back is an explicit cast, as in
// `HPEN old = (HPEN)SelectObject(dc, pen);`.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = WORD;
using LPARAM = LONG;
using LRESULT = LONG;
using COLORREF = DWORD; // 0x00BBGGRR, as RGB() packs it

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(DWORD v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(DWORD v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LONG MAKELONG(WORD lo, WORD hi) {
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// Signed coordinates packed in an LPARAM (mouse messages): x low word, y high word.
constexpr int GET_X_LPARAM(LPARAM lp) {
    return static_cast<std::int16_t>(LOWORD(lp));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<std::int16_t>(HIWORD(lp));
}

// ---- Handles ---------------------------------------------------------------------------------

struct HANDLE {
    std::uint32_t value = 0;
    constexpr HANDLE() = default;
    constexpr HANDLE(std::nullptr_t) {}
    constexpr explicit HANDLE(std::uint32_t v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(HANDLE a, HANDLE b) { return a.value == b.value; }
};

#define KULMERA_DECLARE_HANDLE(Name, Base)                                                         \
    struct Name : Base {                                                                           \
        constexpr Name() = default;                                                                \
        constexpr Name(std::nullptr_t) {}                                                          \
        constexpr explicit Name(std::uint32_t v) : Base(v) {}                                      \
        constexpr explicit Name(HANDLE h) : Base(h.value) {}                                       \
    }

KULMERA_DECLARE_HANDLE(HGDIOBJ, HANDLE);
KULMERA_DECLARE_HANDLE(HPEN, HGDIOBJ);
KULMERA_DECLARE_HANDLE(HBRUSH, HGDIOBJ);
KULMERA_DECLARE_HANDLE(HFONT, HGDIOBJ);
KULMERA_DECLARE_HANDLE(HBITMAP, HGDIOBJ);
KULMERA_DECLARE_HANDLE(HPALETTE, HGDIOBJ);
KULMERA_DECLARE_HANDLE(HRGN, HGDIOBJ);
KULMERA_DECLARE_HANDLE(HDC, HANDLE);
KULMERA_DECLARE_HANDLE(HWND, HANDLE);
KULMERA_DECLARE_HANDLE(HMENU, HANDLE);
KULMERA_DECLARE_HANDLE(HCURSOR, HANDLE);
KULMERA_DECLARE_HANDLE(HICON, HANDLE);
KULMERA_DECLARE_HANDLE(HINSTANCE, HANDLE);
KULMERA_DECLARE_HANDLE(HGLOBAL, HANDLE);

#undef KULMERA_DECLARE_HANDLE

// ---- Geometry --------------------------------------------------------------------------------

struct POINT {
    int x = 0;
    int y = 0;
};

// Right and bottom edges are excluded, as everywhere in the system.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
