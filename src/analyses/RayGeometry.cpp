/*
 * Turns a pair number into two path flags and the polylines to draw. PairGeometry gathers
 * positions, heights and plan origins into one Context, hands it with an empty PairRays to one of
 * two builders, and returns what the builder filled in. An exception anywhere on the way discards
 * the partly filled result.
 */
#include "analyses/RayGeometry.h"

#include <exception>

#include "analyses/RayContext.h"

namespace calyx {

using analyses::PlanOrigins;

// Only the first count points are compared; the unused slots do not matter.
bool Ray::operator==(const Ray &o) const {
    if (count != o.count) return false;
    for (int i = 0; i < count; ++i)
        if (!(points[static_cast<size_t>(i)] == o.points[static_cast<size_t>(i)])) return false;
    return true;
}

namespace {
// A fifth ray, or one with fewer than 2 or more than 5 points, is dropped without notice and the
// count stays, which keeps both fixed arrays within bounds.
void append(std::array<Ray, 4> &rays, uint8_t &count, std::initializer_list<RayPoint> points) {
    if (count >= rays.size() || points.size() < 2 || points.size() > 5) return;
    Ray &ray = rays[count++];
    for (const RayPoint &p : points) ray.points[ray.count++] = p;
}
}  // namespace

void PairRays::addPlan(std::initializer_list<RayPoint> points) { append(plan, planCount, points); }
void PairRays::addVert(std::initializer_list<RayPoint> points) { append(vert, vertCount, points); }

namespace rays {

Context::Context(const DesignRecord &design, const PlanOrigins &o, bool open)
    : d(design), openPlan(open) {
    TX = d.TalkerX;
    TY = d.TalkerY;
    LX = d.ListenerX;
    LY = d.ListenerY;
    ht = d.TalkerHeight;
    hl = d.ListenerHeight;
    TL = d.TalkerLength;
    LLen = d.ListenerLength;
    W = d.TalkerWidth;
    WL = d.ListenerWidth;
    // Raises when the sum exceeds 32767, so Context must be built inside the caller's try.
    D = int16Checked(TX + LX);
    C = d.SuspendedCeiling ? d.SuspendedHeight : d.StructuralHeight;
    CS = d.StructuralHeight;
    const bool clear = d.ClearPanels;
    S = clear ? d.SeparatingClearHeight : d.SeparatingPanelHeight;
    TLt = clear ? d.TalkerLeftClearHeight : d.TalkerLeftPanelHeight;
    TBt = clear ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
    TRt = clear ? d.TalkerRightClearHeight : d.TalkerRightPanelHeight;
    LLt = clear ? d.ListenerLeftClearHeight : d.ListenerLeftPanelHeight;
    LRt = clear ? d.ListenerRightClearHeight : d.ListenerRightPanelHeight;
    LBt = clear ? d.ListenerRearClearHeight : d.ListenerRearPanelHeight;
    SX = o.SeparatorX;
    SX2 = o.SeparatorX2;
    TRX = o.TalkerRearX;
    LRX = SX2 + LLen;
    TSY = o.TalkerSideY;
    LSY = o.ListenerSideY;
    // The talker is measured leftwards from SX and the listener rightwards from SX2: SX 200 and TX
    // 48 give 152, SX2 204 and LX 60 give 264.
    Tx = SX - TX;
    Ty = TSY + TY;
    Lx = SX2 + LX;
    Ly = LSY + LY;
}

}  // namespace rays

PairRays PairGeometry(int firstPath, const DesignRecord &design, const PlanOrigins &origins,
                      bool openPlan) {
    if (firstPath < 1 || firstPath > 45 || firstPath % 2 == 0) return {};
    try {
        const rays::Context g(design, origins, openPlan);
        PairRays r;
        if (firstPath <= 21)
            rays::directAndSurfaceRays(firstPath, g, r);
        else
            rays::rearGapDoorPlenumRays(firstPath, g, r);
        return r;
    } catch (const std::exception &) {
        // No answer for this layout: the pair does not exist and nothing is drawn.
        return {};
    }
}

}  // namespace calyx
