#pragma once
// Speech intelligibility index by the one-third-octave band procedure of ANSI S3.5-1997, with
// the spread of masking and the level distortion factor.

#include <cstdint>

#include "core/Bands.h"
#include "core/Constants.h"

namespace calyx {

// Writes the standard speech spectrum levels of a vocal effort into bands 22..39 of Table:
// 1 below normal, 2 normal, 3 raised, 4 loud, 5 shout. Any other kind leaves Table unchanged.
void SetSIITable(int16_t Kind, BandSpectrum &Table);

// Band levels to spectrum levels: Result(b) = Spectrum(b) - SIIBandwidth(b), bands 22..39.
void BandDifference(const Constants &c, const BandSpectrum &Spectrum, BandSpectrum &Result);

// The index of Speech (spectrum levels at the talker's reference position) heard through
// Attenuation against Noise (spectrum levels at the listener): Index to two decimals in 0..1,
// the largest single band contribution and that band's centre frequency (0 when none).
void CalcSII(const Constants &c, const BandSpectrum &Attenuation, const BandSpectrum &Speech,
             const BandSpectrum &Noise, float &Index, float &LargestContribution,
             int16_t &Frequency);

}  // namespace calyx
