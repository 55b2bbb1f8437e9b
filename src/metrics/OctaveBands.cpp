/*
 * Extrapolates a spectrum past its analysed edges and sums one-third-octave powers into octave
 * levels. ExtendMaskingBands has to run before MaskingOctaveLevels, whose outermost octaves read
 * bands 20 and 40.
 */
#include "metrics/OctaveBands.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

void ExtendMaskingBands(BandSpectrum &Spectrum) {
    Spectrum(21) = Spectrum(22) + 1.0f;
    Spectrum(20) = Spectrum(21) + 1.0f;
    Spectrum(40) = 2.0f * Spectrum(39) - Spectrum(38);
    Spectrum(41) = 2.0f * Spectrum(40) - Spectrum(39);
}

double OctaveLevel(const Constants &c, const BandSpectrum &Spectrum, int Centre) {
    double sum = 0.0;
    for (int b = Centre - 1; b <= Centre + 1; ++b)
        sum += checkedPow(10.0, static_cast<double>(Spectrum.at(b)) / 10.0);
    // Three bands of 40 dB sum to 30000, which gives about 44.8 dB.
    checkedFinite(sum);
    return static_cast<double>(c.PowerDBFactor) * checkedLog(sum);
}

void MaskingOctaveLevels(const Constants &c, const BandSpectrum &Spectrum, BandSpectrum &Octave) {
    for (int centre = 21; centre <= 39; centre += 3)
        Octave(centre) = static_cast<float>(toInteger(OctaveLevel(c, Spectrum, centre)));
}

}  // namespace calyx
