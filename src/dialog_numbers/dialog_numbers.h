// dialog_numbers.h - how the two dialogs turn numbers into text and back.
//
// A field shows its value in the shortest text that gives the same double back, in gcvt's
// notation with at least three significant digits ("6.6743e-11", "1e+05", "150", "0.5"). A
// field left as it was shown is not read at all, so its value keeps every bit. A field the user
// changed must hold one number as a whole (a point or a comma before the fraction), which is
// narrowed to float.
#pragma once

#include "platform/win16.h"

#include <string>

// The text of `value` for a field: the fewest significant digits, three at least, whose text
// reads back as `value`, either as a double or as a changed field reads it (narrowed to float,
// then widened). "6.67e-11" for 6.67e-11, "5.972168e+24" for 5.972168e24, "0.1" for 0.1 and
// for 0.1f alike; "0.3333333333333333" for 1.0 / 3.
std::string dialog_text(double value);
// The text of S = 1 / `scale` for the scale field: the shortest whose reciprocal gives `scale`
// back exactly, read either way ("1e+05" for 1e-5, "7.7e+08" for 1 / 7.7e8); when there is
// none, the reciprocal with 17 digits.
std::string dialog_scale_text(double scale);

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
