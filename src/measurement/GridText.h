#pragma once
// The value of a text in the measurement grids and boxes (the number forms are
// core/Formats.h's).

#include <string>

namespace calyx {

// The leading number of a text (blanks before it skipped), 0 when there is none: "65.3x"
// gives 65.3. Never infinite: a number too large for a double gives the largest one.
double textValue(const std::string &text);

}  // namespace calyx
