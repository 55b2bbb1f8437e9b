#pragma once
// The download grid the measurement and equalization windows share: up to ten spectra that
// an instrument download or a file import delivered, by test 1..10 and band slot 1..18 (slot
// s is band number s + 21, 160 Hz to 8 kHz). It outlives the windows; it is not kept in the
// design file.

#include "core/Bands.h"
#include "core/DesignRecord.h"

namespace calyx {

constexpr int kGridSlots = 18;
constexpr int kGridTests = 10;

using DownloadSpectrum = IndexedArray<Single, 1, kGridSlots>;
using DownloadGrid = IndexedArray<DownloadSpectrum, 1, kGridTests>;

}  // namespace calyx
