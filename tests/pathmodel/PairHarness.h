#pragma once
// Runs one path pair on a design and compares its spectra band by band with expected values,
// naming the band, the value found, the value expected and the tolerance on a mismatch.

#include <functional>
#include <string>

#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "pathmodel/PathPairs.h"

namespace calyx::test {

struct PairResult {
    BandSpectrum first, second;
    std::string error;
    PathTexts text;
};

// Runs the pair with the fixture constants; the design's LightHit and GrilleHit are the flags.
PairResult runPairOn(PathPairProc pair, DesignRecord &design,
                   const DefaultFactors &defaults);
PairResult runPairOn(PathPairProc pair, DesignRecord &design);

// The kernel's per-band terms, for building expected spectra.
BandLoss directivityRow(float cosine);
BandLoss edgeDiffraction(double fresnelFactor);

// EXPECTs that bands 22..39 of actual equal expected(n) within tol.
void expectBands(const BandSpectrum &actual, const std::function<double(int)> &expected,
                 double tol, const std::string &what);
// EXPECTs that bands 22..39 of actual are all exactly 70.
void expectBlocked(const BandSpectrum &actual, const std::string &what);

}  // namespace calyx::test
