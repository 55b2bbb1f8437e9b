/*
 * Runs a path pair on a design into a new result and checks its spectra over the analysed bands.
 * Both runPairOn forms pass the fixture constants, and the shorter one adds the fixture defaults.
 * Directivity and edge losses come from the kernel itself, so expected spectra built on them test
 * a pair's geometry and sums, not those terms.
 */
#include "pathmodel/PairHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pathmodel/Designs.h"
#include "pathmodel/Kernel.h"

namespace calyx::test {

PairResult runPairOn(PathPairProc pair, DesignRecord &design, const DefaultFactors &defaults) {
    PairResult r;
    const PathEnv env = makePathEnv(design, defaults, fixtureConstants());
    pair(env, r.first, r.second, r.error, r.text);
    return r;
}

PairResult runPairOn(PathPairProc pair, DesignRecord &design) {
    return runPairOn(pair, design, fixtureDefaults());
}

BandLoss directivityRow(float cosine) {
    BandLoss b;
    TalkerDirectivity(cosine, b);
    return b;
}

BandLoss edgeDiffraction(double fresnelFactor) {
    DesignRecord d;
    const DefaultFactors f;
    const PathEnv env = makePathEnv(d, f, fixtureConstants());
    BandLoss b;
    BarrierDiffractionLoss(env, static_cast<float>(fresnelFactor), b);
    return b;
}

void expectBands(const BandSpectrum &actual, const std::function<double(int)> &expected,
                 double tol, const std::string &what) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        // Losses are capped at 70 dB, so an expected sum of 83 is compared as 70.
        const double want = std::min(expected(n), 70.0);
        EXPECT_NEAR(actual(n), want, tol) << what << ", band " << n;
    }
}

void expectBlocked(const BandSpectrum &actual, const std::string &what) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
        EXPECT_EQ(actual(n), 70.0f) << what << ", band " << n;
}

}  // namespace calyx::test
