#pragma once
// The number forms of the what-if and improvement texts beside the shared ones of
// core/Formats.h.

#include <string>

namespace calyx::forms {

// An NRC in a sentence: rounded to two decimals with an exact half going to the even
// neighbour, written "0.00".
std::string nrcText(double value);

// The numeric value of a stored value text as a number reader sees it: blanks skipped, then
// the longest leading number; 0 when there is none.
double textValue(const std::string &text);

// A whole number as its digits ("12", "-3").
std::string whole(int value);
// An amount of money as the program writes money ("$1,234.50").
std::string money(float value);
// A number rounded to two decimals, written "0.00".
std::string twoDecimals(double value);

}  // namespace calyx::forms
