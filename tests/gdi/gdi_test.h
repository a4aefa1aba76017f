// gdi_test.h - small fixtures for pixel tests: a surface with a context on it, and surfaces
// written and read as text art (one character per pixel).
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win16.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace gdi_test {

// Pixels (0x00RRGGBB) used by the tests' art.
inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t navy = 0x000040; // the scene background
inline constexpr std::uint32_t grey = 0xC0C0C0;
inline constexpr std::uint32_t red = 0xFF0000;

// A surface of w x h pixels of `fill` with a window context on all of it.
struct Canvas {
    Surface surface;
    HDC dc;
    Canvas(int w, int h, std::uint32_t fill = navy) : surface(w, h, fill) {
        dc = CreateSurfaceDC(&surface, {});
    }
    ~Canvas() { DeleteSurfaceDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// The surface as rows of text: each pixel as its character in `legend`, '?' when absent.
inline std::string art(const Surface& s, const std::map<std::uint32_t, char>& legend) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const auto it = legend.find(s.pixel(x, y));
            out += it == legend.end() ? '?' : it->second;
        }
        out += '\n';
    }
    return out;
}

// Rows of art joined with line ends, to compare with art().
inline std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels of `s` that differ from `background`.
inline Pixels changed(const Surface& s, std::uint32_t background) {
    Pixels out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background) out.insert({x, y});
    return out;
}

// Whether every pixel of `p` can be reached from every other through 8-neighbours in `p`.
inline bool eight_connected(const Pixels& p) {
    if (p.empty()) return true;
    Pixels seen{*p.begin()};
    std::vector<std::pair<int, int>> todo{*p.begin()};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::pair<int, int> n{x + dx, y + dy};
                if (p.count(n) && seen.insert(n).second) todo.push_back(n);
            }
    }
    return seen.size() == p.size();
}

} // namespace gdi_test
