#pragma once
// Where the two offices lie in the sound-attenuation window's plan (inches, x along the line
// from talker to listener, y across the offices, origin at the top left of the 312 x 192 view).

#include "core/DesignRecord.h"

namespace calyx {

namespace analyses {
struct PlanOrigins {
    Long TalkerRearX = 0;    // inner face of the talker's rear element
    Long SeparatorX = 0;     // talker face of the 4-in separating element
    Long SeparatorX2 = 0;    // its listener face
    Long TalkerSideY = 0;    // inner face of the talker's left-hand element
    Long ListenerSideY = 0;  // inner face of the listener's left-hand element
    // Plan thickness of the right-hand element of each office.
    Long TalkerRightThickness = 4;
    Long ListenerRightThickness = 4;

    bool operator==(const PlanOrigins &) const = default;
};
}  // namespace analyses

// Sets the origins for an office type 1..12 with the talker's office TalkerLength deep; any
// other type leaves them as they were.
void GetPlanOrigins(int OfficeType, int TalkerLength, analyses::PlanOrigins &Origins);

}  // namespace calyx
