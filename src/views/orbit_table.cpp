/*
 * Turns the bodies' current state into finished strings and lays those strings out with GDI calls.
 * MakeOrbitTable does the calculation and the formatting, so DrawOrbitTable needs neither the
 * bodies nor G and can paint the same table again. The heaviest body names the caption and gets no
 * row; a table without rows is drawn as its caption alone.
 */
#include "views/orbit_table.h"

#include "model/orbit_elements.h"
#include "views/units.h"
#include "views/view_texts.h"

namespace views {
namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr int kMargin = 8;
constexpr int kRowHeight = 20;
// Left edges of the columns, from the window's left edge.
constexpr int kColumns[] = {kMargin, 130, 258, 370};

} // namespace

OrbitTable MakeOrbitTable(std::span<const PunktMaterialny> bodies, double G) {
    OrbitTable table;
    const int centre = HeaviestBody(bodies);
    // A negative index means there is no body to refer the orbits to, so bodies[centre] must not
    // be read.
    if (centre < 0) {
        table.caption = i18n::tr(texts::kNoBodies);
        return table;
    }
    table.caption = i18n::format(i18n::tr(texts::kOrbitCaption), bodies[centre].name);
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        if (i == centre) continue;
        const OrbitElements o = ComputeOrbit(bodies, i, centre, G);
        // The row starts out as the case of no orbit, and a kind that is neither open nor an
        // ellipse keeps these texts. An open orbit replaces the axis and eccentricity but leaves
        // the period at "-".
        OrbitRow row{bodies[i].name, i18n::tr(texts::kOrbitNone), "-", "-"};
        if (o.kind == OrbitKind::open) {
            row.axis = i18n::tr(texts::kOrbitOpen);
            row.eccentric = FormatFixed(o.e, 4);
        } else if (o.kind == OrbitKind::ellipse) {
            row.axis = FormatDistance(o.a);
            row.eccentric = FormatFixed(o.e, 4);
            row.period = FormatDuration(o.period);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void DrawOrbitTable(HDC dc, const RECT& client, const OrbitTable& table) {
    HBRUSH grey = CreateSolidBrush(kGrey);
    FillRect(dc, &client, grey);
    DeleteObject(grey);
    HFONT font =
        CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                   CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans");
    HFONT bold =
        CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                   CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    int y = kMargin;
    TextOut(dc, kMargin, y, table.caption.c_str(), -1);
    // With the margin of 8 the caption is at y = 8, the heads at 32, the line under them at 50 and
    // the first row at 52.
    y += kRowHeight + 4;
    if (!table.rows.empty()) {
        const char* heads[] = {i18n::tr(texts::kOrbitBody), i18n::tr(texts::kOrbitSemiMajorAxis),
                               i18n::tr(texts::kOrbitEccentricity), i18n::tr(texts::kOrbitPeriod)};
        for (int c = 0; c < 4; ++c)
            TextOut(dc, kColumns[c], y, heads[c], -1);
        y += kRowHeight;
        HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        HGDIOBJ old_pen = SelectObject(dc, shadow);
        MoveTo(dc, kMargin, y - 2);
        LineTo(dc, client.right - kMargin, y - 2);
        SelectObject(dc, old_pen);
        DeleteObject(shadow);
    }
    SelectObject(dc, font);
    for (const OrbitRow& row : table.rows) {
        const std::string* cells[] = {&row.body, &row.axis, &row.eccentric, &row.period};
        for (int c = 0; c < 4; ++c)
            TextOut(dc, kColumns[c], y, cells[c]->c_str(), -1);
        y += kRowHeight;
    }
    // The DC's own font goes back first, because a font should not be deleted while it is
    // selected.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteObject(bold);
}

} // namespace views
