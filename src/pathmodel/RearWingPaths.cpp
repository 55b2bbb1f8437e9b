// The rear-and-wing pairs (paths 29 to 32): the talker's voice reflects from the talker's rear
// wall or panel and from a wing surface, and passes through (odd path) or over (even path) the
// separating element.
//
// Unfolded in both planes: the talker's mouth mirrored in the rear plane and in the wing plane
// stands at x = -(2 TalkerLength - TalkerX) and y = -TalkerY (left wing, y = 0) or
// y = 2 TalkerWidth - TalkerY (right wing), and the path becomes a straight plan line from that
// image to the listener. The two reflections turn the plan direction but do not change heights;
// points are given by their plan distance from the image.

#include <string>

#include "pathmodel/RearPaths.h"

namespace calyx::rear {

void RearWingPairLoss(const PathEnv &env, reflected::WingSide Side, int OddPath,
                      BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                      PathTexts &PathText, LossCap &cap) {
    const bool left = Side == reflected::WingSide::Left;
    const DesignRecord &d = env.design;
    const float S = ElementTop(d);
    const float Th = static_cast<float>(d.TalkerHeight);
    const float Lh = static_cast<float>(d.ListenerHeight);
    const double dTh = Th, dLh = Lh, dS = S;

    const TalkerRearImage image = TalkerRearImageOf(d);
    const Long imageX = image.imageX, rearX = image.rearX;

    const float X = wholeSum(static_cast<double>(imageX) + d.ListenerX);
    // The plan offset of the image from the wing plane (wingY) and from the listener (Yi).
    // Twice the width is formed as a 16-bit whole number, like twice the depth.
    Long wingY;
    float Yi;
    if (left) {
        wingY = d.TalkerY;
        Yi = wholeSum(static_cast<double>(d.TalkerY) + d.ListenerY);
    } else {
        const Integer twoWidth = int16Checked(2LL * d.TalkerWidth);
        wingY = toLong(static_cast<double>(d.TalkerWidth) - d.TalkerY);
        Yi = wholeSum(static_cast<double>(twoWidth) - d.TalkerY - d.ListenerY);
    }
    const float R = PlanDistance(X, Yi);
    const float dc = toSingle(quotient(static_cast<double>(R) * imageX, X));
    const float dr = toSingle(quotient(static_cast<double>(R) * rearX, X));
    const float dw = toSingle(quotient(static_cast<double>(R) * wingY, Yi));
    const float L = PlanDistance(R, dLh - dTh);

    // Heights of the straight odd path and of the even path through E.
    auto oddHeight = [&](float dist) {
        return toSingle(dTh + quotient((dLh - dTh) * dist, R));
    };
    auto evenHeight = [&](float dist) {
        if (dist <= dc) return toSingle(dTh + quotient((dS - dTh) * dist, dc));
        return toSingle(dS - quotient((dS - dLh) * (static_cast<double>(dist) - dc),
                                        static_cast<double>(R) - dc));
    };
    const float crossing = oddHeight(dc);
    const float rearOdd = oddHeight(dr), rearEven = evenHeight(dr);
    const float wingOdd = oddHeight(dw), wingEven = evenHeight(dw);

    // Beyond the element the listener's wing surface reflects, else the talker's.
    const bool listenerSide = dw > dc;
    const reflected::WingSurface wing = reflected::WingSurfaceOf(d, Side, listenerSide);
    const char *side = wing.name;
    const Integer wingKind = wing.kind, wingTop = wing.top;

    // The double image radiates with the talker's facing turned half round.
    const Integer facing = MirrorFacingRearWing(d.TalkerFacing);
    BandLoss dirOdd, dirEven;
    PathDirectivity(facing, X, left ? Yi : -Yi, Lh - Th, L, dirOdd);
    const float imageToE = PlanDistance(dc, dS - dTh);
    // Toward E, seen from the image on the talker's side. On the right, when the wing
    // reflection lies beyond the element, the crossing point's y is taken back across the wing
    // plane (2W - y) less the image's y.
    const double acrossY = quotient(static_cast<double>(dc) * Yi, R);
    float ey;
    if (left)
        ey = toSingle(acrossY);
    else
        ey = listenerSide ? toSingle(acrossY - 2.0 * wingY) : toSingle(-acrossY);
    PathDirectivity(facing, static_cast<float>(imageX), ey, S - Th, imageToE, dirEven);

    const float spread = SpreadingLoss(env, L);
    const float eToListener = PlanDistance(static_cast<double>(R) - dc, dS - dLh);
    const float fresnel = FresnelFactorOf(imageToE, eToListener, L, S, crossing);

    const Integer rearTop = d.ClearPanels ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
    BandLoss rearLossOdd, rearLossEven, wingLossOdd, wingLossEven;
    std::string b1, b2, w1, w2;
    VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rearOdd, 0.0f, rearLossOdd, b1);
    VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rearEven, 0.0f, rearLossEven, b2);
    VerticalReflectionLoss(env, wingKind, wingTop, wingOdd, 0.0f, wingLossOdd, w1);
    VerticalReflectionLoss(env, wingKind, wingTop, wingEven, 0.0f, wingLossEven, w2);

    ElementWordArray words;
    SeparatingElementLoss(env, crossing, fresnel, FirstPathLoss, SecondPathLoss, words);

    const int EvenPath = OddPath + 1;
    if (env.describe) {
        if (words(1).empty() || b1.empty() || w1.empty())
            PathText(OddPath).clear();
        else if (dc < dw)
            PathText(OddPath) = "Reflection from rear talker " + b1 + ", then transmission " +
                                words(1) + ", then reflection from " + side + " " + w1;
        else
            PathText(OddPath) = "Reflection from rear talker " + b1 + " and reflection from " +
                                side + " " + w1 + ", then transmission " + words(1);
        if (words(2).empty() || b2.empty() || w2.empty())
            PathText(EvenPath).clear();
        else if (dc < dw)
            PathText(EvenPath) = "Reflection from rear talker " + b2 + ", then " + words(2) +
                                 ", then reflection from " + side + " " + w2;
        else
            PathText(EvenPath) = "Reflection from rear talker " + b2 + " and reflection from " +
                                 side + " " + w2 + ", then " + words(2);
    }

    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        FirstPathLoss(n) =
            cap(FirstPathLoss(n) + spread + dirOdd(n) + wingLossOdd(n) + rearLossOdd(n));
        SecondPathLoss(n) =
            cap(SecondPathLoss(n) + spread + dirEven(n) + wingLossEven(n) + rearLossEven(n));
    }
}

}  // namespace calyx::rear
