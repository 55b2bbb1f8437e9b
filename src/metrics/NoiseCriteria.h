#pragma once
// Level ratings of a background or masking spectrum: NC40 (one-third octaves), the Noise
// Rating, the balanced noise criterion and the room criterion (octave bands).

#include <cstdint>
#include <string>

#include "core/Bands.h"

namespace calyx {

// Whole-dB octave-band levels by band number; the ratings read the octave centres
// 15, 18, 21, ..., 39 (31.5 Hz to 8 kHz). The curves use the same shape.
using OctaveLevels = IndexedArray<int16_t, 14, 41>;

// Octave centre bands from 31.5 Hz to 8 kHz.
constexpr int kOctaveBands[] = {15, 18, 21, 24, 27, 30, 33, 36, 39};

// NC40 rating of bands 26..33 (400 Hz to 2 kHz) of Spectrum, as decimal text.
// A band that is not a finite number raises "Overflow".
void CalcNC40(const BandSpectrum &Spectrum, std::string &Text);

// Noise Rating of the octave levels as decimal text; "0" when the levels lie above the NR 65
// curve in any band, and "0" too when they lie so far below the lowest curve that no shifted
// curve ever meets them.
void CalcNR(const OctaveLevels &Levels, std::string &Text);

// Balanced noise criterion ("40N", "38R", "45H", "42RH"), its vibration note and its status:
// 0 in range, 1 below (text "0"), 2 above (text "0").
void CalcNCB(const OctaveLevels &Levels, std::string &Text, std::string &VibrationNote,
             int16_t &Status);

// Room criterion ("42N", "38R", ...) and its vibration note.
void CalcRC(const OctaveLevels &Levels, std::string &Text, std::string &VibrationNote);

// Writes the nine octave bands of the NR curve for Value: the NR 5 row for 9 or less, the
// row of a multiple of 5 from 10 to 65; any other value leaves Curve as it was.
void NRCurve(int16_t Value, OctaveLevels &Curve);

// Writes the NCB curve for Value: the four low bands from the table (the first row for 9 or
// less, nothing above 65) and the five upper bands from Value itself.
void NCBCurve(int16_t Value, OctaveLevels &Curve);

}  // namespace calyx
