#pragma once
// Running one path pair on the fixture's design and reading what it wrote.

#include <cmath>
#include <string>

#include "PathFixture.h"

namespace calyx::test {

// Losses agree to a hundredth of a decibel.
inline constexpr float kLossTol = 0.01f;

constexpr float kUntouched = 123.0f;  // what the arrays held before the call
inline const char *kUntouchedText = "untouched";

struct PairRun {
    BandSpectrum first, second;
    std::string error;
    PathTexts text;
};

inline PairRun runPair(PathPairProc proc, const PathEnv &env, float before = kUntouched) {
    PairRun r;
    r.first.fill(before);
    r.second.fill(before);
    r.error = "stale";
    r.text.fill(kUntouchedText);
    proc(env, r.first, r.second, r.error, r.text);
    return r;
}

// The directivity row that a cosine falls into.
inline BandLoss directivityFor(float cosine) {
    BandLoss b;
    TalkerDirectivity(cosine, b);
    return b;
}

inline BandLoss diffractionFor(const PathEnv &env, float fresnel) {
    BandLoss b;
    BarrierDiffractionLoss(env, fresnel, b);
    return b;
}

inline float spreading(double length) { return static_cast<float>(20.0 * std::log10(length / 39.0)); }

// Every analysed band of got is want(n) within tol.
template <typename Want>
void expectBandsNear(const BandSpectrum &got, Want want, float tol, const std::string &what) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        EXPECT_NEAR(got(n), want(n), tol) << what << " band " << n;
}

inline void expectAllBands(const BandSpectrum &got, float v, const std::string &what) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        EXPECT_EQ(got(n), v) << what << " band " << n;
}

// Bands outside 22..39 keep the caller's value.
inline void expectOutsideUntouched(const BandSpectrum &s, const std::string &what) {
    for (int n = kFirstBand; n < kFirstAnalysisBand; ++n) EXPECT_EQ(s(n), kUntouched) << what << n;
    for (int n = kLastAnalysisBand + 1; n <= kLastBand; ++n) EXPECT_EQ(s(n), kUntouched) << what << n;
}

}  // namespace calyx::test
