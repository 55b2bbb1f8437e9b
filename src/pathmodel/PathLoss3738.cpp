// Paths 37 and 38: the talker's voice passes through (37) or over (38) the separating element,
// reflects from the floor before or after the crossing, and reaches the listener's ear from
// behind after one reflection from the listener's rear wall or panel.
//
// Unfolded in the rear plane as for paths 33 and 34. F is the floor point of path 37, F2 that
// of path 38, E the diffraction point; points are given by their plan distance from the talker.

#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {


void PathLoss3738(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss3738", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh, dS = S;

        const rear::RearLine line = rear::ListenerRearLine(d);
        const float X = line.X, Dy = line.Dy, R = line.R, dc = line.dc, dr = line.dr, yc = line.yc;
        const double dR = R;

        const float df = toSingle(quotient(dR * dTh, dTh + dLh));
        // Case A, floor first, when F comes at or before the element; case B otherwise.
        const bool floorFirst = dc >= df;
        const float Hc =
            floorFirst ? toSingle(quotient((static_cast<double>(dc) - df) * dLh, dR - df))
                       : toSingle(dTh * (1.0 - quotient(static_cast<double>(dc), df)));
        // On the rising segment from F toward the listener's image.
        const float rear37 = toSingle(quotient((dTh + dLh) * dr, dR) - dTh);
        float df2, rear38;
        if (floorFirst) {
            df2 = toSingle(quotient(static_cast<double>(dc) * dTh, dS + dTh));
            rear38 = toSingle(dS - quotient((static_cast<double>(dr) - dc) * (dS - dLh), dR - dc));
        } else {
            df2 = toSingle(dc + quotient((dR - dc) * dS, dS + dLh));
            rear38 = toSingle(quotient((static_cast<double>(dr) - df2) * dLh, dR - df2));
        }

        const float talkerToF = PlanDistance(df, dTh);
        const float talkerToF2 = PlanDistance(df2, dTh);
        const float talkerToE = PlanDistance(dc, dS - dTh);
        const float f2ToImage = PlanDistance(dR - df2, dLh);

        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir37, dir38;
        PathDirectivity(facing, toSingle(quotient(static_cast<double>(df) * X, R)),
                        toSingle(quotient(static_cast<double>(df) * Dy, R)), -Th, talkerToF,
                        dir37);
        float fresnel;
        if (floorFirst) {
            PathDirectivity(facing, toSingle(quotient(static_cast<double>(df2) * X, R)),
                            toSingle(quotient(static_cast<double>(df2) * Dy, R)), -Th,
                            talkerToF2, dir38);
            const float f2ToE = PlanDistance(static_cast<double>(dc) - df2, dS);
            const float eToImage = PlanDistance(dR - dc, dLh - dS);
            fresnel = FresnelFactorOf(f2ToE, eToImage, f2ToImage, S, Hc);
        } else {
            PathDirectivity(facing, static_cast<float>(d.TalkerX),
                            yc - static_cast<float>(d.TalkerY), S - Th, talkerToE, dir38);
            const float eToF2 = PlanDistance(static_cast<double>(df2) - dc, dS);
            fresnel = FresnelFactorOf(talkerToE, eToF2, talkerToF2, S, Hc);
        }

        const float spread37 = SpreadingLoss(env, PlanDistance(R, dTh + dLh));
        const float spread38 =
            SpreadingLoss(env, toSingle(static_cast<double>(talkerToF2) + f2ToImage));

        const Integer rearTop = d.ClearPanels ? d.ListenerRearClearHeight : d.ListenerRearPanelHeight;
        BandLoss refl37, refl38;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.ListenerRearKind, rearTop, rear37, 0.0f, refl37, w1);
        VerticalReflectionLoss(env, d.ListenerRearKind, rearTop, rear38, 0.0f, refl38, w2);

        ElementWordArray words;
        SeparatingElementLoss(env, Hc, fresnel, FirstPathLoss, SecondPathLoss, words);

        if (env.describe) {
            if (words(1).empty() || w1.empty())
                PathText(37).clear();
            else if (dc >= df)
                PathText(37) = "Reflection from floor, then transmission " + words(1) +
                               ", then reflection from " + " " + w1;
            else
                PathText(37) = "Transmission " + words(1) +
                               ", then reflection from floor, then reflection from " + " " + w1;
            if (words(2).empty() || w2.empty())
                PathText(38).clear();
            else if (dc >= df2)
                PathText(38) = "Reflection from floor, then " + words(2) + ", then reflection from  " +
                               " " + w2;
            else
                PathText(38) = OpeningWord(words(2)) +
                               ", then reflection from floor, then reflection from  " + " " + w2;
        }

        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            FirstPathLoss(n) =
                cap(FirstPathLoss(n) + spread37 + dir37(n) + d.FloorReflLoss(n) + refl37(n));
            SecondPathLoss(n) =
                cap(SecondPathLoss(n) + spread38 + dir38(n) + d.FloorReflLoss(n) + refl38(n));
        }
    });
}

}  // namespace calyx
