#pragma once
// Reading and writing the numbers of the editors' text fields.

#include <string>

namespace calyx {

// The number a field's text stands for: blanks skipped, then its digits and its first decimal
// point (a second point ends the number); 0 when the text does not start with a number. A
// text of more digits than a double holds reads as infinity; callers refuse such a value.
double leadingNumber(const std::string &text);

// A single-precision value as plain numeric text: the shortest decimal form of up to seven
// significant digits, a zero before the point of a value below 1, a minus sign when negative
// (45, 45.7, 0.55, -1).
std::string plainNumber(float value);

}  // namespace calyx
