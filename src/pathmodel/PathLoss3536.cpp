// Paths 35 and 36: the talker's voice passes through (35) or over (36) the separating element,
// reflects from the ceiling before or after the crossing, and reaches the listener's ear from
// behind after one reflection from the listener's rear wall or panel.
//
// Unfolded in the rear plane as for paths 33 and 34: a straight plan line from the talker to
// the listener's image Li. K is the ceiling point of path 35, K2 that of path 36, E the
// diffraction point; points are given by their plan distance from the talker.

#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {


void PathLoss3536(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss3536", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float C = static_cast<float>(CeilingHeight(d));
        const std::string kindWord = d.SuspendedCeiling ? "suspended" : "structural";
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh, dS = S, dC = C;

        const rear::RearLine line = rear::ListenerRearLine(d);
        const float X = line.X, Dy = line.Dy, R = line.R, dc = line.dc, dr = line.dr, yc = line.yc;
        const double dR = R;

        const float Z = toSingle(2 * dC - dTh - dLh);
        const float dk = toSingle(quotient(dR * (dC - dTh), Z));
        // Case A, ceiling first, when K comes before the element; case B (crossing first)
        // otherwise, K at the element's plane included.
        const bool ceilingFirst = dc > dk;
        const float Hc =
            ceilingFirst
                ? toSingle(dC - quotient((static_cast<double>(dc) - dk) * (dC - dLh), dR - dk))
                : toSingle(dTh + quotient(static_cast<double>(dc) * (dC - dTh), dk));
        const float rear35 =
            toSingle(dC - quotient((static_cast<double>(dr) - dk) * (dC - dLh), dR - dk));
        float dk2, rear36;
        if (ceilingFirst) {
            dk2 = toSingle(quotient(static_cast<double>(dc) * (dC - dTh), 2 * dC - dS - dTh));
            rear36 = toSingle(dS - quotient((static_cast<double>(dr) - dc) * (dS - dLh), dR - dc));
        } else {
            dk2 = toSingle(dc + quotient((dR - dc) * (dC - dS), 2 * dC - dS - dLh));
            rear36 = toSingle(dC - quotient((static_cast<double>(dr) - dk2) * (dC - dLh), dR - dk2));
        }

        const float talkerToK = PlanDistance(dk, dC - dTh);
        const float talkerToK2 = PlanDistance(dk2, dC - dTh);
        const float talkerToE = PlanDistance(dc, dS - dTh);
        const float k2ToImage = PlanDistance(dR - dk2, dC - dLh);

        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir35, dir36;
        PathDirectivity(facing, toSingle(quotient(static_cast<double>(dk) * X, R)),
                        toSingle(quotient(static_cast<double>(dk) * Dy, R)), C - Th, talkerToK,
                        dir35);
        float fresnel;
        if (ceilingFirst) {
            PathDirectivity(facing, toSingle(quotient(static_cast<double>(dk2) * X, R)),
                            toSingle(quotient(static_cast<double>(dk2) * Dy, R)), C - Th,
                            talkerToK2, dir36);
            const float k2ToE = PlanDistance(static_cast<double>(dc) - dk2, dS - dC);
            const float eToImage = PlanDistance(dR - dc, dLh - dS);
            fresnel = FresnelFactorOf(k2ToE, eToImage, k2ToImage, S, Hc);
        } else {
            PathDirectivity(facing, static_cast<float>(d.TalkerX),
                            yc - static_cast<float>(d.TalkerY), S - Th, talkerToE, dir36);
            const float eToK2 = PlanDistance(static_cast<double>(dk2) - dc, dC - dS);
            fresnel = FresnelFactorOf(talkerToE, eToK2, talkerToK2, S, Hc);
        }

        const float spread35 = SpreadingLoss(env, PlanDistance(R, Z));
        const float spread36 =
            SpreadingLoss(env, toSingle(static_cast<double>(talkerToK2) + k2ToImage));

        const Integer rearTop = d.ClearPanels ? d.ListenerRearClearHeight : d.ListenerRearPanelHeight;
        BandLoss refl35, refl36, ceil35, ceil36;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.ListenerRearKind, rearTop, rear35, 0.0f, refl35, w1);
        VerticalReflectionLoss(env, d.ListenerRearKind, rearTop, rear36, 0.0f, refl36, w2);

        // The ceiling points at their place on the unfolded line, not carried back across the
        // rear plane when they lie beyond the rear reflection.
        auto ceilingAt = [&](float dist, BandLoss &loss) {
            const float x = toSingle(quotient(static_cast<double>(dist) * X, R) - d.TalkerX);
            const float y = toSingle(d.TalkerY + quotient(static_cast<double>(dist) * Dy, R));
            CeilingReflectionLoss(env, x, y, loss);
        };
        ceilingAt(dk, ceil35);
        ceilingAt(dk2, ceil36);

        ElementWordArray words;
        SeparatingElementLoss(env, Hc, fresnel, FirstPathLoss, SecondPathLoss, words);

        if (env.describe) {
            const std::string K = env.LightHit ? "ceiling light fixture" : kindWord + " ceiling";
            if (words(1).empty() || w1.empty())
                PathText(35).clear();
            else if (dc >= dk)
                PathText(35) = "Reflection from " + K + ", then transmission " + words(1) +
                               ", then reflection from " + " " + w1;
            else
                PathText(35) = "Transmission " + words(1) + ", then reflection from " + K +
                               ", then reflection from " + " " + w1;
            if (words(2).empty() || w2.empty())
                PathText(36).clear();
            else if (dc >= dk2)
                PathText(36) = "Reflection from " + K + ", then " + words(2) +
                               ", then reflection from  " + " " + w2;
            else
                PathText(36) = OpeningWord(words(2)) + ", then reflection from " + K +
                               ", then reflection from  " + " " + w2;
        }

        // Under a structural ceiling the ceiling terms are left out; the wording still names it.
        rear::AddRearCeilingTerms(d, spread35, dir35, ceil35, refl35, FirstPathLoss, cap);
        rear::AddRearCeilingTerms(d, spread36, dir36, ceil36, refl36, SecondPathLoss, cap);
    });
}

}  // namespace calyx
