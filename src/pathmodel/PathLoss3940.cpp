// Paths 39 and 40: sound that passes the left end of the separating panel instead of going
// through it or over it. Path 39 goes through the gap between the panel's end and the left
// side of the offices (y = 0 to LeftGapWidth), with one reflection from a left side surface:
// the talker's before the gap or the listener's after it. Path 40 diffracts around the panel's
// end next to the gap, or around the end of the panel at the left side when there is no gap.

#include <cmath>

#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Quotients (quotient) are formed in double from Single operands; the result is stored as Single.

using kernel::wholeSum;

}  // namespace

void PathLoss3940(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss3940", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float P = d.SeparatingPanelHeight;
        const Long G = d.LeftGapWidth;
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh;
        const float TopL1 = d.ClearPanels ? d.TalkerLeftClearHeight : d.TalkerLeftPanelHeight;
        const float TopL2 = d.ClearPanels ? d.ListenerLeftClearHeight : d.ListenerLeftPanelHeight;

        // The straight line from mouth to ear.
        const float X = wholeSum(static_cast<double>(d.TalkerX) + d.ListenerX);
        const float Dy = wholeSum(static_cast<double>(d.ListenerY) - d.TalkerY);
        const float D = SpaceDistance(X, Dy, dLh - dTh);
        const float Hc = toSingle(dTh + quotient((dLh - dTh) * d.TalkerX, X));

        // The talker's mouth mirrored in the left side plane y = 0.
        const float Y = wholeSum(static_cast<double>(d.TalkerY) + d.ListenerY);
        const float R = PlanDistance(X, Y);
        const float dc = toSingle(quotient(static_cast<double>(R) * d.TalkerX, X));
        const float dw = toSingle(quotient(static_cast<double>(R) * d.TalkerY, Y));
        const float v = toSingle(std::fabs(quotient(static_cast<double>(Y) * dc, R) - d.TalkerY));
        const float Hw = toSingle(dTh + quotient(static_cast<double>(dw) * (dLh - dTh), R));
        const bool talkerSide = dw < dc;
        const Integer sideKind = talkerSide ? d.TalkerLeftKind : d.ListenerLeftKind;
        const Integer Ptop = talkerSide ? d.TalkerLeftPanelHeight : d.ListenerLeftPanelHeight;

        // Path 39: the reflected line passes the element's plane inside the gap, below the
        // panel, and reflects below the top of the side surface.
        if (Hc < P && Hw < Ptop && v > 0.0f && v < static_cast<float>(G)) {
            const float D39 = PlanDistance(R, dLh - dTh);
            const float S39 = SpreadingLoss(env, D39);
            BandLoss dir39, side39, gap39;
            PathDirectivity(MirrorFacingWing(d.TalkerFacing), X, Y, Lh - Th, D39, dir39);
            std::string W;
            VerticalReflectionLoss(env, sideKind, Ptop, Hw, 0.0f, side39, W);
            if (env.describe) {
                if (W.empty())
                    PathText(39).clear();
                else if (talkerSide)
                    PathText(39) = "Reflection from left talker " + W +
                                   " then direct through left side gap of separating panel";
                else
                    PathText(39) = "Direct through left side gap of separating panel, then "
                                   "reflection from left listener " + W;
            }
            GapDiffractionLoss(G, gap39);
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
                FirstPathLoss(n) = cap(S39 + side39(n) + dir39(n) + gap39(n));
        } else {
            FirstPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            if (env.describe) PathText(39).clear();
        }

        // Path 40: around the end of the panel, either in the open above both left side
        // surfaces or through the gap; the gap case decides when both hold.
        const bool openCase = Hc < S && Hc > TopL1 && Hc > TopL2;
        const bool gapCase = Hw < Ptop && G >= 1 && Hc < P;
        if (!openCase && !gapCase) {
            SecondPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            if (env.describe) PathText(40).clear();
            return;
        }
        // The edge point Q = (0, G, Hc): the panel's end next to the gap, at the line's height.
        const float A = SpaceDistance(static_cast<double>(d.TalkerX),
                                      static_cast<double>(G) - d.TalkerY, static_cast<double>(Hc) - dTh);
        const float B = SpaceDistance(static_cast<double>(d.ListenerX),
                                      static_cast<double>(d.ListenerY) - G, dLh - Hc);
        const float S40 = SpreadingLoss(env, D);
        BandLoss dir40, gap40;
        PathDirectivity(d.TalkerFacing, static_cast<float>(d.TalkerX),
                        toSingle(static_cast<double>(G) - d.TalkerY), Hc - Th, A, dir40);
        // The way round the end is never in plain view: the factor is not negated.
        const float fresnel = checkedDiv(A + B - D, kHalfSoundSpeed);
        BandLoss edge;
        BarrierDiffractionLoss(env, fresnel, edge);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) SecondPathLoss(n) = edge(n);
        GapDiffractionLoss(G, gap40);
        if (env.describe)
            PathText(40) = gapCase ? "Diffraction around gap in left side of separating panel"
                               : "Diffraction around left side of separating panel";
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            float v40 = S40 + SecondPathLoss(n) + dir40(n);
            if (gapCase) v40 += gap40(n);
            SecondPathLoss(n) = cap(v40);
        }
    });
}

}  // namespace calyx
