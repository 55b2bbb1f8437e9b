#include "pathmodel/PathPairs.h"

namespace calyx {

void PathLoss0102(const PathEnv &, BandSpectrum &, BandSpectrum &, std::string &ErrorText,
                  PathTexts &) {
    ErrorText = "PathLoss0102 not built";
}

}  // namespace calyx
