// system_file.h - the text file in which a system (parameters and bodies) is saved.
//
// The file is written as Windows-1250 text; a file that is well-formed UTF-8, holds some byte
// above 127 and only characters that Windows-1250 has (one edited in a UTF-8 editor) is read
// as UTF-8, any other as Windows-1250. A written file that would be taken for UTF-8 gets the
// word "cp1250" at the end of line 1, which makes it Windows-1250 to this reader.
// No header: line 1 DT, and after a blank the word of the integration method unless it is
// Euler's; line 2 SkalaX, a blank, SkalaY; line 3 StalaG; line 4 the body count; then per body
// a name line and a data line "m x y vx vy r trace". Every line written ends with CR LF.
// Reading follows a text-mode stream: every CR is dropped, a byte 26 (Ctrl-Z) ends the file,
// blanks and line ends before a number are skipped, and after the last number of lines 1 to 4
// and of each data line the rest of that line is ignored. A name line is taken whole, blanks
// included. So a reader that knows no methods still reads every file, and a file without a
// method word is read as Euler's: line 1 is "3600" for Euler's step, "3600 leapfrog" for
// leapfrog (integration_method_token).
//
//   SystemFileParseResult r = parse_system_file(bytes);   // the file's bytes, as on disk
//   if (!r.system) show(r.error.message);                 // nothing parsed is kept
//   SystemFileWriteResult w = write_system_file(system);
//   if (w.bytes) store(*w.bytes); else show(w.error.message);
#pragma once

#include "model/integration_method.h"
#include "model/punkt_materialny.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Most bodies a system file holds; the body menus address ten.
inline constexpr int kSystemFileMaxBodies = 10;
// Longest file the parser accepts, in bytes up to the first Ctrl-Z. A system file is a few
// hundred bytes; a caller need not read more than this plus one byte to know that a file is
// too long.
inline constexpr std::size_t kSystemFileMaxBytes = std::size_t(1) << 20;

struct SystemFileBody {
    std::string name; // UTF-8, at most kNameChars characters
    double m;         // mass, kg
    double x, y;      // position, m
    double vx, vy;    // velocity, m/s
    int r;            // drawing size; within the 16-bit range
    bool trace;       // written as 1 or 0; read as on only for exactly 1
};

struct SystemFile {
    double DT;                          // time step, s
    double SkalaX, SkalaY;              // scales, screen points per metre
    double StalaG;                      // gravitational constant
    std::vector<SystemFileBody> bodies; // at most kSystemFileMaxBodies, in table order
    // The first word after DT on line 1, when it names a method; Euler otherwise, and then
    // nothing is written after DT.
    IntegrationMethod method = IntegrationMethod::euler;
};

struct SystemFileError {
    int line = 0;        // 1-based line of the file where reading failed; 0: none
    int body = 0;        // 1-based body that the writer could not store; 0: none
    std::string message; // whole sentences in the language in use, for a message box
};

struct SystemFileParseResult {
    std::optional<SystemFile> system; // the whole system, or nothing when the file is refused
    SystemFileError error;            // why it was refused
};

struct SystemFileWriteResult {
    std::optional<std::string> bytes; // the whole file, or nothing when it cannot be written
    SystemFileError error;            // why not
};

// Reads a system from the bytes of a file. Refused, with the line named: a file longer than
// kSystemFileMaxBytes before its first Ctrl-Z, a file that ends before the last value, a value that
// is not a number or lies beyond the range of its type (double, int), a count outside 0..10, a size
// class outside the 16-bit range, a name line of more than kNameChars characters or holding a NUL.
// Values are otherwise taken as they stand (any mass, scale, step or size class).
SystemFileParseResult parse_system_file(std::string_view bytes);

// The bytes of the file for `system`. Refused, with the body named, when a name holds a
// character that the file cannot store (outside Windows-1250, a line end, NUL, Ctrl-Z) or
// is too long, a number is not finite, or the file would not read back (more than ten
// bodies, a size class beyond 16 bits, a value that rounds beyond the double range).
SystemFileWriteResult write_system_file(const SystemFile& system);

// Why a system file cannot hold `name` (UTF-8) as the name of body `body` (1-based; 0 leaves
// the number out), or nothing when it can: a character outside Windows-1250, a line end, NUL
// or Ctrl-Z, more than kNameChars characters. A clause in lower case ("nazwa ciała 2 („Zi☃”)
// zawiera znak „☃” (U+2603), którego nie można zapisać w pliku."), the writer's own reason.
std::optional<std::string> system_file_name_fault(std::string_view name, int body);

// A floating value as the file writes it: fixed notation with six digits after the point
// when the value's decimal exponent lies in -4..6, else one digit, the point, six digits and an
// exponent of at least two digits; trailing zeros and a bare point dropped. Where rounding
// carries a value across 10^-4 or 10^7, the notation of the rounded value is used, so that a
// text reads back as a value written the same way. 1234.56789 -> "1234.56789", 0.000123456 ->
// "0.000123", 9999999.7 -> "9999999.7", 2.5e-5 -> "2.5e-05", 2e30 -> "2e+30".
std::string system_file_number(double value);
