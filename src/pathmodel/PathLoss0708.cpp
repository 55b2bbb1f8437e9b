// Paths 7 and 8: a reflection from the floor, then one from the ceiling, through the
// separating element (7) or over its top (8). The odd path is the straight line unfolded
// through both reflections; where it meets the element's plane decides the even path's route.

#include <algorithm>
#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

namespace {

using kernel::dbl;

void floorCeilingPair(const PathEnv &env, BandSpectrum &FirstPathLoss,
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

    // Down to the floor, up to the ceiling, down to the ear.
    const float V = toSingle(dbl(hT) + 2.0 * dbl(H) - dbl(hL));
    g.Lo = PlanDistance(D, V);
    const float dF = g.dF = singleQuotient(dbl(D) * dbl(hT), dbl(V));
    const float dC = g.dC = singleQuotient(dbl(D) * (dbl(hT) + dbl(H)), dbl(V));

    auto toward = [&](float s, float rise, float (&dir)[3], float &length) {
        reflected::FloorCeilingToward(g, s, rise, dir, length);
    };
    toward(dF, -hT, g.oddDir, g.oddDirLength);

    float f, c, z, A, B, L;
    int route;
    if (dT < dF) {
        route = 1;
        // Case 1: the crossing lies before the floor point; path 8 goes talker, edge, floor,
        // ceiling, listener.
        z = toSingle(dbl(hT) * (1.0 - checkedDiv(dbl(dT), dbl(dF))));
        const double den = dbl(P) + 2.0 * dbl(H) - dbl(hL);
        f = toSingle(dbl(dT) + checkedDiv(dbl(D - dT) * dbl(P), den));
        c = toSingle(dbl(dT) + checkedDiv(dbl(D - dT) * (dbl(P) + dbl(H)), den));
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
        B = PlanDistance(f - dT, P);
        L = PlanDistance(f, hT);
    } else if (dT < dC) {
        route = 2;
        // Case 2: talker, floor, edge, ceiling, listener.
        z = singleQuotient(dbl(dT - dF) * dbl(H), dbl(dC - dF));
        f = singleQuotient(dbl(dT) * dbl(hT), dbl(hT) + dbl(P));
        c = toSingle(dbl(dT) + checkedDiv(dbl(D - dT) * (dbl(H) - dbl(P)),
                                          2.0 * dbl(H) - dbl(P) - dbl(hL)));
        toward(f, -hT, g.evenDir, g.evenDirLength);
        A = PlanDistance(dT - f, P);
        B = PlanDistance(c - dT, dbl(H - P));
        L = PlanDistance(c - f, H);
    } else {
        route = 3;
        // Case 3: talker, floor, ceiling, edge, listener.
        z = toSingle(dbl(H) - checkedDiv(dbl(dT - dC) * dbl(H - hL), dbl(D - dC)));
        const double den = dbl(hT) + 2.0 * dbl(H) - dbl(P);
        f = singleQuotient(dbl(dT) * dbl(hT), den);
        c = singleQuotient(dbl(dT) * (dbl(hT) + dbl(H)), den);
        toward(f, -hT, g.evenDir, g.evenDirLength);
        A = PlanDistance(dT - c, dbl(H - P));
        B = PlanDistance(D - dT, dbl(P - hL));
        L = PlanDistance(D - c, dbl(H - hL));
    }
    g.fEven = f;
    g.cEven = c;
    g.crossingHeight = z;
    g.fresnel = FresnelFactorOf(A, B, L, P, z);
    if (route != 3)
        g.evenLength = toSingle(dbl(PlanDistance(f, hT)) + dbl(PlanDistance(c - f, H)) +
                                dbl(PlanDistance(D - c, dbl(H - hL))));
    else
        g.evenLength = toSingle(dbl(PlanDistance(c, dbl(H + hT))) +
                                dbl(PlanDistance(D - c, dbl(H - hL))));

    reflected::FloorCeilingPairLoss(env, g, 7, FirstPathLoss, SecondPathLoss, PathText, cap);
}

}  // namespace

void PathLoss0708(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss0708", false, FirstPathLoss, SecondPathLoss, ErrorText,
                [&](LossCap &cap) { floorCeilingPair(env, FirstPathLoss, SecondPathLoss, PathText, cap); });
}

}  // namespace calyx
