#pragma once
// Masking spectra, default spectrum shapes, test-source spectra and the transmission-loss
// store read from the program folder.

#include "core/DesignRecord.h"

namespace calyx {

struct MaskingSpectra {};
struct DefaultShapes {};

}  // namespace calyx
