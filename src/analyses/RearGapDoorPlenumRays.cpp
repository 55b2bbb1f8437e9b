// Rays of the reflections from the surfaces behind the talker and the listener (alone or
// with the ceiling, the floor or a side), the paths around the ends of the separating
// element, the flanking paths through the doors and the hallway, and the paths through the
// plenum and the return-air grilles (pairs 23/24 to 45/46).

#include <cmath>
#include <cstdlib>

#include "analyses/RayContext.h"

namespace calyx::rays {

namespace {

double dbl(LL v) { return static_cast<double>(v); }
// Strict: a ray that passes exactly at the top of the element does not count as below it.
bool below(float H, LL S) { return static_cast<double>(H) < dbl(S); }

// The common end of every rear-surface pair: the plan ray, the odd path through the
// separating element, the even path over it. oddRay and evenRay draw the elevation rays;
// evenRay gets whether the edge point belongs in the ray (the ray passes below the top).
template <typename OddRay, typename EvenRay>
void rearPattern(const Context &g, PairRays &r, float H, std::initializer_list<RayPoint> planRay,
                 bool evenAllowed, OddRay oddRay, EvenRay evenRay) {
    // The plan ray is added before either flag is decided, so it can be present in a pair that
    // does not exist.
    r.addPlan(planRay);
    // An element that ends exactly at the ceiling leaves no way over, so the odd path stands
    // whatever H is and the even one is off. Below the ceiling both can be on: with H 57, S 60 and
    // C 108 the ray goes through, and the even path bends over the edge.
    if (below(H, g.S) || g.S == g.C) {
        r.through = true;
        oddRay();
    }
    if (g.S < g.C && evenAllowed) {
        r.over = true;
        // The flag does not depend on the office type; only the drawing of the ray over the
        // element does.
        if (g.openPlan) evenRay(below(H, g.S));
    }
}

// The ray is unfolded at the rear surface into one straight line, and heights are interpolated
// along it. U is the whole horizontal run, back the part up to the rear surface, unfolded the part
// up to the separating element. With TL 120, TX 48 and LX 60 these are 252, 72 and 192. For a
// mouth at 48 and an ear at 60, hr is 51.43, rounded to 51, and H is 57.14.
void talkerRear(const Context &g, PairRays &r) {
    const LL U = g.LX + 2 * g.TL - g.TX;
    const LL back = g.TL - g.TX, unfolded = 2 * g.TL - g.TX;
    const LL yr = Round(Q(dbl(g.LY - g.TY), dbl(U)) * dbl(back) + dbl(g.TY + g.TSY));
    const LL hr = Round(Q(dbl(g.hl - g.ht), dbl(U)) * dbl(back) + dbl(g.ht));
    // The even path aims at the top edge instead of the ear, so it meets the rear surface at its
    // own height: with S 60, 48 + 12 * 72 / 192 = 52.5, which rounds to the even 52.
    const LL hd = Round(Q(dbl(g.S - g.ht), dbl(unfolded)) * dbl(back) + dbl(g.ht));
    const float H = Single1(Q(dbl(g.hl - g.ht), dbl(U)) * dbl(unfolded) + dbl(g.ht));
    if (!surfaceGate(g.d.TalkerRearKind, dbl(hr), g.TBt)) return;
    rearPattern(
        g, r, H, {g.T(), P(g.TRX, yr), g.L()}, true,
        [&] { r.addVert({g.Te(), P(g.TRX, hr), g.Le()}); },
        [&](bool edge) {
            if (edge)
                r.addVert({g.Te(), P(g.TRX, hd), g.Edge(), g.Le()});
            else
                r.addVert({g.Te(), P(g.TRX, hd), g.Le()});
        });
}

// The line is unfolded at the ceiling as well, so V is the vertical run up to the ceiling and down
// to the ear. uc is how far past the rear surface, along the unfolded line, the ceiling is met.
// With C 108, mouth and ear at 48, U 252 and back 72, V is 120 and uc is 126 - 72 = 54: rear
// surface first, then the ceiling 54 in from it. The names ending in d hold the same values for
// the ray aimed at the top edge.
void talkerRearCeiling(const Context &g, PairRays &r) {
    const LL U = 2 * g.TL + g.LX - g.TX;
    const LL V = 2 * g.C - g.ht - g.hl;
    const LL back = g.TL - g.TX, unfolded = 2 * g.TL - g.TX;
    LL uc = Round(Q(dbl(g.C - g.ht), dbl(V)) * dbl(U) - dbl(back));
    LL ucd = Round(Q(dbl(g.C - g.ht), dbl(2 * g.C - g.ht - g.S)) * dbl(unfolded) - dbl(back));
    const LL yr = Round(Q(dbl(g.LY - g.TY), dbl(U)) * dbl(back) + dbl(g.TY + g.TSY));
    LL hr = Round(dbl(2 * g.C - g.ht) - Q(dbl(V), dbl(U)) * dbl(back));
    LL hrd = Round(dbl(2 * g.C - g.ht) -
                   Q(dbl(2 * g.C - g.ht - g.S), dbl(unfolded)) * dbl(back));
    const float H = Single1(dbl(2 * g.C - g.ht) - Q(dbl(V), dbl(U)) * dbl(unfolded));
    // A negative distance means the ceiling is met before the rear surface; otherwise the
    // rear point's unfolded height is mirrored at the ceiling.
    const bool ceilingFirst = uc < 0;
    // ceilingFirst has to be read before uc loses its sign here. In the example above the unfolded
    // hr is 168 - 34.29, rounded to 134, and mirroring gives 216 - 134 = 82, the height of a ray
    // still rising towards the ceiling. After a ceiling hit the formula already gives the true
    // height, so hr stays as it is.
    if (uc < 0)
        uc = -uc;
    else
        hr = 2 * g.C - hr;
    if (ucd < 0)
        ucd = -ucd;
    else
        hrd = 2 * g.C - hrd;
    // Both points lie on the office side of the rear surface whichever is met first, hence the
    // absolute distance.
    const LL xc = g.TRX + uc;
    LL xcd = g.TRX + ucd;
    if (g.d.TalkerRearKind == kFurniturePanel) xcd += 4;
    if (!surfaceGate(g.d.TalkerRearKind, dbl(hr), g.TBt)) return;
    rearPattern(
        g, r, H, {g.T(), P(g.TRX, yr), g.L()}, true,
        [&] {
            if (ceilingFirst)
                r.addVert({g.Te(), P(xc, g.C), P(g.TRX, hr), g.Le()});
            else
                r.addVert({g.Te(), P(g.TRX, hr), P(xc, g.C), g.Le()});
        },
        [&](bool edge) {
            const RayPoint rear = P(g.TRX, hrd), top = P(xcd, g.C);
            const RayPoint first = ceilingFirst ? top : rear, second = ceilingFirst ? rear : top;
            if (edge)
                r.addVert({g.Te(), first, second, g.Edge(), g.Le()});
            else
                r.addVert({g.Te(), first, second, g.Le()});
        });
}

// Unfolded at the floor, the vertical run is ht + hl, and uf is how far past the rear surface the
// floor is met. Mouth and ear at 48 with U 252 and back 72 give uf 54 and an unfolded hr of
// -20.57, rounded to -21. Mouth and ear both at 0 make a zero divisor, which raises and drops the
// pair.
void talkerRearFloor(const Context &g, PairRays &r) {
    const LL U = g.LX + 2 * g.TL - g.TX;
    const LL back = g.TL - g.TX, unfolded = 2 * g.TL - g.TX;
    LL uf = Round(Q(dbl(g.ht * U), dbl(g.hl + g.ht)) - dbl(back));
    LL ufd = Round(Q(dbl(unfolded * g.ht), dbl(g.ht + g.S)) - dbl(back));
    const LL yr = Round(Q(dbl(g.LY - g.TY), dbl(U)) * dbl(back) + dbl(g.TY + g.TSY));
    LL hr = Round(Q(dbl(g.hl + g.ht), dbl(U)) * dbl(back) - dbl(g.ht));
    LL hrd = Round(Q(dbl(g.ht + g.S), dbl(unfolded)) * dbl(back) - dbl(g.ht));
    const float H = Single1(Q(dbl(g.hl + g.ht), dbl(U)) * dbl(unfolded) - dbl(g.ht));
    // A positive uf means the ray is still falling at the rear surface, where the formula gives
    // the height with its sign reversed: -21 becomes 21. With a negative uf the floor came first,
    // hr is already right, and only the distance needs its sign removed.
    if (uf < 0)
        uf = -uf;
    else
        hr = -hr;
    if (ufd < 0)
        ufd = -ufd;
    else
        hrd = -hrd;
    const LL xf = g.TRX + uf, xfd = g.TRX + ufd;
    if (!surfaceGate(g.d.TalkerRearKind, dbl(hr), g.TBt)) return;
    // The rear point is always drawn before the floor point.
    rearPattern(
        g, r, H, {g.T(), P(g.TRX, yr), g.L()}, true,
        [&] { r.addVert({g.Te(), P(g.TRX, hr), P(xf, 0), g.Le()}); },
        [&](bool edge) {
            if (edge)
                r.addVert({g.Te(), P(g.TRX, hrd), P(xfd, 0), g.Edge(), g.Le()});
            else
                r.addVert({g.Te(), P(g.TRX, hrd), P(xfd, 0), g.Le()});
        });
}

// Two vertical surfaces are unfolded here, the rear one and one side. y1 is the offset of the rear
// point across the office and us the distance past the rear surface at which the side is met. With
// TY and LY 60, W 120, U 252 and back 72, us is 54 on either side; y1 is -26 on the left, turned
// into 26, and 146 on the right, turned into 240 - 146 = 94.
void talkerRearSide(const Context &g, PairRays &r, bool left) {
    const LL U = 2 * g.TL + g.LX - g.TX;
    const LL back = g.TL - g.TX, unfolded = 2 * g.TL - g.TX;
    const LL W2 = 2 * g.W;
    LL y1, us;
    if (left) {
        y1 = Round(Q(dbl(g.LY + g.TY), dbl(U)) * dbl(back) - dbl(g.TY));
        us = Round(Q(dbl(U * g.TY), dbl(g.TY + g.LY)) - dbl(back));
    } else {
        y1 = Round(dbl(W2 - g.TY) - Q(dbl(W2 - g.TY - g.LY), dbl(U)) * dbl(back));
        us = Round(Q(dbl(g.W - g.TY), dbl(W2 - g.TY - g.LY)) * dbl(U) - dbl(back));
    }
    const LL hr = Round(Q(dbl(g.hl - g.ht), dbl(U)) * dbl(back) + dbl(g.ht));
    // hs and hsd need us with its sign, since TL + us - TX is the run from the talker to the side
    // point; both must be worked out before us is made positive below.
    const LL hs = Round(Q(dbl(g.hl - g.ht), dbl(U)) * dbl(g.TL + us - g.TX) + dbl(g.ht));
    const LL hrd = Round(Q(dbl(g.S - g.ht), dbl(unfolded)) * dbl(back) + dbl(g.ht));
    const LL hsd = Round(Q(dbl(g.S - g.ht), dbl(unfolded)) * dbl(us + g.TL - g.TX) + dbl(g.ht));
    const float H = Single1(Q(dbl(g.hl - g.ht), dbl(U)) * dbl(unfolded) + dbl(g.ht));
    if (us < 0)
        us = -us;
    else
        y1 = left ? -y1 : W2 - y1;
    const RayPoint rearPoint = P(g.TRX, g.TSY + y1);

    // A side point farther from the rear surface than the talker's office is long lies past the
    // separating element, so line, kind and top are then taken from the listener's side. With TL
    // 120, a us of 54 stays with the talker.
    const bool listenerSide = g.TL < us;
    LL sideLine, kind, top;
    if (left) {
        sideLine = listenerSide ? g.LSY : g.TSY;
        kind = listenerSide ? g.d.ListenerLeftKind : g.d.TalkerLeftKind;
        top = listenerSide ? g.LLt : g.TLt;
    } else {
        sideLine = g.W + (listenerSide ? g.LSY : g.TSY);
        kind = listenerSide ? g.d.ListenerRightKind : g.d.TalkerRightKind;
        top = listenerSide ? g.LRt : g.TRt;
    }
    const RayPoint sidePoint = P(g.TRX + us, sideLine);

    const LL rearKind = g.d.TalkerRearKind;
    // Both surfaces must let the odd ray on, or the whole pair is off, the even path included.
    if (!surfaceGate(rearKind, dbl(hr), g.TBt)) return;
    if (!surfaceGate(kind, dbl(hs), top)) return;
    // The ray over the element meets the two surfaces at its own heights, hrd and hsd. A furniture
    // panel that does not reach above them turns off the even path alone; walls have no such
    // limit.
    const bool evenAllowed = (rearKind != kFurniturePanel || hrd < g.TBt) &&
                             (kind != kFurniturePanel || hsd < top);
    // The rear point is always drawn before the side point.
    rearPattern(
        g, r, H, {g.T(), rearPoint, sidePoint, g.L()}, evenAllowed,
        [&] { r.addVert({g.Te(), P(g.TRX, hr), g.Le()}); },
        [&](bool edge) {
            if (edge)
                r.addVert({g.Te(), P(g.TRX, hrd), g.Edge(), g.Le()});
            else
                r.addVert({g.Te(), P(g.TRX, hrd), g.Le()});
        });
}

// The same unfolding as for the talker's rear surface, but measured from the ear: back runs from
// the listener to the surface behind, and unfolded goes on from there to the separating element.
// With LLen 144, LX 60 and TX 48, U is 276, back 84 and unfolded 228. H is thus the height of the
// ray on its way from the talker, before it reaches the rear surface.
void listenerRear(const Context &g, PairRays &r) {
    const LL U = g.TX + 2 * g.LLen - g.LX;
    const LL back = g.LLen - g.LX, unfolded = 2 * g.LLen - g.LX;
    const LL yr = Round(Q(dbl(g.TY - g.LY), dbl(U)) * dbl(back) + dbl(g.LY + g.TSY));
    const LL hr = Round(Q(dbl(g.ht - g.hl), dbl(U)) * dbl(back) + dbl(g.hl));
    const LL hd = Round(Q(dbl(g.S - g.hl), dbl(unfolded)) * dbl(back) + dbl(g.hl));
    const float H = Single1(Q(dbl(g.ht - g.hl), dbl(U)) * dbl(unfolded) + dbl(g.hl));
    if (!surfaceGate(g.d.ListenerRearKind, dbl(hr), g.LBt)) return;
    rearPattern(
        g, r, H, {g.T(), P(g.LRX, yr), g.L()}, true,
        [&] { r.addVert({g.Te(), P(g.LRX, hr), g.Le()}); },
        [&](bool edge) {
            // Coming from the talker, the ray passes the edge before it reaches the rear surface,
            // so the edge is the second point.
            if (edge)
                r.addVert({g.Te(), g.Edge(), P(g.LRX, hd), g.Le()});
            else
                r.addVert({g.Te(), P(g.LRX, hd), g.Le()});
        });
}

// The run starts at the ear, so a positive uc puts the ceiling point on the talker's side of the
// rear reflection. With C 108, mouth and ear at 48, U 276 and back 84, uc is 138 - 84 = 54 and the
// ray meets the ceiling first, 54 in before the rear surface.
void listenerRearCeiling(const Context &g, PairRays &r) {
    const LL U = g.TX + 2 * g.LLen - g.LX;
    const LL V = 2 * g.C - g.ht - g.hl;
    const LL back = g.LLen - g.LX, unfolded = 2 * g.LLen - g.LX;
    LL uc = Round(Q(dbl(g.C - g.hl), dbl(V)) * dbl(U) - dbl(back));
    LL ucd = Round(Q(dbl(unfolded * (g.C - g.hl)), dbl(2 * g.C - g.hl - g.S)) - dbl(back));
    const LL yr = Round(Q(dbl(g.TY - g.LY), dbl(U)) * dbl(back) + dbl(g.LY + g.TSY));
    LL hr = Round(Q(dbl(V), dbl(U)) * dbl(back) + dbl(g.hl));
    LL hrd = Round(Q(dbl(2 * g.C - g.hl - g.S), dbl(unfolded)) * dbl(back) + dbl(g.hl));
    const float H = Single1(dbl(2 * g.C - g.hl) - Q(dbl(V), dbl(U)) * dbl(unfolded));
    // Seen from the talker, a negative distance puts the rear surface first.
    const bool rearFirst = uc < 0;
    // The ceiling point has to lie left of LRX in either order, so uc ends up zero or negative. hr
    // is the height unfolded upwards from the ear: 84.52, rounded to 85, is right as it stands in
    // the example, and needs the mirror only when the ceiling lies between the ear and the rear
    // surface.
    if (uc < 0)
        hr = 2 * g.C - hr;
    else
        uc = -uc;
    if (ucd < 0)
        hrd = 2 * g.C - hrd;
    else
        ucd = -ucd;
    const LL xc = g.LRX + uc, xcd = g.LRX + ucd;
    if (!surfaceGate(g.d.ListenerRearKind, dbl(hr), g.LBt)) return;
    rearPattern(
        g, r, H, {g.T(), P(g.LRX, yr), g.L()}, true,
        [&] {
            if (rearFirst)
                r.addVert({g.Te(), P(g.LRX, hr), P(xc, g.C), g.Le()});
            else
                r.addVert({g.Te(), P(xc, g.C), P(g.LRX, hr), g.Le()});
        },
        [&](bool edge) {
            const RayPoint rear = P(g.LRX, hrd), top = P(xcd, g.C);
            const RayPoint first = rearFirst ? rear : top, second = rearFirst ? top : rear;
            if (edge)
                r.addVert({g.Te(), g.Edge(), first, second, g.Le()});
            else
                r.addVert({g.Te(), first, second, g.Le()});
        });
}

// The floor counterpart, again measured from the ear. Mouth and ear at 48, U 276 and back 84 give
// uf 54 and hr 48 - 29.22, rounded to 19.
void listenerRearFloor(const Context &g, PairRays &r) {
    const LL U = g.TX + 2 * g.LLen - g.LX;
    const LL back = g.LLen - g.LX, unfolded = 2 * g.LLen - g.LX;
    LL uf = Round(Q(dbl(g.hl * U), dbl(g.hl + g.ht)) - dbl(back));
    LL ufd = Round(Q(dbl(g.hl * unfolded), dbl(g.hl + g.S)) - dbl(back));
    const LL yr = Round(Q(dbl(g.TY - g.LY), dbl(U)) * dbl(back) + dbl(g.LY + g.TSY));
    LL hr = Round(dbl(g.hl) - Q(dbl(g.hl + g.ht), dbl(U)) * dbl(back));
    LL hrd = Round(dbl(g.hl) - Q(dbl(g.hl + g.S), dbl(unfolded)) * dbl(back));
    const float H = Single1(Q(dbl(g.hl + g.ht), dbl(U)) * dbl(unfolded) - dbl(g.hl));
    // A negative uf means the line from the ear has crossed the floor before the rear surface,
    // which makes hr negative, so its sign is turned. Otherwise hr stands and uf is negated,
    // because the floor point lies left of LRX.
    if (uf < 0)
        hr = -hr;
    else
        uf = -uf;
    if (ufd < 0)
        hrd = -hrd;
    else
        ufd = -ufd;
    const LL xf = g.LRX + uf, xfd = g.LRX + ufd;
    if (!surfaceGate(g.d.ListenerRearKind, dbl(hr), g.LBt)) return;
    // The floor point is always drawn before the rear point.
    rearPattern(
        g, r, H, {g.T(), P(g.LRX, yr), g.L()}, true,
        [&] { r.addVert({g.Te(), P(xf, 0), P(g.LRX, hr), g.Le()}); },
        [&](bool edge) {
            if (edge)
                r.addVert({g.Te(), g.Edge(), P(xfd, 0), P(g.LRX, hrd), g.Le()});
            else
                r.addVert({g.Te(), P(xfd, 0), P(g.LRX, hrd), g.Le()});
        });
}

// Height of the direct ray where it crosses the separating element.
float directHeightAtElement(const Context &g) {
    // With the mouth at 60, the ear at 48, TX 48 and D 108 the height is 60 - 12 * 48 / 108 =
    // 54.67. Talker and listener both at distance 0 make D zero, which raises.
    return Single1(dbl(g.ht) - Q(dbl(g.ht - g.hl), dbl(g.D)) * dbl(g.TX));
}

// Around the left end of the separating element. Path 39 reflects from the left side
// through the gap; path 40 is diffracted around the end, drawn at (SX, LeftGapWidth).
void leftEnd(const Context &g, PairRays &r) {
    // Two ways lead round this end, and both need the direct ray to be below the top of the
    // element: an open gap at least 1 in wide, tried first, or side surfaces on both sides of the
    // element that end below the ray. Both set only the over flag; through stays off even when the
    // reflection is drawn.
    const float H = directHeightAtElement(g);
    const LL gap = g.d.LeftGapWidth;
    const RayPoint end = P(g.SX, gap);
    if (below(H, g.S) && g.d.LeftSideGap && gap >= 1) {
        // yg is where the straight plan line crosses the plane of the element. With TY 60, LY 24,
        // TX 48 and D 108 it is 44: a gap of 48 lets the line through unbent, a gap of 36 bends it
        // at the end point.
        const float yg = Single1(Q(dbl(g.TX), dbl(g.D)) * dbl(g.LY - g.TY) + dbl(g.TY));
        const LL ul = Round(Q(dbl(g.TY), dbl(g.LY + g.TY)) * dbl(g.D));
        // ys is where the reflected line crosses that plane. In the same example ul is 77, beyond
        // TX, so the line meets the element before the side surface; the unfolded -22.67 then
        // changes sign to become the distance from the side.
        float ys = Single1(Q(dbl(g.TX), dbl(g.D)) * dbl(g.LY + g.TY) - dbl(g.TY));
        if (ul >= g.TX) ys = -ys;
        const float hs = Single1(dbl(g.ht) - Q(dbl(ul), dbl(g.D)) * dbl(g.ht - g.hl));
        const LL xs = g.Tx + ul;

        r.addVert({g.Te(), g.Le()});
        if (0.0 <= yg && static_cast<double>(yg) <= dbl(gap))
            r.addPlan({g.T(), g.L()});
        else
            r.addPlan({g.T(), end, g.L()});
        r.over = true;

        const bool listenerSurface = ul > g.TX;
        const LL kind = listenerSurface ? g.d.ListenerLeftKind : g.d.TalkerLeftKind;
        const LL top = listenerSurface ? g.LLt : g.TLt;
        // surfaceGate is not used because a furniture panel counts here in one more case: when the
        // element reaches the ceiling, its height against hs no longer matters.
        const bool reflects = kind == kOfficeWall || kind == kBoundingWall ||
                              (kind == kFurniturePanel &&
                               (static_cast<double>(hs) < dbl(top) || g.S == g.C));
        if (reflects) {
            r.addVert({g.Te(), g.Le()});
            const RayPoint point = P(xs, g.TSY);
            if (0.0 <= ys && static_cast<double>(ys) <= dbl(gap))
                r.addPlan({g.T(), point, g.L()});
            else if (listenerSurface)
                r.addPlan({g.T(), end, point, g.L()});
            else
                r.addPlan({g.T(), point, end, g.L()});
        }
        return;
    }
    if (below(H, g.S) && static_cast<double>(H) > dbl(g.TLt) &&
        static_cast<double>(H) > dbl(g.LLt)) {
        r.addVert({g.Te(), g.Le()});
        r.addPlan({g.T(), end, g.L()});
        r.over = true;
    }
}

// Around the right end. Path 41 reflects from the right side through the gap (its loss is
// always 70 dB, so it only decides whether the pair runs); path 42 is diffracted around it.
void rightEnd(const Context &g, PairRays &r) {
    const float H = directHeightAtElement(g);
    const LL W2 = 2 * g.W;
    const LL gap = g.d.RightGapWidth;
    const LL rightLine = g.W + g.TSY;
    const RayPoint end = P(g.SX, rightLine - gap);
    // The reflection unfolded at the right side, which lies at W. With W 120, TY 60, LY 24 and D
    // 108, ur is 60 * 108 / 156 = 41.54, rounded to 42; with TX 48 the surface is the talker's.
    const LL ur = Round(Q(dbl(g.W - g.TY), dbl(W2 - g.LY - g.TY)) * dbl(g.D));
    float ys = Single1(dbl(W2 - g.TY) - Q(dbl(g.TX), dbl(g.D)) * dbl(W2 - g.LY - g.TY));
    // Past the reflection the unfolded value is already the true offset: 180 - 69.33 = 110.67 in
    // the example, inside a 12-in gap that starts at 108. When the element is met first, the value
    // is beyond W and has to be mirrored.
    if (ur > g.TX) ys = Single1(dbl(W2) - static_cast<double>(ys));
    const float hs = Single1(dbl(g.ht) - Q(dbl(ur), dbl(g.D)) * dbl(g.ht - g.hl));
    const LL xs = g.Tx + ur;

    const bool listenerSurface = ur > g.TX;
    const LL kind = listenerSurface ? g.d.ListenerRightKind : g.d.TalkerRightKind;
    const LL top = listenerSurface ? g.LRt : g.TRt;
    const bool reflects = kind == kOfficeWall || kind == kBoundingWall ||
                          (kind == kFurniturePanel &&
                           (static_cast<double>(hs) < dbl(top) || g.S == g.C));
    // The reflection alone sets through: neither the gap nor the height of the direct ray has a
    // say in it, and the gap only decides whether the line bends at the end point.
    if (reflects) {
        const RayPoint point = P(xs, rightLine);
        if (dbl(g.W - gap) <= static_cast<double>(ys) && static_cast<double>(ys) <= dbl(g.W))
            r.addPlan({g.T(), point, g.L()});
        else if (listenerSurface)
            r.addPlan({g.T(), end, point, g.L()});
        else
            r.addPlan({g.T(), point, end, g.L()});
        r.through = true;
    }
    const bool aroundEnd = below(H, g.S) && static_cast<double>(H) > dbl(g.TRt) &&
                           static_cast<double>(H) > dbl(g.LRt);
    if (aroundEnd || (g.d.RightSideGap && gap > 0)) {
        const float yd = Single1(Q(dbl((g.LY - g.TY) * g.TX), dbl(g.D)) + dbl(g.TY));
        r.addVert({g.Te(), g.Le()});
        if (static_cast<double>(yd) >= dbl(g.W))
            r.addPlan({g.T(), g.L()});
        else
            r.addPlan({g.T(), P(g.SX, rightLine), g.L()});
        r.over = true;
    }
}

// Flanking through the doors in the offices' right walls and off the hallway wall.
void doors(const Context &g, PairRays &r) {
    const LL dy = g.LY - g.TY;
    const LL p = Round(checkedSqrt(dbl(g.D * g.D + dy * dy)));
    const double e = Q(dbl(p * g.TX), dbl(g.D));
    const LL HWP = g.d.HallWallPosition;
    const LL TDD = g.d.TalkerDoorDistance, LDD = g.d.ListenerDoorDistance;
    const LL wallLine = g.W + g.TSY;
    const LL listenerWall = g.WL + g.LSY;

    // The hallway points, worked out only where a hallway wall is drawn.
    struct Hall {
        LL xh, xh2, xh1;
    };
    // Kept in a lambda so that its divisions run only when a hallway wall is set; otherwise a zero
    // divisor here would raise and take away the door path as well. With HWP 180, W 120, TY and LY
    // 60 and D 108, V is 240, xh lies 54 in from the talker, where the hallway wall is met, and
    // xh2 81 in, where the returning line crosses the office wall.
    auto hall = [&] {
        const LL V = 2 * HWP - g.TY - g.LY;
        Hall h;
        h.xh = Round(Q(dbl((HWP - g.TY) * g.D), dbl(V)) + dbl(g.Tx));
        h.xh2 = Round(Q(dbl((2 * HWP - g.W - g.TY) * g.D), dbl(V)) + dbl(g.Tx));
        h.xh1 = Round(Q(dbl(h.xh * (g.W - g.TY)), dbl(HWP - g.TY)) + dbl(g.Tx));
        return h;
    };
    const bool hallWall = g.d.HallWall != 0;
    const int type = g.d.OfficeType;

    // The office type selects the route: 1 to 5 pass the right end of the element, 7 and 10 need
    // the talker's door open, 8 and 11 the listener's, 9 and 12 both. For the door types a hallway
    // wall adds its reflection and turns on through, while the ray along the hallway turns on over
    // with or without that wall.
    if (type >= 1 && type <= 5) {
        if (e < dbl(g.S) && e > dbl(g.TRt) && e > dbl(g.LRt)) {
            r.addPlan({g.T(), P(g.SX, wallLine), g.L()});
            r.addVert({g.Te(), g.Le()});
            r.over = true;
        }
        return;
    }
    if (type == 7 || type == 10) {
        if (!(e > dbl(g.LRt) && g.d.TalkerDoor == kDoorOpen)) return;
        if (hallWall) {
            const Hall h = hall();
            r.through = true;
            const RayPoint door = P(g.SX - TDD, wallLine), Ph = P(h.xh, HWP + g.TSY);
            // A returning line that crosses the wall before the listener's office begins is bent
            // at that office's corner. An xh2 of 233 with SX2 204 needs no bend. The bent ray has
            // five points, the most that a Ray holds.
            if (h.xh2 < g.SX2)
                r.addPlan({g.T(), door, Ph, P(g.SX2, listenerWall), g.L()});
            else
                r.addPlan({g.T(), door, Ph, g.L()});
        }
        r.addPlan({g.T(), P(g.SX - TDD, wallLine + 2), P(g.SX2, listenerWall + 2), g.L()});
        r.addVert({g.Te(), g.Le()});
        r.over = true;
        return;
    }
    if (type == 8 || type == 11) {
        if (!(e > dbl(g.TRt) && g.d.ListenerDoor == kDoorOpen)) return;
        if (hallWall) {
            const Hall h = hall();
            r.through = true;
            const RayPoint Ph = P(h.xh, HWP + g.TSY), door = P(g.SX2 + LDD, listenerWall);
            if (h.xh1 < g.SX)
                r.addPlan({g.T(), Ph, door, g.L()});
            else
                r.addPlan({g.T(), P(g.SX, wallLine), Ph, door, g.L()});
        }
        r.addPlan({g.T(), P(g.SX, wallLine + 2), P(g.SX2 + LDD, listenerWall + 2), g.L()});
        r.addVert({g.Te(), g.Le()});
        r.over = true;
        return;
    }
    if (type == 9 || type == 12) {
        if (!(g.d.TalkerDoor == kDoorOpen && g.d.ListenerDoor == kDoorOpen)) return;
        if (hallWall) {
            const Hall h = hall();
            r.through = true;
            const RayPoint Pt = P(g.SX - TDD, wallLine), Ph = P(h.xh, HWP + g.TSY),
                           Pl = P(g.SX2 + LDD, wallLine);
            // Each test decides whether one door point is drawn, which gives four shapes of three
            // to five points.
            const bool viaTalkerDoor = g.TX - TDD < h.xh1;
            const bool listenerDoorBeyond = g.TX + LDD < h.xh2;
            if (viaTalkerDoor && listenerDoorBeyond)
                r.addPlan({g.T(), Pt, Ph, g.L()});
            else if (viaTalkerDoor)
                r.addPlan({g.T(), Pt, Ph, Pl, g.L()});
            else if (listenerDoorBeyond)
                r.addPlan({g.T(), Ph, g.L()});
            else
                r.addPlan({g.T(), Ph, Pl, g.L()});
        }
        r.addPlan({g.T(), P(g.SX - TDD, wallLine + 2), P(g.SX2 + LDD, listenerWall + 2), g.L()});
        r.addVert({g.Te(), g.Le()});
        r.over = true;
    }
    // Type 6 and any other type: the pair does not exist.
}

// Through the plenum above the suspended ceiling, and through the two return-air grilles.
void plenum(const Context &g, PairRays &r) {
    // Without a suspended ceiling, with StructureHigh set, or with an element as high as the
    // structural ceiling, the pair stays empty.
    if (!(g.d.SuspendedCeiling && !g.d.StructureHigh && g.S < g.CS)) return;
    const RayPoint overElement = P(g.SX, g.CS);
    if (!g.d.Grilles) {
        r.addVert({g.Te(), overElement, g.Le()});
        r.addPlan({g.T(), g.L()});
        r.through = true;
        return;
    }
    // Where the line from the mouth to the structural ceiling above the element crosses the
    // suspended ceiling. With the mouth at 48, C 108, CS 144, TX 48 and Tx 152 it is 60 * 48 / 96
    // + 152 = 182. CS equal to the mouth height raises.
    const LL xg1 = Round(Q(dbl((g.C - g.ht) * g.TX), dbl(g.CS - g.ht)) + dbl(g.Tx));
    const LL yg1 = Round(Q(dbl((g.C - g.ht) * (g.LY - g.TY) * g.TX), dbl(g.D * (g.CS - g.ht))) +
                         dbl(g.TY + g.LSY));
    // The same crossing on the way down to the ear: with the ear at 48, LX 60 and SX2 204 it is
    // 22.5 + 204 = 226.5, rounded to the even 226.
    const LL xg2 = Round(Q(dbl((g.CS - g.C) * g.LX), dbl(g.CS - g.hl)) + dbl(g.SX2));
    const LL yg2 = Round(Q(dbl((g.LY - g.TY) * (g.TX + xg2)), dbl(g.D)) + dbl(g.TY + g.LSY));

    const LL TGX = g.d.TalkerGrilleX, TGY = g.d.TalkerGrilleY;
    const LL LGX = g.d.ListenerGrilleX, LGY = g.d.ListenerGrilleY;
    // The listener's grille is tested at its own office's origin and drawn at the talker's.
    auto within = [](LL x, LL y, LL cx, LL cy) {
        // Strict on both axes: 11 in off the given point is a hit, 12 in is not.
        return std::llabs(x - cx) < 12 && std::llabs(y - cy) < 12;
    };
    const int hits = int(within(xg1, yg1, g.SX - TGX, g.TSY + TGY)) +
                     int(within(xg2, yg2, g.SX2 + LGX, g.LSY + LGY));
    // The plain plenum path stays on unless the ray meets both grilles; then only the path by way
    // of the grilles is left.
    if (hits < 2) {
        r.addVert({g.Te(), overElement, g.Le()});
        r.through = true;
    }
    r.addPlan({g.T(), P(g.SX - TGX, g.TSY + TGY), P(g.SX + LGX, g.TSY + LGY), g.L()});
    // The peak is drawn midway between the grilles: with SX 200, TGX 24 and LGX 36 they stand at
    // 176 and 236, and xm is 30 + 176 = 206.
    const LL xm = Round(dbl(LGX + TGX) / 2.0 + dbl(g.SX - TGX));
    r.addVert({g.Te(), P(g.SX - TGX, g.C), P(xm, g.CS), P(g.SX + LGX, g.C), g.Le()});
    r.addPlan({g.T(), g.L()});
    r.over = true;
}

}  // namespace

void rearGapDoorPlenumRays(int firstPath, const Context &g, PairRays &r) {
    // Each case is the odd number of its pair. Any other number leaves r untouched, so the pair
    // does not exist.
    switch (firstPath) {
    case 23: talkerRear(g, r); break;
    case 25: talkerRearCeiling(g, r); break;
    case 27: talkerRearFloor(g, r); break;
    case 29: talkerRearSide(g, r, true); break;
    case 31: talkerRearSide(g, r, false); break;
    case 33: listenerRear(g, r); break;
    case 35: listenerRearCeiling(g, r); break;
    case 37: listenerRearFloor(g, r); break;
    case 39: leftEnd(g, r); break;
    case 41: rightEnd(g, r); break;
    case 43: doors(g, r); break;
    case 45: plenum(g, r); break;
    default: break;
    }
}

}  // namespace calyx::rays
