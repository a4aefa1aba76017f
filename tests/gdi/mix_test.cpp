// Mix modes: all 16 R2_* codes against their boolean definitions, for lines (the pen) and for
// fills (the brush), and the calls that read and set them.
#include <functional>

#include <gtest/gtest.h>

#include "gdi_test.h"

using namespace gdi_test;

namespace {

// The formulas work on whole 32-bit words, so the inverting ones also set bits above the 24 of a
// pixel, and the test has to mask them off.
struct Mode {
    int code;
    const char* name;
    std::function<std::uint32_t(std::uint32_t, std::uint32_t)> f; // (pen, destination)
};

const Mode modes[] = {
    {R2_BLACK, "R2_BLACK", [](auto, auto) { return 0u; }},
    {R2_NOTMERGEPEN, "R2_NOTMERGEPEN", [](auto p, auto d) { return ~(d | p); }},
    {R2_MASKNOTPEN, "R2_MASKNOTPEN", [](auto p, auto d) { return d & ~p; }},
    {R2_NOTCOPYPEN, "R2_NOTCOPYPEN", [](auto p, auto) { return ~p; }},
    {R2_MASKPENNOT, "R2_MASKPENNOT", [](auto p, auto d) { return p & ~d; }},
    {R2_NOT, "R2_NOT", [](auto, auto d) { return ~d; }},
    {R2_XORPEN, "R2_XORPEN", [](auto p, auto d) { return d ^ p; }},
    {R2_NOTMASKPEN, "R2_NOTMASKPEN", [](auto p, auto d) { return ~(d & p); }},
    {R2_MASKPEN, "R2_MASKPEN", [](auto p, auto d) { return d & p; }},
    {R2_NOTXORPEN, "R2_NOTXORPEN", [](auto p, auto d) { return ~(d ^ p); }},
    {R2_NOP, "R2_NOP", [](auto, auto d) { return d; }},
    {R2_MERGENOTPEN, "R2_MERGENOTPEN", [](auto p, auto d) { return d | ~p; }},
    {R2_COPYPEN, "R2_COPYPEN", [](auto p, auto) { return p; }},
    {R2_MERGEPENNOT, "R2_MERGEPENNOT", [](auto p, auto d) { return p | ~d; }},
    {R2_MERGEPEN, "R2_MERGEPEN", [](auto p, auto d) { return d | p; }},
    {R2_WHITE, "R2_WHITE", [](auto, auto) { return ~0u; }},
};

// Pen and destination colours whose bits meet in all four combinations.
constexpr std::uint32_t pen_pixel = 0xF0CC3C; // RGB(0xF0, 0xCC, 0x3C)
// In the red byte 0xF0 meets 0xAA, pairing the bits as 11, 10, 11, 10, 01, 00, 01, 00. Green and
// blue give each pair twice as well, so no two codes share an expected pixel.
constexpr std::uint32_t dest_pixel = 0xAA5A96;

TEST(MixModes, EveryCodeForPenAndBrush) {
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        // For R2_NOT the formula gives 0xFF55A569, and the mask leaves 0x55A569.
        const std::uint32_t expected = m.f(pen_pixel, dest_pixel) & 0xFFFFFF;
        Canvas c(3, 3, dest_pixel);
        // SetROP2 answers the mode it replaces, which is the default because each code gets a new
        // canvas.
        EXPECT_EQ(SetROP2(c.dc, m.code), R2_COPYPEN);
        EXPECT_EQ(GetROP2(c.dc), m.code);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xF0, 0xCC, 0x3C));
        HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xCC, 0x3C));
        HGDIOBJ old_pen = SelectObject(c.dc, pen);
        MoveTo(c.dc, 0, 0);
        LineTo(c.dc, 1, 0);
        EXPECT_EQ(c.surface.pixel(0, 0), expected);
        // With a pen selected, the outline would cover this 2 x 2 rectangle completely and hide
        // the brush.
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        HGDIOBJ old_brush = SelectObject(c.dc, brush);
        Rectangle(c.dc, 0, 1, 2, 3); // the brush alone, on (0, 1)
        EXPECT_EQ(c.surface.pixel(0, 1), expected);
        EXPECT_EQ(c.surface.pixel(1, 1), dest_pixel);
        // A selected object refuses deletion, so both originals go back in first.
        SelectObject(c.dc, old_pen);
        SelectObject(c.dc, old_brush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

// Codes run from 1 to 16, which leaves 0 free as the failure value; a refused code keeps the mode
// as it was.
TEST(MixModes, BadCodesAreRefused) {
    Canvas c(1, 1);
    EXPECT_EQ(SetROP2(c.dc, 0), 0);
    EXPECT_EQ(SetROP2(c.dc, 17), 0);
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    EXPECT_EQ(SetROP2(HDC(), R2_NOT), 0);
    EXPECT_EQ(GetROP2(HDC()), 0);
}

} // namespace
