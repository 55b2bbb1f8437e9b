// Paths 15 and 16: the left wing wall or panel and the floor.
#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

void PathLoss1516(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss1516", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        reflected::WingPairLoss(env, reflected::WingSide::Left, reflected::WingThird::Floor, 15,
                                FirstPathLoss, SecondPathLoss, PathText, cap);
    });
}

}  // namespace calyx
