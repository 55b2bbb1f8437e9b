#include "metrics/SpeechWeighted.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

namespace {
// Rounds to one decimal, halves to even, exactly as roundHalfEven(x, 1) does, without its
// trip through decimal text where that cannot change the result: below a million the text
// moves the value by less than 1e-9, which matters only within a hair of a half.
double roundTenth(double x) {
    checkedFinite(x);
    if (std::fabs(x) < 1e6) {
        const double scaled = x * 10.0;
        const double frac = scaled - std::floor(scaled);
        if (std::fabs(frac - 0.5) > 1e-6) return std::nearbyint(scaled) / 10.0;
    }
    return roundHalfEven(x, 1);
}
}  // namespace

float SpeechWeightedLoss(const Constants &c, const BandSpectrum &Spectrum) {
    double sum = 0.0;
    for (int n = 23; n <= 37; ++n) {
        // The product of the two single-precision values, kept whole in the double sum.
        sum += static_cast<double>(Spectrum(n)) * static_cast<double>(c.AIWeight30(n));
    }
    return toSingle(roundTenth(sum));
}

float SpeechWeightedSum(const Constants &c, const BandSpectrum &Spectrum) {
    float sum = 0.0f;
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        // The product of the two single-precision values; only the running sum is stored
        // back in single precision, after every band.
        const double product =
            static_cast<double>(Spectrum(n)) * static_cast<double>(c.AIWeight30(n));
        sum = toSingle(static_cast<double>(sum) + product);
    }
    return sum;
}

}  // namespace calyx
