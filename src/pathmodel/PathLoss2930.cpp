// Paths 29 and 30: reflections from the talker's rear wall or panel and from the left wing
// surface.
#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {

void PathLoss2930(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss2930", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        rear::RearWingPairLoss(env, reflected::WingSide::Left, 29, FirstPathLoss, SecondPathLoss,
                               PathText, cap);
    });
}

}  // namespace calyx
