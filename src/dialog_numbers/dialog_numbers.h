// dialog_numbers.h - how the two dialogs turn numbers into text and back.
//
// Numbers pass through single precision: a field shows the model value narrowed to float with
// three significant digits, and a confirmed field must hold one number as a whole (a point or
// a comma before the fraction), which is narrowed to float.
#pragma once

#include "platform/win16.h"

#include <string>

// Three significant digits, as gcvt writes them ("6.67e-11", "1e+05", "150", "0.5").
std::string dialog_text(float value);

enum class DialogReading {
    number,       // the text is one number, or empty (read as 0)
    not_number,   // something else than one number stands in the field
    out_of_range, // a number beyond what a float can hold
};
struct DialogNumber {
    float value = 0; // the number narrowed to float; 0 unless `reading` is number
    DialogReading reading = DialogReading::number;
};
// Reads a field's text. Blanks around the number are ignored; the number is plain decimal
// notation: sign, digits, a point or a comma, digits, exponent ("-1,5e24", ".5", "3."). "inf",
// "nan", hexadecimal forms, a second number or any other text after it are not numbers.
DialogNumber read_dialog_number(const std::string& text);

// Reads field `id` of `dialog` whole into `value`. A text that is no number or lies beyond the
// float range is refused with a "Błąd" box naming the field by its `label` ("X="); then false
// and `value` is left as it was.
bool read_number_field(HWND dialog, int id, const char* label, float& value);

// The whole text of field `id` of `dialog`, however long.
std::string dialog_field_text(HWND dialog, int id);
