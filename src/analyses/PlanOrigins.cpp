/*
 * Turns an office type into the plan coordinates of two adjoining offices, each case filling the
 * caller's record through one lambda; type 2 with a 60 in talker office puts the separator faces
 * at 64 and 68.
 */
#include "analyses/PlanOrigins.h"

namespace calyx {

using analyses::PlanOrigins;

void GetPlanOrigins(int OfficeType, int TalkerLength, PlanOrigins &o) {
    const Long L = TalkerLength;
    auto set = [&](Long rear, Long offset, Long side) {
        o.TalkerRearX = rear;
        o.SeparatorX = L + offset;
        o.SeparatorX2 = L + offset + 4;
        o.TalkerSideY = side;
        o.ListenerSideY = side;
        o.TalkerRightThickness = 4;
        o.ListenerRightThickness = 4;
    };
    switch (OfficeType) {
    case 1: case 6: case 7: case 8: case 9: case 12: set(4, 4, 4); break;
    case 2: case 10: set(4, 4, 8); break;
    case 3: case 5: case 11: set(8, 8, 8); break;
    case 4: set(8, 8, 4); break;
    default: break;
    }
}

}  // namespace calyx
