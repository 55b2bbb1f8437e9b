// Paths 13 and 14: the left wing wall or panel and the ceiling.
#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

void PathLoss1314(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss1314", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        reflected::WingPairLoss(env, reflected::WingSide::Left, reflected::WingThird::Ceiling, 13,
                                FirstPathLoss, SecondPathLoss, PathText, cap);
    });
}

}  // namespace calyx
