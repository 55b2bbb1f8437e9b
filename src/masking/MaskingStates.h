#pragma once
// What the masking windows keep from one opening to the next within a run: the rows of
// their last spectra comparison, one table per window.

#include "masking/MaskingModel.h"

namespace calyx::masking {

struct TuneWindowState {
    CompareTable CompareRows;
};

struct TuneMWindowState {
    CompareTable CompareRows;
};

}  // namespace calyx::masking
