#pragma once
// The display forms the masking windows write numbers in: patterns such as "##", "#0",
// "##0" and "0.00" (halves away from zero, only for display), the plain number with a blank
// in place of a plus sign, and the value of a typed text.

#include <string>

namespace calyx::masking {

// Value in a display pattern: '0' a digit always written, '#' a digit written only when
// significant, '.' the decimal point. "##" writes nothing for 0, "##.0" writes ".0".
std::string patternText(double value, const std::string &pattern);

// A number as text with a leading blank in place of the sign when it is not negative: at
// most seven significant digits, no trailing zeros, no zero before the point (" 85", "-3",
// " .5", " 45.3").
std::string signedText(double value);

// A whole number as plain text ("85", "-3").
std::string wholeText(long value);

// The leading number of a typed text (blanks before it skipped), 0 when there is none.
// A number too large for a double counts as the largest double of its sign.
double typedValue(const std::string &text);

}  // namespace calyx::masking
