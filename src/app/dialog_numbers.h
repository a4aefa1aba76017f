// dialog_numbers.h - how the two dialogs turn numbers into text and back.
//
// Numbers pass through single precision: a field shows the model value narrowed to float with
// three significant digits, and a confirmed field is read like atof (leading blanks skipped,
// the longest decimal prefix taken, 0 when there is none) and narrowed to float.
#pragma once

#include <string>

// Three significant digits, as gcvt writes them ("6.67e-11", "1e+05", "150", "0.5").
std::string dialog_text(float value);

struct DialogNumber {
    float value = 0;      // the text's number narrowed to float (0 when it holds none)
    bool in_range = true; // false: the number lies beyond what a float can hold
};
// Reads a field's text. Only plain decimal notation counts (sign, digits, point, digits,
// exponent): "inf", "nan" and hexadecimal forms read as 0, as the classic run-time did.
DialogNumber read_dialog_number(const char* text);

// The box shown for a number beyond the float range, naming the field.
std::string out_of_range_message(const char* field);
