#pragma once
// Helpers shared by the pairs whose paths reflect from a rear wall or panel (paths 23 to 38):
// the arithmetic rules of their geometry, the plan lines unfolded in a rear plane, the band sum
// of the rear-and-ceiling paths, and the common construction of the two pairs that add a wing
// reflection to the talker's rear one.

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx::rear {

// Quotients (quotient, core/Fault.h) are formed in double from Single operands; the result is
// stored as Single.

// Sums of whole-inch values are formed in 32-bit whole numbers (an overflow is a fault).
inline float wholeSum(double v) { return static_cast<float>(toLong(v)); }

// The talker's image in the talker's rear plane, x = -(2 TalkerLength - TalkerX): its plan
// distance imageX from the separating element's plane and rearX from the rear plane to the
// talker. Twice the depth is formed as a 16-bit whole number, the rest in 32 bits.
struct TalkerRearImage {
    Long imageX = 0, rearX = 0;
};
TalkerRearImage TalkerRearImageOf(const DesignRecord &d);

// A straight plan line unfolded in one rear plane: X and Dy its components, R its length, dc
// and dr the plan distances from its start at which it meets the element's plane and the rear
// plane, yc the y of the crossing.
struct RearLine {
    float X = 0, Dy = 0, R = 0, dc = 0, dr = 0, yc = 0;
};

// From the talker's image in the talker's rear plane to the listener (paths 23 to 28).
RearLine TalkerRearLine(const DesignRecord &d, const TalkerRearImage &image);

// From the talker to the listener's ear mirrored in the listener's rear plane,
// x = 2 ListenerLength - ListenerX (paths 33 to 38).
RearLine ListenerRearLine(const DesignRecord &d);

// The band sum of one path of a rear-and-ceiling pair (paths 25, 26, 35, 36): spreading,
// directivity, the ceiling reflection and the rear reflection added to the element's loss in
// bands 22..39, capped. Under a structural ceiling the ceiling terms are left out.
void AddRearCeilingTerms(const DesignRecord &d, float spread, const BandLoss &dir,
                         const BandLoss &ceiling, const BandLoss &rearReflection,
                         BandSpectrum &loss, LossCap &cap);

// The rear-and-wing pairs: the talker's mouth mirrored in the talker's rear plane and in the
// left wing plane (y = 0) or the right one (y = TalkerWidth). OddPath is 29 or 31. The final
// sums go through cap; faults propagate to the caller's trap.
void RearWingPairLoss(const PathEnv &env, reflected::WingSide Side, int OddPath,
                      BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                      PathTexts &PathText, LossCap &cap);

}  // namespace calyx::rear
