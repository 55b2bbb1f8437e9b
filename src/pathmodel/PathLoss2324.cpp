// Paths 23 and 24: the talker's voice reflects from the talker's rear wall or panel and then
// passes through (23) or over (24) the separating element.
//
// The path is unfolded in the rear plane x = -TalkerLength: the talker's mouth is mirrored to
// x = -(2 TalkerLength - TalkerX) and the path becomes a straight plan line from that image to
// the listener. Points along it are given by their plan distance from the image.

#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {


void PathLoss2324(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss2324", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);

        const rear::TalkerRearImage image = rear::TalkerRearImageOf(d);
        const Long imageX = image.imageX, rearX = image.rearX;
        const rear::RearLine g = rear::TalkerRearLine(d, image);
        const float yr = toSingle(d.TalkerY + quotient(static_cast<double>(g.dr) * g.Dy, g.R));
        const float L = PlanDistance(g.R, static_cast<double>(Lh) - Th);

        const float crossing = toSingle(Th + quotient((static_cast<double>(Lh) - Th) * g.dc, g.R));
        const float rear23 = toSingle(Th + quotient((static_cast<double>(Lh) - Th) * g.dr, g.R));
        const float rear24 = toSingle(Th + quotient((static_cast<double>(S) - Th) * g.dr, g.dc));

        // The image radiates with the talker's facing mirrored front to back.
        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir23, dir24, refl23, refl24;
        PathDirectivity(facing, g.X, g.Dy, Lh - Th, L, dir23);

        const float imageToE = PlanDistance(g.dc, static_cast<double>(S) - Th);
        const float rearPanel = d.TalkerRearPanelHeight;
        if (rear23 < rearPanel) {
            // Over the top of the rear panel, straight above the odd path's reflection point.
            const float toTop = PlanDistance(g.dr, static_cast<double>(rearPanel) - Th);
            PathDirectivity(facing, static_cast<float>(rearX), yr - static_cast<float>(d.TalkerY),
                            rearPanel - Th, toTop, dir24);
        } else if (crossing >= S) {
            dir24 = dir23;
        } else {
            PathDirectivity(facing, static_cast<float>(imageX), g.yc - static_cast<float>(d.TalkerY),
                            S - Th, imageToE, dir24);
        }

        // The diffraction path is spread over the straight length, not over its way across E.
        const float spread = SpreadingLoss(env, L);

        const float eToListener =
            PlanDistance(static_cast<double>(g.R) - g.dc, static_cast<double>(S) - Lh);
        const float fresnel = FresnelFactorOf(imageToE, eToListener, L, S, crossing);

        const Integer rearTop = d.ClearPanels ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear23, 0.0f, refl23, w1);
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear24, 0.0f, refl24, w2);

        ElementWordArray words;
        SeparatingElementLoss(env, crossing, fresnel, FirstPathLoss, SecondPathLoss, words);

        if (env.describe) {
            PathText(23) = (words(1).empty() || w1.empty())
                               ? std::string()
                               : "Reflection from rear talker " + w1 + ", then transmission " + words(1);
            PathText(24) = (words(2).empty() || w2.empty())
                               ? std::string()
                               : "Reflection from rear talker " + w2 + ", then " + words(2);
        }

        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            FirstPathLoss(n) = cap(FirstPathLoss(n) + spread + dir23(n) + refl23(n));
            SecondPathLoss(n) = cap(SecondPathLoss(n) + spread + dir24(n) + refl24(n));
        }
    });
}

}  // namespace calyx
