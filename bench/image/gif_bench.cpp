// Decoding GIF files from memory: our reader (header to finished bitmap) against giflib
// (header to colour indices of the first image) on the same bytes. Before timing, each set
// is decoded by both and the colour indices compared; a set they disagree on is not timed.
//
// Sets: the program's own pictures, all of them per iteration, and larger files made at build
// time (see CMakeLists.txt).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "image/gif_image.h"
#include "ratio.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of a set, loaded once.
const std::vector<Bytes>& files(const std::string& set) {
    // The cache lives for the whole run, and map nodes don't move when other sets are added, so
    // the returned references and the pointers taken from them stay valid.
    static std::map<std::string, std::vector<Bytes>> cache;
    // A set that turned up no files is stored as an empty list too, so the disk is searched just
    // once per set.
    auto [it, fresh] = cache.try_emplace(set);
    if (!fresh) return it->second;
    std::vector<fs::path> paths;
    if (set == "pictures") {
        const fs::path dir = KULMERA_PICTURES_DIR;
        // directory_iterator throws on a missing directory; with this test the list stays empty
        // instead, and checked_files reports the set as skipped.
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() == ".gif") paths.push_back(e.path());
        // Directory order is unspecified; sorting gives each run the same decoding order.
        std::sort(paths.begin(), paths.end());
    } else {
        const fs::path file = fs::path(KULMERA_BENCH_GIF_DIR) / (set + ".gif");
        if (fs::exists(file)) paths.push_back(file);
    }
    for (const auto& p : paths)
        it->second.push_back(load(p));
    return it->second;
}

// giflib over a block of memory.
struct Memory {
    // Not owned: the file's bytes must outlive the giflib handle that reads through this struct.
    const Bytes* bytes;
    std::size_t at = 0;
};

// giflib's read callback. Near the end it hands over what is left, then 0, and giflib takes a
// count shorter than it asked for as a read failure.
int read_memory(GifFileType* gif, GifByteType* out, int n) {
    auto* m = static_cast<Memory*>(gif->UserData);
    const std::size_t k =
        std::min<std::size_t>(static_cast<std::size_t>(n), m->bytes->size() - m->at);
    std::memcpy(out, m->bytes->data() + m->at, k);
    m->at += k;
    return static_cast<int>(k);
}

// The first image's colour indices, rows top to bottom, as giflib decodes them.
std::optional<Bytes> giflib_first_image(const Bytes& file) {
    Memory memory{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, read_memory, &error);
    if (!gif) return std::nullopt;
    std::optional<Bytes> picture;
    for (GifRecordType type; !picture && DGifGetRecordType(gif, &type) == GIF_OK;) {
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) break;
            // An extension's data comes as a chain of sub-blocks ending in a null block. The chain
            // has to be read to its end before the next record type can be fetched.
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) break;
        const int w = gif->Image.Width, h = gif->Image.Height;
        Bytes pixels(static_cast<std::size_t>(w) * h);
        bool ok = true;
        if (gif->Image.Interlace) {
            // Interlaced rows are stored in four passes. With h = 10 they arrive as 0, 8, then 4,
            // then 2, 6, then 1, 3, 5, 7, 9; writing each at its own y puts the picture back in
            // top-to-bottom order.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4 && ok; ++p)
                for (int y = start[p]; y < h && ok; y += step[p])
                    ok = DGifGetLine(gif, pixels.data() + std::size_t(y) * w, w) == GIF_OK;
        } else {
            for (int y = 0; y < h && ok; ++y)
                ok = DGifGetLine(gif, pixels.data() + std::size_t(y) * w, w) == GIF_OK;
        }
        // A line that fails to decode leaves the result empty, so a partial picture is never
        // returned.
        if (ok) picture = std::move(pixels);
        break;
    }
    // Each way out of the loop passes here, so the handle is released on failures as well.
    DGifCloseFile(gif, &error);
    return picture;
}

// Our picture's colour indices, unpacked from the bitmap.
std::optional<Bytes> our_first_image(const Bytes& file) {
    GIFImage image;
    if (!image.read_bytes(file)) return std::nullopt;
    const BITMAPINFOHEADER* dib = image.imdata->p_dib;
    const int w = dib->biWidth, h = dib->biHeight, depth = dib->biBitCount;
    // The rows follow the header and a palette of 4 bytes per colour.
    const auto* rows = reinterpret_cast<const unsigned char*>(dib + 1) + 4 * image.numcolors();
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // The bitmap is stored bottom row first, so y = 0 reads stored row h - 1. The step is
        // bytes_per_line rather than the pixel width, since stored rows may be padded.
        const unsigned char* row = rows + std::size_t(h - 1 - y) * image.imdata->bytes_per_line;
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel sits in the highest bits. At depth 4, x = 3 gives bit 12: byte 1,
            // shift 8 - 4 - 4 = 0, mask 15, the low half of that byte. At depth 8 the shift is
            // always 0.
            const int bit = x * depth;
            pixels.push_back(static_cast<unsigned char>((row[bit / 8] >> (8 - depth - bit % 8)) &
                                                        ((1 << depth) - 1)));
        }
    }
    return pixels;
}

// The set's files, once both readers agree on every one of them; empty otherwise.
const std::vector<Bytes>* checked_files(benchmark::State& state, const std::string& set) {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count; keeping the verdict means the comparison runs once per set.
    static std::map<std::string, bool> agreed;
    const auto& list = files(set);
    if (list.empty()) {
        state.SkipWithError(("no files for " + set).c_str());
        return nullptr;
    }
    auto [it, fresh] = agreed.try_emplace(set, true);
    if (fresh)
        for (const Bytes& f : list) {
            const auto ours = our_first_image(f);
            // Testing `ours` first matters: two empty optionals compare equal, so without it a
            // file that both readers reject would count as agreement.
            it->second = it->second && ours && ours == giflib_first_image(f);
        }
    if (!it->second) {
        state.SkipWithError(("the readers disagree on " + set).c_str());
        return nullptr;
    }
    return &list;
}

void BM_GifRead(benchmark::State& state, const char* set) {
    const auto* list = checked_files(state, set);
    if (!list) return;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const Bytes& f : *list) {
            // A new object per file, so its construction and destruction are timed along with the
            // decoding.
            GIFImage image;
            benchmark::DoNotOptimize(image.read_bytes(f));
            benchmark::DoNotOptimize(image.imdata->p_dib);
            bytes += static_cast<std::int64_t>(f.size());
        }
    }
    // The bytes counted are those of the GIF files, not of the decoded pixels, so both readers'
    // rates share one scale.
    state.SetBytesProcessed(bytes);
}

void BM_Giflib(benchmark::State& state, const char* set) {
    const auto* list = checked_files(state, set);
    if (!list) return;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const Bytes& f : *list) {
            // The timing covers opening and closing the handle and allocating the index buffer,
            // not just the decoding.
            auto picture = giflib_first_image(f);
            benchmark::DoNotOptimize(picture);
            bytes += static_cast<std::int64_t>(f.size());
        }
    }
    state.SetBytesProcessed(bytes);
}

} // namespace

// The one token serves as the set name passed to files(), as the suffix of both benchmark names
// and as the ratio's name. The strings in the ratio must match the registered names, such as
// BM_GifRead/mono2.
#define KULMERA_GIF_SET(name)                                                                      \
    BENCHMARK_CAPTURE(BM_GifRead, name, #name)->Unit(benchmark::kMicrosecond);                     \
    BENCHMARK_CAPTURE(BM_Giflib, name, #name)->Unit(benchmark::kMicrosecond);                      \
    KULMERA_BENCH_RATIO(name, "BM_GifRead/" #name, "BM_Giflib/" #name, 1.0)

KULMERA_GIF_SET(pictures);
// Apart from pictures, a name is also a file stem: this one loads plasma256.gif from
// KULMERA_BENCH_GIF_DIR.
KULMERA_GIF_SET(plasma256);
KULMERA_GIF_SET(plasma256_interlaced);
KULMERA_GIF_SET(gradient16);
KULMERA_GIF_SET(mono2);
