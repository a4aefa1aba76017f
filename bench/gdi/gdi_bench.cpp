// The drawing surface's two hot paths against a plain loop that writes as many pixels:
//   a body's ring moved by one pixel, two Ellipse calls under R2_NOTXORPEN (the simulation
//   loop does this for every body at every step);
//   a 135 x 135 picture of 8 bits shown through StretchBlt, shrunk to 80 x 80 (the panel
//   picture) and at its own size (the Earth), as every repaint does.
// The ring's move is measured again along a closed path of one-pixel steps in all eight
// directions, by the two calls and by EllipsePair, for rings of radius 5 and 15.
// The floors write the same pixels with the same operation (invert, copy) in plain loops,
// without any of the drawing surface: the ring's floor inverts the ring's own runs of pixels
// at the places the ring benchmark draws them, and a second one the same pixels one by one;
// the picture's floor copies a row-major block.
#include "platform/gdi/surface.h"
#include "platform/win16.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int scene_w = 632, scene_h = 434;

// The pixels a 30 x 30 ring changes, drawn at the origin of a scene-wide surface: their
// offsets from the ring's top-left corner in a scene row of scene_w pixels.
std::vector<int> ring_offsets() {
    Surface ring(scene_w, scene_h, 0x000040);
    HDC dc = CreateSurfaceDC(&ring, {});
    SetROP2(dc, R2_NOTXORPEN);
    Ellipse(dc, 0, 0, 30, 30);
    DeleteSurfaceDC(dc);
    std::vector<int> offsets;
    for (int i = 0; i < scene_w * scene_h; ++i)
        if (ring.pixels()[std::size_t(i)] != 0x000040) offsets.push_back(i);
    return offsets;
}

// The ring's pixels as horizontal runs: what a drawing surface that writes spans must write.
struct Run {
    int offset, length;
};
std::vector<Run> ring_runs() {
    std::vector<Run> runs;
    for (int off : ring_offsets()) {
        if (!runs.empty() && runs.back().offset + runs.back().length == off)
            ++runs.back().length;
        else
            runs.push_back({off, 1});
    }
    return runs;
}

void BM_RingMove(benchmark::State& state) {
    Surface s(scene_w, scene_h, 0x000040);
    const RECT scene[] = {{0, 0, scene_w, scene_h}};
    HDC dc = CreateSurfaceDC(&s, scene); // a paint context, as the simulation loop has
    IntersectClipRect(dc, 103, 0, scene_w, scene_h);
    SetROP2(dc, R2_NOTXORPEN);
    const int r = 15, y = 200;
    int x = 150;
    Ellipse(dc, x - r, y - r, x + r, y + r);
    for (auto _ : state) {
        Ellipse(dc, x - r, y - r, x + r, y + r);
        ++x;
        if (x > 600) x = 150;
        Ellipse(dc, x - r, y - r, x + r, y + r);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2 * std::int64_t(ring_offsets().size()));
    DeleteSurfaceDC(dc);
}
BENCHMARK(BM_RingMove);

// The floor of the ring's move: the old ring's runs and the new ring's, one pixel to the right,
// inverted in a scene-sized buffer at the places the ring benchmark draws them (so its pixels
// stay in cache as the ring's do), by a plain loop over each run and nothing else.
void BM_RingMoveFloor(benchmark::State& state) {
    const std::vector<Run> runs = ring_runs();
    std::vector<std::uint32_t> px(std::size_t(scene_w) * scene_h, 0x000040);
    const int origin = (200 - 15) * scene_w - 15;
    int x = 150;
    // A run's ends are read into locals: a pixel store could alias them for the compiler.
    auto invert = [&](int at) {
        std::uint32_t* p = px.data() + origin + at;
        for (const Run& run : runs) {
            const int begin = run.offset, end = run.offset + run.length;
            for (int i = begin; i < end; ++i)
                p[i] = ~p[i] & 0x00FFFFFF;
        }
    };
    for (auto _ : state) {
        invert(x);
        ++x;
        if (x > 600) x = 150;
        invert(x);
        benchmark::DoNotOptimize(px.data());
        benchmark::ClobberMemory();
    }
    std::int64_t pixels = 0;
    for (const Run& run : runs)
        pixels += run.length;
    state.SetItemsProcessed(state.iterations() * 2 * pixels);
}
BENCHMARK(BM_RingMoveFloor);

// The same ring pixels, one by one: the old ring's and the new one's, inverted by a plain loop
// over a list of their offsets.
void BM_RingMoveScatterFloor(benchmark::State& state) {
    const std::vector<int> offsets = ring_offsets();
    std::vector<std::uint32_t> px(std::size_t(scene_w) * scene_h, 0x000040);
    int x = 150;
    const int origin = (200 - 15) * scene_w - 15;
    // Four offsets are read before their pixels are written: a pixel store could alias the next
    // offset for the compiler and serialise the loop.
    auto invert = [&](std::uint32_t* p) {
        const std::size_t n = offsets.size();
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            const int o0 = offsets[i], o1 = offsets[i + 1], o2 = offsets[i + 2],
                      o3 = offsets[i + 3];
            p[o0] = ~p[o0] & 0x00FFFFFF;
            p[o1] = ~p[o1] & 0x00FFFFFF;
            p[o2] = ~p[o2] & 0x00FFFFFF;
            p[o3] = ~p[o3] & 0x00FFFFFF;
        }
        for (; i < n; ++i)
            p[offsets[i]] = ~p[offsets[i]] & 0x00FFFFFF;
    };
    for (auto _ : state) {
        std::uint32_t* p = px.data() + origin + x;
        invert(p);
        ++x;
        if (x > 600) x = 150;
        p = px.data() + origin + x;
        invert(p);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2 * std::int64_t(offsets.size()));
}
BENCHMARK(BM_RingMoveScatterFloor);

// One lap of the ring paths: 30 one-pixel steps in each of the eight directions.
std::vector<POINT> ring_path_steps() {
    const POINT directions[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::vector<POINT> steps;
    for (const POINT d : directions)
        for (int i = 0; i < 30; ++i)
            steps.push_back(d);
    return steps;
}

// A ring of radius state.range(0) moved along the path as the simulation loop moves it, by
// `move`(dc, x, y, r, dx, dy), on a paint context with the loop's clip.
template <class Move>
void ring_path(benchmark::State& state, Move move) {
    Surface s(scene_w, scene_h, 0x000040);
    const RECT scene[] = {{0, 0, scene_w, scene_h}};
    HDC dc = CreateSurfaceDC(&s, scene);
    IntersectClipRect(dc, 103, 0, scene_w, scene_h);
    SetROP2(dc, R2_NOTXORPEN);
    const std::vector<POINT> steps = ring_path_steps();
    const int r = static_cast<int>(state.range(0));
    int x = 300, y = 150;
    Ellipse(dc, x - r, y - r, x + r, y + r);
    std::size_t i = 0;
    for (auto _ : state) {
        const POINT d = steps[i];
        move(dc, x, y, r, d.x, d.y);
        x += d.x;
        y += d.y;
        i = i + 1 == steps.size() ? 0 : i + 1;
        benchmark::ClobberMemory();
    }
    DeleteSurfaceDC(dc);
}

void BM_RingPathTwoCalls(benchmark::State& state) {
    ring_path(state, [](HDC dc, int x, int y, int r, int dx, int dy) {
        Ellipse(dc, x - r, y - r, x + r, y + r);
        Ellipse(dc, x + dx - r, y + dy - r, x + dx + r, y + dy + r);
    });
}
BENCHMARK(BM_RingPathTwoCalls)->Arg(5)->Arg(15);

void BM_RingPathPair(benchmark::State& state) {
    ring_path(state, [](HDC dc, int x, int y, int r, int dx, int dy) {
        EllipsePair(dc, x - r, y - r, x + r, y + r, dx, dy);
    });
}
BENCHMARK(BM_RingPathPair)->Arg(5)->Arg(15);

// A 135 x 135 picture of 8 bits with a full colour table, as a memory context holds it.
struct Picture {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Picture() {
        struct {
            BITMAPINFOHEADER h;
            RGBQUAD table[256];
        } info{};
        info.h = {40, 135, 135, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
        for (int i = 0; i < 256; ++i)
            info.table[i] = {BYTE(i), BYTE(i * 3), BYTE(255 - i), 0};
        std::vector<BYTE> bits(136 * 135);
        for (int y = 0; y < 135; ++y)
            for (int x = 0; x < 135; ++x)
                bits[std::size_t(y * 136 + x)] = BYTE(x * y + x);
        bmp = CreateDIBitmap(HDC(), &info.h, CBM_INIT, bits.data(),
                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        dc = CreateCompatibleDC(HDC());
        old = SelectObject(dc, bmp);
    }
    ~Picture() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
};

void BM_StretchPicture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Surface s(scene_w, scene_h, 0x000040);
    const RECT whole[] = {{0, 0, scene_w, scene_h}};
    HDC dc = CreateSurfaceDC(&s, whole);
    Picture pic;
    for (auto _ : state) {
        StretchBlt(dc, 10, 100, size, size, pic.dc, 0, 0, 135, 135, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size * size);
    DeleteSurfaceDC(dc);
}
BENCHMARK(BM_StretchPicture)->Arg(80)->Arg(135);

// The same with a picture whose pixels change before every blit: the first showing of a
// picture, with no stretched copy kept from before.
void BM_StretchPictureFresh(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Surface s(scene_w, scene_h, 0x000040);
    const RECT whole[] = {{0, 0, scene_w, scene_h}};
    HDC dc = CreateSurfaceDC(&s, whole);
    Picture pic;
    COLORREF c = 0;
    for (auto _ : state) {
        SetPixel(pic.dc, 7, 7, ++c & 0xFFFFFF);
        StretchBlt(dc, 10, 100, size, size, pic.dc, 0, 0, 135, 135, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size * size);
    DeleteSurfaceDC(dc);
}
BENCHMARK(BM_StretchPictureFresh)->Arg(80);

void BM_StretchPictureFloor(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> src(135 * 135), dst(std::size_t(scene_w) * scene_h);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFF;
    for (auto _ : state) {
        for (int y = 0; y < size; ++y) {
            std::uint32_t* d = dst.data() + std::size_t(100 + y) * scene_w + 10;
            const std::uint32_t* p = src.data() + std::size_t(y) * 135;
            for (int x = 0; x < size; ++x)
                d[x] = p[x];
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_StretchPictureFloor)->Arg(80)->Arg(135);

} // namespace

KULMERA_BENCH_RATIO(ring_move, "BM_RingMove", "BM_RingMoveFloor", 3);
KULMERA_BENCH_RATIO(ring_move_scattered, "BM_RingMove", "BM_RingMoveScatterFloor", 0);
KULMERA_BENCH_RATIO(ring_pair_5, "BM_RingPathPair/5", "BM_RingPathTwoCalls/5", 0);
KULMERA_BENCH_RATIO(ring_pair_15, "BM_RingPathPair/15", "BM_RingPathTwoCalls/15", 0);
KULMERA_BENCH_RATIO(stretch_80, "BM_StretchPicture/80", "BM_StretchPictureFloor/80", 3);
KULMERA_BENCH_RATIO(stretch_135, "BM_StretchPicture/135", "BM_StretchPictureFloor/135", 3);
KULMERA_BENCH_RATIO(stretch_80_fresh, "BM_StretchPictureFresh/80", "BM_StretchPictureFloor/80", 0);
