#include "metrics/Speech.h"

#include "core/Fault.h"

namespace calyx {

namespace {
// Band levels 160 Hz .. 8 kHz of each voice. The 160 Hz level of the male casual voice follows
// the other male voices, a few dB below their 200 Hz level; no speech rating weights it.
constexpr float kVoiceLevels[6][18] = {
    {55, 59, 57, 53, 58, 59, 56, 50, 48, 49, 49, 47, 44, 44, 45, 45, 45, 45},
    {56, 60, 64, 63, 65, 66, 64, 58, 58, 59, 56, 52, 53, 53, 50, 46, 42, 38},
    {58, 63, 68, 67, 70, 72, 70, 66, 65, 67, 63, 59, 60, 58, 56, 52, 48, 44},
    {46, 59, 56, 51, 57, 57, 56, 51, 47, 47, 48, 47, 42, 42, 42, 42, 44, 45},
    {52, 60, 63, 61, 64, 64, 64, 59, 57, 57, 55, 52, 51, 51, 47, 43, 41, 38},
    {54, 63, 67, 65, 69, 70, 70, 67, 64, 65, 62, 59, 58, 56, 53, 49, 47, 44},
};
}  // namespace

void SetSpeechSpectrum(const Constants &c, int16_t Voice, BandSpectrum &Spectrum,
                       float &SpeechLevel) {
    if (Voice >= 1 && Voice <= 6)
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
            Spectrum(b) = kVoiceLevels[Voice - 1][b - kFirstAnalysisBand];
    double sum = 0.0;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        sum += static_cast<double>(Spectrum(b)) * static_cast<double>(c.AIWeight30(b));
    SpeechLevel = toSingle(roundHalfEven(checkedFinite(sum), 1));
}

}  // namespace calyx
