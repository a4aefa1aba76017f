// data_table.cpp - a body's data table: name, mass, position, velocity, force, magnitudes.
#include "model/punkt_materialny.h"

#include "platform/win16.h"

void PunktMaterialny::data_table(HDC, int, int) {}
