#pragma once
// The words the design report puts in place of coded members of the design: the floor
// finish, the five benefit/cost conditions and the directions the talker and listener face.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

struct ReportWords {
    IndexedArray<std::string, 1, 3> FloorWords;         // by CarpetType 1..3
    IndexedArray<std::string, 1, 4> PrivacyClassWords;  // kept with the others, printed nowhere
    IndexedArray<std::string, 1, 5> ConditionNames;     // by benefit/cost condition 1..5
};

// Fills the three lists, replacing what they held.
void LoadReportWords(ReportWords &words);

// The direction the talker faces, by TalkerFacing 1..8; empty for any other code.
std::string TalkerFace(Integer TalkerFacing);
// The direction the listener faces, by ListenerFacing 1..8; empty for any other code.
std::string ListenerFace(Integer ListenerFacing);

}  // namespace calyx
