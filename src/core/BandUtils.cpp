/*
 * Boils one-third-octave spectra down to single figures, with the weights and factors read from a
 * Constants that InitConstants has filled. No state is kept between calls. The index that CalcAI
 * gives is the input PercentFromAI expects.
 */
#include "core/BandUtils.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

float CalcDBA(const Constants &c, int FirstBand, int LastBand, const BandSpectrum &Spectrum) {
    const int first = FirstBand < kFirstBand ? kFirstBand : FirstBand;
    const int last = LastBand > kLastBand ? kLastBand : LastBand;
    double sum = 0.0;
    for (int n = first; n <= last; ++n) {
        const double e = static_cast<double>(c.AWeighting(n)) + static_cast<double>(Spectrum(n));
        sum += checkedPow(10.0, e / 10.0);
    }
    checkedFinite(sum);
    // An empty range leaves the sum at zero, which has no logarithm, so the level is given as 0.
    if (!(sum > 0.0)) return 0.0f;
    // Two bands weighted to 60 dB sum to 2,000,000, which gives 63.0.
    const double level = static_cast<double>(c.PowerDBFactor) * std::log(sum);
    return toSingle(roundHalfEven(level, 1));
}

void CalcAI(const Constants &c, const BandSpectrum &Attenuation, const BandSpectrum &Speech,
            const BandSpectrum &Noise, float &AI, int16_t &PeakBand) {
    AI = 0.0f;
    PeakBand = 0;
    float largest = 0.0f;
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        float contribution = (Speech(n) - Attenuation(n) - Noise(n)) * c.AIWeight(n);
        if (!std::isfinite(contribution)) raise(FaultCode::Overflow);
        if (contribution < 0.0f) contribution = 0.0f;
        const float ceiling = 30.0f * c.AIWeight(n);
        if (contribution > ceiling) contribution = ceiling;
        // With no contribution above zero, equality moves the peak on to band 39.
        if (contribution >= largest) {
            PeakBand = static_cast<int16_t>(n);
            largest = contribution;
        }
        AI += contribution;
    }
    AI = static_cast<float>(roundHalfEven(AI, 2));
    if (AI > 1.0f) AI = 1.0f;
    if (AI < 0.0f) AI = 0.0f;
}

void PercentFromAI(float AI, float &Percent) {
    const float x = AI;
    // The lines meet at 0.5 (3), 0.4 (7), 0.3 (20) and 0.1 (83).
    if (x >= 0.5f) Percent = 6.0f * (1.0f - x);
    else if (x >= 0.4f) Percent = 23.0f - 40.0f * x;
    else if (x >= 0.3f) Percent = 59.0f - 130.0f * x;
    else if (x >= 0.1f) Percent = 114.5f - 315.0f * x;
    else if (x >= 0.02f) Percent = 100.0f - 170.0f * x;
    else if (x >= 0.01f) Percent = 98.0f;
    else Percent = 100.0f;
}

float CalcNRC(const BandSpectrum &Absorption) {
    float octaves = 0.0f;
    // Each start is the lowest third of an octave: band 23 is 200 Hz, followed by 250 and 315.
    for (int first : {23, 26, 29, 32})
        octaves += (Absorption(first) + Absorption(first + 1) + Absorption(first + 2)) / 3.0f;
    return octaves / 4.0f;
}

}  // namespace calyx
