#include "pathmodel/PathPairs.h"

namespace calyx {

// Not built yet: reports itself as failed, so the caller counts both paths as blocked.
void PathLoss0708(const PathEnv &, BandSpectrum &, BandSpectrum &, std::string &ErrorText,
                  PathTexts &) {
    ErrorText = "PathLoss0708 not built";
}

}  // namespace calyx
