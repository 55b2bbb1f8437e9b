/*
 * Moves the listener away from the separating element, step by step, in each of five scenarios,
 * until the privacy index reaches defaults.DistractionPI or the listener passes the farthest
 * position. Each step puts the scenario on the live design, adds the energy of two path pairs band
 * by band, turns the sum back into decibels and hands it to the articulation index with the speech
 * and masking spectra. The design itself is the shared state, so each scenario ends with
 * RestoreDesign, and the radius has to be stored before that call. An exception at any step ends
 * the whole search.
 */
#include "analyses/RadiusSearch.h"

#include <exception>
#include <string>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "metrics/Analysis.h"
#include "metrics/MaterialSpectra.h"

namespace calyx::radius {

namespace {

// The step of the search that a run-time failure names.
constexpr int kLineSettings = 0;
constexpr int kLinePathStart = 9;
constexpr int kLineDirectPair = 10;
constexpr int kLineCeilingPair = 12;
constexpr int kLinePrivacy = 80;

// Octave absorption (250 Hz to 4 kHz) of the two reference ceilings: A for the office with no
// panels, B for the office with the design's panels. They differ at 1 and 2 kHz.
const OctaveAbsorption &standardCeilingA() {
    static const OctaveAbsorption a = [] {
        OctaveAbsorption o;
        o(1) = 0.33f; o(2) = 0.48f; o(3) = 0.59f; o(4) = 0.65f; o(5) = 0.56f;
        return o;
    }();
    return a;
}
const OctaveAbsorption &standardCeilingB() {
    static const OctaveAbsorption b = [] {
        OctaveAbsorption o;
        o(1) = 0.33f; o(2) = 0.48f; o(3) = 0.69f; o(4) = 0.71f; o(5) = 0.56f;
        return o;
    }();
    return b;
}

// The scenario's panels, ceiling and sound in the listener's office.
void applyScenario(DesignRecord &d, int scenario, bool &PanelsCapped) {
    // Scenario 1 has no panels and ceiling A, 2 has panels and ceiling B, 3 has panels and the
    // design's own ceiling; all three take ModelBackground as masking. Scenario 4 is 3 with the
    // design's own masking, and 5 is 4 without the panels.
    switch (scenario) {
    case 1:
    case 5: d.setAllPanelHeights(0); break;
    default:
        // Strictly above 60: a 60-in panel stays and leaves the flag alone, a 72-in one comes down
        // to 60 and sets it. The flag is not cleared here, so one capped scenario is enough to
        // report it.
        if (d.SeparatingPanelHeight > kHighestPanel) {
            d.setAllPanelHeights(kHighestPanel);
            PanelsCapped = true;
        }
        break;
    }
    if (scenario == 1 || scenario == 2) {
        // Only the analysed bands: the working copy, which puts the design back, holds no more.
        BandSpectrum standard = d.CeilingReflLoss;
        float unusedNRC = 0.0f;
        CeilingOctaveToLoss(scenario == 1 ? standardCeilingA() : standardCeilingB(), standard,
                            unusedNRC);
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j)
            d.CeilingReflLoss(j) = standard(j);
    }
    if (scenario <= 3)
        for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j)
            d.ModelMasking(j) = d.ModelBackground(j);
}

}  // namespace

bool RadiusSearch(DesignRecord &design, TempDesignRecord &temp, const DefaultFactors &defaults,
                  const Constants &constants, Messages *messages, ScenarioLevels &ScenarioLevel,
                  bool &PanelsCapped, const RadiusPairs &pairs,
                  const ArticulationProc &articulation) {
    // Declared outside the try so that the catch can still read which step was under way.
    int line = kLineSettings;
    try {
        const Long ceiling = design.SuspendedCeiling ? design.SuspendedHeight
                                                     : design.StructuralHeight;
        PanelsCapped = false;
        const PathEnv env = makeNumbersOnlyPathEnv(design, defaults, constants);
        BandSpectrum first, second;
        PathTexts descriptions;
        // An alias of the design's own field, so it must be zeroed at every step before the pairs
        // add to it.
        BandSpectrum &sum = design.ModelAttenuation;

        // Runs one pair into the energy sum; a pair that fails counts 70 dB on both paths.
        auto addPair = [&](bool blocked, PathPairProc proc, int firstPath, const char *skipText) {
            if (blocked)
                SkipPathPair(first, second);
            else
                RunPathPair(proc, firstPath, env, first, second, descriptions, messages, skipText);
            for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j)
                sum(j) = toSingle((static_cast<double>(sum(j)) + PathEnergy(first(j))) +
                                  PathEnergy(second(j)));
        };

        for (int s = 1; s <= kScenarioCount; ++s) {
            int16_t privacy = 0;
            do {
                line = kLineSettings;
                applyScenario(design, s, PanelsCapped);
                ScenarioLevel(s) = CalcDBA(constants, kFirstAnalysisBand, kLastAnalysisBand,
                                           design.ModelMasking);
                sum.fill(kFirstAnalysisBand, kLastAnalysisBand, 0.0f);
                design.TalkerFacing = 1;

                // An element that reaches the ceiling, or clear panels above the panels,
                // leave neither pair a way through.
                line = kLinePathStart;
                const bool blocked = design.SeparatingPanelHeight >= ceiling || design.ClearPanels;
                line = kLineDirectPair;
                addPair(blocked, pairs.direct, 1, " Path 2 will be skipped.");
                line = kLineCeilingPair;
                addPair(blocked, pairs.ceiling, 3, " Path 4 will be skipped.");
                for (int j = kFirstAnalysisBand; j <= kLastAnalysisBand; ++j) {
                    // The loss is the factor times ln(1 / sum), so more energy gives a smaller
                    // loss. A sum of zero raises in checkedDiv and ends the search.
                    const double reciprocal = checkedDiv(1.0, static_cast<double>(sum(j)));
                    sum(j) = toSingle(static_cast<double>(constants.PowerDBFactor) *
                                      checkedLog(reciprocal));
                }

                line = kLinePrivacy;
                float ai = 0.0f;
                int16_t peak = 0;
                if (articulation)
                    articulation(constants, sum, design.ModelSpeech, design.ModelMasking, ai, peak);
                else
                    CalcAI(constants, sum, design.ModelSpeech, design.ModelMasking, ai, peak);
                // An articulation index of 0.2 gives a privacy of 80; the clamps below keep
                // results outside 0 to 100 at the nearer end.
                const float index = (1.0f - ai) * 100.0f;
                privacy = toInteger(index);
                if (privacy < 0) privacy = 0;
                if (privacy > 100) privacy = 100;
                // The move comes before the test, so ListenerX leaves the loop 12 in beyond the
                // last position evaluated: privacy reached at 120 stores 132. The body runs at
                // least once, even for a listener who starts beyond 1200.
                design.ListenerX = int32Checked(static_cast<long long>(design.ListenerX) +
                                                kListenerStep);
            } while (!(privacy >= defaults.DistractionPI) &&
                     design.ListenerX <= kFarthestListenerX);

            temp.TempDistractionRadius(s) = int16Checked(design.ListenerX);
            RestoreDesign(temp, design);
        }
        return true;
    } catch (const std::exception &e) {
        // A null messages only drops the dialog; the restore and the false result follow either
        // way.
        if (messages)
            messages->show(e.what() + std::string(" occurred on line ") + std::to_string(line) +
                               " in the Analysis subroutine of Partial Privacy Module.",
                           MsgButtons::Ok, MsgIcon::Critical, "Program Error");
        RestoreDesign(temp, design);
        return false;
    }
}

}  // namespace calyx::radius
