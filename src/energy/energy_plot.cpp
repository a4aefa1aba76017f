// energy_plot.cpp - the layout, the scales and the drawing of the "Bilans energii" window.
//
// Section index: scales - layout - drawing helpers - DrawEnergyPlot.
#include "energy/energy_plot.h"

#include "i18n/i18n.h"
#include "instruments/my_proc.h"
#include "model/gcvt.h"
#include "model/integration_method.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWindowGrey = RGB(192, 192, 192);
constexpr COLORREF kPlotBlue = RGB(0, 0, 64);
constexpr COLORREF kGridBlue = RGB(0, 0, 128);
constexpr COLORREF kTextBlack = RGB(0, 0, 0);
constexpr COLORREF kWarningRed = RGB(128, 0, 0);
// The drift mark on the plots' blue.
constexpr COLORREF kMarkRed = RGB(255, 0, 0);

// Geometry, client pixels.
constexpr int kScaleWidth = 72; // left of the plots, at least: the scales' numbers
constexpr int kTickGap = 5;     // between a value number and its plot
constexpr int kRightMargin = 12;
constexpr int kLine = 15;       // one line of text
constexpr int kLegendLines = 6; // three energies, the drift, the time, the method
constexpr int kFontHeight = 13;

// The method's name in the language in use.
std::string MethodName(IntegrationMethod method) {
    return i18n::tr(std::string(integration_method_name(method)).c_str());
}

// A line under the legend: a warning, or what the part before a change of method did.
struct Note {
    COLORREF colour;
    std::string text;
};

std::vector<Note> Notes(const EnergySeries& series) {
    std::vector<Note> notes;
    const std::vector<EnergySample>& points = series.samples();
    if (!points.empty() && points.back().skipped_pairs)
        notes.push_back(
            {kWarningRed,
             i18n::tr("Pominięto pary ciał o nieskończonej sile, jak w kroku symulacji.")});
    if (series.largest_drift() > EnergySeries::kDriftMark)
        notes.push_back(
            {kWarningRed, i18n::format(i18n::tr("Dryf przekroczył 1e-3 (do %s): pomoże mniejszy "
                                                "krok dT (Parametry symulacji) albo dokładniejsza "
                                                "metoda całkowania."),
                                       PlotNumber(series.largest_drift(), 3))});
    if (series.floor_reached())
        notes.push_back({kWarningRed, i18n::tr("Metoda adaptacyjna doszła do najmniejszego kroku: "
                                               "ciała zbliżyły się za bardzo; tych kroków nie "
                                               "sprawdzono.")});
    if (const std::optional<EnergyRunPart>& before = series.previous())
        notes.push_back(
            {kTextBlack,
             i18n::format(before->floor
                              ? i18n::tr("Wcześniej: %1$s, największy dryf %2$s, z krokami na "
                                         "granicy")
                              : i18n::tr("Wcześniej: %1$s, największy dryf %2$s"),
                          MethodName(before->method), PlotNumber(before->largest_drift, 3))});
    return notes;
}

} // namespace

// ---- Scales ----------------------------------------------------------------------------------

PlotScale NiceScale(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return PlotScale{};
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) {
        const double widen = lo != 0 ? std::abs(lo) / 10 : 1;
        lo -= widen;
        hi += widen;
        if (hi == lo) { // a tenth of a subnormal number is 0
            lo -= 1;
            hi += 1;
        }
    }
    const double raw = hi / 5 - lo / 5; // never overflows
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    // A step a rounding error short of the span's fifth still does.
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9)) {
            step = m * power;
            break;
        }
    PlotScale s{std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
    // Spans at the ends of the double range, or finer than the numbers themselves.
    if (!std::isfinite(s.lo) || !std::isfinite(s.hi) || !(step > 0) || s.hi <= s.lo)
        s = PlotScale{lo, hi, raw};
    return s;
}

namespace {

int Map(double v, const PlotScale& s, int at_lo, int at_hi) {
    const double p = at_lo + (v - s.lo) / (s.hi - s.lo) * (at_hi - at_lo);
    if (!(p > -30000)) return -30000;
    if (!(p < 30000)) return 30000;
    return static_cast<int>(std::lround(p));
}

// The tick values of a scale, lo and hi included.
std::vector<double> Ticks(const PlotScale& s) {
    std::vector<double> ticks;
    for (int i = 0; i <= 50; i++) {
        double v = s.lo + i * s.step;
        if (v > s.hi + s.step / 1000) break;
        if (std::abs(v) < s.step / 1e6) v = 0; // 0.1 * 3 - 0.3 is 0
        ticks.push_back(v);
    }
    return ticks;
}

// The decimal separator of the language in use (Polish writes a comma) in place of the point.
std::string WithComma(std::string text) {
    const std::string separator = i18n::DecimalSeparator();
    for (std::size_t at = text.find('.'); at != std::string::npos;
         at = text.find('.', at + separator.size()))
        text.replace(at, 1, separator);
    return text;
}

// A tick's number with the digits that tell the ticks apart, as the displays write numbers.
std::string TickText(double v, const PlotScale& s) {
    const double top = std::max(std::abs(s.lo), std::abs(s.hi));
    const int whole = static_cast<int>(std::floor(std::log10(top))) + 1; // digits before the point
    int digits = whole - static_cast<int>(std::floor(std::log10(s.step)));
    // Numbers below a million in full: 20000 h rather than 2e+04 h.
    if (top >= 1 && top < 1e6) digits = std::max(digits, whole);
    return PlotNumber(v, std::clamp(digits, 1, 6));
}

HFONT PlotFont() {
    return CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
}

void MinMax(double v, double& lo, double& hi) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

} // namespace

std::string PlotNumber(double value, int digits) {
    return WithComma(gcvt_text(value, digits));
}

// ---- Layout ----------------------------------------------------------------------------------

int EnergyPlotLayout::x_of(double h) const {
    return Map(h, hours, energy.left, energy.right - 1);
}

int EnergyPlotLayout::y_of_energy(double j) const {
    return Map(j, joules, energy.bottom - 1, energy.top);
}

int EnergyPlotLayout::y_of_drift(double d) const {
    return Map(d, drift_scale, drift.bottom - 1, drift.top);
}

namespace {

// `text` broken between words into lines at most `width` wide in the font selected into `dc`
// (a word wider than that alone on its line).
std::vector<std::string> WrapText(HDC dc, int width, const std::string& text) {
    auto wide = [&](const std::string& t) {
        return int(LOWORD(GetTextExtent(dc, t.c_str(), static_cast<int>(t.size())))) > width;
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && wide(longer)) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The lines that the notes under the legend take at this legend width.
int NoteLines(const std::vector<Note>& notes, int width) {
    if (notes.empty()) return 0;
    HDC dc = CreateCompatibleDC(HDC());
    HFONT font = PlotFont();
    HFONT oldFont = (HFONT)SelectObject(dc, font);
    int lines = 0;
    for (const Note& note : notes)
        lines += static_cast<int>(WrapText(dc, width, note.text).size());
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return lines;
}

// The width of the widest tick number of these scales, in the plots' font.
int WidestTickText(const std::vector<const PlotScale*>& scales) {
    HDC dc = CreateCompatibleDC(HDC());
    HFONT font = PlotFont();
    HFONT oldFont = (HFONT)SelectObject(dc, font);
    int widest = 0;
    for (const PlotScale* s : scales)
        for (const double v : Ticks(*s)) {
            const std::string text = TickText(v, *s);
            widest = std::max<int>(
                widest, LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size()))));
        }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return widest;
}

} // namespace

EnergyPlotLayout LayoutEnergyPlot(const RECT& client, const EnergySeries& series) {
    EnergyPlotLayout at;
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;

    // From the top: a caption, the energy plot, a caption, the drift plot, the time scale's
    // numbers and caption, the legend. The plots share what is left, two to one.
    // The notes are written from the legend's left, past its colour marks.
    const int note_width = std::max(8, w - 8) - 8 - 24;
    const int lines = kLegendLines + NoteLines(Notes(series), note_width);
    const int legend_top = client.top + std::max(0, h - lines * kLine - 4);
    const int plots_top = client.top + 22;
    const int plots_bottom = legend_top - 36;
    const int between = 22;
    const int room = std::max(0, plots_bottom - plots_top - between);
    const int energy_h = room * 2 / 3;
    at.legend = RECT{client.left + 8, legend_top, client.left + std::max(8, w - 8), client.bottom};

    const std::vector<EnergySample>& p = series.samples();
    if (!p.empty()) {
        const double first = p.front().t / 3600;
        const double last = p.back().t / 3600;
        // One point: an hour from it onwards.
        at.hours = NiceScale(first, last > first ? last : first + 1);
        double lo = INFINITY, hi = -INFINITY;
        for (const EnergySample& s : p) {
            MinMax(s.kinetic, lo, hi);
            MinMax(s.potential, lo, hi);
            MinMax(s.total, lo, hi);
        }
        at.joules = NiceScale(lo, hi); // 0 to 1 when no energy is finite
        lo = hi = 0;
        for (std::size_t i = 0; i < p.size(); i++)
            MinMax(series.drift(i), lo, hi);
        at.drift_scale = NiceScale(lo, hi);
    }
    // Left of the plots, room for the widest value number beside its tick, so that none is cut.
    const int scale_width =
        std::max(kScaleWidth, WidestTickText({&at.joules, &at.drift_scale}) + kTickGap + 4);
    const int left = client.left + scale_width;
    const int right = std::max(left, client.right - kRightMargin);
    at.energy = RECT{left, plots_top, right, plots_top + energy_h};
    at.drift = RECT{left, at.energy.bottom + between, right,
                    std::max(at.energy.bottom + between, plots_bottom)};
    return at;
}

// ---- Drawing helpers -------------------------------------------------------------------------

namespace {

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

int TextWidth(HDC dc, const std::string& text) {
    return LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
}

void Text(HDC dc, int x, int y, const std::string& text) {
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A plot's inside with its grid, in a sunken frame; the value scale's numbers on its left,
// and the time scale's under it when `time_numbers` is set.
void DrawFrame(HDC dc, const RECT& plot, const PlotScale& hours, const PlotScale& values,
               const std::function<int(double)>& x_of, const std::function<int(double)>& y_of,
               bool time_numbers) {
    Fill(dc, plot, kPlotBlue);
    DrawFrameIn(dc, plot.left - 1, plot.top - 1, plot.right, plot.bottom);

    HPEN grid = CreatePen(PS_SOLID, 1, kGridBlue);
    HPEN oldPen = (HPEN)SelectObject(dc, grid);
    SetBkColor(dc, kWindowGrey);
    SetTextColor(dc, kTextBlack);
    // Where the last number went, so that one that would overlap it is left out.
    int last_label = 100000;
    for (const double v : Ticks(values)) {
        const int y = y_of(v);
        if (y > plot.top && y < plot.bottom - 1) Line(dc, plot.left, y, plot.right, y);
        if (last_label - y < kFontHeight) continue;
        const std::string text = TickText(v, values);
        Text(dc, plot.left - kTickGap - TextWidth(dc, text), y - kFontHeight / 2, text);
        last_label = y;
    }
    last_label = -1000;
    for (const double v : Ticks(hours)) {
        const int x = x_of(v);
        if (x > plot.left && x < plot.right - 1) Line(dc, x, plot.top, x, plot.bottom);
        if (!time_numbers) continue;
        const std::string text = TickText(v, hours);
        const int width = TextWidth(dc, text);
        // Centred under its tick, the last one kept within the window.
        const int left = std::min(x - width / 2, plot.right + kRightMargin - width - 1);
        if (left < last_label + 6) continue;
        Text(dc, left, plot.bottom + 3, text);
        last_label = left + width;
    }
    SelectObject(dc, oldPen);
    DeleteObject(grid);
}

// One curve through the points (x_of(t_i), y_of(value(i))), clipped to the plot. Points that
// fall in one pixel column are drawn as the column's span from their lowest to their highest
// pixel, joined to the neighbouring columns: a long run costs a few lines per column, and
// every point still lies on the curve.
void DrawCurve(HDC dc, const RECT& plot, const EnergyPlotLayout& at,
               const std::vector<EnergySample>& points,
               const std::function<double(std::size_t)>& value,
               const std::function<int(double)>& y_of, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HPEN oldPen = (HPEN)SelectObject(dc, pen);
    IntersectClipRect(dc, plot.left, plot.top, plot.right, plot.bottom);
    struct Column {
        int x = 0, first = 0, lo = 0, hi = 0, last = 0;
    } c;
    bool open = false;   // a column is being gathered
    bool joined = false; // it joins the column before it
    const auto finish = [&] {
        if (joined) LineTo(dc, c.x, c.first); // up to the column, which the span below completes
        if (c.lo == c.hi) {
            SetPixel(dc, c.x, c.lo, colour);
        } else {
            MoveTo(dc, c.x, c.lo);
            LineTo(dc, c.x, c.hi + 1);
        }
        MoveTo(dc, c.x, c.last);
    };
    for (std::size_t i = 0; i < points.size(); i++) {
        const double v = value(i);
        if (!std::isfinite(v)) {
            if (open) finish();
            open = joined = false;
            continue;
        }
        const int x = at.x_of(points[i].t / 3600);
        const int y = y_of(v);
        if (open && x == c.x) {
            c.lo = std::min(c.lo, y);
            c.hi = std::max(c.hi, y);
            c.last = y;
            continue;
        }
        if (open) {
            finish();
            joined = true;
        }
        c = Column{x, y, y, y, y};
        open = true;
    }
    if (open) finish();
    SelectClipRgn(dc, HRGN());
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A legend line: the curve's colour on the plots' blue, then the text.
void LegendLine(HDC dc, int x, int y, COLORREF colour, const std::string& text) {
    Fill(dc, RECT{x, y + 3, x + 18, y + 11}, kPlotBlue);
    if (colour != kPlotBlue) Fill(dc, RECT{x + 2, y + 6, x + 16, y + 8}, colour);
    Text(dc, x + 24, y, text);
}

std::string Joules(double v) {
    return PlotNumber(v, 6) + " J";
}

} // namespace

// ---- The window's contents -------------------------------------------------------------------

void DrawEnergyPlot(HDC dc, const RECT& client, const EnergySeries& series) {
    const EnergyPlotLayout at = LayoutEnergyPlot(client, series);
    const std::vector<EnergySample>& points = series.samples();
    Fill(dc, client, kWindowGrey);

    HFONT font = PlotFont();
    HFONT oldFont = (HFONT)SelectObject(dc, font);
    SetBkColor(dc, kWindowGrey);
    SetTextColor(dc, kTextBlack);
    // The captions clear of the scales' numbers, which reach above and below their plots.
    Text(dc, at.energy.left, at.energy.top - 18, i18n::tr("Energia [J]"));
    Text(dc, at.drift.left, at.drift.top - 18, i18n::tr("Dryf energii całkowitej (E - E0) / |E0|"));
    const std::string time = i18n::tr("czas [h]");
    Text(dc, (at.drift.left + at.drift.right - TextWidth(dc, time)) / 2, at.drift.bottom + 17,
         time);

    const auto x_of = [&](double h) { return at.x_of(h); };
    const auto y_energy = [&](double j) { return at.y_of_energy(j); };
    const auto y_drift = [&](double d) { return at.y_of_drift(d); };
    if (!Empty(at.energy)) {
        DrawFrame(dc, at.energy, at.hours, at.joules, x_of, y_energy, false);
        DrawCurve(
            dc, at.energy, at, points, [&](std::size_t i) { return points[i].kinetic; }, y_energy,
            kKineticColour);
        DrawCurve(
            dc, at.energy, at, points, [&](std::size_t i) { return points[i].potential; }, y_energy,
            kPotentialColour);
        DrawCurve(
            dc, at.energy, at, points, [&](std::size_t i) { return points[i].total; }, y_energy,
            kTotalColour);
    }
    if (!Empty(at.drift)) {
        DrawFrame(dc, at.drift, at.hours, at.drift_scale, x_of, y_drift, true);
        // Past the mark, the mark itself: where |drift| = 1e-3 lies on the scale.
        if (series.largest_drift() > EnergySeries::kDriftMark) {
            HPEN mark = CreatePen(PS_SOLID, 1, kMarkRed);
            HPEN oldPen = (HPEN)SelectObject(dc, mark);
            // Dashed, 4 points on and 4 off, so that no curve is taken for it.
            for (const double level : {EnergySeries::kDriftMark, -EnergySeries::kDriftMark}) {
                const int y = y_drift(level);
                if (y < at.drift.top || y >= at.drift.bottom) continue;
                for (int x = at.drift.left; x < at.drift.right; x += 8)
                    Line(dc, x, y, std::min(x + 4, int(at.drift.right)), y);
            }
            SelectObject(dc, oldPen);
            DeleteObject(mark);
        }
        DrawCurve(
            dc, at.drift, at, points, [&](std::size_t i) { return series.drift(i); }, y_drift,
            kDriftColour);
    }

    // The legend, with the values of the latest point.
    SetBkColor(dc, kWindowGrey);
    SetTextColor(dc, kTextBlack);
    const int x = at.legend.left;
    int y = at.legend.top + 2;
    if (points.empty()) {
        LegendLine(dc, x, y, kKineticColour, i18n::tr("energia kinetyczna"));
        LegendLine(dc, x, y + kLine, kPotentialColour, i18n::tr("energia potencjalna"));
        LegendLine(dc, x, y + 2 * kLine, kTotalColour, i18n::tr("energia całkowita"));
        LegendLine(dc, x, y + 3 * kLine, kDriftColour, i18n::tr("dryf (E - E0) / |E0|"));
        Text(dc, x + 24, y + 4 * kLine, i18n::tr("Brak punktów: wybierz Start."));
    } else {
        const EnergySample& now = points.back();
        const double drift = series.drift(points.size() - 1);
        const double e0 = points.front().total;
        const auto value = [](const char* label, const std::string& v) {
            // TRANSLATORS: a line of the energy window's legend: a name and its value.
            return i18n::format(i18n::tr("%1$s: %2$s"), i18n::tr(label), v);
        };
        LegendLine(dc, x, y, kKineticColour, value(N_("energia kinetyczna"), Joules(now.kinetic)));
        LegendLine(dc, x, y + kLine, kPotentialColour,
                   value(N_("energia potencjalna"), Joules(now.potential)));
        LegendLine(dc, x, y + 2 * kLine, kTotalColour,
                   value(N_("energia całkowita"), Joules(now.total)));
        // Past the mark, the drift's line is marked too.
        if (series.largest_drift() > EnergySeries::kDriftMark) SetTextColor(dc, kWarningRed);
        LegendLine(dc, x, y + 3 * kLine, kDriftColour,
                   value(N_("dryf (E - E0) / |E0|"),
                         std::isfinite(drift) ? PlotNumber(drift, 6)
                         : e0 == 0            ? std::string(i18n::tr("nieokreślony, E0 = 0"))
                                              : std::string(i18n::tr("nieokreślony"))));
        SetTextColor(dc, kTextBlack);
        // As the time display shows it: hours, single precision, five digits.
        Text(dc, x + 24, y + 4 * kLine,
             i18n::format(i18n::tr("czas: %s h"), PlotNumber(static_cast<float>(now.t / 3600), 5)));
    }
    SetTextColor(dc, kTextBlack);
    Text(dc, x + 24, y + 5 * kLine,
         i18n::format(i18n::tr("metoda całkowania: %s"), MethodName(series.method())));
    int line = 6;
    for (const Note& note : Notes(series)) {
        SetTextColor(dc, note.colour);
        for (const std::string& part : WrapText(dc, at.legend.right - (x + 24), note.text))
            Text(dc, x + 24, y + line++ * kLine, part);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}
