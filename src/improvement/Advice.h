#pragma once
// The recommendation sentence of the what-if window: the design's critical path by name and
// what to change to improve the sound attenuation along it.

#include <string>

#include "core/Constants.h"

namespace calyx {

// " The design critical path is <name>.  If you need ... you <advice>" for path 1..46; the
// advice of some paths depends on the suspended ceiling and the grilles. Path 46 without
// grilles, and a path outside 1..46, give the empty text.
std::string AdviseCriticalPath(const Constants &constants, int path, bool suspendedCeiling,
                               bool grilles);

}  // namespace calyx
