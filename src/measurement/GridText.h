#pragma once
// The value of a text in the measurement grids and boxes (the number forms are
// core/Formats.h's), and the lines of the instrument and equalization text files.

#include <string>
#include <vector>

namespace calyx {

// The leading number of a text (blanks before it skipped), 0 when there is none: "65.3x"
// gives 65.3. Never infinite: a number too large for a double gives the largest one.
double textValue(const std::string &text);

// The lines of a text, each ended by CR LF, a bare LF or a bare CR; a last line without an
// end counts as well. Running out of memory raises "Out of memory".
std::vector<std::string> textLines(const std::string &text);

}  // namespace calyx
