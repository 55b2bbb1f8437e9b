// Paths 31 and 32: reflections from the talker's rear wall or panel and from the right wing
// surface.
#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {

void PathLoss3132(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss3132", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        rear::RearWingPairLoss(env, reflected::WingSide::Right, 31, FirstPathLoss, SecondPathLoss,
                               PathText, cap);
    });
}

}  // namespace calyx
