#pragma once
// Helpers shared by the pairs whose paths reflect from the ceiling, the floor and the wing
// surfaces (paths 3 to 22): the plan lines, the wing surfaces and the common construction of
// the six wing-reflection pairs. Whole-inch arithmetic uses the checked 32-bit helpers of
// core/Fault.h (add32, sub32, mul32), which raise "Overflow" instead of wrapping.

#include <cstdint>
#include <string>

#include "core/DesignRecord.h"
#include "core/Fault.h"
#include "pathmodel/Kernel.h"
#include "pathmodel/PathPairs.h"

namespace calyx::reflected {

// The plan line of the single ceiling and floor pairs (paths 3 to 6) from the talker to the
// listener: its components, its length d, the plan distance m at which it meets the element's
// plane, and the y of that crossing.
struct PlanLine {
    Long Dx = 0, Dy = 0;
    float d = 0, m = 0, yc = 0;
};
PlanLine TalkerListenerLine(const DesignRecord &ds);

// The even path of those pairs when it meets the element before its reflection: the length
// of its first leg, from the mouth (height Ht) to the top edge T. Its directivity is the odd
// path's (straight) when the straight line clears the top (Hc >= T), else toward the edge.
float TowardEdge(const DesignRecord &ds, const PlanLine &line, Integer T, Long Ht, float Hc,
                 const BandLoss &straight, BandLoss &dir);

// The six wing pairs: the talker's image in the left wing plane (y = 0) or in the right one
// (y = TalkerWidth), one unfolded plan line from the image to the listener, and on it the
// crossing of the separating element, the wing reflection and perhaps a ceiling or floor one.
enum class WingSide { Left, Right };
enum class WingThird { None, Ceiling, Floor };

// The wing surface on Side that reflects: the listener's (listenerSide) or the talker's; its
// kind, its top (the clear panel's where the design has clear panels) and its name in the
// descriptions ("left listener side").
struct WingSurface {
    Integer kind = 0, top = 0;
    const char *name = "";
};
WingSurface WingSurfaceOf(const DesignRecord &ds, WingSide Side, bool listenerSide);

// Computes both paths of a wing pair; OddPath is the pair's odd path number (11, 13, ..., 21).
// The final sums go through cap; faults propagate to the caller's trap.
void WingPairLoss(const PathEnv &env, WingSide Side, WingThird Third, int OddPath,
                  BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  PathTexts &PathText, LossCap &cap);

// The floor-and-ceiling pairs (paths 7 to 10): each fills this geometry of its own, and the
// rest of the pair (kernel calls, descriptions, band sums) is common.
struct FloorCeilingGeometry {
    float X = 0, Y = 0, D = 0;  // plan separation across the element, offset along it, distance
    float Lo = 0;                // unfolded length of the odd path
    float dT = 0, dF = 0, dC = 0;  // plan distances of the odd path's crossing, floor, ceiling
    float fEven = 0, cEven = 0;    // the even path's floor and ceiling points
    float crossingHeight = 0;
    float fresnel = 0;
    float evenLength = 0;  // spreading length of the even path
    // Direction vectors (not yet divided) and their lengths, for the directivity.
    float oddDir[3] = {0, 0, 0}, oddDirLength = 1;
    float evenDir[3] = {0, 0, 0}, evenDirLength = 1;
};

// The plan line of a floor-and-ceiling pair from the talker to the listener: fills X, Y, D
// and dT (where the line meets the element's plane) of g.
void FloorCeilingPlanLine(const DesignRecord &ds, FloorCeilingGeometry &g);

// The direction (not yet divided) from the mouth toward the point at plan distance s on that
// line, rise above or below the mouth, and its length.
void FloorCeilingToward(const FloorCeilingGeometry &g, float s, float rise, float (&dir)[3],
                        float &length);

// Runs the kernel calls in their order, words both descriptions and sums both paths through
// cap.
void FloorCeilingPairLoss(const PathEnv &env, const FloorCeilingGeometry &g, int OddPath,
                          BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                          PathTexts &PathText, LossCap &cap);

}  // namespace calyx::reflected
