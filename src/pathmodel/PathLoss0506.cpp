// Paths 5 and 6: one reflection from the floor, through the separating element (5) or over its
// top (6). The talker's image lies Ht below the floor.

#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx {

namespace {

using kernel::dbl;

// Positions are plan distances from the talker along the line to the listener: m is the element, f
// and f6 the floor points of paths 5 and 6. Whether f lies before or beyond m selects the formulas
// for crossing height, edge detour and path 6's directivity.
void floorPair(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
               PathTexts &PathText, LossCap &cap) {
    using namespace reflected;
    const DesignRecord &ds = env.design;

    const Integer T = ElementTop(ds);
    const Long Ht = ds.TalkerHeight;
    const Long Hl = ds.ListenerHeight;

    const PlanLine line = TalkerListenerLine(ds);
    const auto &[Dx, Dy, d, m, yc] = line;

    // Path 5 and its floor point.
    const Long Hf = add32(Ht, Hl);
    const float L5 = PlanDistance(d, Hf);
    // Similar triangles on the unfolded line: d = 120, Ht = 40 and Hl = 20 give f = 120 * 40 / 60
    // = 80.
    const float f = toSingle(checkedDiv(dbl(d) * Ht, static_cast<double>(Hf)));
    const float fx = toSingle(checkedDiv(dbl(f) * Dx, dbl(d)));
    const float fy = toSingle(checkedDiv(dbl(f) * Dy, dbl(d)));
    const float G = PlanDistance(f, Ht);
    const float S5 = SpreadingLoss(env, L5);

    BandLoss Dir5, Dir6;
    // The rise is negative because the voice leaves downward; converting Ht before negating it
    // keeps the sign change out of integer arithmetic.
    PathDirectivity(ds.TalkerFacing, fx, fy, static_cast<float>(-static_cast<double>(Ht)), G, Dir5);

    const char *K5;
    float Hc, f6, a, b, A, B, L;
    if (m >= f) {
        // The floor point comes before the element.
        K5 = "talker side";
        // The ray climbs from 0 at f to Hl at d: with f = 80 and m = 100, Hc = 20 * 20 / 40 = 10.
        Hc = toSingle(checkedDiv(dbl(m - f) * Hl, dbl(d - f)));
        // Aims the talker's image at the top edge instead of the listener: T = 60 gives f6 = 100 *
        // 40 / 100 = 40.
        f6 = toSingle(checkedDiv(dbl(m) * Ht, static_cast<double>(add32(Ht, T))));
        a = PlanDistance(f6, Ht);
        b = PlanDistance(d - f6, Hl);
        PathDirectivity(ds.TalkerFacing, toSingle(checkedDiv(dbl(f6) * Dx, dbl(d))),
                        toSingle(checkedDiv(dbl(f6) * Dy, dbl(d))),
                        static_cast<float>(-static_cast<double>(Ht)), a, Dir6);
        A = PlanDistance(m - f6, T);
        B = PlanDistance(d - m, sub32(T, Hl));
        // A and B run from the floor point over the edge to the listener; L is the direct leg they
        // replace.
        L = b;
    } else {
        K5 = "listener side";
        // Here the ray is still descending: m = 20 and f = 80 give Hc = 0.75 * 40 = 30.
        Hc = toSingle((1.0 - checkedDiv(dbl(m), dbl(f))) * Ht);
        f6 = toSingle(dbl(m) + checkedDiv(dbl(d - m) * T, static_cast<double>(add32(T, Hl))));
        a = PlanDistance(f6, Ht);
        b = PlanDistance(d - f6, Hl);
        // Dir5 must already be filled here, and this call is the branch's only source for Dir6.
        A = TowardEdge(ds, line, T, Ht, Hc, Dir5, Dir6);
        B = PlanDistance(f6 - m, T);
        L = a;
    }
    const char *K6 = m >= f6 ? "talker side" : "listener side";
    const float F = FresnelFactorOf(A, B, L, T, Hc);
    // Spreading uses the two straight legs through f6, without the detour over the edge.
    const float S6 = SpreadingLoss(env, toSingle(dbl(a) + dbl(b)));

    ElementWordArray words;
    // The element losses land in the output spectra, which the band loop then reads and overwrites
    // in place.
    SeparatingElementLoss(env, Hc, F, FirstPathLoss, SecondPathLoss, words);

    if (env.describe) {
        const std::string &W1 = words(1);
        const std::string &W2 = words(2);
        PathText(5) = W1.empty() ? std::string()
                      : m >= f   ? "Reflection from " + std::string(K5) + " floor then " + W1
                                 : "Transmission " + W1 + " then reflection from " + K5 + " floor";
        PathText(6) = W2.empty() ? std::string()
                      : m >= f6  ? "Reflection from " + std::string(K6) + " floor then " + W2
                                 : OpeningWord(W2) + " then reflection from " + K6 + " floor";
    }

    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        // The transmission path keeps its spreading and the floor when the talker sits in a
        // closed office; only the directivity is dropped.
        float first = S5 + FirstPathLoss(n) + ds.FloorReflLoss(n);
        if (ds.TalkerOpen) first += Dir5(n);
        // Unlike path 5, path 6 keeps its directivity whatever TalkerOpen says.
        const float second = S6 + SecondPathLoss(n) + Dir6(n) + ds.FloorReflLoss(n);
        FirstPathLoss(n) = cap(first);
        SecondPathLoss(n) = cap(second);
    }
}

}  // namespace

void PathLoss0506(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss0506", false, FirstPathLoss, SecondPathLoss, ErrorText,
                [&](LossCap &cap) { floorPair(env, FirstPathLoss, SecondPathLoss, PathText, cap); });
}

}  // namespace calyx
