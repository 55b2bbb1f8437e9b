/*
 * Turns the stored results of a design into the sentences of the speech privacy part of the
 * report. PrivacyResultsLines builds one line at a time and hands it to a sink, so only the
 * wrapper at the end needs a printer. A lookup by critical path supplies the advice given when the
 * goal was missed, and two report options can suppress it. The area reduction is read from the
 * report run, so the page that works it out has to come first. A fault part of the way through
 * leaves the earlier lines already delivered.
 */
#include "core/Fault.h"
#include "core/Formats.h"
#include "metrics/SpeechWeighted.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"
#include "reports/ReportSentences.h"

namespace calyx {

namespace {

using reports::text;

// Advice by critical path: which report option leaves it out, and the words.
enum Suppressed { kNever, kFurniture, kCeiling, kEither };
struct Advice {
    Suppressed suppressed;
    const char *text;
};

// Each path from 1 to 46 is matched by exactly one test, so the order of the tests does not
// matter. From 1 to 38 the odd paths name the wall STC and the even ones the panel height. Advice
// that speaks of the ceiling as well as of furniture is kEither: path 13 names panel NRC, ceiling
// and wall STC, so either option drops it.
Advice adviceFor(Integer path) {
    const auto in = [path](std::initializer_list<int> paths) {
        for (int p : paths)
            if (p == path) return true;
        return false;
    };
    if (path == 1) return {kFurniture, "increase the dividing panel/wall STC."};
    if (path == 2) return {kFurniture, "increase the dividing panel height."};
    if (path == 3) return {kEither, "increase the ceiling height or NRC, or the dividing panel/wall STC."};
    if (path == 4) return {kEither, "increase the ceiling height or NRC, or the dividing panel height."};
    if (path == 5) return {kFurniture, "increase the carpet NRC or the dividing panel/wall STC."};
    if (path == 6) return {kFurniture, "increase the carpet NRC or the dividing panel height."};
    if (in({7, 9}))
        return {kEither, "increase the carpet NRC, or increase the ceiling height or NRC, or the dividing panel/wall STC."};
    if (in({8, 10}))
        return {kEither, "increase the carpet NRC, or increase the ceiling height or NRC, or the dividing panel height."};
    if (in({11, 17, 23, 29, 31, 33})) return {kFurniture, "increase the panel NRC or dividing panel/wall STC."};
    if (in({12, 18, 24, 30, 32, 34})) return {kFurniture, "increase the panel NRC, or dividing panel height."};
    if (in({13, 19, 25, 35}))
        return {kEither, "increase the panel NRC, or increase the ceiling height or NRC, or the dividing panel/wall STC."};
    if (in({14, 20, 26, 36}))
        return {kEither, "increase the panel NRC, or increase the ceiling height or NRC, or the dividing panel height."};
    if (in({15, 21, 27, 37}))
        return {kFurniture, "increase the carpet NRC or the panel NRC or the dividing panel/wall STC."};
    if (in({16, 22, 28, 38}))
        return {kFurniture, "increase the carpet NRC or the panel NRC, or the dividing panel height."};
    if (path == 39) return {kFurniture, "close the left side gap or increase the panel NRC."};
    if (path == 40) return {kNever, "close the left side gap."};
    if (path == 41) return {kFurniture, "close the right side gap or increase the panel NRC."};
    if (path == 42) return {kNever, "close the right side gap."};
    if (path == 43) return {kNever, "close office doors or add acoustical panels to hallway wall opposite doors."};
    if (path == 44) return {kNever, "close ofice doors."};
    if (path == 45) return {kCeiling, "caulk ceiling/wall junction and increase the ceiling CAC."};
    if (path == 46) return {kNever, "move return air grilles to room center or add sound attenuation covers."};
    // Any other number, 0 included, gets an empty text, which the caller takes as no advice.
    return {kNever, ""};
}

// Rounds before formatting, so a level of 47.6 prints as 48.
std::string wholeLevel(Single level) { return formatNumber(toInteger(level), "#0"); }

}  // namespace

// An option counts as set when it is not zero. Advice is dropped whole, not shortened: path 3 with
// just NoNegativeCeilings set returns an empty string, although part of its text is about the
// panel wall. Path 45 with just NoNegativeFurniture set still returns its ceiling advice.
std::string CriticalPathAdvice(Integer CriticalPath, Integer NoNegativeFurniture, Integer NoNegativeCeilings) {
    const Advice a = adviceFor(CriticalPath);
    const bool furniture = NoNegativeFurniture != 0, ceiling = NoNegativeCeilings != 0;
    switch (a.suppressed) {
    case kFurniture:
        if (furniture) return {};
        break;
    case kCeiling:
        if (ceiling) return {};
        break;
    case kEither:
        if (furniture || ceiling) return {};
        break;
    case kNever:
        break;
    }
    return a.text;
}

void PrivacyResultsLines(const DesignRecord &d, const DefaultFactors &f, const Constants &c,
                         const MaskingSpectra &spectra, Integer AreaReduction, const ReportLineSink &sink) {
    sink({ReportLine::Kind::Heading, "SPEECH PRIVACY RESULTS"});
    sink(text("The initial Privacy Index was " + formatNumber(d.InitialPrivacyIndex, "##0") +
              " without masking and " + formatNumber(d.PrivacyIndex, "##0") + " with masking."));

    if (d.ModelAIGoal > 0) {
        // The goal is stored as a fraction that falls as privacy rises: 0.2 becomes (1 - 0.2) *
        // 100 = 80. The rounded goal is both printed and compared, so the verdict rests on the
        // number the reader sees.
        const float goalIndex = (1.0f - d.ModelAIGoal) * 100.0f;
        const Integer goal = toInteger(goalIndex);
        sink(text("The goal was a Privacy Index of " + formatNumber(goal, "##0") + "."));
        if (d.PrivacyIndex >= goal) {
            sink(text("The speech privacy goal was achieved with this design."));
        } else {
            sink(text("The speech privacy goal was NOT achieved with this design."));
            const std::string advice = CriticalPathAdvice(d.CriticalPath, f.NoNegativeFurniture, f.NoNegativeCeilings);
            // Without this test a suppressed advice would leave the opening words standing alone.
            if (!advice.empty()) sink({ReportLine::Kind::Wrapped, "To improve speech privacy " + advice});
        }
    } else {
        // Without a positive goal fraction the masking level is reported as the goal, and no
        // verdict follows.
        sink(text("The goal was a masking level of " + wholeLevel(d.ModelMaskingLevel) + " dBA."));
    }

    // The radius of distraction, when the analysis has given it.
    const Integer without = d.DistractionRadius(3), with = d.DistractionRadius(4);
    if (without >= 1)
        sink(text("The radius of distraction without masking was " + formatNumber(without / 12, "##0") + " feet."));
    if (with >= 1)
        sink(text("The radius of distraction with masking was " + formatNumber(with / 12, "##0") + " feet."));
    if (without >= 1 && with >= 1)
        sink(text("The change in radius reduced the area of distraction by " + formatNumber(AreaReduction, "####0") +
                  " square feet."));

    // Worked out ahead of the branch because the Effective Articulation Class line needs it in
    // both cases. The factor 10 brings it to the scale of ModelSpeechLoss.
    const Integer effective = int16Checked(10LL * d.EffectiveSpeechLoss);
    // With a privacy goal of 5 just the background level is reported; masking level, gain, cost
    // and spectrum are left out.
    if (d.ModelPrivacyGoal != 5) {
        sink(text("The background level was " + wholeLevel(d.ModelBackgroundLevel) + " dBA and the masking level was " +
                  wholeLevel(d.ModelMaskingLevel) + " dBA."));
        // The first test makes the gain at least 1. With effective 230 and ModelSpeechLoss 185 the
        // gain is 45, and 45 / 10 prints 4 because the fraction is dropped.
        if (effective > d.ModelSpeechLoss && d.ModelMaskingLevel > d.ModelBackgroundLevel) {
            const Integer gain = int16Checked(static_cast<long long>(effective) - d.ModelSpeechLoss);
            sink(text("The addition of sound masking was equivalent to improving sound attenuation by" +
                      numberText(gain / 10) + " dBA."));
        }
        sink(text("The sound masking is estimated to cost " + currencyText(d.MaskingPrice) + " per square foot."));
        // Choice 0 stands for the automatic spectrum; any other value is an index into SpecName
        // and raises a fault if it has no entry.
        if (d.ModelSpectrumChoice != 0)
            sink(text("The sound masking spectrum was the: " + spectra.SpecName.at(d.ModelSpectrumChoice)));
        else
            sink(text("The sound masking spectrum was calculated automatically by the program."));
    } else {
        sink(text("The background level was " + wholeLevel(d.ModelBackgroundLevel) + " dBA."));
    }

    sink(text("The Articulation Class was " + formatNumber(d.ModelSpeechLoss, "##0") + "."));
    sink(text("The Effective Articulation Class was " + formatNumber(effective, "##0") + "."));
    const Integer attenuation = toInteger(SpeechWeightedLoss(c, d.ModelAttenuation));
    sink(text("The total speech-weighted sound attenuation was " + formatNumber(attenuation, "##") + " dB."));
    // A path with no entry in PathName raises its fault here, after the other lines have gone out.
    sink({ReportLine::Kind::Wrapped, "The critical path was: " + c.PathName.at(d.CriticalPath)});
}

// The lambda holds the run by reference, which works because the sink is used only while this call
// lasts.
void PrintPrivacyResultsSection(ReportRun &run) {
    PrivacyResultsLines(run.program.design, run.program.defaults, run.program.constants, run.program.maskingSpectra,
                        run.AreaReduction, [&run](const ReportLine &line) { printReportLine(run, line); });
}

}  // namespace calyx
