#pragma once
// Straight-line distances of the path geometry, as the tests work them out by hand.

#include <cmath>

namespace calyx::test {

inline double hyp(double a, double b) { return std::sqrt(a * a + b * b); }
inline double hyp3(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

}  // namespace calyx::test
