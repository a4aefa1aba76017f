// orbit_table.h - the orbit of every body about the heaviest one, as a table of Polish texts,
// and its drawing: the figures Kepler's laws speak of (a, e, T), from the current state.
//
//   const OrbitTable table = MakeOrbitTable(std::span(pm, PMNumber), StalaG);
//   DrawOrbitTable(dc, client, table);
#pragma once

#include "model/punkt_materialny.h"
#include "platform/win16.h"

#include <span>
#include <string>
#include <vector>

namespace views {

struct OrbitRow {
    std::string body;      // the body's name
    std::string axis;      // "6554 km", "orbita otwarta", "brak orbity"
    std::string eccentric; // "0,1123"; "-" with no orbit
    std::string period;    // "5270 s"; "-" for an open orbit or none
};

struct OrbitTable {
    std::string caption; // "Orbity wokół: Słońce", or "Brak ciał."
    std::vector<OrbitRow> rows;
};

// One row per body but the heaviest (the first of equal ones), in table order.
OrbitTable MakeOrbitTable(std::span<const PunktMaterialny> bodies, double G);

// The table on the panel's grey over all of `client`: the caption, the column heads, a row a
// body.
void DrawOrbitTable(HDC dc, const RECT& client, const OrbitTable& table);

} // namespace views
