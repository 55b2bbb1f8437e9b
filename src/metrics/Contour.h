#pragma once
// The class ratings of a spectrum (STC, CAC, NIC, NIC'): the reference contour fitted to the
// spectrum from below until its deficiencies fail one of the two limits.

#include <cstdint>

#include "core/Bands.h"

namespace calyx {

// The reference contour in dB relative to its 500 Hz value, by band number (0 outside 21..36).
int ContourValue(int Band);

// Rates Spectrum over bands FirstBand..LastBand. A contour position fails when its rounded
// deficiency sum reaches SumLimit or one band's rounded deficiency exceeds SingleBandLimit;
// the result is the contour's 500 Hz value where the fit ends, minus 1 dB.
// STC, CAC and NIC use (21, 36, 8, 32); NIC' uses (26, 33, 4, 16).
// Faults: a range that is empty, leaves bands 21..36 or leaves out band 27, and a band that is
// not a finite number, raise "Invalid procedure call or argument"; a rating beyond the 16-bit
// range raises "Overflow". The fit always ends.
int16_t CalcContourRating(int16_t FirstBand, int16_t LastBand, int16_t SingleBandLimit,
                          int16_t SumLimit, const BandSpectrum &Spectrum);

}  // namespace calyx
