// Paths 23 and 24: the talker's voice reflects from the talker's rear wall or panel and then
// passes through (23) or over (24) the separating element.
//
// The path is unfolded in the rear plane x = -TalkerLength: the talker's mouth is mirrored to
// x = -(2 TalkerLength - TalkerX) and the path becomes a straight plan line from that image to
// the listener. Points along it are given by their plan distance from the image.

#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Quotients are formed in double from Single operands; the result is stored as Single.
double quotient(double a, double b) { return checkedDiv(a, b); }

// Sums of whole-inch values are formed in 32-bit whole numbers (an overflow is a fault).
float wholeSum(double v) { return static_cast<float>(toLong(v)); }

}  // namespace

void PathLoss2324(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss2324", false, FirstPathLoss, SecondPathLoss, ErrorText, [&] {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);

        // Twice the depth is formed as a 16-bit whole number, the rest in 32 bits.
        const Integer twoLength = int16Checked(2LL * d.TalkerLength);
        const Long imageX = toLong(static_cast<double>(twoLength) - d.TalkerX);
        const Long rearX = toLong(static_cast<double>(d.TalkerLength) - d.TalkerX);

        struct {
            float X, dy, R, dc, dr, yc, yr, L;
        } g{};
        g.X = wholeSum(static_cast<double>(imageX) + d.ListenerX);
        g.dy = wholeSum(static_cast<double>(d.ListenerY) - d.TalkerY);
        g.R = PlanDistance(g.X, g.dy);
        g.dc = toSingle(quotient(static_cast<double>(g.R) * imageX, g.X));
        g.dr = toSingle(quotient(static_cast<double>(g.R) * rearX, g.X));
        g.yc = toSingle(d.TalkerY + quotient(static_cast<double>(g.dc) * g.dy, g.R));
        g.yr = toSingle(d.TalkerY + quotient(static_cast<double>(g.dr) * g.dy, g.R));
        g.L = PlanDistance(g.R, static_cast<double>(Lh) - Th);

        const float crossing = toSingle(Th + quotient((static_cast<double>(Lh) - Th) * g.dc, g.R));
        const float rear23 = toSingle(Th + quotient((static_cast<double>(Lh) - Th) * g.dr, g.R));
        const float rear24 = toSingle(Th + quotient((static_cast<double>(S) - Th) * g.dr, g.dc));

        // The image radiates with the talker's facing mirrored front to back.
        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir23, dir24, refl23, refl24;
        PathDirectivity(facing, g.X, g.dy, Lh - Th, g.L, dir23);

        const float imageToE = PlanDistance(g.dc, static_cast<double>(S) - Th);
        const float rearPanel = d.TalkerRearPanelHeight;
        if (rear23 < rearPanel) {
            // Over the top of the rear panel, straight above the odd path's reflection point.
            const float toTop = PlanDistance(g.dr, static_cast<double>(rearPanel) - Th);
            PathDirectivity(facing, static_cast<float>(rearX), g.yr - static_cast<float>(d.TalkerY),
                            rearPanel - Th, toTop, dir24);
        } else if (crossing >= S) {
            dir24 = dir23;
        } else {
            PathDirectivity(facing, static_cast<float>(imageX), g.yc - static_cast<float>(d.TalkerY),
                            S - Th, imageToE, dir24);
        }

        // The diffraction path is spread over the straight length, not over its way across E.
        const float spread = SpreadingLoss(env, g.L);

        const float eToListener =
            PlanDistance(static_cast<double>(g.R) - g.dc, static_cast<double>(S) - Lh);
        const float fresnel = FresnelFactorOf(imageToE, eToListener, g.L, S, crossing);

        const Integer rearTop = d.ClearPanels ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear23, 0.0f, refl23, w1);
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear24, 0.0f, refl24, w2);

        ElementWordArray words;
        SeparatingElementLoss(env, crossing, fresnel, FirstPathLoss, SecondPathLoss, words);

        PathText(23) = (words(1).empty() || w1.empty())
                           ? std::string()
                           : "Reflection from rear talker " + w1 + ", then transmission " + words(1);
        PathText(24) = (words(2).empty() || w2.empty())
                           ? std::string()
                           : "Reflection from rear talker " + w2 + ", then " + words(2);

        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            FirstPathLoss(n) = CapLoss(FirstPathLoss(n) + spread + dir23(n) + refl23(n));
            SecondPathLoss(n) = CapLoss(SecondPathLoss(n) + spread + dir24(n) + refl24(n));
        }
    });
}

}  // namespace calyx
