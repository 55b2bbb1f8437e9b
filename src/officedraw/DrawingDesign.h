#pragma once
// The part of the design's working copy that the office drawings read, under the working
// copy's own member names. The office window hands the drawings a fresh copy before it
// redraws (readWorkingCopy), so the views always show the edits not yet committed; the
// drawings never write the design.

#include "core/Bands.h"
#include "core/DesignRecord.h"
#include "core/WorkingCopy.h"

namespace calyx {

// The drawings read the working copy itself: its members are the ones the views show.
using DrawingDesign = TempDesignRecord;

// A copy of the working copy for one redraw.
inline DrawingDesign readWorkingCopy(const TempDesignRecord &t) { return t; }

}  // namespace calyx
