#pragma once
// The texts of the measurement grids: the value of a typed text and the number forms the
// grids show (display forms round halves away from zero; values are rounded before).

#include <string>

namespace calyx {

// The leading number of a text (blanks before it skipped), 0 when there is none: "65.3x"
// gives 65.3. Never infinite: a number too large for a double gives the largest one.
double textValue(const std::string &text);

// "##.0": one decimal and no zero before the point, ".0" for 0.
std::string formatTenths(double v);
// "##": a whole number, nothing for 0.
std::string formatWholeOrBlank(double v);
// "#0": a whole number, "0" for 0.
std::string formatWhole(double v);
// A number as a caption shows it: at most seven significant digits, no trailing zeros (65.3,
// 65, 0.5).
std::string plainNumber(float v);

}  // namespace calyx
