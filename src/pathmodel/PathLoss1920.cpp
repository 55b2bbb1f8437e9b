// Paths 19 and 20: the right wing wall or panel and the ceiling.
#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

void PathLoss1920(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss1920", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        reflected::WingPairLoss(env, reflected::WingSide::Right, reflected::WingThird::Ceiling, 19,
                                FirstPathLoss, SecondPathLoss, PathText, cap);
    });
}

}  // namespace calyx
