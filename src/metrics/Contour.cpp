#include "metrics/Contour.h"

#include <algorithm>
#include <cmath>

#include "core/Fault.h"

namespace calyx {

namespace {

constexpr int kContourFirst = 21;
constexpr int kContourLast = 36;
constexpr int kContour500 = 27;

// Bands 21..36, 125 Hz to 4 kHz.
constexpr int kContour[] = {-16, -13, -10, -7, -4, -1, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4};

}  // namespace

int ContourValue(int Band) {
    if (Band < kContourFirst || Band > kContourLast) return 0;
    return kContour[Band - kContourFirst];
}

int16_t CalcContourRating(int16_t FirstBand, int16_t LastBand, int16_t SingleBandLimit,
                          int16_t SumLimit, const BandSpectrum &Spectrum) {
    // A range without the 500 Hz point, or outside the contour, has no rating (and an empty
    // one would never reach its sum limit).
    if (FirstBand > LastBand || FirstBand < kContourFirst || LastBand > kContourLast ||
        FirstBand > kContour500 || LastBand < kContour500)
        raise(FaultCode::InvalidCall);

    // The working copy: 160 Hz to 4 kHz as given; 125 Hz always 2 dB below 160 Hz.
    IndexedArray<float, kContourFirst, kContourLast> working;
    for (int b = 22; b <= kContourLast; ++b) working(b) = Spectrum(b);
    working(kContourFirst) = Spectrum(22) - 2.0f;
    // A band that is not a number would never count as deficient and the fit could run on.
    for (int b = FirstBand; b <= LastBand; ++b) {
        if (!std::isfinite(Spectrum(b)) || !std::isfinite(working(b)))
            raise(FaultCode::InvalidCall);
    }

    // Start just below the spectrum: the smallest rounded excess over the contour, at most 80.
    int K = 80;
    for (int b = FirstBand; b <= LastBand; ++b) {
        const int d = toInteger(Spectrum(b) - static_cast<float>(ContourValue(b)));
        if (d <= 0) {
            K = 0;
            break;
        }
        K = std::min(K, d);
    }

    IndexedArray<int, kContourFirst, kContourLast> P;
    for (int b = FirstBand; b <= LastBand; ++b) P(b) = ContourValue(b) + K;

    // Each pass raises the contour 1 dB band by band. The contour is a 16-bit quantity: a
    // spectrum so high that it would climb beyond that range is an overflow, which also bounds
    // the number of passes.
    for (;;) {
        int sum = 0;
        int max = 0;
        bool singleFailed = false;
        for (int b = FirstBand; b <= LastBand; ++b) {
            P(b) = int16Checked(static_cast<long long>(P(b)) + 1);
            const float D = static_cast<float>(P(b)) - working(b);
            if (D > 0.0f) {
                sum = toInteger(static_cast<float>(sum) + D);
                if (D > static_cast<float>(max)) max = toInteger(D);
            }
            if (max > SingleBandLimit) {
                singleFailed = true;
                break;
            }
        }
        if (singleFailed || sum >= SumLimit) break;
    }
    return int16Checked(static_cast<long long>(P(kContour500)) - 1);
}

}  // namespace calyx
