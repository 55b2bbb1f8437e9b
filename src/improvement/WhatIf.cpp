/*
 * Decides which what-if options suit a design, lays them out as rows, runs the chosen one and
 * words its results. GoOption builds a WhatIfRun, whose constructor puts the design's own cost in
 * slot 1, and passes it to the option's function. Within a run, designCondition fills the rest of
 * slot 1 and variant fills a slot k for a changed design, both through evaluateInto; the putBack
 * methods then return the live record to the copies held in the temporary state. CompareWithDesign
 * reads slot k against slot 1, so slot 1 has to be filled first.
 */
#include "improvement/WhatIf.h"

#include <cmath>

#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "improvement/Advice.h"
#include "improvement/NumberForms.h"
#include "improvement/WhatIfOptions.h"
#include "metrics/Costs.h"

namespace calyx {

namespace {

// The blank first entry lets an option number serve directly as the index.
const std::string kTitles[kOptionCount + 1] = {
    "",
    "Add Acoustical Panels to Walls",
    "Compare Acoustical and Non-acoustical Panels",
    "Compare Open Doors Vs Closed Doors",
    "Change Wall Sound Atenuation (STC)",
    "Change Furniture Panel Height",
    "Close Gap in Separating Panel",
    "Change Separating Panel Width",
    "Change Ceiling Sound Absorption (NRC)",
    "Change Ceiling Sound Attenuation (CAC)",
    "Move Return Air Grilles",
    "Move Light Fixture",
    "Change Talker Position, Orientation,Voice Level",
    "Lowest Cost Panel Height-Ceiling Absorption Combination",
    "Change Carpet",
};

// The options of the open-plan types 2 to 5 besides option 1, and of type 1.
bool openPlanOption(const DesignRecord &d, int option) {
    switch (option) {
    case 2: case 5: case 14: return true;
    // Both options vary the ceiling's absorption, so they need a suspended ceiling.
    case 8: case 13: return d.SuspendedCeiling;
    case 11: return d.LightFixture;
    default: return false;
    }
}

// Types 10 to 12: the door option, the wall, the carpet, the ceiling attenuation and grilles.
bool closedOfficeOption(const DesignRecord &d, int option, bool doorsPresent) {
    switch (option) {
    // Which door counts depends on the office type, so the caller works it out: the talker's for
    // type 10, the listener's for 11, both for 12.
    case 3: return doorsPresent;
    case 4: case 14: return true;
    case 9: return d.SuspendedCeiling && !d.StructureHigh;
    case 10: return d.Grilles && !d.StructureHigh;
    default: return false;
    }
}

}  // namespace

const std::string &OptionTitle(int option) {
    // Static, because the function returns a reference that must outlive the call for numbers
    // outside the range too.
    static const std::string none;
    return option >= 1 && option <= kOptionCount ? kTitles[option] : none;
}

bool OptionApplies(const DesignRecord &d, int option) {
    // Option 1 is offered while at least one of the walls tested for the type is not a window
    // wall. For type 3 with ww(1) set and ww(2) clear it still applies; with both set it does not.
    // Types whose line has no test for option 1 do not offer it.
    const auto &ww = d.WindowWalls;
    switch (d.OfficeType) {
    case 1: return openPlanOption(d, option);
    case 2: return option == 1 ? !ww(2) : openPlanOption(d, option);
    case 3: return option == 1 ? !(ww(1) && ww(2)) : openPlanOption(d, option);
    case 4: return option == 1 ? !ww(1) : openPlanOption(d, option);
    case 5: return option == 1 ? !(ww(1) && ww(2) && ww(3)) : openPlanOption(d, option);
    case 6: return option == 2 || option == 14 || (option == 10 && d.Grilles);
    case 7: return option == 7 || openPlanOption(d, option);
    case 8: return option == 1 ? !ww(2) : (option == 7 || openPlanOption(d, option));
    case 9: return openPlanOption(d, option);
    case 10: return closedOfficeOption(d, option, d.TalkerDoor > 0);
    case 11: return closedOfficeOption(d, option, d.ListenerDoor > 0);
    case 12: return closedOfficeOption(d, option, d.TalkerDoor > 0 && d.ListenerDoor > 0);
    default: return false;
    }
}

OptionList ListDesignOptions(const DesignRecord &design) {
    OptionList list;
    // The positions advance only for options that apply, so the rows close up without gaps. Three
    // options get labels at 360, 708 and 1056, and the frame height becomes 1404, where a fourth
    // label would go.
    int labelTop = 360, buttonTop = 300;
    for (int i = 1; i <= kOptionCount; ++i) {
        if (!OptionApplies(design, i)) continue;
        list.rows.push_back({i, labelTop, buttonTop});
        labelTop += 348;
        buttonTop += 348;
    }
    list.frameHeight = labelTop;
    return list;
}

std::string CompareWithDesign(const WhatIfResults &r, int k) {
    const int pi1 = r.VariantPI.at(1), pik = r.VariantPI.at(k);
    const int ms1 = r.VariantMasking.at(1), msk = r.VariantMasking.at(k);
    const Single c1 = r.VariantCost.at(1), ck = r.VariantCost.at(k);
    std::string privacy, masking, cost;
    // The larger value always comes first in the subtraction, so the sentence carries the
    // direction and the number stays positive: 80 against 86 reads as improved by 6 percent, 86
    // against 80 as degraded by 6.
    if (pi1 < pik)
        privacy = " The Privacy Index was improved by " + numberText(pik - pi1) + " percent.";
    else if (pi1 != pik)
        privacy = " The Privacy Index was degraded by " + numberText(pi1 - pik) + " percent.";
    else
        privacy = " The Privacy Index was unchanged.";
    if (ms1 < msk)
        masking = " The masking level was increased by " + numberText(msk - ms1) + " dBA.";
    else if (ms1 != msk)
        masking = " The masking level was reduced by  " + numberText(ms1 - msk) + " dBA.";
    else
        masking = " The masking level was unchanged.";
    if (ck > c1)
        cost = " The cost increased by " + currencyText(static_cast<double>(ck - c1)) + ".";
    else if (ck != c1)
        cost = " The cost was reduced by  " + currencyText(static_cast<double>(c1 - ck)) + ".";
    else
        cost = " The cost was unchanged.";
    // Each sentence begins with its own blank, so two blanks follow the variant's text.
    return r.VariantText.at(k) + " " + privacy + masking + cost;
}

// ---- the GO frame -------------------------------------------------------------------------

WhatIfRun::WhatIfRun(Program &p, VariantEvaluator &e, WhatIfResults &res)
    : program(p), d(p.design), t(p.temp), r(res), evaluator(e) {
    limits = ListenerLimits(d, p.defaults);
    Single cost = 0, openArea = 0, closedArea = 0;
    DesignMaterialCost(d, p.defaults, cost, openArea, closedArea);
    // Set before any option runs, because variant adds its cost change to this figure.
    r.VariantCost(1) = cost;
    OfficeFloorArea = openArea + closedArea;
}

bool WhatIfRun::privacyGoal() const {
    // True for each goal but these two.
    return d.ModelPrivacyGoal != kGoalMaskingLevel && d.ModelPrivacyGoal != kGoalBackgroundOnly;
}

void WhatIfRun::evaluateInto(int k) {
    // The evaluator leaves its results in the design record, from which they are copied. On
    // failure the slot is zeroed and flagged, so figures from an earlier run do not linger in it.
    const bool ok = evaluator.evaluate(program);
    r.VariantFailed(k) = !ok;
    if (ok) {
        r.VariantPI(k) = d.PrivacyIndex;
        r.VariantMasking(k) = toInteger(d.ModelMaskingLevel);
    } else {
        r.VariantPI(k) = 0;
        r.VariantMasking(k) = 0;
    }
}

void WhatIfRun::designCondition(const std::string &text, const std::string &tip) {
    evaluateInto(1);
    // Taken right after the design's own evaluation, since evaluating a variant can overwrite
    // CriticalPath. A failed evaluation gives 0.
    r.DesignCriticalPath = r.VariantFailed(1) ? 0 : d.CriticalPath;
    r.VariantText(1) = text;
    r.BoxTip(1) = tip.empty() ? text : tip;
}

void WhatIfRun::variant(int k, const std::string &text, Single costChange, const std::string &tip) {
    // Evaluates the record as it stands: the caller makes the change beforehand and puts it back
    // afterwards.
    evaluateInto(k);
    r.VariantText(k) = text;
    r.BoxTip(k) = tip.empty() ? text : tip;
    // The change is counted from the design, not from the previous variant: with 1000 in slot 1,
    // changes of 250 and -100 give 1250 and 900. It is stored even when the evaluation failed.
    r.VariantCost(k) = r.VariantCost(1) + costChange;
}

void WhatIfRun::putBackResults() {
    // Returns results only, not the inputs a variant changed, and relies on the temporary copies
    // having been filled beforehand. Bands outside the analysis range are not touched.
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        d.ModelAttenuation(b) = t.TempModelAttenuation(b);
    d.ModelMaskingLevel = t.TempModelMaskingLevel;
    d.PrivacyIndex = t.TempPrivacyIndex;
    d.CriticalPath = t.TempCriticalPath;
}

void WhatIfRun::putBackBands(BandSpectrum &live, const BandSpectrum &copy) {
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b) live(b) = copy(b);
}

void WhatIfRun::putBackPanelHeights() {
    // Restores all the heights together, because a height option can move more than the separating
    // panel.
    d.TalkerLeftPanelHeight = t.TempPanelHeights(kTempTalkerLeft);
    d.TalkerRearPanelHeight = t.TempPanelHeights(kTempTalkerRear);
    d.TalkerRightPanelHeight = t.TempPanelHeights(kTempTalkerRight);
    d.SeparatingPanelHeight = t.TempPanelHeights(kTempSeparating);
    d.ListenerLeftPanelHeight = t.TempPanelHeights(kTempListenerLeft);
    d.ListenerRightPanelHeight = t.TempPanelHeights(kTempListenerRight);
    d.ListenerRearPanelHeight = t.TempPanelHeights(kTempListenerRear);
}

void GoOption(Program &program, VariantEvaluator &evaluator, int option, WhatIfResults &results) {
    results.Caption = OptionTitle(option);
    // Cleared first, so notes of an earlier option do not stay when this one writes none.
    results.LabNote.clear();
    results.LabNote3.clear();
    WhatIfRun run(program, evaluator, results);
    switch (option) {
    case 1: OptionWallPanels(run); break;
    case 2: OptionPanelAbsorption(run); break;
    case 3: OptionDoors(run); break;
    case 4: OptionWallSTC(run); break;
    case 5: OptionPanelHeight(run); break;
    case 7: OptionPanelWidth(run); break;
    case 8: OptionCeilingNRC(run); break;
    case 9: OptionCeilingCAC(run); break;
    case 10: OptionGrilles(run); break;
    case 11: OptionLightFixture(run); break;
    case 13: OptionLowestCost(run); break;
    case 14: OptionCarpet(run); break;
    default: return;  // options 6 and 12 have no evaluation
    }
    // The lowest cost analysis gets no critical path advice; its LabNote3 stays as the option left
    // it.
    if (option == 13) {
        results.RecommendCaption = "Lowest Cost Analysis Results";
    } else {
        results.RecommendCaption = "Recommendations";
        // Has to follow the option's run, which records DesignCriticalPath through
        // designCondition.
        results.LabNote3 = AdviseCriticalPath(program.constants, results.DesignCriticalPath,
                                              program.design.SuspendedCeiling,
                                              program.design.Grilles);
    }
}

}  // namespace calyx
