// Paths 25 and 26: the talker's voice reflects from the talker's rear wall or panel and from
// the ceiling, and passes through (25) or over (26) the separating element.
//
// Unfolded in the rear plane as for paths 23 and 24: a straight plan line from the talker's
// image behind the rear plane to the listener. The ceiling reflection changes heights, not the
// plan line. K is the ceiling point of path 25, K2 that of path 26, E the diffraction point on
// the element's top edge; points are given by their plan distance d from the image.

#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {


void PathLoss2526(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss2526", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float C = static_cast<float>(CeilingHeight(d));
        const std::string kindWord = d.SuspendedCeiling ? "suspended" : "structural";
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh, dS = S, dC = C;

        const rear::TalkerRearImage image = rear::TalkerRearImageOf(d);
        const Long imageX = image.imageX;
        const rear::RearLine line = rear::TalkerRearLine(d, image);
        const float X = line.X, dy = line.Dy, R = line.R, dc = line.dc, dr = line.dr, yc = line.yc;
        // Where the line to the listener's image in the ceiling meets the ceiling.
        const float dk = toSingle(quotient(static_cast<double>(R) * (dC - dTh), 2 * dC - dTh - dLh));

        // Crossing first when the element comes before (or at) K; ceiling first otherwise.
        const bool ceilingFirst = dc > dk;
        float crossing, rear25, dk2, rear26;
        if (!ceilingFirst) {
            crossing = toSingle(dTh + quotient((dC - dTh) * dc, dk));
            rear25 = toSingle(dTh + quotient((dC - dTh) * dr, dk));
            // E precedes K2: K2 on the line from E to the listener's image in the ceiling.
            dk2 = toSingle(dc + quotient((static_cast<double>(R) - dc) * (dC - dS),
                                           2 * dC - dS - dLh));
            rear26 = toSingle(dTh + quotient((dS - dTh) * dr, dc));
        } else {
            crossing = toSingle(dC - quotient((dC - dLh) * (static_cast<double>(dc) - dk),
                                                static_cast<double>(R) - dk));
            // On the line from K to the listener, extended back where dr < dk (then above C).
            rear25 = toSingle(dC - quotient((dC - dLh) * (static_cast<double>(dr) - dk),
                                              static_cast<double>(R) - dk));
            // K2 precedes E: K2 on the line from the image to E's image in the ceiling.
            dk2 = toSingle(quotient(static_cast<double>(dc) * (dC - dTh), 2 * dC - dS - dTh));
            rear26 = toSingle(dTh + quotient((dC - dTh) * dr, dk2));
        }

        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir25, dir26;
        const float imageToK = PlanDistance(dk, dC - dTh);
        PathDirectivity(facing, toSingle(quotient(static_cast<double>(dk) * X, R)),
                        toSingle(quotient(static_cast<double>(dk) * dy, R)), C - Th, imageToK,
                        dir25);
        const float imageToE = PlanDistance(dc, dS - dTh);
        const float imageToK2 = PlanDistance(dk2, dC - dTh);
        if (!ceilingFirst) {
            PathDirectivity(facing, static_cast<float>(imageX),
                            yc - static_cast<float>(d.TalkerY), S - Th, imageToE, dir26);
        } else {
            PathDirectivity(facing, toSingle(quotient(static_cast<double>(dk2) * X, R)),
                            toSingle(quotient(static_cast<double>(dk2) * dy, R)), C - Th,
                            imageToK2, dir26);
        }

        // Path 25 over the unfolded line to the listener's image in the ceiling; path 26 over
        // its way through K2, leaving out E.
        const float k2ToListener = PlanDistance(static_cast<double>(R) - dk2, dC - dLh);
        const float spread25 = SpreadingLoss(env, PlanDistance(R, 2 * dC - dTh - dLh));
        const float spread26 = SpreadingLoss(env, toSingle(static_cast<double>(imageToK2) + k2ToListener));

        float fresnel;
        if (!ceilingFirst) {
            const float eToK2 = PlanDistance(static_cast<double>(dk2) - dc, dC - dS);
            fresnel = FresnelFactorOf(imageToE, eToK2, imageToK2, S, crossing);
        } else {
            const float k2ToE = PlanDistance(static_cast<double>(dc) - dk2, dS - dC);
            const float eToListener = PlanDistance(static_cast<double>(R) - dc, dS - dLh);
            fresnel = FresnelFactorOf(k2ToE, eToListener, k2ToListener, S, crossing);
        }

        const Integer rearTop = d.ClearPanels ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
        BandLoss refl25, refl26, ceil25, ceil26;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear25, 0.0f, refl25, w1);
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear26, 0.0f, refl26, w2);

        // The ceiling points at their place on the unfolded line; a point that comes before
        // the rear reflection is tested where it lies, behind the rear plane.
        auto ceilingAt = [&](float dist, BandLoss &loss) {
            const float x = toSingle(quotient((static_cast<double>(dist) - dc) * X, R));
            const float y = toSingle(d.TalkerY + quotient(static_cast<double>(dist) * dy, R));
            CeilingReflectionLoss(env, x, y, loss);
        };
        ceilingAt(dk, ceil25);
        ceilingAt(dk2, ceil26);

        ElementWordArray words;
        SeparatingElementLoss(env, crossing, fresnel, FirstPathLoss, SecondPathLoss, words);

        if (env.describe) {
            const std::string ceiling = env.LightHit ? "ceiling light fixture" : kindWord + " ceiling";
            if (words(1).empty() || w1.empty())
                PathText(25).clear();
            else if (dc < dk)
                PathText(25) = "Reflection from rear talker " + w1 + ", then transmission " + words(1) +
                               ", then reflection from " + ceiling;
            else
                PathText(25) = "Reflection from rear talker " + w1 + ", then reflection from " +
                               ceiling + ", then transmission " + words(1);
            if (words(2).empty() || w2.empty())
                PathText(26).clear();
            else if (dc < dk2)
                PathText(26) = "Reflection from  rear talker " + w2 + ", then " + words(2) +
                               ", then reflection from " + ceiling;
            else
                PathText(26) = "Reflection from  rear talker " + w2 + ", then reflection from " +
                               ceiling + ", then " + words(2);
        }

        // Under a structural ceiling the ceiling terms are left out; the wording still names it.
        rear::AddRearCeilingTerms(d, spread25, dir25, ceil25, refl25, FirstPathLoss, cap);
        rear::AddRearCeilingTerms(d, spread26, dir26, ceil26, refl26, SecondPathLoss, cap);
    });
}

}  // namespace calyx
