/*
 * Designs the masking spectrum of one side by raising it in small steps and working out the
 * articulation index again after each. DoNewTune() gets references to that side's fields from
 * MaskingSide(), chooses a start spectrum, runs the loop that the privacy goal number selects and
 * leaves spectrum and level in the record, while read-outs go to the caller's TuneState. Both
 * sides share the loop and differ in the rounding of the first level, the colours and where the
 * privacy indexes are kept.
 */
#include "masking/TuneLoop.h"

#include <exception>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::masking {

void SetPlainColours(Readout &r) {
    r.BackColor = kWhite;
    r.ForeColor = kBlack;
}

void SetPrivacyColours(Readout &r, int PI) {
    if (PI < 0 || PI > 100) return;
    // The tests build on each other, so their order matters: 70 fails the first and turns yellow,
    // 95 fails all three and turns cyan.
    if (PI <= 69) {
        r.BackColor = kRed;
        r.ForeColor = kYellow;
    } else if (PI <= 79) {
        r.BackColor = kYellow;
        r.ForeColor = kBlack;
    } else if (PI <= 94) {
        r.BackColor = kGreen;
        r.ForeColor = kBlack;
    } else {
        r.BackColor = kCyan;
        r.ForeColor = kBlack;
    }
}

void SetAcceptabilityColours(Readout &r, float level, int acceptable, int unacceptable) {
    // Both limits belong to the milder class. With limits 45 and 48, a level of 45 is green, 48 is
    // yellow and 49 is red.
    if (level <= static_cast<float>(acceptable)) {
        r.BackColor = kGreen;
        r.ForeColor = kBlack;
    } else if (level <= static_cast<float>(unacceptable)) {
        r.BackColor = kYellow;
        r.ForeColor = kBlack;
    } else {
        r.BackColor = kRed;
        r.ForeColor = kYellow;
    }
}

MaskingSideRefs MaskingSide(TempDesignRecord &t, TuneSide side) {
    // The fields are bound by position and many share a type, so the order here must follow
    // MaskingSideRefs exactly; the compiler would accept two swapped spectra. Writes through the
    // result change the working copy at once.
    if (side == TuneSide::Model)
        return {t.TempModelVoice,          t.TempModelSpeech,        t.TempModelBackgroundKind,
                t.TempModelBackground,     t.TempModelBackgroundLevel, t.TempModelPrivacyGoal,
                t.TempModelAIGoal,         t.TempModelLevelGoal,     t.TempModelSpectrumChoice,
                t.TempModelMasking,        t.TempModelMaskingOctave, t.TempModelMaskingLevel,
                t.TempModelAttenuation};
    return {t.TempMeasVoice,          t.TempMeasSpeech,        t.TempMeasBackgroundKind,
            t.TempMeasBackground,     t.TempMeasBackgroundLevel, t.TempMeasPrivacyGoal,
            t.TempMeasAIGoal,         t.TempMeasLevelGoal,     t.TempMeasSpectrumChoice,
            t.TempMeasMasking,        t.TempMeasMaskingOctave, t.TempMeasMaskingLevel,
            t.TempMeasAttenuation};
}

namespace {

// A design that would not end: shown as its own message.
struct TooManySteps {};

float levelOf(const Constants &c, const BandSpectrum &s) {
    return CalcDBA(c, kFirstAnalysisBand, kLastAnalysisBand, s);
}
// The level rounded to a whole dB, halves to even, kept as a Single.
float wholeLevelOf(const Constants &c, const BandSpectrum &s) {
    return static_cast<float>(toInteger(levelOf(c, s)));
}
// Turns an articulation index into a whole privacy percentage: 0.25 gives 75, and a lower index
// gives more privacy.
Integer privacyOf(float ai) { return toInteger((1.0f - ai) * 100.0f); }

}  // namespace

bool DoNewTune(Program &program, TuneSide side, TuneState &state, const TuneHooks &hooks,
               int16_t PauseMode) {
    const bool model = side == TuneSide::Model;
    const Constants &c = program.constants;
    TempDesignRecord &temp = program.temp;
    MaskingSideRefs s = MaskingSide(temp, side);
    BandSpectrum &masking = s.Masking;
    const BandSpectrum &background = s.Background;

    auto processEvents = [&] {
        // Calling an empty std::function throws, so the hook is tested first.
        if (hooks.processEvents) hooks.processEvents();
    };
    auto pause = [&] {
        if (PauseMode == 1 && program.services.clock) Pause(*program.services.clock, 0.2f);
    };
    auto showLevel = [&] { state.DatdBA.Caption = plainNumberText(toInteger(s.MaskingLevel)); };
    // Curves go through this pointer, which stays null without ShowProgress; the grid below uses
    // hooks.graph and is drawn either way.
    Picture *graph = state.ShowProgress ? hooks.graph : nullptr;

    try {
        state.BackgroundCurveColor = c.Colors.LightRedColor;
        state.StepCurveColor = kYellow;
        state.FinalCurveColor = kGreen;
        state.TuneGridColor = c.Colors.LightGreyColor;
        if (hooks.graph) DrawTuneGrid(*hooks.graph, state.TuneGridColor);

        // Start level and start shape.
        const bool fixed = s.SpectrumChoice != 0;
        BandSpectrum start;
        if (!fixed) {
            for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) masking(b) = background(b);
            s.MaskingLevel = wholeLevelOf(c, masking);
        } else {
            // The chosen spectrum is copied, because start is lowered below and the stored one
            // must stay as it is.
            const BandSpectrum &chosen = program.maskingSpectra.SpecLevel.at(s.SpectrumChoice);
            for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) start(b) = chosen(b);
            // The measured window takes the first level to 0.1 dB.
            s.MaskingLevel = model ? wholeLevelOf(c, start) : levelOf(c, start);
            // Lowered in whole dB until it lies at least 5 dB below the background level.
            for (int lowered = 0; s.BackgroundLevel - 5.0f < s.MaskingLevel; ++lowered) {
                // With a background level of 40 and a start level of 47, twelve lowerings reach
                // 35, where 35 < 35 fails and the loop ends.
                if (lowered >= kMaxTuneSteps) throw TooManySteps{};
                for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) start(b) = start(b) - 1.0f;
                s.MaskingLevel = wholeLevelOf(c, start);
            }
        }
        showLevel();
        processEvents();

        if (graph) {
            DrawBandCurve(*graph, background, state.BackgroundCurveColor, 2);
            processEvents();
            pause();
        }

        float ai = 0;
        int16_t k = 0;
        // Gives the index for the background alone, which is the initial privacy, and the k that
        // the first automatic step works with.
        CalcAI(c, s.Attenuation, s.Speech, background, ai, k);
        // For a fixed shape this is the first fill of masking, and s.MaskingLevel still holds the
        // level of start until a step is taken. If the goal is already met, no step runs and
        // masking stays the background.
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) masking(b) = background(b);

        if (state.ShowProgress) {
            const Integer initial = privacyOf(ai);
            if (model) {
                // The model side keeps its initial index in the working copy, the measured side in
                // the window's state. Without ShowProgress neither is written.
                temp.TempInitialPrivacyIndex = initial;
                SetPrivacyColours(state.DatPI1, initial);
                state.DatPI1.Caption = formatNumber(initial, "#0");
                SetPlainColours(state.DatAI);
                state.DatAI.Caption = formatNumber(ai, "0.00");
            } else {
                state.MeasInitialPrivacyIndex = initial;
                state.DatPI1.Caption = formatNumber(initial, "#0");
            }
        }

        int redraws = 0;
        int steps = 0;
        const bool privacyGoal = s.PrivacyGoal < 4;
        auto oneStep = [&] {
            // Counted before the work, so step 10000 still runs and the next one ends the design.
            // Both goal loops pass through here and share the limit.
            if (++steps > kMaxTuneSteps) throw TooManySteps{};
            if (fixed)
                FixedTuneStep(masking, start, background);
            else
                AutomaticTuneStep(masking, background, k);
            // The level is rounded at every step, so a level goal of 45 counts as reached once the
            // exact level passes 44.5.
            s.MaskingLevel = wholeLevelOf(c, masking);
            showLevel();
            processEvents();
            CalcAI(c, s.Attenuation, s.Speech, masking, ai, k);
            ++redraws;
            // Redrawing is limited to every sixth step, about 1.2 dB of raise, while the level
            // read-out follows each step.
            if (redraws % 6 == 0 && state.ShowProgress) {
                if (graph) DrawBandCurve(*graph, masking, state.StepCurveColor, 1);
                if (model && privacyGoal) state.DatAI.Caption = formatNumber(ai, "0.00");
                state.DatPI2.Caption = plainNumberText(privacyOf(ai));
                processEvents();
                pause();
            }
        };
        auto closingWork = [&] {
            // A fixed shape is held against the background once more in each band, and its level
            // is taken again because that can change it.
            if (fixed) {
                for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
                    FloorAtBackground(masking, background, b);
                s.MaskingLevel = wholeLevelOf(c, masking);
            }
            if (graph) DrawBandCurve(*graph, masking, state.FinalCurveColor, 2);
        };

        // Goals below 4 step until the index is no higher than AIGoal, goal 4 steps up to
        // LevelGoal, and goal 5 takes no step. The test comes before the step, so a goal met at
        // the start adds no masking.
        if (privacyGoal) {
            while (ai > s.AIGoal) oneStep();
            closingWork();
        } else if (s.PrivacyGoal == 4) {
            while (s.MaskingLevel < static_cast<float>(s.LevelGoal)) oneStep();
            closingWork();
        } else if (s.PrivacyGoal == 5) {
            // Goal 5 leaves the background as the result. The level is taken again since a fixed
            // start shape had set it to its own, and ai is still the background's, so the final
            // index equals the initial one.
            for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) masking(b) = background(b);
            s.MaskingLevel = wholeLevelOf(c, masking);
        }

        // Results.
        const Integer final = privacyOf(ai);
        if (model) {
            temp.TempModelWeightedMasking = SpeechWeightedSum(c, masking);
            temp.TempPrivacyIndex = final;
            SetPrivacyColours(state.DatPI2, final);
            // The articulation index read-out takes its colours from the privacy percentage, so
            // both read-outs show the same class.
            SetPrivacyColours(state.DatAI, final);
            state.DatAI.Caption = formatNumber(ai, "0.00");
            state.DatPI2.Caption = formatNumber(final, "##0");
            const DefaultFactors &d = program.defaults;
            // The level is judged by one of two pairs of limits, depending on whether the
            // listener's place is open or closed.
            if (program.design.ListenerOpen)
                SetAcceptabilityColours(state.DatdBA, s.MaskingLevel, d.OpenAcceptableLevel,
                                        d.OpenUnacceptableLevel);
            else
                SetAcceptabilityColours(state.DatdBA, s.MaskingLevel, d.ClosedAcceptableLevel,
                                        d.ClosedUnacceptableLevel);
        } else {
            state.MeasPrivacyIndex = final;
            state.DatPI2.Caption = formatNumber(final, "##0");
        }
        showLevel();
        return true;
    } catch (const TooManySteps &) {
        // TooManySteps does not derive from std::exception, so it needs this handler of its own.
        // Spectrum and level keep the values of the last step.
        if (program.services.messages)
            program.services.messages->critical(kTooManyMaskingLoops, "Program Error");
    } catch (const std::exception &e) {
        if (program.services.messages)
            program.services.messages->critical(
                "Error " + std::string(e.what()) + " in DoNewTune subroutine in " +
                    (model ? "Tune" : "TuneM") + " Module.",
                "Program Error");
    }
    // Reached only after one of the handlers, with or without a message service to show the error.
    return false;
}

}  // namespace calyx::masking
