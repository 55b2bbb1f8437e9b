#pragma once
// The height on the privacy graph that the benefit/cost, measured-masking, what-if and
// improvement windows draw their privacy bars and markers at.

#include <cstdint>

namespace calyx {

// Height 0..98 of privacy index PI on the privacy graph: a piecewise-linear curve through
// (50, 4), (60, 8), (70, 20), (80, 52), (85, 67), (90, 82) and (98, 97), rounded to a whole
// number with halves to the even neighbour; 98 above PI 98. Never fails.
int16_t GetPrivacyHeight(int16_t PI);

}  // namespace calyx
