#pragma once
// Speech-weighted single numbers of a band spectrum: each band weighted by thirty times its
// articulation-index weight (the weights sum to 0.999 over 200 Hz to 5 kHz).

#include "core/Bands.h"
#include "core/Constants.h"

namespace calyx {

// Speech-weighted loss of an attenuation spectrum (bands 23..37), rounded to 0.1 dB with
// halves to even. Raises Overflow when the sum leaves the finite range.
float SpeechWeightedLoss(const Constants &c, const BandSpectrum &Spectrum);

// The same weighted sum over bands 22..39, accumulated in single precision, not rounded.
float SpeechWeightedSum(const Constants &c, const BandSpectrum &Spectrum);

}  // namespace calyx
