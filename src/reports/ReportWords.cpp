/*
 * Supplies the fixed wording for coded values of the design. LoadReportWords fills lists in a
 * structure the caller owns and must run before a page reads them, whereas the two direction
 * functions look up constant tables and need no preparation.
 */
#include "reports/ReportWords.h"

namespace calyx {

// The lists count from 1 like the codes, so carpet code 2 reads "wear resistant carpet" without an
// offset.
void LoadReportWords(ReportWords &words) {
    words.FloorWords(1) = "bare floor";
    words.FloorWords(2) = "wear resistant carpet";
    words.FloorWords(3) = "deep pile carpet";
    words.PrivacyClassWords(1) = "Confidential";
    words.PrivacyClassWords(2) = "Normal";
    words.PrivacyClassWords(3) = "Transitional";
    words.PrivacyClassWords(4) = "No";
    words.ConditionNames(1) = "Bare Room";
    words.ConditionNames(2) = "Add Panels";
    words.ConditionNames(3) = "Add Carpet";
    words.ConditionNames(4) = "Add Ceiling";
    words.ConditionNames(5) = "Add Masking";
}

// The codes go round in 45-degree steps, from facing the listener at 1 through facing away at 5:
// code 7 reads entry 6, 90 degrees to the left.
std::string TalkerFace(Integer TalkerFacing) {
    static const char *const texts[] = {"toward Listener",
                                        "45 degrees to right of listener",
                                        "90 degrees to right of listener",
                                        "135 degrees to right of listener",
                                        "away from listener",
                                        "135 degrees to left of listener",
                                        "90 degrees to left of listener",
                                        "45 degrees to left of listener"};
    // The table is a plain array, so this check is what keeps a code of 0 or 9 from reading
    // outside it.
    if (TalkerFacing < 1 || TalkerFacing > 8) return {};
    return texts[TalkerFacing - 1];
}

// Uses the same order of codes as TalkerFace, so a change to one table has to be made in the
// other.
std::string ListenerFace(Integer ListenerFacing) {
    static const char *const texts[] = {"toward talker",
                                        "45 degrees to right of talker",
                                        "90 degrees to right of talker",
                                        "135 degrees to right of talker",
                                        "away from talker",
                                        "135 degrees to left of talker",
                                        "90 degrees to left of talker",
                                        "45 degrees to left of talker"};
    if (ListenerFacing < 1 || ListenerFacing > 8) return {};
    return texts[ListenerFacing - 1];
}

}  // namespace calyx
