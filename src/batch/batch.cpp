// batch.cpp - the batch mode: the program on the headless host, with no display.
//
// The system is loaded into the real main window by the program's own reader. Without --png
// each step is the loop's step without its drawing: the forces, the moves and the clock on the
// window's bodies. With --png the run is the window's own simulation loop, started as "&Start"
// starts it and ended after N steps as a key press ends it, so that the scene written is the
// one the window shows. Either way the run starts with the clock at 0, as a loaded system's
// does.
#include "batch/batch.h"

#include "app/mainwnd.h"
#include "app/winmain.h"
#include "fileio/file_access.h"
#include "model/invariants.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "platform/host/headless/headless_host.h"
#include "resources/kulmera_resources.h"

#include <nettle/sha2.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// ---- CSV --------------------------------------------------------------------------------------

// Round-trip precision: 17 significant digits, the shortest that every double survives.
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    out.append(buffer, written.ptr);
}

// A field quoted as RFC 4180 wants when it holds a comma, a quote or a line end (a quote
// inside doubled); also when it begins or ends with a blank, which some readers trim.
void AppendField(std::string& out, std::string_view text) {
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The course of the run, written as it goes: a header, then a row every K steps. The file
// takes the place of one of the same name only when all of it has been written.
class CsvFile {
public:
    bool open(const std::string& path) { return file_.begin(path); }
    void header(std::span<const PunktMaterialny> bodies) {
        pending_ += "t";
        for (const PunktMaterialny& b : bodies)
            for (const char* column : {" x", " y", " vx", " vy"}) {
                pending_ += ',';
                AppendField(pending_, std::string(b.name) + column);
            }
        pending_ += ",kinetic,potential,total,momentum x,momentum y,angular momentum\r\n";
    }
    void row(std::span<const PunktMaterialny> bodies, double t) {
        AppendNumber(pending_, t);
        for (const PunktMaterialny& b : bodies)
            for (double value : {b.x, b.y, b.vx, b.vy}) {
                pending_ += ',';
                AppendNumber(pending_, value);
            }
        const Invariants q = ComputeInvariants(bodies, StalaG);
        for (double value :
             {q.kinetic, q.potential, q.total, q.momentum.x, q.momentum.y, q.angular_momentum}) {
            pending_ += ',';
            AppendNumber(pending_, value);
        }
        pending_ += "\r\n";
        if (pending_.size() >= kFlushBytes) flush();
    }
    // False (and errno) when the file could not be written whole.
    bool close() {
        flush();
        if (error_ != 0) {
            errno = error_;
            return false;
        }
        return file_.commit();
    }

private:
    static constexpr std::size_t kFlushBytes = std::size_t(1) << 20;

    void flush() {
        if (error_ == 0 && !file_.write(pending_)) error_ = errno;
        pending_.clear();
    }

    FileReplacement file_;
    std::string pending_;
    int error_ = 0;
};

// ---- Progress ---------------------------------------------------------------------------------

// A bar on standard error, only when it is a terminal and the run has lasted a second; wiped
// at the end. Scripts and CI see nothing.
class Progress {
public:
    explicit Progress(std::uint64_t total)
        : total_(total), shown_(isatty(STDERR_FILENO) == 1), started_(Clock::now()) {}
    ~Progress() {
        if (drawn_) std::fprintf(stderr, "\r%*s\r", kWidth + 8, "");
    }
    // Steps done so far. Cheap enough to call after every step.
    void at(std::uint64_t done) {
        if (!shown_ || (done & 0xFFF) != 0) return;
        const Clock::time_point now = Clock::now();
        if (now - started_ < std::chrono::seconds(1) ||
            (drawn_ && now - last_ < std::chrono::milliseconds(100)))
            return;
        last_ = now;
        drawn_ = true;
        const int filled = static_cast<int>(double(done) / double(total_) * kWidth);
        char bar[kWidth + 1];
        std::memset(bar, '#', std::size_t(filled));
        std::memset(bar + filled, '.', std::size_t(kWidth - filled));
        bar[kWidth] = '\0';
        std::fprintf(stderr, "\r[%s] %3d%%", bar, static_cast<int>(100.0 * done / total_));
        std::fflush(stderr);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kWidth = 40;
    std::uint64_t total_;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point started_;
    Clock::time_point last_;
};

// ---- The run ----------------------------------------------------------------------------------

void Say(const std::string& text) {
    std::fprintf(stderr, "kulmera: %s\n", text.c_str());
}

// A failed output: its name, the reason in Polish and in English.
void SayNotWritten(const std::string& path, int error) {
    Say("nie można zapisać zbioru " + path + ": " + FileErrorReason(error) +
        " / cannot write the file: " + std::strerror(error));
}

// Takes `steps` steps of the window's bodies, calling `after` with the number of steps done
// after each one. With `in_window` they are the window's loop, drawing included.
template <typename After>
void TakeSteps(HeadlessHost& host, TMainWnd& w, std::uint64_t steps, bool in_window,
               After&& after) {
    if (!in_window) {
        GlobalT = 0;
        const std::span<PunktMaterialny> bodies(w.pm, w.PMNumber);
        for (std::uint64_t k = 1; k <= steps; k++) {
            simulation_step(bodies);
            after(k);
        }
        return;
    }
    if (steps == 0) return;
    // The loop looks at the queue once after each step and finds it empty, until the key
    // posted after step N ends it. The queue found empty once the key is handled is no step.
    std::uint64_t done = 0;
    host.on_idle([&] {
        if (done == steps) return;
        after(++done);
        if (done == steps) host.key(WM_KEYDOWN, VK_SPACE);
    });
    host.command(203);
    host.run_until_idle();
    host.on_idle(nullptr);
}

int RunLoaded(HeadlessHost& host, TMainWnd& w, const CommandLine::BatchOptions& options) {
    CsvFile csv;
    if (options.csv && !csv.open(*options.csv)) {
        SayNotWritten(*options.csv, errno);
        return 1;
    }
    const std::span<const PunktMaterialny> bodies(w.pm, w.PMNumber);
    if (options.csv) {
        csv.header(bodies);
        csv.row(bodies, 0);
    }

    {
        Progress progress(options.steps);
        TakeSteps(host, w, options.steps, options.png.has_value(), [&](std::uint64_t k) {
            if (options.csv && k % options.every == 0) csv.row(bodies, GlobalT);
            progress.at(k);
        });
    }

    int status = 0;
    if (options.csv && !csv.close()) {
        SayNotWritten(*options.csv, errno);
        status = 1;
    }
    // The time display shows where the run ended, not its last refresh.
    if (options.png) w.ShowTime();
    if (options.png && !host.pixels().write_png(options.png->c_str())) {
        SayNotWritten(*options.png, errno != 0 ? errno : EIO);
        status = 1;
    }
    if (options.hash) {
        const std::string line = StateDigest(bodies, GlobalT) + "\n";
        if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            Say(std::string("nie można wypisać skrótu / cannot write the digest: ") +
                std::strerror(errno));
            status = 1;
        }
    }
    return status;
}

} // namespace

std::string StateDigest(std::span<const PunktMaterialny> bodies, double t) {
    sha256_ctx context;
    sha256_init(&context);
    auto put = [&](double value) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        std::uint8_t bytes[8];
        for (int i = 0; i < 8; i++)
            bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        sha256_update(&context, sizeof bytes, bytes);
    };
    for (const PunktMaterialny& b : bodies)
        for (double value : {b.x, b.y, b.vx, b.vy, b.fx, b.fy})
            put(value);
    put(t);
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    std::string hex;
    for (std::uint8_t byte : digest) {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

int RunBatch(const CommandLine::BatchOptions& options) {
    std::string bytes;
    if (!ReadWholeFile(options.file.c_str(), bytes)) {
        const int error = errno;
        Say("nie można otworzyć zbioru " + options.file + ": " + FileErrorReason(error) +
            " / cannot open the file: " + std::strerror(error));
        return 2;
    }

    // Nothing of a batch run asks the user anything; should the program show a box or a
    // dialog after all, it is told and answered as a cautious user would.
    HeadlessHost host;
    host.on_failure = [](const std::string& reason) { Say(reason); };
    InstallResources(KulmeraResources());
    SetStepsPerSecond(0);
    // Only the PNG shows the pictures; the numbers do not depend on them.
    if (options.png) LoadPictures();
    int status = 1;
    {
        TestApp app("KMApp", ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        app.InitApplication();
        app.InitInstance();
        host.run_until_idle();
        auto* w = static_cast<TMainWnd*>(app.MainWindow);
        std::string error;
        if (!w || app.Status != 0) {
            Say("okno programu nie powstało / the program's window was not created");
        } else if (!w->DataLoad(bytes, error)) {
            Say("zbiór " + options.file + " nie zawiera układu ciał / the file holds no system:\n" +
                error);
            status = 2;
        } else {
            InvalidateRect(w->HWindow, nullptr, TRUE);
            host.run_until_idle();
            status = RunLoaded(host, *w, options);
        }
    }
    FreePictures();
    return status;
}
