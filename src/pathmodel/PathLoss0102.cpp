#include <cstdint>

#include "pathmodel/Kernel.h"
#include "pathmodel/PathPairs.h"

namespace calyx {

// The direct pair: path 1 straight through the separating element, path 2 over its top.
void PathLoss0102(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss0102", true, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const float T = ElementTop(d);

        const Long Dx = add32(d.TalkerX, d.ListenerX);
        const Long Dy = sub32(d.ListenerY, d.TalkerY);
        const Long Dz = sub32(d.ListenerHeight, d.TalkerHeight);
        const float planDistance = PlanDistance(Dx, Dy);
        // Plan distance from the talker to where the straight line meets the element.
        const float m = toSingle(checkedDiv(static_cast<double>(planDistance) * d.TalkerX,
                                            static_cast<double>(Dx)));
        const float L = SpaceDistance(Dz, planDistance, 0);
        const float yc = toSingle(
            d.TalkerY + checkedDiv(static_cast<double>(m) * Dy, static_cast<double>(planDistance)));
        const float Hc = CrossingHeightOf(static_cast<float>(d.TalkerHeight), m,
                                          static_cast<float>(Dz), planDistance);
        const float A = PlanDistance(m, static_cast<double>(T) - d.TalkerHeight);
        const float B = PlanDistance(planDistance - m, static_cast<double>(T) - d.ListenerHeight);

        BandLoss Dir1, Dir2;
        PathDirectivity(d.TalkerFacing, static_cast<float>(Dx), static_cast<float>(Dy),
                        static_cast<float>(Dz), L, Dir1);
        if (Hc >= T) {
            // The straight line clears the top: the way over leaves along it too.
            Dir2 = Dir1;
        } else {
            PathDirectivity(d.TalkerFacing, static_cast<float>(d.TalkerX),
                            toSingle(static_cast<double>(yc) - d.TalkerY),
                            toSingle(static_cast<double>(T) - d.TalkerHeight), A, Dir2);
        }
        const float F = FresnelFactorOf(A, B, L, T, Hc);

        // Kept between calls so the words reuse their storage: the analyses call the pair often.
        thread_local ElementWordArray words;
        SeparatingElementLoss(env, Hc, F, FirstPathLoss, SecondPathLoss, words);
        if (env.describe) {
            if (words(1).empty())
                PathText(1).clear();
            else
                PathText(1).assign("Transmission ").append(words(1));
            if (words(2).empty()) {
                PathText(2).clear();
            } else {
                PathText(2).assign(words(2));
                PathText(2)[0] = 'D';  // the word opens the description
            }
        }

        // Both paths take the spreading of the straight distance, not of the bent course.
        const float S = SpreadingLoss(env, L);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
            // From a closed office only the element's own loss counts on the way through.
            if (d.TalkerOpen) FirstPathLoss(n) = S + FirstPathLoss(n) + Dir1(n);
            FirstPathLoss(n) = cap(FirstPathLoss(n));
            SecondPathLoss(n) = cap(S + SecondPathLoss(n) + Dir2(n));
        }
    });
}

}  // namespace calyx
