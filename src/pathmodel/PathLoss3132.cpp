// Paths 31 and 32: the talker's voice reflects from the talker's rear wall or panel and from
// the right wing surface (the plane y = TalkerWidth), and passes through (31) or over (32) the
// separating element.
//
// Unfolded in both planes: the talker's mouth mirrored in the rear plane and in the right plane
// stands at x = -(2 TalkerLength - TalkerX), y = 2 TalkerWidth - TalkerY, and the path becomes
// a straight plan line from that image to the listener. The two reflections turn the plan direction but do not
// change heights; points are given by their plan distance from the image.

#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Quotients are formed in double from Single operands; the result is stored as Single.
double quotient(double a, double b) { return checkedDiv(a, b); }

// Sums of whole-inch values are formed in 32-bit whole numbers (an overflow is a fault).
float wholeSum(double v) { return static_cast<float>(toLong(v)); }

}  // namespace

void PathLoss3132(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss3132", false, FirstPathLoss, SecondPathLoss, ErrorText, [&] {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh, dS = S;

        const Integer twoLength = int16Checked(2LL * d.TalkerLength);
        const Long imageX = toLong(static_cast<double>(twoLength) - d.TalkerX);
        const Long rearX = toLong(static_cast<double>(d.TalkerLength) - d.TalkerX);

        const float X = wholeSum(static_cast<double>(imageX) + d.ListenerX);
        // Twice the width is formed as a 16-bit whole number, like twice the depth.
        const Integer twoWidth = int16Checked(2LL * d.TalkerWidth);
        const Long wingY = toLong(static_cast<double>(d.TalkerWidth) - d.TalkerY);
        const float Yi = wholeSum(static_cast<double>(twoWidth) - d.TalkerY - d.ListenerY);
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

        // Beyond the element the listener's right surface reflects, else the talker's.
        const bool listenerSide = dw > dc;
        const std::string side = listenerSide ? "right listener side" : "right talker side";
        const Integer wingKind = listenerSide ? d.ListenerRightKind : d.TalkerRightKind;
        const Integer wingTop =
            listenerSide ? (d.ClearPanels ? d.ListenerRightClearHeight : d.ListenerRightPanelHeight)
                         : (d.ClearPanels ? d.TalkerRightClearHeight : d.TalkerRightPanelHeight);

        // The double image radiates with the talker's facing turned half round.
        const Integer facing = MirrorFacingRearWing(d.TalkerFacing);
        BandLoss dirOdd, dirEven;
        PathDirectivity(facing, X, -Yi, Lh - Th, L, dirOdd);
        const float imageToE = PlanDistance(dc, dS - dTh);
        // Toward E: seen from the image on the talker's side; when the wing reflection lies
        // beyond the element, the crossing point's y is taken back across the wing plane
        // (2W - y) less the image's y.
        const double acrossY = quotient(static_cast<double>(dc) * Yi, R);
        const float ey = listenerSide ? toSingle(acrossY - 2.0 * wingY) : toSingle(-acrossY);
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

        if (words(1).empty() || b1.empty() || w1.empty())
            PathText(31).clear();
        else if (dc < dw)
            PathText(31) = "Reflection from rear talker " + b1 + ", then transmission " + words(1) +
                           ", then reflection from " + side + " " + w1;
        else
            PathText(31) = "Reflection from rear talker " + b1 + " and reflection from " + side +
                           " " + w1 + ", then transmission " + words(1);
        if (words(2).empty() || b2.empty() || w2.empty())
            PathText(32).clear();
        else if (dc < dw)
            PathText(32) = "Reflection from rear talker " + b2 + ", then " + words(2) +
                           ", then reflection from " + side + " " + w2;
        else
            PathText(32) = "Reflection from rear talker " + b2 + " and reflection from " + side +
                           " " + w2 + ", then " + words(2);

        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            FirstPathLoss(n) =
                CapLoss(FirstPathLoss(n) + spread + dirOdd(n) + wingLossOdd(n) + rearLossOdd(n));
            SecondPathLoss(n) =
                CapLoss(SecondPathLoss(n) + spread + dirEven(n) + wingLossEven(n) + rearLossEven(n));
        }
    });
}

}  // namespace calyx
