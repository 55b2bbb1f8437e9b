// Small pieces shared by the reflected pairs: the plan line and the edge leg of the single
// ceiling and floor pairs (paths 3 to 6), and the choice of the reflecting wing surface.

#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx::reflected {

namespace {

using kernel::dbl;

}  // namespace

PlanLine TalkerListenerLine(const DesignRecord &ds) {
    PlanLine p;
    p.Dx = add32(ds.TalkerX, ds.ListenerX);
    p.Dy = sub32(ds.ListenerY, ds.TalkerY);
    p.d = PlanDistance(p.Dx, p.Dy);
    p.m = toSingle(checkedDiv(dbl(p.d) * ds.TalkerX, static_cast<double>(p.Dx)));
    p.yc = toSingle(ds.TalkerY + checkedDiv(dbl(p.m) * p.Dy, dbl(p.d)));
    return p;
}

float TowardEdge(const DesignRecord &ds, const PlanLine &line, Integer T, Long Ht, float Hc,
                 const BandLoss &straight, BandLoss &dir) {
    const float toEdge = PlanDistance(line.m, sub32(T, Ht));
    if (Hc >= T)
        dir = straight;  // the straight line clears the top: the even path leaves like the odd
    else
        PathDirectivity(ds.TalkerFacing, static_cast<float>(ds.TalkerX),
                        toSingle(dbl(line.yc) - ds.TalkerY), static_cast<float>(sub32(T, Ht)),
                        toEdge, dir);
    return toEdge;
}

WingSurface WingSurfaceOf(const DesignRecord &ds, WingSide Side, bool listenerSide) {
    WingSurface w;
    if (Side == WingSide::Left) {
        w.kind = listenerSide ? ds.ListenerLeftKind : ds.TalkerLeftKind;
        w.top = listenerSide
                    ? (ds.ClearPanels ? ds.ListenerLeftClearHeight : ds.ListenerLeftPanelHeight)
                    : (ds.ClearPanels ? ds.TalkerLeftClearHeight : ds.TalkerLeftPanelHeight);
    } else {
        w.kind = listenerSide ? ds.ListenerRightKind : ds.TalkerRightKind;
        w.top = listenerSide
                    ? (ds.ClearPanels ? ds.ListenerRightClearHeight : ds.ListenerRightPanelHeight)
                    : (ds.ClearPanels ? ds.TalkerRightClearHeight : ds.TalkerRightPanelHeight);
    }
    if (Side == WingSide::Left)
        w.name = listenerSide ? "left listener side" : "left talker side";
    else
        w.name = listenerSide ? "right listener side" : "right talker side";
    return w;
}

}  // namespace calyx::reflected
