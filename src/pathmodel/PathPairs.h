#pragma once
// The calling contract of the 23 path-pair procedures. A pair reads the design and the
// default factors, fills the attenuation of its two paths (bands 22..39, at most 70 dB), their
// descriptions, and an error text; the only other thing it writes is the two ceiling-hit flags.

#include <string>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx {

using PathTexts = IndexedArray<std::string, 1, 46>;

struct PathEnv {
    const DesignRecord &design;
    const DefaultFactors &defaults;
    const Constants &constants;
    bool &LightHit;   // the design's run-time flags, set by the ceiling reflection loss
    bool &GrilleHit;
};

// Makes the environment of a design: the flags are the design's own.
inline PathEnv makePathEnv(DesignRecord &design, const DefaultFactors &defaults,
                           const Constants &constants) {
    return PathEnv{design, defaults, constants, design.LightHit, design.GrilleHit};
}

using PathPairProc = void (*)(const PathEnv &env, BandSpectrum &FirstPathLoss,
                              BandSpectrum &SecondPathLoss, std::string &ErrorText,
                              PathTexts &PathText);

// The pairs in path order: kPathPairs[i] computes paths 2i+1 and 2i+2. A pair that is not
// built yet is null.
extern const PathPairProc kPathPairs[23];

}  // namespace calyx
