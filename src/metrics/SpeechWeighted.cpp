#include "metrics/SpeechWeighted.h"

#include <cmath>

#include "core/Fault.h"

namespace calyx {

float SpeechWeightedLoss(const Constants &c, const BandSpectrum &Spectrum) {
    double sum = 0.0;
    for (int n = 23; n <= 37; ++n) {
        // Each product is formed in single precision, then added to the double sum.
        const float product = Spectrum(n) * c.AIWeight30(n);
        sum += static_cast<double>(product);
    }
    return toSingle(roundHalfEven(checkedFinite(sum), 1));
}

float SpeechWeightedSum(const Constants &c, const BandSpectrum &Spectrum) {
    float sum = 0.0f;
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        const float product = Spectrum(n) * c.AIWeight30(n);
        sum = sum + product;
    }
    if (!std::isfinite(sum)) raise(std::isnan(sum) ? FaultCode::InvalidCall : FaultCode::Overflow);
    return sum;
}

}  // namespace calyx
