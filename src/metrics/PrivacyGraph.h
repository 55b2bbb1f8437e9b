#pragma once
// The height on the privacy graph that the benefit/cost, measured-masking, what-if and
// improvement windows draw their privacy bars and markers at.

#include <cstdint>

#include "core/Bands.h"
#include "core/Constants.h"

namespace calyx {

// The privacy class (1..4) of a privacy index: 1 Confidential from 95, 2 Normal from 80,
// 3 Transitional from 70, else 4 No Privacy.
int PrivacyClass(int PI);

// The colours of the privacy graphs, by class: 1 cyan, 2 green, 3 yellow, 4 the palette's
// light red, and 5 white.
using PrivacyClassColorTable = IndexedArray<Rgb, 1, 5>;
PrivacyClassColorTable PrivacyClassColors(const Palette &palette);

// Height 0..98 of privacy index PI on the privacy graph: a piecewise-linear curve through
// (50, 4), (60, 8), (70, 20), (80, 52), (85, 67), (90, 82) and (98, 97), rounded to a whole
// number with halves to the even neighbour; 98 above PI 98. Never fails.
int16_t GetPrivacyHeight(int16_t PI);

}  // namespace calyx
