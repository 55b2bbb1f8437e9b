#pragma once
// Single numbers from one-third-octave spectra: A-weighted level, articulation index, the
// percentage curve of the report, and the noise reduction coefficient.

#include <cstdint>

#include "core/Bands.h"
#include "core/Constants.h"

namespace calyx {

// A-weighted overall level of bands FirstBand..LastBand (clamped to 14..42), one decimal.
float CalcDBA(const Constants &c, int FirstBand, int LastBand, const BandSpectrum &Spectrum);

// Articulation index of Speech heard through Attenuation against Noise, and the band whose
// contribution is largest (the last of equal ones).
void CalcAI(const Constants &c, const BandSpectrum &Attenuation, const BandSpectrum &Speech,
            const BandSpectrum &Noise, float &AI, int16_t &PeakBand);

// The report's percentage curve of an articulation index.
void PercentFromAI(float AI, float &Percent);

// Noise reduction coefficient: mean of the 250, 500, 1000 and 2000 Hz octave means.
float CalcNRC(const BandSpectrum &Absorption);

}  // namespace calyx
