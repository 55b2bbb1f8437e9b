#include "pathmodel/PathPairs.h"

namespace calyx {

const PathPairProc kPathPairs[23] = {};

}  // namespace calyx
