// Paths 11 and 12: one reflection from the left wing wall or panel.
#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

void PathLoss1112(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss1112", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        reflected::WingPairLoss(env, reflected::WingSide::Left, reflected::WingThird::None, 11,
                                FirstPathLoss, SecondPathLoss, PathText, cap);
    });
}

}  // namespace calyx
