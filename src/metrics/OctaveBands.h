#pragma once
// A masking or target spectrum beyond the analysed bands, and its octave levels: the masking
// windows and the equalization window list and rate spectra by 1/1-octave bands 125 Hz to
// 8 kHz, whose outer octaves need bands 20, 21 and 40 that a design does not compute.

#include "core/Bands.h"
#include "core/Constants.h"

namespace calyx {

// Extends Spectrum past bands 22..39, each band from the values just written: band 21 =
// band 22 + 1, band 20 = band 21 + 1 (rising 1 dB per band toward the low end), band 40 =
// 2 × band 39 − band 38, band 41 = 2 × band 40 − band 39 (the top slope carried on).
void ExtendMaskingBands(BandSpectrum &Spectrum);

// Level of the octave centred on band Centre: 10/ln 10 × ln of the power sum of bands
// Centre − 1, Centre and Centre + 1, not rounded. Levels whose powers leave the finite range
// raise "Overflow".
double OctaveLevel(const Constants &c, const BandSpectrum &Spectrum, int Centre);

// Octave levels at the centre bands 21, 24, ..., 39 (125 Hz to 8 kHz), each rounded to a
// whole dB with halves to even, into Octave(centre); the other bands of Octave stay as they
// are. Bands 20 and 40 of Spectrum take part, so extend it first.
void MaskingOctaveLevels(const Constants &c, const BandSpectrum &Spectrum, BandSpectrum &Octave);

}  // namespace calyx
