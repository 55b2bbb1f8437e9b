// Paths 33 and 34: the talker's voice passes through (33) or over (34) the separating element
// and reaches the listener's ear from behind, after one reflection from the listener's rear
// wall or panel.
//
// Unfolded in the rear plane x = ListenerLength: the listener's ear mirrored to
// x = 2 ListenerLength - ListenerX, and the path becomes a straight plan line from the talker
// to that image Li. Points are given by their plan distance from the talker.

#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {


void PathLoss3334(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss3334", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh, dS = S;

        const rear::RearLine line = rear::ListenerRearLine(d);
        const float X = line.X, Dy = line.Dy, R = line.R, dc = line.dc, dr = line.dr, yc = line.yc;

        const float Hc = toSingle(dTh + quotient(static_cast<double>(dc) * (dLh - dTh), R));
        const float rear33 = toSingle(dTh + quotient(static_cast<double>(dr) * (dLh - dTh), R));
        const float rear34 = toSingle(dS - quotient((static_cast<double>(dr) - dc) * (dS - dLh),
                                                      static_cast<double>(R) - dc));

        const float D = PlanDistance(R, dLh - dTh);
        const float talkerToE = PlanDistance(dc, dS - dTh);
        const float eToImage = PlanDistance(static_cast<double>(R) - dc, dLh - dS);
        const float fresnel = FresnelFactorOf(talkerToE, eToImage, D, S, Hc);

        // The talker's facing mirrored front to back, with the first leg as seen from the mouth.
        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir33, dir34;
        PathDirectivity(facing, X, Dy, Lh - Th, D, dir33);
        PathDirectivity(facing, static_cast<float>(d.TalkerX), yc - static_cast<float>(d.TalkerY),
                        S - Th, talkerToE, dir34);

        const float spread = SpreadingLoss(env, D);

        const Integer rearTop = d.ClearPanels ? d.ListenerRearClearHeight : d.ListenerRearPanelHeight;
        BandLoss refl33, refl34;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.ListenerRearKind, rearTop, rear33, 0.0f, refl33, w1);
        VerticalReflectionLoss(env, d.ListenerRearKind, rearTop, rear34, 0.0f, refl34, w2);

        ElementWordArray words;
        SeparatingElementLoss(env, Hc, fresnel, FirstPathLoss, SecondPathLoss, words);

        if (env.describe) {
            PathText(33) = (words(1).empty() || w1.empty())
                               ? std::string()
                               : "Transmission " + words(1) + " then reflection from " + " " + w1;
            PathText(34) = (words(2).empty() || w2.empty())
                               ? std::string()
                               : OpeningWord(words(2)) + " then reflection from " + " " + w2;
        }

        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            FirstPathLoss(n) = cap(FirstPathLoss(n) + spread + dir33(n) + refl33(n));
            SecondPathLoss(n) = cap(SecondPathLoss(n) + spread + dir34(n) + refl34(n));
        }
    });
}

}  // namespace calyx
