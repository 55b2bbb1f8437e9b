// Paths 9 and 10: a reflection from the ceiling, then one from the floor, through the
// separating element (9) or over its top (10). The odd path is the straight line unfolded
// through both reflections; where it meets the element's plane decides the even path's route.

#include <algorithm>
#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

namespace {

using kernel::dbl;

void ceilingFloorPair(const PathEnv &env, BandSpectrum &FirstPathLoss,
                      BandSpectrum &SecondPathLoss, PathTexts &PathText, LossCap &cap) {
    const DesignRecord &ds = env.design;
    reflected::FloorCeilingGeometry g;

    const float hT = static_cast<float>(ds.TalkerHeight);
    const float hL = static_cast<float>(ds.ListenerHeight);
    const float H = static_cast<float>(CeilingHeight(ds));
    const float P = ElementTop(ds);
    const float talkerX = static_cast<float>(ds.TalkerX);

    reflected::FloorCeilingPlanLine(ds, g);
    const float D = g.D, dT = g.dT;

    // Up to the ceiling, down to the floor, up to the ear.
    const float V = toSingle(2.0 * dbl(H) - dbl(hT) + dbl(hL));
    g.Lo = PlanDistance(D, V);
    const float dC = g.dC = singleQuotient(dbl(D) * (dbl(H) - dbl(hT)), dbl(V));
    const float dF = g.dF = singleQuotient(dbl(D) * (2.0 * dbl(H) - dbl(hT)), dbl(V));

    auto toward = [&](float s, float rise, float (&dir)[3], float &length) {
        reflected::FloorCeilingToward(g, s, rise, dir, length);
    };
    const float up = H - hT;  // mouth to ceiling
    toward(dC, up, g.oddDir, g.oddDirLength);

    float f, c, z, A, B, L;
    int route;
    if (dT <= dC) {
        route = 1;
        // Case 1: the crossing lies before the ceiling point; path 10 goes talker, edge,
        // ceiling, floor, listener.
        z = toSingle(dbl(hT) + checkedDiv(dbl(dT) * dbl(up), dbl(dC)));
        const double den = 2.0 * dbl(H) - dbl(P) + dbl(hL);
        c = toSingle(dbl(dT) + checkedDiv(dbl(D - dT) * (dbl(H) - dbl(P)), den));
        f = toSingle(dbl(dT) + checkedDiv(dbl(D - dT) * (2.0 * dbl(H) - dbl(P)), den));
        if (z < P) {
            g.evenDir[0] = talkerX;
            g.evenDir[1] = singleQuotient(dbl(dT) * dbl(g.Y), dbl(D));
            g.evenDir[2] = P - hT;
            g.evenDirLength = PlanDistance(dT, dbl(P - hT));
        } else {
            std::copy(g.oddDir, g.oddDir + 3, g.evenDir);
            g.evenDirLength = g.oddDirLength;
        }
        A = PlanDistance(dT, dbl(P - hT));
        B = PlanDistance(c - dT, dbl(H - P));
        L = PlanDistance(c, up);
    } else if (dT <= dF) {
        route = 2;
        // Case 2: talker, ceiling, edge, floor, listener.
        z = toSingle(dbl(H) * (1.0 - checkedDiv(dbl(dT - dC), dbl(dF - dC))));
        c = singleQuotient(dbl(dT) * dbl(up), 2.0 * dbl(H) - dbl(hT) - dbl(P));
        f = toSingle(dbl(dT) + checkedDiv(dbl(D - dT) * dbl(P), dbl(P) + dbl(hL)));
        toward(c, up, g.evenDir, g.evenDirLength);
        A = PlanDistance(dT - c, dbl(H - P));
        B = PlanDistance(f - dT, P);
        L = PlanDistance(f - c, H);
    } else {
        route = 3;
        // Case 3: talker, ceiling, floor, edge, listener.
        z = singleQuotient(dbl(dT - dF) * dbl(hL), dbl(D - dF));
        const double den = 2.0 * dbl(H) - dbl(hT) + dbl(P);
        c = singleQuotient(dbl(dT) * dbl(up), den);
        f = singleQuotient(dbl(dT) * (2.0 * dbl(H) - dbl(hT)), den);
        toward(c, up, g.evenDir, g.evenDirLength);
        A = PlanDistance(dT - f, P);
        B = PlanDistance(D - dT, dbl(P - hL));
        L = PlanDistance(D - f, hL);
    }
    g.fEven = f;
    g.cEven = c;
    g.crossingHeight = z;
    g.fresnel = FresnelFactorOf(A, B, L, P, z);
    switch (route) {
    case 1:
        g.evenLength = toSingle(dbl(PlanDistance(c, up)) + dbl(PlanDistance(D - c, dbl(H + hL))));
        break;
    case 2:
        g.evenLength = toSingle(dbl(PlanDistance(c, up)) + dbl(PlanDistance(f - c, H)) +
                                dbl(PlanDistance(D - f, hL)));
        break;
    default:
        g.evenLength = toSingle(dbl(PlanDistance(f, 2.0 * dbl(H) - dbl(hT))) +
                                dbl(PlanDistance(D - f, hL)));
        break;
    }

    reflected::FloorCeilingPairLoss(env, g, 9, FirstPathLoss, SecondPathLoss, PathText, cap);
}

}  // namespace

void PathLoss0910(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss0910", false, FirstPathLoss, SecondPathLoss, ErrorText,
                [&](LossCap &cap) { ceilingFloorPair(env, FirstPathLoss, SecondPathLoss, PathText, cap); });
}

}  // namespace calyx
