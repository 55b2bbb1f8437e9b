// Paths 45 and 46: sound that crosses over the separating element through the plenum, the
// space between the suspended ceiling (SuspendedHeight) and the structural ceiling above it
// (StructuralHeight). Path 45 goes up through the tiles on the talker's side, reflects once
// from the structural ceiling above the element and comes down through the tiles on the
// listener's side; a crossing that falls inside a return-air grille passes the grille instead.
// Path 46 goes up through the talker's grille and down through the listener's, diffracting at
// each; it exists only with grilles.

#include <cmath>

#include "pathmodel/Kernel.h"

namespace calyx {

namespace {

// Quotients (quotient) are formed in double from Single operands; the result is stored as Single.

using kernel::wholeSum;

// Half the side of a return-air grille.
constexpr float kHalfGrille = 12.0f;

}  // namespace

void PathLoss4546(const PathEnv &env, BandSpectrum &FirstPathLoss, BandSpectrum &SecondPathLoss,
                  std::string &ErrorText, PathTexts &PathText) {
    RunPathPair("PathLoss4546", false, FirstPathLoss, SecondPathLoss, ErrorText, [&](LossCap &cap) {
        const DesignRecord &d = env.design;
        const double TX = d.TalkerX, TY = d.TalkerY, LX = d.ListenerX, LY = d.ListenerY;
        const double hT = d.TalkerHeight, hL = d.ListenerHeight;
        const double Hs = d.SuspendedHeight, Hc = d.StructuralHeight;
        const double TGX = d.TalkerGrilleX, TGY = d.TalkerGrilleY;
        const double LGX = d.ListenerGrilleX, LGY = d.ListenerGrilleY;
        const float c = env.defaults.CACDegradation;

        // ---- geometry of path 45 ----
        const float X = wholeSum(TX + LX);
        const float Y = wholeSum(LY - TY);
        const float P = PlanDistance(X, Y);
        // The structural-ceiling reflection lies above the plan line's crossing of the element.
        const float dE = toSingle(quotient(static_cast<double>(P) * TX, X));
        // Where the rising and the falling leg pass the suspended ceiling.
        const float s1 = toSingle(quotient(static_cast<double>(dE) * (Hs - hT), Hc - hT));
        const float s2 = toSingle(dE + quotient((static_cast<double>(P) - dE) * (Hc - Hs), Hc - hL));
        auto planX = [&](float s) { return toSingle(-TX + quotient(static_cast<double>(s) * X, P)); };
        auto planY = [&](float s) { return toSingle(TY + quotient(static_cast<double>(s) * Y, P)); };
        const float xt = planX(s1), yt = planY(s1);
        const float xl = planX(s2), yl = planY(s2);
        const float R = PlanDistance(P, 2 * Hc - hT - hL);
        const float spread = SpreadingLoss(env, R);
        BandLoss D45;
        PathDirectivity(d.TalkerFacing, toSingle(TX), toSingle(quotient(static_cast<double>(dE) * Y, P)),
                        toSingle(Hc - hT), PlanDistance(dE, Hc - hT), D45);

        // ---- path 45 ----
        int k = 0;  // crossings that fall inside a grille (a grille's border is outside)
        if (d.Grilles) {
            if (std::fabs(xt + TGX) < kHalfGrille && std::fabs(yt - TGY) < kHalfGrille) ++k;
            if (std::fabs(xl - LGX) < kHalfGrille && std::fabs(yl - LGY) < kHalfGrille) ++k;
        }
        if (k == 2) {
            FirstPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            if (env.describe) PathText(45).clear();
        } else {
            env.noteRead(kReadsCeiling);
            for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
                float T = d.CeilingTL(n) - c;
                if (k == 1) T = T / 2.0f;
                // From a closed office only the ceiling counts.
                const float v = d.TalkerOpen ? T + spread + D45(n) : T;
                FirstPathLoss(n) = cap(v);
            }
            if (env.describe)
                PathText(45) = k == 0 ? "Transmission through suspended ceiling twice"
                                  : "Transmission through one suspended ceiling and one return air grille";
        }

        // ---- path 46: through the two grilles by way of the structural ceiling ----
        if (!d.Grilles) {
            SecondPathLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kBlockedLoss);
            return;
        }
        // M: the point of the structural ceiling midway between the grille centres.
        const double mx = (LGX - TGX) / 2.0, my = (TGY + LGY) / 2.0;
        const float dG = SpaceDistance(TX - TGX, TGY - TY, Hs - hT);
        const float dH = SpaceDistance(LGX - LX, LGY - LY, Hs - hL);
        const float a = SpaceDistance((LGX + TGX) / 2.0, (LGY - TGY) / 2.0, Hc - Hs);
        const float L1 = SpaceDistance(mx + TX, my - TY, Hc - hT);
        const float L2 = SpaceDistance(LX - mx, my - LY, Hc - hL);
        BandLoss A1, A2;
        BarrierDiffractionLoss(env, checkedDiv(dG + a - L1, kHalfSoundSpeed), A1);
        BarrierDiffractionLoss(env, checkedDiv(dH + a - L2, kHalfSoundSpeed), A2);
        for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n)
            SecondPathLoss(n) = cap(A1(n) + A2(n));
        if (env.describe) PathText(46) = "Diffraction through two return air grilles in suspended ceiling";
    });
}

}  // namespace calyx
