#pragma once
// Helpers shared by the pairs whose paths reflect from a rear wall or panel (paths 23 to 38):
// the arithmetic rules of their geometry, and the common construction of the two pairs that
// add a wing reflection to the talker's rear one.

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx::rear {

// Quotients are formed in double from Single operands; the result is stored as Single.
inline double quotient(double a, double b) { return checkedDiv(a, b); }

// Sums of whole-inch values are formed in 32-bit whole numbers (an overflow is a fault).
inline float wholeSum(double v) { return static_cast<float>(toLong(v)); }

// The rear-and-wing pairs: the talker's mouth mirrored in the talker's rear plane and in the
// left wing plane (y = 0) or the right one (y = TalkerWidth). OddPath is 29 or 31. Faults
// propagate to the caller's trap.
void RearWingPairLoss(const PathEnv &env, reflected::WingSide Side, int OddPath,
                      BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                      PathTexts &PathText);

}  // namespace calyx::rear
