// Paths 3 and 4: one reflection from the ceiling, through the separating element (3) or over
// its top (4). The talker's image lies 2H - Ht above the floor; the ceiling point of path 3 is
// where the straight line from that image to the listener meets the ceiling.

#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

namespace {

using kernel::dbl;

void ceilingPair(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                 PathTexts &PathText, LossCap &cap) {
    using namespace reflected;
    const DesignRecord &ds = env.design;

    const Long H = CeilingHeight(ds);
    const std::string C = ds.SuspendedCeiling ? "suspended" : "structural";
    const Integer T = ElementTop(ds);
    const Long Ht = ds.TalkerHeight;
    const Long Hl = ds.ListenerHeight;

    // Plan geometry of the talker-listener line.
    const PlanLine line = TalkerListenerLine(ds);
    const auto &[Dx, Dy, d, m, yc] = line;

    // Path 3 and its ceiling point.
    const Long rise = sub32(H, Ht);                       // mouth to ceiling
    const Long fall = sub32(H, Hl);                       // ceiling to ear
    const Long Hu = sub32(sub32(mul32(2, H), Ht), Hl);  // unfolded height difference
    const float L3 = PlanDistance(d, Hu);
    const float r = toSingle(checkedDiv(dbl(d) * rise, static_cast<double>(Hu)));
    const float rx = toSingle(checkedDiv(dbl(r) * Dx, dbl(d)));
    const float ry = toSingle(checkedDiv(dbl(r) * Dy, dbl(d)));
    const float G = PlanDistance(r, rise);
    const float S3 = SpreadingLoss(env, L3);

    BandLoss Dir3, Dir4;
    PathDirectivity(ds.TalkerFacing, rx, ry, static_cast<float>(rise), G, Dir3);

    float Hc, r4, a, b, A, B, L;
    if (m > r) {
        // The ceiling point comes before the element: the path meets it on its way down.
        Hc = toSingle(H - checkedDiv(static_cast<double>(fall) * (m - r), dbl(d - r)));
        r4 = toSingle(checkedDiv(dbl(m) * rise,
                                 static_cast<double>(sub32(sub32(mul32(2, H), Ht), T))));
        a = PlanDistance(r4, rise);
        b = PlanDistance(d - r4, fall);
        PathDirectivity(ds.TalkerFacing, toSingle(checkedDiv(dbl(r4) * Dx, dbl(d))),
                        toSingle(checkedDiv(dbl(r4) * Dy, dbl(d))), static_cast<float>(rise), a,
                        Dir4);
        A = PlanDistance(m - r4, sub32(H, T));
        B = PlanDistance(d - m, sub32(T, Hl));
        L = b;
    } else {
        // The path meets the element on its way up.
        Hc = toSingle(Ht + checkedDiv(static_cast<double>(rise) * m, dbl(r)));
        r4 = toSingle(dbl(m) + checkedDiv(dbl(d - m) * sub32(H, T),
                                          static_cast<double>(sub32(sub32(mul32(2, H), T), Hl))));
        a = PlanDistance(r4, rise);
        b = PlanDistance(d - r4, fall);
        A = TowardEdge(ds, line, T, Ht, Hc, Dir3, Dir4);
        B = PlanDistance(r4 - m, sub32(H, T));
        L = a;
    }
    const float F = FresnelFactorOf(A, B, L, T, Hc);
    const float S4 = SpreadingLoss(env, toSingle(dbl(a) + dbl(b)));

    BandLoss Tr;
    ElementWordArray words;
    SeparatingElementLoss(env, Hc, F, Tr, SecondPathLoss, words);

    BandLoss R3, R4;
    CeilingReflectionLoss(env, toSingle(dbl(rx) - ds.TalkerX), toSingle(ds.TalkerY + dbl(ry)), R3);
    CeilingReflectionLoss(env,
                          toSingle(checkedDiv(dbl(r4) * Dx, dbl(d)) - ds.TalkerX),
                          toSingle(ds.TalkerY + checkedDiv(dbl(r4) * Dy, dbl(d))), R4);

    // Descriptions: both follow whether path 4's ceiling point fell on the light fixture.
    if (env.describe) {
        const std::string &W1 = words(1);
        const std::string &W2 = words(2);
        const bool reflectionFirst = m >= r;
        std::string text3, text4;
        if (env.LightHit) {
            text3 = reflectionFirst
                        ? "Reflection from ceiling light fixture, then transmission " + W1
                        : "Transmission " + W1 + " then reflection from ceiling light fixture";
            text4 = reflectionFirst ? "Reflection from ceiling light fixture, then " + W2
                                    : OpeningWord(W2) + " then reflection from ceiling light fixture";
        } else {
            text3 = reflectionFirst ? "Reflection from " + C + " ceiling, then transmission " + W1
                                    : "Transmission " + W1 + " then reflection from " + C + " ceiling.";
            text4 = reflectionFirst ? "Reflection from " + C + " ceiling, then " + W2
                                    : OpeningWord(W2) + " then reflection from " + C + " ceiling.";
        }
        PathText(3) = W1.empty() ? std::string() : text3;
        PathText(4) = W2.empty() ? std::string() : text4;
    }

    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        float first, second;
        if (ds.SuspendedCeiling) {
            first = S3 + Tr(n) + R3(n);
            if (ds.TalkerOpen) first += Dir3(n);
            second = S4 + SecondPathLoss(n) + Dir4(n) + R4(n);
        } else {
            // A structural ceiling adds no reflection loss; path 3's directivity follows the
            // office type here, not whether the talker sits in the open.
            first = S3 + Tr(n);
            if (ds.OfficeType <= 5) first += Dir3(n);
            second = S4 + SecondPathLoss(n) + Dir4(n);
        }
        FirstPathLoss(n) = cap(first);
        SecondPathLoss(n) = cap(second);
    }
}

}  // namespace

void PathLoss0304(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss0304", false, FirstPathLoss, SecondPathLoss, ErrorText,
                [&](LossCap &cap) { ceilingPair(env, FirstPathLoss, SecondPathLoss, PathText, cap); });
}

}  // namespace calyx
