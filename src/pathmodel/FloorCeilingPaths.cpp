// What the floor-to-ceiling and ceiling-to-floor pairs (paths 7 to 10) share once their
// geometry is known: the kernel calls, the descriptions and the band sums.

#include <string>

#include "pathmodel/Kernel.h"
#include "pathmodel/ReflectedPaths.h"

namespace calyx::reflected {

namespace {

using kernel::dbl;

// The reflections and the element along one path, ordered by plan distance. "Element first,
// floor before ceiling" and so on; anything else (the last order, or a tie) is the last form.
enum class Order { EFC, ECF, CEF, CFE, FEC, Other };

Order orderOf(float e, float f, float c) {
    if (e < f && f < c) return Order::EFC;
    if (e < c && c < f) return Order::ECF;
    if (c < e && e < f) return Order::CEF;
    if (c < f && f < e) return Order::CFE;
    if (f < e && e < c) return Order::FEC;
    return Order::Other;
}

}  // namespace

void FloorCeilingPlanLine(const DesignRecord &ds, FloorCeilingGeometry &g) {
    const float talkerX = static_cast<float>(ds.TalkerX);
    g.X = toSingle(static_cast<double>(ds.TalkerX) + ds.ListenerX);
    g.Y = toSingle(static_cast<double>(ds.ListenerY) - ds.TalkerY);
    g.D = PlanDistance(g.X, g.Y);
    g.dT = toSingle(checkedDiv(dbl(g.D) * dbl(talkerX), dbl(g.X)));
}

void FloorCeilingToward(const FloorCeilingGeometry &g, float s, float rise, float (&dir)[3],
                        float &length) {
    dir[0] = toSingle(checkedDiv(dbl(s) * dbl(g.X), dbl(g.D)));
    dir[1] = toSingle(checkedDiv(dbl(s) * dbl(g.Y), dbl(g.D)));
    dir[2] = rise;
    length = PlanDistance(s, rise);
}

void FloorCeilingPairLoss(const PathEnv &env, const FloorCeilingGeometry &g, int OddPath,
                          BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                          PathTexts &PathText, LossCap &cap) {
    const DesignRecord &ds = env.design;

    // The kernel calls, in their order: the last ceiling call leaves LightHit describing the
    // even path's ceiling point.
    const float spreadOdd = SpreadingLoss(env, g.Lo);
    BandLoss dirOdd, dirEven;
    PathDirectivity(ds.TalkerFacing, g.oddDir[0], g.oddDir[1], g.oddDir[2], g.oddDirLength,
                    dirOdd);
    PathDirectivity(ds.TalkerFacing, g.evenDir[0], g.evenDir[1], g.evenDir[2], g.evenDirLength,
                    dirEven);
    auto ceilingAt = [&](float s, BandLoss &out) {
        const float x = toSingle(-dbl(static_cast<float>(ds.TalkerX)) +
                                 checkedDiv(dbl(s) * dbl(g.X), dbl(g.D)));
        const float y = toSingle(dbl(static_cast<float>(ds.TalkerY)) +
                                 checkedDiv(dbl(s) * dbl(g.Y), dbl(g.D)));
        CeilingReflectionLoss(env, x, y, out);
    };
    BandLoss ceilOdd, ceilEven;
    ceilingAt(g.dC, ceilOdd);
    ceilingAt(g.cEven, ceilEven);
    const float spreadEven = SpreadingLoss(env, g.evenLength);
    ElementWordArray words;
    SeparatingElementLoss(env, g.crossingHeight, g.fresnel, FirstPathLoss, SecondPathLoss, words);

    if (env.describe) {
        // Descriptions: one ceiling word for both, chosen by the even path's ceiling point.
        const std::string Wc =
            env.LightHit ? std::string("ceiling light fixture")
                         : std::string(ds.SuspendedCeiling ? "suspended" : "structural") + " ceiling";
        const std::string &W1 = words(1);
        const std::string &W2 = words(2);
        const std::string W2D = OpeningWord(W2);

        std::string oddText;
        switch (orderOf(g.dT, g.dF, g.dC)) {
        case Order::EFC:
            oddText = "Transmission " + W1 + ", then reflection from floor, then reflection from " + Wc;
            break;
        case Order::ECF:
            oddText = "Transmission " + W1 + ", then reflection from " + Wc + ", then reflection from floor";
            break;
        case Order::CEF:
            oddText = "Reflection from " + Wc + ", then transmission " + W1 + ", then reflection from floor";
            break;
        case Order::CFE:
            oddText = "Reflection from " + Wc + ", then reflection from floor, then transmission " + W1;
            break;
        case Order::FEC:
            oddText = "Reflection from floor, then transmission " + W1 + ", then reflection from " + Wc;
            break;
        case Order::Other:
            oddText = "Reflection from floor, then reflection from " + Wc + ", then transmission " + W1;
            break;
        }
        std::string evenText;
        switch (orderOf(g.dT, g.fEven, g.cEven)) {
        case Order::EFC:
            evenText = W2D + ", then reflection from floor, then reflection from " + Wc;
            break;
        case Order::ECF:
            evenText = W2D + ", then reflection from " + Wc + ", then reflection from floor";
            break;
        case Order::CEF:
            evenText = "Reflection from " + Wc + ", then " + W2 + ", then reflection from floor";
            break;
        case Order::CFE:
            evenText = "Reflection from " + Wc + ", then reflection from floor, then " + W2;
            break;
        case Order::FEC:
            evenText = "Reflection from floor, then " + W2 + ", then reflection from " + Wc;
            break;
        case Order::Other:
            evenText = "Reflection from floor, then reflection from " + Wc + ", then " + W2;
            break;
        }
        PathText(OddPath) = W1.empty() ? std::string() : oddText;
        PathText(OddPath + 1) = W2.empty() ? std::string() : evenText;
    }

    // Band sums. The structural ceiling adds nothing; the odd path drops the talker's
    // directivity when the talker sits in a closed office.
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        float first = spreadOdd + FirstPathLoss(n);
        if (ds.TalkerOpen) first += dirOdd(n);
        if (ds.SuspendedCeiling) first += ceilOdd(n);
        first += ds.FloorReflLoss(n);
        float second = spreadEven + SecondPathLoss(n) + dirEven(n);
        if (ds.SuspendedCeiling) second += ceilEven(n);
        second += ds.FloorReflLoss(n);
        FirstPathLoss(n) = cap(first);
        SecondPathLoss(n) = cap(second);
    }
}

}  // namespace calyx::reflected
