#pragma once
// The length texts of the office window: lengths in feet and inches, door distances, plenum
// depths and panel heights, written through the display patterns of core/Formats.h.

#include <string>

#include "core/Formats.h"

namespace calyx {

// A length as feet and inches: a multiple of 12 shows the feet alone ("8 Ft."), any other
// length the feet and the remaining inches one after the other ("8 Ft. 4 In."). The feet
// show nothing for 0 under "##" (a 6-in length reads " Ft. 6 In.").
std::string feetAndInches(long inches);
// A door distance: the same with "#0" places, so 0 feet shows "0 Ft.".
std::string doorFeetAndInches(long inches);
// The plenum depth as the dimensions show it: "#0 Ft." of the feet for a multiple of 12,
// otherwise "#0 Ft. " and "## In." of the rest.
std::string plenumText(long inches);
// The plenum depth after a change of the structural height: as plenumText, but a depth under
// 12 in shows the inches alone.
std::string plenumTextAfterStructure(long inches);
// A panel height after a bar change: "0 In." below 2, else "##0 In.".
std::string panelHeightText(long inches);

}  // namespace calyx
