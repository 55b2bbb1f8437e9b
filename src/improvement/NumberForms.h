#pragma once
// The number forms the what-if and improvement texts are written in.
//
// signedNumber: a number as text: one leading blank for zero or more (a minus sign
// otherwise), no digit grouping, no zero before the point of a value between -1 and 1, at
// most seven significant digits (a Single). trimmedNumber: the same without the blank.
// pattern: "0.00", "#0", "##", "##0" with halves away from zero ("##" prints nothing for 0).
// money: US dollars with grouping and two decimals, negatives in parentheses.

#include <string>

namespace calyx::forms {

std::string signedNumber(double value, int significantDigits = 7);
std::string trimmedNumber(double value, int significantDigits = 7);
std::string pattern(double value, const std::string &format);
std::string money(double amount);

// A value rounded to two decimals with an exact half going to the even neighbour, written
// "0.00" (NRC values in the texts).
std::string nrcText(double value);

// The numeric value of a text as a number reader sees it: blanks skipped, then the longest
// leading number; 0 when there is none.
double textValue(const std::string &text);

}  // namespace calyx::forms
