/*
 * Works out privacy and installed cost for five conditions by taking treatments out of the
 * complete live design, not by building up from an empty one. For each condition AnalyzeConditions
 * strips the design, Analysis sums the path energies into ModelAttenuation, and the masking design
 * turns that spectrum into a privacy index. The design record carries the data between these
 * stages. Results go to the working copy, from which the design is then restored, so the working
 * copy must be filled beforehand.
 */
#include "analyses/BenefitCostAnalysis.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/Fault.h"
#include "core/SurfaceSpectra.h"
#include "metrics/Analysis.h"
#include "metrics/MaskingTune.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::cost {

namespace {

// The line a failure in the pass over the pairs names.
constexpr int kLinePairs = 76;

// The ceiling of conditions 1 to 3: a hard surface that absorbs next to nothing.
constexpr float kHardCeilingLoss = 0.2f;

// Without a message sink the text is dropped, so a caller that passes null learns of a failed pass
// only from the false result of Analysis.
void show(Messages *messages, const std::string &text, MsgIcon icon, const std::string &title) {
    if (messages) messages->show(text, MsgButtons::Ok, icon, title);
}

}  // namespace

Integer PairArea(const DesignRecord &design) {
    // Dividing by 144 turns square inches into square feet: a width of 96 and lengths of 120 and
    // 120 give 96 / 144 x 240 = 160.
    const double area = static_cast<double>(design.TalkerWidth) / 144.0 *
                        (static_cast<double>(design.TalkerLength) + design.ListenerLength);
    return toInteger(area);
}

bool Analysis(DesignRecord &design, const DefaultFactors &defaults, const Constants &constants,
              Messages *messages, const PathPairProc (&Pairs)[23]) {
    // An alias, not a copy: the energies build up directly in the design, so an early failure
    // leaves partial sums there.
    BandSpectrum &sum = design.ModelAttenuation;
    sum.fill(kFirstAnalysisBand, kLastAnalysisBand, 0.0f);
    bool converting = false;
    try {
        const PathEnv env = makeNumbersOnlyPathEnv(design, defaults, constants);
        BandSpectrum first, second;
        PathTexts descriptions;
        // Only a loss strictly below 70 can name a controlling path. If no path gets there,
        // CriticalPath keeps the value it had before the pass.
        int16_t minimum = 70;

        for (int i = 0; i < 23; ++i) {
            // Pair i covers paths k and k + 1: i = 0 gives 1 and 2, i = 22 gives 45 and 46.
            const int k = 2 * i + 1;
            if (!PairIsComputed(design, k, PanelReflection::BelowTopOnly))
                SkipPathPair(first, second);
            else
                RunPathPair(Pairs[i], k, env, first, second, descriptions, messages);
            // The controlling path, as the shared driver finds it.
            const BandSpectrum *spectra[2] = {&first, &second};
            for (int p = 0; p < 2; ++p) {
                const float loss = SpeechWeightedLoss(constants, *spectra[p]);
                // The comparison is with the rounded minimum: after a loss of 42.4 the mark stands
                // at 42, so a later 42.2 does not take over.
                if (loss < static_cast<float>(minimum)) {
                    minimum = toInteger(loss);
                    design.CriticalPath = static_cast<Integer>(k + p);
                }
            }
            for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j)
                sum(j) = toSingle((PathEnergy(first(j)) + static_cast<double>(sum(j))) +
                                  PathEnergy(second(j)));
        }

        // From here a failure is reported as one of the spectrum, no longer as one of the path
        // pairs.
        converting = true;
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
            // Bands are converted in place from low to high. A failure at band 30 leaves 22 to 29
            // as decibels and 30 to 39 still as energy sums.
            const double reciprocal = checkedDiv(1.0, static_cast<double>(sum(j)));
            sum(j) = toSingle(static_cast<double>(constants.PowerDBFactor) * checkedLog(reciprocal));
        }
        return true;
    } catch (const std::exception &e) {
        if (converting)
            show(messages, "There is an error in calculating the sound attenuation spectrum.",
                 MsgIcon::Critical, "Analysis Error");
        else
            show(messages,
                 e.what() + std::string(" occurred on line ") + std::to_string(kLinePairs) +
                     " in the Analysis subroutine of Benefit/cost Module.",
                 MsgIcon::Critical, "Program Error");
        return false;
    }
}

void AnalyzeConditions(DesignRecord &design, TempDesignRecord &temp,
                       const DefaultFactors &defaults, const Constants &constants,
                       Messages *messages, ConditionPrices &CostPerSqFt,
                       const PathPairProc (&Pairs)[23], const MaskingDesignProc &masking) {
    try {
        // Computed inside the try block, so an area out of range also restores the design before
        // the fault goes on.
        const Integer area = PairArea(design);
        const float pairArea = static_cast<float>(area);
        // Each test strips a treatment until its condition is reached: condition 1 loses all four,
        // condition 3 keeps panels and carpet but has the hard ceiling and background-only
        // masking, condition 5 is the design as it stands. This relies on the restore at the end
        // of each round.
        for (int i = kOpen; i <= kAddMasking; ++i) {
            if (i == kOpen) design.setAllPanelHeights(0);
            if (i <= kAddPanels) CarpetReflectionLoss(constants, 1, design.FloorReflLoss, design.CarpetNRC);
            if (i <= kAddCarpet)
                design.CeilingReflLoss.fill(kFirstAnalysisBand, kLastAnalysisBand, kHardCeilingLoss);
            if (i <= kAddCeiling) design.ModelPrivacyGoal = kGoalBackgroundOnly;

            Analysis(design, defaults, constants, messages, Pairs);

            // The masking design takes the index by reference, so it works on a local that is
            // written back afterwards.
            int16_t privacy = design.PrivacyIndex;
            if (masking)
                masking(constants, messages, design.ModelPrivacyGoal, design.ModelAIGoal,
                        design.ModelLevelGoal, design.ModelSpectrumChoice,
                        design.ModelMaskingLevel, privacy, design.ModelSpeech, design.ModelMasking,
                        design.ModelBackground, design.ModelAttenuation);
            else
                MaskingTune(constants, messages, design.ModelPrivacyGoal, design.ModelAIGoal,
                            design.ModelLevelGoal, design.ModelSpectrumChoice,
                            design.ModelMaskingLevel, privacy, design.ModelSpeech,
                            design.ModelMasking, design.ModelBackground, design.ModelAttenuation);
            design.PrivacyIndex = privacy;
            temp.TempConditionPI(i) = design.PrivacyIndex;

            float price = 0.0f, added = 0.0f;
            switch (i) {
            case kOpen: break;
            case kAddPanels: price = design.PanelCost; added = pairArea * price; break;
            case kAddCarpet: price = design.CarpetCost; added = pairArea * price; break;
            case kAddCeiling:
                price = design.CeilingCost;
                // The multiplier enters only the cumulative cost; CostPerSqFt receives the bare
                // ceiling price.
                added = pairArea * defaults.CeilingMultiplier * price;
                break;
            case kAddMasking: price = design.MaskingPrice; added = pairArea * price; break;
            }
            // "Open" has no predecessor to read. With an area of 160, panels at 3.00 and carpet at
            // 2.00, the running cost goes 0, 480, 800.
            const float before = i == kOpen ? 0.0f : temp.TempConditionCost(i - 1);
            temp.TempConditionCost(i) = toSingle(static_cast<double>(added + before));
            CostPerSqFt(i) = price;

            // Must follow the copying of index and cost into the working copy, and must precede
            // the next round, which strips the full design afresh.
            RestoreDesign(temp, design);
        }
    } catch (...) {
        // Never leave a condition's changes (no panels, bare floor) in the design.
        RestoreDesign(temp, design);
        throw;
    }
}

}  // namespace calyx::cost
