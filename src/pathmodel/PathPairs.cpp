/*
 * Lets a caller pick a pair's procedure by index instead of by name: path 43, for example, is
 * served by entry (43 - 1) / 2 = 21.
 */
#include "pathmodel/PathPairs.h"

namespace calyx {

const PathPairProc kPathPairs[23] = {
    PathLoss0102,
    PathLoss0304,
    PathLoss0506,
    PathLoss0708,
    PathLoss0910,
    PathLoss1112,
    PathLoss1314,
    PathLoss1516,
    PathLoss1718,
    PathLoss1920,
    PathLoss2122,
    PathLoss2324,
    PathLoss2526,
    PathLoss2728,
    PathLoss2930,
    PathLoss3132,
    PathLoss3334,
    PathLoss3536,
    PathLoss3738,
    PathLoss3940,
    PathLoss4142,
    PathLoss4344,
    PathLoss4546,
};

}  // namespace calyx
