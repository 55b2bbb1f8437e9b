// The plan lines of the rear-reflection pairs, unfolded in the talker's or the listener's rear
// plane.

#include "pathmodel/RearPaths.h"

namespace calyx::rear {

TalkerRearImage TalkerRearImageOf(const DesignRecord &d) {
    TalkerRearImage image;
    const Integer twoLength = int16Checked(2LL * d.TalkerLength);
    image.imageX = toLong(static_cast<double>(twoLength) - d.TalkerX);
    // The image stands as far behind the rear plane as the talker stands in front, so rearX also
    // measures image to plane: depth 120 and TalkerX 50 give imageX 190, rearX 70.
    image.rearX = toLong(static_cast<double>(d.TalkerLength) - d.TalkerX);
    return image;
}

RearLine TalkerRearLine(const DesignRecord &d, const TalkerRearImage &image) {
    RearLine g;
    g.X = wholeSum(static_cast<double>(image.imageX) + d.ListenerX);
    g.Dy = wholeSum(static_cast<double>(d.ListenerY) - d.TalkerY);
    g.R = PlanDistance(g.X, g.Dy);
    // Plan distances scale with x by R / X. The line starts at the image, so it meets the rear
    // plane before the element.
    g.dc = toSingle(quotient(static_cast<double>(g.R) * image.imageX, g.X));
    g.dr = toSingle(quotient(static_cast<double>(g.R) * image.rearX, g.X));
    g.yc = toSingle(d.TalkerY + quotient(static_cast<double>(g.dc) * g.Dy, g.R));
    return g;
}

RearLine ListenerRearLine(const DesignRecord &d) {
    RearLine g;
    const Integer twoLength = int16Checked(2LL * d.ListenerLength);
    g.X = wholeSum(static_cast<double>(d.TalkerX) + twoLength - d.ListenerX);
    g.Dy = wholeSum(static_cast<double>(d.ListenerY) - d.TalkerY);
    g.R = PlanDistance(g.X, g.Dy);
    g.dc = toSingle(quotient(static_cast<double>(g.R) * d.TalkerX, g.X));
    // Here the line starts at the real talker, so the order is reversed: with TalkerX 50,
    // ListenerLength 120 and ListenerX 60, X is 230, and the element lies at x-distance 50, the
    // rear plane at 170.
    g.dr = toSingle(quotient(
        static_cast<double>(g.R) * (static_cast<double>(d.TalkerX) + d.ListenerLength), g.X));
    g.yc = toSingle(d.TalkerY + quotient(static_cast<double>(g.dc) * g.Dy, g.R));
    return g;
}

void AddRearCeilingTerms(const DesignRecord &d, float spread, const BandLoss &dir,
                         const BandLoss &ceiling, const BandLoss &rearReflection,
                         BandSpectrum &loss, LossCap &cap) {
    const bool ceilingTerms = d.SuspendedCeiling;
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        // On entry loss must already hold the element's loss; it is overwritten in place, so a
        // second call would add the terms twice.
        float sum = loss(n) + spread + dir(n);
        if (ceilingTerms) sum += ceiling(n);
        loss(n) = cap(sum + rearReflection(n));
    }
}

}  // namespace calyx::rear
