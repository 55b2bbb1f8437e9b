// Paths 27 and 28: the talker's voice reflects from the talker's rear wall or panel and from
// the floor, and passes through (27) or over (28) the separating element.
//
// Unfolded in the rear plane as for paths 23 and 24. F is the floor point of path 27, F2 that
// of path 28, E the diffraction point; points are given by their plan distance from the image.

#include "pathmodel/Kernel.h"
#include "pathmodel/RearPaths.h"

namespace calyx {


// Adds up, band by band, the loss of two paths drawn as one straight plan line from the talker's
// image behind the rear surface to the listener. Similar triangles along that line give the
// heights at the rear surface and at the element. Whether the floor point of path 27 lies before
// or beyond the element picks one of two geometries, and path 28 follows the same choice. Those
// heights and leg lengths then feed the directivity, spreading, rear reflection and element
// losses, which are summed and capped at the end.
void PathLoss2728(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss2728", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float S = ElementTop(d);
        const float Th = static_cast<float>(d.TalkerHeight);
        const float Lh = static_cast<float>(d.ListenerHeight);
        const double dTh = Th, dLh = Lh, dS = S;

        const rear::TalkerRearImage image = rear::TalkerRearImageOf(d);
        const Long imageX = image.imageX;
        const rear::RearLine line = rear::TalkerRearLine(d, image);
        const float X = line.X, dy = line.Dy, R = line.R, dc = line.dc, dr = line.dr, yc = line.yc;
        // Mirroring the listener below the floor makes the bounce a straight line, so F divides R
        // in the ratio of the two heights: R = 200 with both at 48 gives df = 100.
        const float df = toSingle(quotient(static_cast<double>(R) * dTh, dTh + dLh));

        // Floor first when F comes before (or at) the element; crossing first otherwise.
        const bool floorFirst = dc >= df;
        float crossing, df2, rear28;
        // Path 27 reflects from the rear surface on its way down to F (negative beyond F).
        const float rear27 = toSingle(dTh * (1.0 - quotient(static_cast<double>(dr), df)));
        if (!floorFirst) {
            crossing = toSingle(dTh * (1.0 - quotient(static_cast<double>(dc), df)));
            // Beyond the element the line drops from the edge at S, so the same ratio rule applies
            // to the remaining R - dc, using S in place of the talker's height.
            df2 = toSingle(dc + quotient((static_cast<double>(R) - dc) * dS, dS + dLh));
            rear28 = toSingle(dTh + quotient((dS - dTh) * dr, dc));
        } else {
            // Height on the rising leg from F to the ear: with df = 100, R = 200, dLh = 48 and dc
            // = 150 it is 48 * 50 / 100 = 24. At dc = df it is 0, as in the other branch.
            crossing = toSingle(quotient(dLh * (static_cast<double>(dc) - df),
                                           static_cast<double>(R) - df));
            // Here the bounce lies between image and edge: dc = 150, dTh = 48, dS = 72 give 150 *
            // 48 / 120 = 60.
            df2 = toSingle(quotient(static_cast<double>(dc) * dTh, dS + dTh));
            rear28 = toSingle(dTh * (1.0 - quotient(static_cast<double>(dr), df2)));
        }

        // The legs start at the image, which looks the opposite way front to back, so the facing
        // has to be mirrored with it.
        const Integer facing = MirrorFacingRear(d.TalkerFacing);
        BandLoss dir27, dir28;
        const float imageToF = PlanDistance(df, dTh);
        PathDirectivity(facing, toSingle(quotient(static_cast<double>(df) * X, R)),
                        toSingle(quotient(static_cast<double>(df) * dy, R)), -Th, imageToF,
                        dir27);
        const float imageToE = PlanDistance(dc, dS - dTh);
        const float imageToF2 = PlanDistance(df2, dTh);
        if (!floorFirst) {
            PathDirectivity(facing, static_cast<float>(imageX),
                            yc - static_cast<float>(d.TalkerY), S - Th, imageToE, dir28);
        } else {
            PathDirectivity(facing, toSingle(quotient(static_cast<double>(df2) * X, R)),
                            toSingle(quotient(static_cast<double>(df2) * dy, R)), -Th,
                            imageToF2, dir28);
        }

        const float f2ToListener = PlanDistance(static_cast<double>(R) - df2, dLh);
        const float spread27 = SpreadingLoss(env, PlanDistance(R, dTh + dLh));
        // The length runs straight from image to F2 to ear; the detour over the edge enters only
        // through the Fresnel factor.
        const float spread28 = SpreadingLoss(env, toSingle(static_cast<double>(imageToF2) + f2ToListener));

        float fresnel;
        // The edge interrupts just one leg, image to F2 or F2 to listener, so the two parts over E
        // are compared with that leg alone.
        if (!floorFirst) {
            const float eToF2 = PlanDistance(static_cast<double>(df2) - dc, dS);
            fresnel = FresnelFactorOf(imageToE, eToF2, imageToF2, S, crossing);
        } else {
            const float f2ToE = PlanDistance(static_cast<double>(dc) - df2, dS);
            const float eToListener = PlanDistance(static_cast<double>(R) - dc, dS - dLh);
            fresnel = FresnelFactorOf(f2ToE, eToListener, f2ToListener, S, crossing);
        }

        const Integer rearTop = d.ClearPanels ? d.TalkerRearClearHeight : d.TalkerRearPanelHeight;
        BandLoss refl27, refl28;
        std::string w1, w2;
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear27, 0.0f, refl27, w1);
        VerticalReflectionLoss(env, d.TalkerRearKind, rearTop, rear28, 0.0f, refl28, w2);

        ElementWordArray words;
        // Must come before the band loop, which adds the other terms to what both spectra hold by
        // then.
        SeparatingElementLoss(env, crossing, fresnel, FirstPathLoss, SecondPathLoss, words);

        if (env.describe) {
            if (words(1).empty() || w1.empty())
                PathText(27).clear();
            else if (dc < df)
                PathText(27) = "Reflection from rear talker " + w1 + ", then transmission " + words(1) +
                               ", then reflection from floor";
            else
                PathText(27) = "Reflection from rear talker " + w1 +
                               ", then reflection from floor, then transmission " + words(1);
            // For a positive S this test agrees with floorFirst, since df2 then falls on the same
            // side of dc as F.
            if (words(2).empty() || w2.empty())
                PathText(28).clear();
            else if (dc < df2)
                PathText(28) = "Reflection from  rear talker " + w2 + ", then " + words(2) +
                               ", then reflection from floor";
            else
                PathText(28) = "Reflection from  rear talker " + w2 + ", then reflection from floor, then " +
                               words(2);
        }

        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            FirstPathLoss(n) =
                cap(FirstPathLoss(n) + spread27 + dir27(n) + d.FloorReflLoss(n) + refl27(n));
            SecondPathLoss(n) =
                cap(SecondPathLoss(n) + spread28 + dir28(n) + d.FloorReflLoss(n) + refl28(n));
        }
    });
}

}  // namespace calyx
