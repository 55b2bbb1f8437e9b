#pragma once
// The value of a text typed into a masking window's entry box.

#include <string>

namespace calyx::masking {

// The leading number of a typed text (blanks before it skipped), 0 when there is none: a
// sign, digits, a point and digits, and an exponent when digits follow it. A number too large
// for a double counts as the largest double of its sign.
double typedValue(const std::string &text);

}  // namespace calyx::masking
