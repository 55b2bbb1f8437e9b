// Paths 41 and 42: the right end of the separating element. No reflected path passes a gap on
// this side (path 41 is always absent); path 42 diffracts around the element's end at the
// right side of the offices, y = TalkerWidth.

#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Quotients (quotient) are formed in double from Single operands; the result is stored as Single.

using kernel::wholeSum;

}  // namespace

void PathLoss4142(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss4142", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh;
        const Integer W = d.TalkerWidth;
        const float TopR1 = d.ClearPanels ? d.TalkerRightClearHeight : d.TalkerRightPanelHeight;
        const float TopR2 = d.ClearPanels ? d.ListenerRightClearHeight : d.ListenerRightPanelHeight;

        const float X = wholeSum(static_cast<double>(d.TalkerX) + d.ListenerX);
        // The line is also unfolded in the right side plane, as for the right wing reflections;
        // with both persons in that plane (2W - TalkerY - ListenerY = 0) it has no reflection
        // point, which is a division by zero, and twice the width is a 16-bit whole number.
        const Integer twoWidth = int16Checked(2LL * W);
        const float Yr = wholeSum(static_cast<double>(twoWidth) - d.TalkerY - d.ListenerY);
        const float Rr = PlanDistance(X, Yr);
        [[maybe_unused]] const float dw =
            toSingle(quotient(static_cast<double>(Rr) * (static_cast<double>(W) - d.TalkerY), Yr));
        const float Hc = toSingle(dTh + quotient((dLh - dTh) * d.TalkerX, X));

        FirstPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
        if (env.describe) PathText(41).clear();

        if (!(Hc < S && Hc > TopR1 && Hc > TopR2)) {
            if (env.describe) PathText(42).clear();
            SecondPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            return;
        }
        // The edge point Q = (0, W, Hc), the right end of the element.
        const float A = SpaceDistance(static_cast<double>(d.TalkerX),
                                      static_cast<double>(W) - d.TalkerY, static_cast<double>(Hc) - dTh);
        const float B = SpaceDistance(static_cast<double>(d.ListenerX),
                                      static_cast<double>(W) - d.ListenerY, dLh - Hc);
        BandLoss dir42;
        PathDirectivity(d.TalkerFacing, static_cast<float>(d.TalkerX),
                        toSingle(static_cast<double>(W) - d.TalkerY), Hc - Th, A, dir42);
        const float D = SpaceDistance(X, static_cast<double>(d.ListenerY) - d.TalkerY, dLh - dTh);
        const float S42 = SpreadingLoss(env, D);
        // The way round the end is never in plain view: the factor is not negated.
        const float fresnel = checkedDiv(A + B - D, kHalfSoundSpeed);
        BandLoss edge;
        BarrierDiffractionLoss(env, fresnel, edge);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) SecondPathLoss(n) = edge(n);
        if (env.describe) PathText(42) = "Diffraction around right side of separating panel";
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
            SecondPathLoss(n) = cap(S42 + SecondPathLoss(n) + dir42(n));
    });
}

}  // namespace calyx
