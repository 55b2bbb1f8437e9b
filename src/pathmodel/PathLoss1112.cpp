#include "pathmodel/PathPairs.h"

namespace calyx {

// Not built yet: reports itself as failed, so the caller counts both paths as blocked.
void PathLoss1112(const PathEnv &, BandSpectrum &, BandSpectrum &, std::string &ErrorText,
                  PathTexts &) {
    ErrorText = "PathLoss1112 not built";
}

}  // namespace calyx
