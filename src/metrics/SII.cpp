/*
 * Computes the speech intelligibility index in one upward pass over bands 22..39. Each band's
 * speech level is set against its masking and hearing floor to give an audibility between 0 and 1,
 * which is scaled by the distortion factor and band importance and then summed. Speech and Noise
 * must already be spectrum levels, the form BandDifference produces from band levels.
 */
#include "metrics/SII.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

namespace {
// Standard speech spectrum levels, dB per hertz, 160 Hz .. 8 kHz, by vocal effort 1..5.
constexpr float kSpeechLevels[5][18] = {
    {27.4f, 28.5f, 28.5f, 27.8f, 27.2f, 26.8f, 25.1f, 22.3f, 19.0f, 17.0f, 14.1f, 11.3f, 7.2f,
     5.5f, 3.3f, 0.3f, -3.4f, -5.1f},
    {32.41f, 34.5f, 34.7f, 34.0f, 34.6f, 34.3f, 32.1f, 28.3f, 25.0f, 23.0f, 20.1f, 17.3f, 13.2f,
     11.5f, 9.3f, 5.3f, 2.6f, 1.1f},
    {33.8f, 33.9f, 39.0f, 38.6f, 39.1f, 40.1f, 38.8f, 36.4f, 33.9f, 31.9f, 28.6f, 25.3f, 22.3f,
     20.1f, 16.8f, 11.5f, 7.7f, 5.1f},
    {35.3f, 37.8f, 41.5f, 43.8f, 43.3f, 44.8f, 45.5f, 44.0f, 42.2f, 40.5f, 37.7f, 34.4f, 31.0f,
     28.2f, 25.4f, 18.3f, 13.9f, 11.4f},
    {30.8f, 36.6f, 42.5f, 46.5f, 47.4f, 49.2f, 51.2f, 51.4f, 51.3f, 49.6f, 47.6f, 44.3f, 40.8f,
     38.1f, 34.4f, 28.2f, 23.4f, 20.7f},
};
}  // namespace

void SetSIITable(int16_t Kind, BandSpectrum &Table) {
    if (Kind < 1 || Kind > 5) return;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        Table(b) = kSpeechLevels[Kind - 1][b - kFirstAnalysisBand];
}

void BandDifference(const Constants &c, const BandSpectrum &Spectrum, BandSpectrum &Result) {
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        Result(b) = Spectrum(b) - c.SIIBandwidth(b);
}

void CalcSII(const Constants &c, const BandSpectrum &Attenuation, const BandSpectrum &Speech,
             const BandSpectrum &Noise, float &Index, float &LargestContribution,
             int16_t &Frequency) {
    BandSpectrum U;  // the normal-effort reference of the level distortion factor
    SetSIITable(2, U);
    float index = 0.0f;
    float largest = 0.0f;
    int16_t frequency = 0;
    BandSpectrum B, C;  // per band: the larger of noise and self-masking, and its spread slope

    // The order must stay ascending, because the masking of band i reads B and C of the lower
    // bands, filled by earlier passes.
    for (int i = kFirstAnalysisBand; i <= kLastAnalysisBand; ++i) {
        const double F = c.BandFrequency(i);
        const float N = Noise(i);
        // Equivalent speech spectrum level at the listener, referred to the free field.
        const float E = toSingle(static_cast<double>(Speech(i)) - Attenuation(i) -
                                 c.SIIEardrumTransfer(i));
        // Speech masks itself at 24 dB below its own level, so B never falls under that even when
        // the noise is very low.
        const float V = toSingle(static_cast<double>(E) - 24.0);
        B(i) = N > V ? N : V;
        // The slope is in dB per octave and flattens as the level rises: B = 40 at 1000 Hz gives
        // about -41.8.
        C(i) = toSingle(-80.0 + 0.6 * (B(i) + 10.0 * std::log10(F) - 6.353));

        // Equivalent masking: the band's own noise plus the upward spread from lower bands.
        float Z;
        // No lower band exists to spread into the first one, so B stands alone.
        if (i == kFirstAnalysisBand) {
            Z = B(i);
        } else {
            double sum = checkedPow(10.0, N / 10.0);
            for (int k = kFirstAnalysisBand; k < i; ++k) {
                // 3.32 × log10 is close to log2, which turns the frequency ratio into octaves for
                // the slope C(k).
                const double spread = 3.32 * C(k) * std::log10(0.89 * F / c.BandFrequency(k));
                sum += checkedPow(10.0, (B(k) + spread) / 10.0);
            }
            Z = toSingle(10.0 * checkedLog10(checkedFinite(sum)));
        }

        const float X = c.SIIInternalNoise(i) + c.SIIThreshold(i);
        // Masking below the hearing floor X has no effect, so the larger of the two counts.
        const float D = Z < X ? X : Z;
        // Speech level with the disturbance gives 0.5; 15 dB above gives 1 and 15 dB below gives
        // 0.
        float K = toSingle((static_cast<double>(E) - D + 15.0) / 30.0);
        if (K < 0.0f) K = 0.0f;
        if (K > 1.0f) K = 1.0f;
        // Speech up to 10 dB above the reference loses nothing; 26 dB above gives 0.9.
        float Lf = toSingle(1.0 - (static_cast<double>(E) - U(i) - 10.0) / 160.0);
        if (Lf > 1.0f) Lf = 1.0f;
        const float P = Lf * K * c.SIIImportance(i);
        // The strict test keeps the lower band on a tie.
        if (P > largest) {
            largest = P;
            frequency = c.BandFrequency(i);
        }
        index += P;
    }

    float rounded = toSingle(roundHalfEven(index, 2));
    if (rounded < 0.0f) rounded = 0.0f;
    if (rounded > 1.0f) rounded = 1.0f;
    Index = rounded;
    LargestContribution = largest;
    Frequency = frequency;
}

}  // namespace calyx
