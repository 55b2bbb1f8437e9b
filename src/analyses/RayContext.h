#pragma once
// What every pair's ray geometry is built from, worked out once per pair from the design
// record and the plan origins, and the checked arithmetic it uses. Private to the geometry.

#include "analyses/RayGeometry.h"
#include "core/Fault.h"

namespace calyx::rays {

using LL = long long;

// A whole inch: halves go to the even neighbour; a value that is not finite or leaves the
// 32-bit range raises, and the pair then does not exist.
inline LL Round(double v) { return toLong(v); }
// Every quotient is taken in double precision; a zero divisor raises.
inline double Q(double a, double b) { return checkedDiv(a, b); }
// A height held in single precision.
inline float Single1(double v) { return toSingle(v); }

struct Context {
    Context(const DesignRecord &d, const analyses::PlanOrigins &o, bool open);

    const DesignRecord &d;
    bool openPlan;
    LL TX, TY, LX, LY;   // design positions
    LL ht, hl;           // mouth and ear heights
    LL TL, LLen, W, WL;  // office lengths and widths
    LL D;                // TalkerX + ListenerX, a 16-bit whole number
    LL C, CS, S;         // ceiling, structural ceiling, top of the separating element
    LL TLt, TBt, TRt, LLt, LRt, LBt;  // tops of the side and rear surfaces
    LL SX, SX2, TRX, LRX, TSY, LSY;   // plan origins and the rear faces
    LL Tx, Ty, Lx, Ly;                // plan points of talker and listener

    RayPoint T() const { return {Long(Tx), Long(Ty)}; }
    RayPoint L() const { return {Long(Lx), Long(Ly)}; }
    RayPoint Te() const { return {Long(Tx), Long(ht)}; }  // talker's mouth in elevation
    RayPoint Le() const { return {Long(Lx), Long(hl)}; }  // listener's ear in elevation
    RayPoint Edge() const { return {Long(SX), Long(S)}; }  // top edge of the separating element
};

// A point of whole inches; a coordinate outside the 32-bit range raises.
inline RayPoint P(LL x, LL y) { return {int32Checked(x), int32Checked(y)}; }

// Whether a rear or side surface lets the reflection on: a furniture panel only below its
// top, a wall always, anything else never.
inline bool surfaceGate(LL kind, double height, LL top) {
    if (kind == kFurniturePanel) return height < static_cast<double>(top);
    return kind == kOfficeWall || kind == kBoundingWall;
}

void directAndSurfaceRays(int firstPath, const Context &g, PairRays &r);
void rearGapDoorPlenumRays(int firstPath, const Context &g, PairRays &r);

}  // namespace calyx::rays
