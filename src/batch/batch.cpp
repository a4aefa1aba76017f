// batch.cpp - the batch mode: the program on the headless host, with no display.
//
// The system is loaded into the real main window by the program's own reader, through the
// program's session (app/program_session.h), which is all the batch mode sees of it. Without --png
// each step is the loop's step without its drawing: the forces, the moves and the clock on the
// window's bodies. With --png the run is the window's own simulation loop, started as "&Start"
// starts it and ended after N steps as a key press ends it, so that the scene written is the
// one the window shows. Either way the run starts with the clock at 0, as a loaded system's
// does.
#include "batch/batch.h"

#include "app/program_session.h"
#include "fileio/file_access.h"
#include "i18n/i18n.h"
#include "integrators/integrator.h"
#include "model/invariants.h"
#include "model/simulation.h"
#include "pace/pace.h"
#include "platform/host/headless/headless_host.h"
#include "resources/kulmera_resources.h"

#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// ---- CSV --------------------------------------------------------------------------------------

// How the numbers and fields of a CSV file are written: as every reader takes them (the point,
// commas), or as a spreadsheet in Polish does (the decimal comma, semicolons between fields,
// an exponent "E", a header in words with units, and a byte-order mark that tells it UTF-8).
struct CsvStyle {
    char separator = ',';
    bool polish = false;
};

// Round-trip precision: 17 significant digits, the shortest that every double survives. A
// NaN is "nan" whatever its sign bit, as readers of CSV expect; infinities keep their sign.
void AppendNumber(std::string& out, double value, CsvStyle style = {}) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    if (style.polish)
        for (char* c = buffer; c < written.ptr; ++c) {
            if (*c == '.') *c = ',';
            if (*c == 'e') *c = 'E';
        }
    out.append(buffer, written.ptr);
}

// A field quoted as RFC 4180 wants when it holds the separator, a quote or a line end (a quote
// inside doubled); also when it begins or ends with a blank, which some readers trim.
void AppendField(std::string& out, std::string_view text, CsvStyle style = {}) {
    const char specials[] = {style.separator, '"', '\r', '\n', '\0'};
    const bool quoted = text.find_first_of(specials) != std::string_view::npos ||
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
    explicit CsvFile(CsvStyle style = {}) : style_(style) {}
    bool open(const std::string& path) { return file_.begin(path); }
    void header(std::span<const PunktMaterialny> bodies) {
        if (!style_.polish) {
            pending_ += "t";
            for (const PunktMaterialny& b : bodies)
                for (const char* column : {" x", " y", " vx", " vy"}) {
                    pending_ += ',';
                    AppendField(pending_, std::string(b.name) + column);
                }
            pending_ += ",kinetic,potential,total,momentum x,momentum y,angular momentum\r\n";
            return;
        }
        // The header in words with their units, in the language in use.
        pending_ += "\xEF\xBB\xBF";
        AppendField(pending_, i18n::tr("t [s]"), style_);
        // TRANSLATORS: the columns of a body in the spreadsheet's CSV file: its name, then the
        // value and its unit.
        const char* const columns[] = {N_("%s x [m]"), N_("%s y [m]"), N_("%s vx [m/s]"),
                                       N_("%s vy [m/s]")};
        for (const PunktMaterialny& b : bodies)
            for (const char* column : columns) {
                pending_ += style_.separator;
                AppendField(pending_, i18n::format(i18n::tr(column), b.name), style_);
            }
        const char* const totals[] = {N_("energia kinetyczna [J]"), N_("energia potencjalna [J]"),
                                      N_("energia całkowita [J]"),  N_("pęd x [kg·m/s]"),
                                      N_("pęd y [kg·m/s]"),         N_("moment pędu [kg·m²/s]")};
        for (const char* total : totals) {
            pending_ += style_.separator;
            AppendField(pending_, i18n::tr(total), style_);
        }
        pending_ += "\r\n";
    }
    void row(std::span<const PunktMaterialny> bodies, double t) {
        AppendNumber(pending_, t, style_);
        for (const PunktMaterialny& b : bodies)
            for (double value : {b.x, b.y, b.vx, b.vy}) {
                pending_ += style_.separator;
                AppendNumber(pending_, value, style_);
            }
        const Invariants q = ComputeInvariants(bodies, StalaG);
        for (double value :
             {q.kinetic, q.potential, q.total, q.momentum.x, q.momentum.y, q.angular_momentum}) {
            pending_ += style_.separator;
            AppendNumber(pending_, value, style_);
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

    CsvStyle style_;
    FileReplacement file_;
    std::string pending_;
    int error_ = 0;
};

// ---- Steps ------------------------------------------------------------------------------------

// One whole step as the program takes it: Euler's own step, or the method's and the clock.
// True when the adaptive method went on at its floor in it.
bool Step(std::span<PunktMaterialny> bodies, integrators::Integrator& integrator) {
    if (integrator.method() == IntegrationMethod::euler) {
        simulation_step(bodies);
        return false;
    }
    const bool floor = integrator.step(bodies, DT).at_floor;
    advance_clock();
    return floor;
}

// ---- Overflow ---------------------------------------------------------------------------------

// Whether the positions and velocities are all finite. Only the positions are looked at: a
// velocity that is not finite makes its position not finite in the same step (x += vx * dt
// gives an infinity or a NaN, even for dt = 0). (A force that is not finite moves nothing:
// the step takes no acceleration from it.)
bool StateFinite(std::span<const PunktMaterialny> bodies) {
    for (const PunktMaterialny& b : bodies)
        if (!std::isfinite(b.x) || !std::isfinite(b.y)) return false;
    return true;
}

// The first step after which a position or velocity is no longer finite, found at next to no
// cost beside the steps. A number that is not finite never becomes finite again (an infinity
// plus anything finite is an infinity, a NaN stays a NaN), so the state is looked at only every
// kEvery steps and at the end, and a copy kept of it while it is finite, with a copy of the
// integrator that steps it (the adaptive method goes on from its last step); once it is not, the
// steps since the copy are taken again on the copy, one at a time, to find the one. The steps
// give the same bits whichever way they are taken, drawn or not.
class OverflowWatch {
public:
    // `bodies` as the run starts, its clock at 0, stepped by `integrator`.
    OverflowWatch(std::span<const PunktMaterialny> bodies,
                  const integrators::Integrator& integrator)
        : bodies_(bodies), copy_(bodies.begin(), bodies.end()), integrator_(integrator),
          copy_integrator_(integrator) {}
    // After step k, with GlobalT its time.
    void after(std::uint64_t k) {
        if (step_ == 0 && k % kEvery == 0) look(k);
    }
    // After the last step, k.
    void finish(std::uint64_t k) {
        if (step_ == 0 && k != copy_step_) look(k);
    }
    // The step found, 0 for none, and the time after it.
    std::uint64_t step() const { return step_; }
    double t() const { return t_; }

private:
    static constexpr std::uint64_t kEvery = 4096;

    void look(std::uint64_t k) {
        if (StateFinite(bodies_)) {
            std::copy(bodies_.begin(), bodies_.end(), copy_.begin());
            copy_integrator_ = integrator_;
            copy_step_ = k;
            copy_t_ = GlobalT;
            return;
        }
        const double now = GlobalT;
        step_ = k;
        t_ = now;
        GlobalT = copy_t_;
        for (std::uint64_t j = copy_step_ + 1; j < k; j++) {
            Step(copy_, copy_integrator_);
            if (!StateFinite(copy_)) {
                step_ = j;
                t_ = GlobalT;
                break;
            }
        }
        GlobalT = now;
    }

    std::span<const PunktMaterialny> bodies_;
    std::vector<PunktMaterialny> copy_; // the state after step copy_step_, all finite
    const integrators::Integrator& integrator_;
    integrators::Integrator copy_integrator_; // as it was after step copy_step_
    std::uint64_t copy_step_ = 0;
    double copy_t_ = 0;
    std::uint64_t step_ = 0;
    double t_ = 0;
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

// The messages below: the Polish program says each in Polish and in English; a translation
// says it in its own language alone and may leave out any %N$s it has no need of.
template <typename... Args>
void Say(const char* message, const Args&... args) {
    Say(i18n::format(i18n::tr(message), args...));
}

// A failed output: its name, the reason in the language in use (and the system's own words).
void SayNotWritten(const std::string& path, int error) {
    // xgettext:no-c-format
    Say(N_("nie można zapisać pliku %1$s: %2$s / cannot write the file: %3$s"), path,
        FileErrorReason(error), std::strerror(error));
}

// The picture replaces the file at `path` as a save replaces a system file: whole or not at
// all. False (and errno) when it cannot.
bool WritePng(const Surface& pixels, const std::string& path) {
    std::string bytes;
    FileReplacement file;
    return pixels.encode_png(bytes) && file.begin(path) && file.write(bytes) && file.commit();
}

// Where a path leads, so that two paths compare by what they name and not by how they are
// spelled: the file there (a link followed), or, while there is none, the name in its folder.
struct Place {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name; // empty for a file that exists
    bool known = false;
    bool operator==(const Place&) const = default;
};

Place PlaceOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return {st.st_dev, st.st_ino, {}, true};
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (stat(folder.c_str(), &st) != 0) return {}; // the output tells its own error
    return {st.st_dev, st.st_ino, path.substr(slash + 1), true};
}

// An output that would be written over the input, or over the other output, is refused before
// the run: told, and false.
bool OutputsApart(const BatchOptions& options) {
    const Place input = PlaceOf(options.file);
    struct Output {
        const char* option;
        const std::optional<std::string>& path;
        Place place;
    };
    Output outputs[] = {
        {"--csv", options.csv, {}}, {"--csv-pl", options.csv_pl, {}}, {"--png", options.png, {}}};
    for (Output& out : outputs) {
        if (!out.path) continue;
        out.place = PlaceOf(*out.path);
        if (out.place.known && out.place == input) {
            // xgettext:no-c-format
            Say(N_("%1$s wskazuje plik wejściowy / %1$s names the input file: %2$s"), out.option,
                *out.path);
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(outputs); i++)
        for (std::size_t j = i + 1; j < std::size(outputs); j++) {
            const Output& a = outputs[i];
            const Output& b = outputs[j];
            if (a.path && b.path && a.place.known && a.place == b.place) {
                // xgettext:no-c-format
                Say(N_("%1$s i %2$s wskazują ten sam plik / %1$s and %2$s name the same file: "
                       "%3$s"),
                    a.option, b.option, *b.path);
                return false;
            }
        }
    return true;
}

// Takes `steps` steps of the window's bodies by the program's method, calling `after` with the
// number of steps done after each one. With `in_window` they are the window's loop, drawing
// included. True when the adaptive method went on at its floor in any of them.
template <typename After>
bool TakeSteps(HeadlessHost& host, ProgramSession& program, std::uint64_t steps, bool in_window,
               After&& after) {
    if (!in_window) {
        GlobalT = 0;
        const std::span<PunktMaterialny> bodies = program.bodies();
        bool floor = false;
        for (std::uint64_t k = 1; k <= steps; k++) {
            floor = Step(bodies, program.integrator()) || floor;
            after(k);
        }
        return floor;
    }
    if (steps == 0) return false;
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
    return program.floor_reached();
}

int RunLoaded(HeadlessHost& host, ProgramSession& program, const BatchOptions& options) {
    struct Table {
        const std::optional<std::string>& path;
        CsvFile file;
    };
    Table tables[] = {{options.csv, CsvFile()}, {options.csv_pl, CsvFile({';', true})}};
    for (Table& table : tables)
        if (table.path && !table.file.open(*table.path)) {
            SayNotWritten(*table.path, errno);
            return 1;
        }
    const std::span<const PunktMaterialny> bodies = program.bodies();
    for (Table& table : tables)
        if (table.path) {
            table.file.header(bodies);
            table.file.row(bodies, 0);
        }

    OverflowWatch overflow(bodies, program.integrator());
    bool floor = false;
    {
        Progress progress(options.steps);
        floor =
            TakeSteps(host, program, options.steps, options.png.has_value(), [&](std::uint64_t k) {
                overflow.after(k);
                if (k % options.every == 0)
                    for (Table& table : tables)
                        if (table.path) table.file.row(bodies, GlobalT);
                progress.at(k);
            });
    }
    if (floor)
        Say(N_("metoda adaptacyjna doszła do najmniejszego kroku, tych kroków nie sprawdzono / "
               "the adaptive method went on at its floor, those steps are unchecked"));
    overflow.finish(options.steps);
    // The run and its outputs are what the steps gave; the user is told where they stop
    // meaning anything.
    if (overflow.step() != 0) {
        std::string t;
        AppendNumber(t, overflow.t());
        const std::string at = std::to_string(overflow.step()) + " (t = " + t + " s)";
        // xgettext:no-c-format
        Say(N_("stan układu przestał być skończony w kroku %1$s; od tego kroku wyniki zawierają "
               "inf lub nan / the state stopped being finite at step %1$s; from that step on the "
               "outputs hold inf or nan"),
            at);
    }

    int status = 0;
    for (Table& table : tables)
        if (table.path && !table.file.close()) {
            SayNotWritten(*table.path, errno);
            status = 1;
        }
    // The time display shows where the run ended, not its last refresh.
    if (options.png) program.show_time();
    if (options.png && !WritePng(host.pixels(), *options.png)) {
        SayNotWritten(*options.png, errno);
        status = 1;
    }
    if (options.hash) {
        const std::string line = StateDigest(bodies, GlobalT, program.integrator().method()) + "\n";
        if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            // xgettext:no-c-format
            Say(N_("nie można wypisać skrótu / cannot write the digest: %s"),
                std::string(std::strerror(errno)));
            status = 1;
        }
    }
    return status;
}

} // namespace

std::string StateDigest(std::span<const PunktMaterialny> bodies, double t,
                        IntegrationMethod method) {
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
    if (method != IntegrationMethod::euler) {
        const std::string word = " " + std::string(integration_method_token(method));
        sha256_update(&context, word.size(), reinterpret_cast<const std::uint8_t*>(word.data()));
    }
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

namespace {

// Looked up at start: an allocation that fails leaves no room for a lookup that allocates.
const char* g_out_of_memory = "";

// An allocation that fails where it cannot be caught (a destructor, a noexcept path) ends the
// batch run as one that is caught does: told, status 1. Anything else aborts as it would.
[[noreturn]] void EndOutOfMemory() {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            // No allocation here: the text is written as it stands.
            if (write(STDERR_FILENO, g_out_of_memory, std::strlen(g_out_of_memory)) < 0) {
            }
            std::_Exit(1);
        } catch (...) {
        }
    }
    std::abort();
}

int RunBatchOrThrow(const BatchOptions& options) {
    std::string bytes;
    if (!ReadWholeFile(options.file.c_str(), bytes)) {
        const int error = errno;
        // xgettext:no-c-format
        Say(N_("nie można otworzyć pliku %1$s: %2$s / cannot open the file: %3$s"), options.file,
            FileErrorReason(error), std::strerror(error));
        return 2;
    }
    if (!OutputsApart(options)) return 2;

    // Nothing of a batch run asks the user anything; should the program show a box or a
    // dialog after all, it is told and answered as a cautious user would.
    HeadlessHost host;
    host.on_failure = [](const std::string& reason) { Say(reason); };
    InstallResources(KulmeraResources());
    SetStepsPerSecond(0);
    // Only the PNG shows the pictures; the numbers do not depend on them.
    ProgramSession program(options.png.has_value());
    host.run_until_idle();
    std::string error;
    if (!program.started()) {
        Say(N_("okno programu nie powstało / the program's window was not created"));
        return 1;
    }
    if (!program.load(bytes, error)) {
        // xgettext:no-c-format
        Say(N_("plik %1$s nie zawiera układu ciał / the file holds no system:\n%2$s"), options.file,
            error);
        return 2;
    }
    if (options.method) program.use_method(*options.method);
    InvalidateRect(program.window(), nullptr, TRUE);
    host.run_until_idle();
    return RunLoaded(host, program, options);
}

} // namespace

int RunBatch(const BatchOptions& options) {
    g_out_of_memory = i18n::tr("kulmera: brak pamięci / out of memory\n");
    const std::terminate_handler previous = std::set_terminate(EndOutOfMemory);
    int status = 1;
    try {
        status = RunBatchOrThrow(options);
    } catch (const std::bad_alloc&) {
        std::fputs(g_out_of_memory, stderr);
        status = 1;
    }
    std::set_terminate(previous);
    return status;
}
