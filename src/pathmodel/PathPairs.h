#pragma once
// The calling contract of the 23 path-pair procedures. A pair reads the design and the
// default factors, fills the attenuation of its two paths (bands 22..39, at most 70 dB), their
// descriptions, and an error text; the only other thing it writes is the two ceiling-hit flags.
// A caller that wants only the numbers turns the descriptions off, and a caller that re-runs
// some pairs after changing one product can ask which products' spectra each pair read.

#include <string>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"

namespace calyx {

using PathTexts = IndexedArray<std::string, 1, 46>;

// The product spectra a pair can read, as bits of PathTrace::reads.
enum PathReads : unsigned {
    kReadsCeiling = 1u << 0,  // CeilingReflLoss or CeilingTL
    kReadsPanel = 1u << 1,    // PanelReflLoss or PanelTL
    kReadsWall = 1u << 2,     // WallReflLoss or WallTL
};

// What a pair did besides computing its numbers: the product spectra it read and whether it
// wrote the two ceiling-hit flags.
struct PathTrace {
    unsigned reads = 0;  // PathReads bits
    bool wroteHitFlags = false;
};

struct PathEnv {
    const DesignRecord &design;
    const DefaultFactors &defaults;
    const Constants &constants;
    bool &LightHit;   // the design's run-time flags, set by the ceiling reflection loss
    bool &GrilleHit;
    // Whether the pairs write their descriptions (and the kernel its words). The numbers do
    // not depend on it.
    bool describe = true;
    // When set, the kernel and the pairs note here what they read and wrote.
    PathTrace *trace = nullptr;

    void noteRead(unsigned bits) const {
        if (trace) trace->reads |= bits;
    }
    void noteHitFlagsWritten() const {
        if (trace) trace->wroteHitFlags = true;
    }
};

// Makes the environment of a design: the flags are the design's own.
inline PathEnv makePathEnv(DesignRecord &design, const DefaultFactors &defaults,
                           const Constants &constants) {
    return PathEnv{design, defaults, constants, design.LightHit, design.GrilleHit, true, nullptr};
}

// The same for a caller that reads only the numbers: the pairs leave the descriptions as they
// were.
inline PathEnv makeNumbersOnlyPathEnv(DesignRecord &design, const DefaultFactors &defaults,
                                      const Constants &constants, PathTrace *trace = nullptr) {
    return PathEnv{design, defaults, constants, design.LightHit, design.GrilleHit, false, trace};
}

using PathPairProc = void (*)(const PathEnv &env, BandSpectrum &FirstPathLoss,
                              BandSpectrum &SecondPathLoss, std::string &ErrorText,
                              PathTexts &PathText);

// The 23 pair procedures, one file each (PathLossAABB.cpp), in path order.
void PathLoss0102(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss0304(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss0506(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss0708(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss0910(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss1112(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss1314(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss1516(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss1718(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss1920(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss2122(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss2324(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss2526(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss2728(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss2930(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss3132(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss3334(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss3536(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss3738(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss3940(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss4142(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss4344(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);
void PathLoss4546(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText);

// The pairs in path order: kPathPairs[i] computes paths 2i+1 and 2i+2.
extern const PathPairProc kPathPairs[23];

}  // namespace calyx
