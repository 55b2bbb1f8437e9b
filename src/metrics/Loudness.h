#pragma once
// Loudness level of a one-third-octave spectrum by Zwicker's procedure.

#include <cstdint>

#include "core/Bands.h"

namespace calyx {

// Whole-dB levels of the one-third-octave bands 25 Hz to 12.5 kHz: element k holds band k + 13.
using LoudnessLevels = IndexedArray<int16_t, 1, 28>;

// Loudness level in phons, one decimal (halves to even). Never below about 16.8 phons.
// Levels whose intensity exceeds the single-precision range raise "Overflow".
void CalcLoudness(const LoudnessLevels &Levels, float &LoudnessLevel);

}  // namespace calyx
