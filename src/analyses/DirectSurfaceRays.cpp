// Rays of the direct path, the ceiling and floor reflections and their double reflections,
// and the reflections from the left and right side surfaces alone or with the ceiling or the
// floor (pairs 1/2 to 21/22).

#include "analyses/RayContext.h"

namespace calyx::rays {

namespace {

// The over part of a pair: the even path exists when the separating element stops below the
// ceiling, and then its diffraction points are worked out on every office type. Only
// open-plan offices draw its ray: draw(out, clears) gets the pair to draw into (null on
// closed offices) and whether the ray clears the element (the open ray) or not (the
// diffraction ray over its top edge).
template <typename Draw>
void overPart(const Context &g, PairRays &r, float H, Draw draw) {
    if (!(g.S < g.C)) return;
    r.over = true;
    draw(g.openPlan ? &r : nullptr, static_cast<double>(H) >= static_cast<double>(g.S));
}

// The through part: the odd path exists when its ray passes below the top of the separating
// element or the element reaches the ceiling.
bool throughPasses(const Context &g, float H) {
    return static_cast<double>(H) < static_cast<double>(g.S) || g.S == g.C;
}

void direct(const Context &g, PairRays &r) {
    const float H = Single1(g.ht - Q(static_cast<double>((g.ht - g.hl) * g.TX), g.D));
    r.addPlan({g.T(), g.L()});
    if (throughPasses(g, H)) {
        r.addVert({g.Te(), g.Le()});
        r.through = true;
    }
    if (g.S < g.C) {
        if (static_cast<double>(H) >= static_cast<double>(g.S)) {
            r.over = true;
            if (g.openPlan) r.addVert({g.Te(), g.Le()});
        } else if (g.openPlan) {
            r.addVert({g.Te(), g.Edge(), g.Le()});
        }
    }
}

// Height at the separating plane and diffraction point of a single ceiling reflection at
// distance rv from the talker.
float ceilingH(const Context &g, LL rv) {
    if (rv < g.TX)
        return Single1(g.C - Q(static_cast<double>((g.C - g.hl) * (g.TX - rv)), g.D - rv));
    return Single1(g.ht + Q(static_cast<double>((g.C - g.ht) * g.TX), rv));
}
LL ceilingX2(const Context &g, LL rv) {
    if (rv < g.TX)
        return Round(g.Tx + Q(static_cast<double>((g.C - g.ht) * g.TX), 2 * g.C - g.S - g.ht));
    return Round(g.SX + Q(static_cast<double>(g.LX * (g.C - g.S)), 2 * g.C - g.S - g.hl));
}
// The same for a single floor reflection.
float floorH(const Context &g, LL rv) {
    if (rv < g.TX) return Single1(Q(static_cast<double>(g.hl * (g.TX - rv)), g.D - rv));
    return Single1(g.ht - Q(static_cast<double>(g.ht * g.TX), rv));
}
LL floorX2(const Context &g, LL rv) {
    if (rv < g.TX) return Round(g.Tx + Q(static_cast<double>(g.ht * g.TX), g.ht + g.S));
    return Round(g.SX + Q(static_cast<double>(g.LX * g.S), g.S + g.hl));
}

void ceiling(const Context &g, PairRays &r) {
    const LL rr = Round(Q(static_cast<double>(g.D * (g.C - g.ht)), 2 * g.C - g.ht - g.hl));
    const LL R = g.Tx + rr;
    const bool talkerSide = rr < g.TX;
    const float H = ceilingH(g, rr);
    r.addPlan({g.T(), g.L()});
    if (throughPasses(g, H)) {
        r.addVert({g.Te(), P(R, g.C), g.Le()});
        r.through = true;
    }
    overPart(g, r, H, [&](PairRays *out, bool clears) {
        const LL x2 = ceilingX2(g, rr);
        if (!out) return;
        if (clears)
            out->addVert({g.Te(), P(R, g.C), g.Le()});
        else if (talkerSide)
            out->addVert({g.Te(), P(x2, g.C), g.Edge(), g.Le()});
        else
            out->addVert({g.Te(), g.Edge(), P(x2, g.C), g.Le()});
    });
}

void floor(const Context &g, PairRays &r) {
    const LL rr = Round(Q(static_cast<double>(g.D * g.ht), g.ht + g.hl));
    const LL R = g.Tx + rr;
    const bool talkerSide = rr < g.TX;
    const float H = floorH(g, rr);
    r.addPlan({g.T(), g.L()});
    if (throughPasses(g, H)) {
        r.addVert({g.Te(), P(R, 0), g.Le()});
        r.through = true;
    }
    // The open ray passes through the floor point of the diffraction path, not through R.
    overPart(g, r, H, [&](PairRays *out, bool clears) {
        const LL x2 = floorX2(g, rr);
        if (!out) return;
        if (clears)
            out->addVert({g.Te(), P(x2, 0), g.Le()});
        else if (talkerSide)
            out->addVert({g.Te(), P(x2, 0), g.Edge(), g.Le()});
        else
            out->addVert({g.Te(), g.Edge(), P(x2, 0), g.Le()});
    });
}

void floorThenCeiling(const Context &g, PairRays &r) {
    const LL den = 2 * g.C + g.ht - g.hl;
    const LL r1 = Round(Q(static_cast<double>(g.D * g.ht), den));
    const LL r2 = Round(Q(static_cast<double>(g.D * (g.ht + g.C)), den));
    const LL P1 = g.Tx + r1, P2 = g.Tx + r2;
    float H;
    int place;  // 0 both points on the talker's side, 1 only the floor point, 2 neither
    if (r1 < g.TX && r2 < g.TX) {
        place = 0;
        H = Single1(g.C - Q(static_cast<double>((g.C - g.hl) * (g.TX - r2)), g.D - r2));
    } else if (r1 < g.TX) {
        place = 1;
        H = Single1(Q(static_cast<double>(g.C * (g.TX - r1)), r2 - r1));
    } else {
        place = 2;
        H = Single1(g.ht - Q(static_cast<double>(g.ht * g.TX), r1));
    }
    r.addPlan({g.T(), g.L()});
    if (throughPasses(g, H)) {
        // With both points on the talker's side only open-plan offices draw the main ray.
        if (place != 0 || g.openPlan) r.addVert({g.Te(), P(P1, 0), P(P2, g.C), g.Le()});
        r.through = true;
    }
    auto points = [&](LL &x2, LL &x4) {
        if (place == 0) {
            const LL den2 = g.ht + 2 * g.C - g.S;
            x2 = Round(g.Tx + Q(static_cast<double>(g.ht * g.TX), den2));
            x4 = Round(g.Tx + Q(static_cast<double>((g.ht + g.C) * g.TX), den2));
        } else if (place == 1) {
            x2 = Round(g.Tx + Q(static_cast<double>(g.ht * g.TX), g.S + g.ht));
            x4 = Round(g.SX + Q(static_cast<double>((g.C - g.S) * g.LX), 2 * g.C - g.S - g.hl));
        } else {
            const LL den2 = g.S + 2 * g.C - g.hl;
            x2 = Round(g.SX + Q(static_cast<double>(g.S * g.LX), den2));
            x4 = Round(g.SX + Q(static_cast<double>((g.S + g.C) * g.LX), den2));
        }
    };
    overPart(g, r, H, [&](PairRays *out, bool clears) {
        LL x2, x4;
        points(x2, x4);
        if (!out) return;
        if (clears)
            out->addVert({g.Te(), P(x2, 0), P(x4, g.C), g.Le()});
        else if (place == 0)
                out->addVert({g.Te(), P(x2, 0), P(x4, g.C), g.Edge(), g.Le()});
            else if (place == 1)
                out->addVert({g.Te(), P(x2, 0), g.Edge(), P(x4, g.C), g.Le()});
            else
                out->addVert({g.Te(), g.Edge(), P(x2, 0), P(x4, g.C), g.Le()});
        });
}

void ceilingThenFloor(const Context &g, PairRays &r) {
    const LL den = 2 * g.C - g.ht + g.hl;
    const LL r1 = Round(Q(static_cast<double>(g.D * (g.C - g.ht)), den));
    const LL r2 = Round(Q(static_cast<double>(g.D * (2 * g.C - g.ht)), den));
    const LL P1 = g.Tx + r1, P2 = g.Tx + r2;
    float H;
    int place;  // 0 both points on the talker's side, 1 only the ceiling point, 2 neither
    if (r1 < g.TX && r2 < g.TX) {
        place = 0;
        H = Single1(Q(static_cast<double>(g.hl * (g.TX - r2)), g.TX + g.LX - r2));
    } else if (r1 < g.TX) {
        place = 1;
        H = Single1(g.C - Q(static_cast<double>(g.C * (g.TX - r1)), r2 - r1));
    } else {
        place = 2;
        H = Single1(g.ht + Q(static_cast<double>((g.C - g.ht) * g.TX), r1));
    }
    r.addPlan({g.T(), g.L()});
    if (throughPasses(g, H)) {
        r.addVert({g.Te(), P(P1, g.C), P(P2, 0), g.Le()});
        r.through = true;
    }
    auto points = [&](LL &x2, LL &x4) {
        if (place == 0) {
            const LL den2 = 2 * g.C - g.ht + g.S;
            x2 = Round(g.Tx + Q(static_cast<double>((g.C - g.ht) * g.TX), den2));
            x4 = Round(g.Tx + Q(static_cast<double>((2 * g.C - g.ht) * g.TX), den2));
        } else if (place == 1) {
            x2 = Round(g.Tx + Q(static_cast<double>((g.C - g.ht) * g.TX), 2 * g.C - g.S - g.ht));
            x4 = Round(g.SX + Q(static_cast<double>(g.LX * g.S), g.S + g.hl));
        } else {
            const LL den2 = 2 * g.C - g.S + g.hl;
            x2 = Round(g.SX + Q(static_cast<double>(g.LX * (g.C - g.S)), den2));
            x4 = Round(g.SX + Q(static_cast<double>(g.LX * (2 * g.C - g.S)), den2));
        }
    };
    overPart(g, r, H, [&](PairRays *out, bool clears) {
        LL x2, x4;
        points(x2, x4);
        if (!out) return;
        if (clears)
            out->addVert({g.Te(), P(x2, g.C), P(x4, 0), g.Le()});
        else if (place == 0)
                out->addVert({g.Te(), P(x2, g.C), P(x4, 0), g.Edge(), g.Le()});
            else if (place == 1)
                out->addVert({g.Te(), P(x2, g.C), g.Edge(), P(x4, 0), g.Le()});
            else
                out->addVert({g.Te(), g.Edge(), P(x2, g.C), P(x4, 0), g.Le()});
        });
}

// Side reflections (pairs 11/12 to 21/22).
void side(int firstPath, const Context &g, PairRays &r) {
    const bool left = firstPath <= 15;
    LL rs;
    if (left) {
        rs = Round(Q(static_cast<double>(g.D * g.TY), g.TY + g.LY));
    } else {
        const LL twoW = int16Checked(2 * g.W);
        rs = Round(Q(static_cast<double>(g.D * (g.W - g.TY)), twoW - g.TY - g.LY));
    }
    const bool listenerSurface = rs > g.TX;
    LL kind, top;
    if (left) {
        kind = listenerSurface ? g.d.ListenerLeftKind : g.d.TalkerLeftKind;
        top = listenerSurface ? g.LLt : g.TLt;
    } else {
        kind = listenerSurface ? g.d.ListenerRightKind : g.d.TalkerRightKind;
        top = listenerSurface ? g.LRt : g.TRt;
    }

    // Height of the ray at the side reflection point.
    const int form = (firstPath - 11) / 2 % 3;  // 0 straight, 1 with the ceiling, 2 with the floor
    float RH;
    if (form == 0)
        RH = Single1(g.ht - Q(static_cast<double>((g.ht - g.hl) * rs), g.D));
    else if (form == 1)
        RH = Single1((2 * g.C - g.ht) - Q(static_cast<double>((2 * g.C - g.ht - g.hl) * rs), g.D));
    else
        RH = Single1(Q(static_cast<double>((g.ht + g.hl) * rs), g.D) - g.ht);

    const double rh = RH;
    const bool struckPanel = kind == kFurniturePanel && rh < static_cast<double>(top);
    const bool reflectingWall = kind == kOfficeWall || kind == kBoundingWall ||
                                (kind == kFurniturePanel && rh >= static_cast<double>(top) &&
                                 g.S == g.C);
    const bool exists = struckPanel || reflectingWall;
    const LL sideY = left ? g.TSY : g.TSY + g.W;

    if (form == 0) {
        const float H = Single1(g.ht - Q(static_cast<double>((g.ht - g.hl) * g.TX), g.D));
        const bool below = static_cast<double>(H) < static_cast<double>(g.S);
        if (firstPath == 11) {
            if (rh > static_cast<double>(g.TLt) && below) r.over = true;
            if (!exists) {
                if (rh > static_cast<double>(top) && below) r.over = true;
                return;
            }
        }
        if (!exists) return;
        r.addPlan({g.T(), P(g.Tx + rs, sideY), g.L()});
        if (throughPasses(g, H)) {
            r.addVert({g.Te(), g.Le()});
            r.through = true;
        }
        overPart(g, r, H, [&](PairRays *out, bool clears) {
            if (!out) return;
            if (clears)
                out->addVert({g.Te(), g.Le()});
            else
                out->addVert({g.Te(), g.Edge(), g.Le()});
        });
        return;
    }

    if (!exists) return;
    const bool withCeiling = form == 1;
    const LL rv = withCeiling
                      ? Round(Q(static_cast<double>(g.D * (g.C - g.ht)), 2 * g.C - g.ht - g.hl))
                      : Round(Q(static_cast<double>(g.D * g.ht), g.ht + g.hl));
    const LL P2 = g.Tx + rv;
    const LL z = withCeiling ? g.C : 0;  // height of the ceiling or floor point
    const bool rvTalkerSide = rv < g.TX;
    const float H = withCeiling ? ceilingH(g, rv) : floorH(g, rv);
    const double h = H;
    const double Sd = static_cast<double>(g.S);

    r.addPlan({g.T(), P(g.Tx + rs, sideY), g.L()});
    if (throughPasses(g, H)) {
        r.addVert({g.Te(), P(P2, z), g.Le()});
        r.through = true;
    }

    const bool talkerSurface = !listenerSurface;
    // Where the over part needs the ray to pass below the top of the separating element.
    bool needsBelow = false;
    if (firstPath == 19 && talkerSurface && struckPanel && !rvTalkerSide) needsBelow = true;
    if (firstPath == 21) {
        if (listenerSurface && reflectingWall && rvTalkerSide) needsBelow = true;
        if (talkerSurface && struckPanel && !rvTalkerSide) needsBelow = true;
        if (talkerSurface && reflectingWall && rvTalkerSide) needsBelow = true;
    }
    if (!(g.S < g.C)) return;
    if (needsBelow && !(h < Sd)) return;
    r.over = true;

    auto x2 = [&] { return withCeiling ? ceilingX2(g, rv) : floorX2(g, rv); };
    if (!g.openPlan) {
        x2();
        return;
    }

    // The ordinary rays of a single ceiling or floor reflection through x2.
    auto openRay = [&] { r.addVert({g.Te(), P(x2(), z), g.Le()}); };
    auto diffractionRay = [&] {
        const LL x = x2();
        if (rvTalkerSide)
            r.addVert({g.Te(), P(x, z), g.Edge(), g.Le()});
        else
            r.addVert({g.Te(), g.Edge(), P(x, z), g.Le()});
    };

    if (firstPath == 13 && talkerSurface && struckPanel && !rvTalkerSide) {
        // The open ray only when the ray passes strictly above the top, through P2.
        if (h > Sd) {
            x2();
            r.addVert({g.Te(), P(P2, z), g.Le()});
        } else {
            diffractionRay();
        }
        return;
    }
    if (firstPath == 19 && talkerSurface && struckPanel && !rvTalkerSide) {
        x2();
        r.addVert({g.Te(), g.Edge(), P(P2, z), g.Le()});
        return;
    }
    if (firstPath == 21 && listenerSurface && struckPanel && !rvTalkerSide) {
        x2();
        if (h >= Sd)
            r.addVert({g.Te(), P(P2, 0), g.Le()});
        else
            r.addVert({g.Te(), g.Edge(), P(P2, 0), g.Le()});
        return;
    }
    if (h >= Sd)
        openRay();
    else
        diffractionRay();
}

}  // namespace

void directAndSurfaceRays(int firstPath, const Context &g, PairRays &r) {
    switch (firstPath) {
    case 1: direct(g, r); break;
    case 3: ceiling(g, r); break;
    case 5: floor(g, r); break;
    case 7: floorThenCeiling(g, r); break;
    case 9: ceilingThenFloor(g, r); break;
    default: side(firstPath, g, r); break;
    }
}

}  // namespace calyx::rays
