// Paths 21 and 22: the right wing wall or panel and the floor.
#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

void PathLoss2122(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss2122", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        reflected::WingPairLoss(env, reflected::WingSide::Right, reflected::WingThird::Floor, 21,
                                FirstPathLoss, SecondPathLoss, PathText, cap);
    });
}

}  // namespace calyx
