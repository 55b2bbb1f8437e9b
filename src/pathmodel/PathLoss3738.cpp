#include "pathmodel/PathPairs.h"

namespace calyx {

// Not built yet: reports itself as failed, so the caller counts both paths as blocked.
void PathLoss3738(const PathEnv &, BandSpectrum &, BandSpectrum &, std::string &ErrorText,
                  PathTexts &) {
    ErrorText = "PathLoss3738 not built";
}

}  // namespace calyx
