// The options that compare the design with one or two fixed alternatives of one element:
// wall panels, panel absorption, doors, the light fixture and the carpet.

#include <string>

#include "core/Fault.h"
#include "core/Formats.h"
#include "core/SurfaceSpectra.h"
#include "improvement/NumberForms.h"
#include "improvement/WhatIfOptions.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

namespace {

using forms::money;
using forms::whole;

// The common cost sentence: an increase when the variant costs at least what the design does.
// `lead` is "There was" or the option's own opening.
std::string costIncreaseOrSavings(const WhatIfResults &r, int k, const std::string &lead) {
    // Each branch subtracts the smaller cost from the larger, so the amount shown is not negative;
    // equal costs read as an increase of zero.
    const Single c1 = r.VariantCost(1), ck = r.VariantCost(k);
    if (ck >= c1) return lead + " a cost increase of " + money(ck - c1);
    return lead + " a cost savings of " + money(c1 - ck);
}

// The privacy class of a privacy index in the light-fixture sentences.
const char *classPhrase(int pi) {
    // The tests run from the highest class down, so each needs only its lower bound: 95 is
    // confidential, 94 normal, 79 transitional and 69 not achieved.
    if (pi >= 95) return "Confidential Privacy was achieved";
    if (pi >= 80) return "Normal Privacy was achieved";
    if (pi >= 70) return "Transitional Privacy was achieved";
    return "Speech privacy was not achieved";
}

}  // namespace

// Evaluates the design and then two wall finishes, writing each finish's spectrum into the live
// WallReflLoss before its run. Both finishes are recorded as conditions, but the sentences compare
// only condition 3 with the design.
void OptionWallPanels(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    // Has to run before the first change to the record, since condition 1 is an evaluation of the
    // live design.
    run.designCondition("Design condition: Walls have an NRC=" + forms::nrcText(d.WallNRC));
    float nrc = 0;
    Single cost = 0;
    // Fills the live spectrum and returns the matching rating in nrc, which goes into the
    // condition's text. The same finish number is passed to WallPanelCost, so that spectrum and
    // price belong together.
    SurfaceReflectionLoss(1, d.WallReflLoss, nrc);
    WallPanelCost(d, run.program.defaults, 1, cost);
    run.variant(2, "Modified condition: Walls have an NRC=" + forms::nrcText(nrc), cost);
    SurfaceReflectionLoss(2, d.WallReflLoss, nrc);
    WallPanelCost(d, run.program.defaults, 2, cost);
    run.variant(3, "Modified condition: Walls have an NRC=" + forms::nrcText(nrc), cost);
    r.VariantCount = 3;

    std::string text = costIncreaseOrSavings(r, 3, "There was");
    // Without a privacy goal a higher privacy index is the gain: 72 to 81 reads as an improvement
    // of 9 points. An equal or lower index is reported as no improvement.
    if (!run.privacyGoal()) {
        if (r.VariantPI(3) > r.VariantPI(1))
            text += " and an improvement of " + whole(r.VariantPI(3) - r.VariantPI(1)) +
                    " points in the Privacy Index.";
        else
            text += " and no improvement in speech privacy by adding wall panels.";
    } else {
        // With a privacy goal the gain is a lower masking level, so the difference is taken the
        // other way round: 48 down to 45 reads as an improvement of 3 dB.
        if (r.VariantMasking(3) < r.VariantMasking(1))
            text += " and an improvement of " + whole(r.VariantMasking(1) - r.VariantMasking(3)) +
                    "dB in the masking level by adding wall panels.";
        else
            text += " and no improvement in the masking level by adding wall panels.";
    }
    r.EvaluationText = text;
    r.LabNote = text;
    // WallReflLoss is the only design input this option changed; the results of the runs are put
    // back by the call after it.
    WhatIfRun::putBackBands(d.WallReflLoss, run.t.TempWallReflLoss);
    run.putBackResults();
}

// Compares the design's panels with a finish of low absorption and with highly absorptive ones,
// and writes one sentence for each. Both variants overwrite the live PanelReflLoss, and their
// costs start from the design's PanelNRC, which stays as it was.
void OptionPanelAbsorption(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    const DefaultFactors &f = run.program.defaults;
    run.designCondition("Design condition: Panels have an NRC=" + forms::nrcText(d.PanelNRC));
    Single area = 0, length = 0;
    SurfaceAreas(d, d.OfficeType, area, length);

    float nrc2 = 0;
    SurfaceReflectionLoss(1, d.PanelReflLoss, nrc2);
    // The factor 10 makes the price apply per 0.1 of NRC. If the design has 0.8 and the new rating
    // is 0.1, the change is -7 price units per unit of area, a saving. A design below 0.4 counts
    // as non-acoustical already and costs nothing to change.
    const Single cost2 = d.PanelNRC < 0.4f ? 0.0f : f.PanelNRCPrice * area * 10.0f * (nrc2 - d.PanelNRC);
    run.variant(2, "Modified condition: Panels have an NRC=" + forms::nrcText(nrc2), cost2);

    const Single nrc3 = 0.8f;
    // Here the rating is given and the spectrum is derived from it, the reverse of the call for
    // condition 2, which returns the rating.
    ReflectionSpectrumFromNRC(run.program.constants, run.program.shapes, 3, nrc3, d.PanelReflLoss);
    // A design below 0.5 pays for the rise to 0.8: from 0.3 that is 5 price units per unit of
    // area. From 0.5 upward the change is taken as free.
    const Single cost3 = d.PanelNRC < 0.5f ? f.PanelNRCPrice * area * 10.0f * (nrc3 - d.PanelNRC) : 0.0f;
    run.variant(3, "Modified condition: Panels have an NRC=" + formatNumber(nrc3, "0.00"), cost3);

    const int pi1 = r.VariantPI(1), pi2 = r.VariantPI(2), pi3 = r.VariantPI(3);
    const int ms1 = r.VariantMasking(1), ms2 = r.VariantMasking(2), ms3 = r.VariantMasking(3);
    std::string first = costIncreaseOrSavings(r, 2, "For non-acoustical panels, there was");
    if (!run.privacyGoal()) {
        // The index can move either way here, so a loss has its own sentence; the subtraction is
        // swapped in each branch to keep the number of points positive.
        if (pi2 == pi1)
            first += " and no change in speech privacy by making the panels non-acoustical.";
        else if (pi2 < pi1)
            first += " and a reduction of " + whole(pi1 - pi2) +
                     " points in the Privacy Index by making the panels non-acosutical.";
        else
            first += " and an improvement of " + whole(pi2 - pi1) +
                     " points in the Privacy Index by making the panels non-acoustical.";
    } else {
        // A higher masking level is the worse result, so the first branch reports a loss and the
        // last one a gain, opposite to the privacy index.
        if (ms2 > ms1)
            first += " and increase of " + whole(ms2 - ms1) +
                     "dB in the masking level by making the panels non-acoustical.";
        else if (ms2 == ms1)
            first += " and no change in the masking level by making the panels non-acoustical.";
        else
            first += " and an improvement of " + whole(ms1 - ms2) +
                     "dB in the masking level by making the panels non-acoustical.";
    }
    // The same comparison for condition 3, again against the design and not against condition 2.
    std::string second = costIncreaseOrSavings(r, 3, "For acoustical panels, there was");
    if (!run.privacyGoal()) {
        if (pi3 == pi1)
            second += " and no change in speech privacy by making the panels highly acoustical.";
        else if (pi3 < pi1)
            second += " and a reduction of " + whole(pi1 - pi3) +
                      " points in the Privacy Index by making the panels highly acosutical.";
        else
            second += " and an improvement of " + whole(pi3 - pi1) +
                      " points in the Privacy Index by making the panels highly acoustical.";
    } else {
        if (ms3 > ms1)
            second += " and an increase of " + whole(ms3 - ms1) +
                      "dB in the masking level by making the panels highly acoustical.";
        else if (ms3 == ms1)
            second += " and no improvement in the masking level by making the panels highly acoustical.";
        else
            second += " and an improvement of " + whole(ms1 - ms3) +
                      "dB in the masking level by making the panels highly acoustical.";
    }
    // Unlike the wall panel option, this one reports on both variants, one sentence per line.
    r.EvaluationText = first + "\n" + second;
    r.LabNote = r.EvaluationText;
    r.VariantCount = 3;
    WhatIfRun::putBackBands(d.PanelReflLoss, run.t.TempPanelReflLoss);
    run.putBackResults();
}

// Changes the door or doors that belong to the office type and evaluates the result as condition
// 2. A single door is switched to its other state; with two doors both are closed, whatever their
// state was.
void OptionDoors(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    // The record is captured by reference, so this and listenerText describe the door as it is at
    // the moment of the call. The design text and the changed text rely on that.
    const auto talkerText = [&] {
        return std::string(d.TalkerDoor == kDoorOpen ? "Talker Door Open" : "Talker Door Closed");
    };
    const auto listenerText = [&] {
        return std::string(d.ListenerDoor == kDoorOpen ? "Listener Door Open" : "Listener Door Closed");
    };
    // The door that changes follows the office type: the talker's for type 10, the
    // listener's for type 11, both for type 12.
    const bool both = d.OfficeType == 12;
    const bool listener = d.OfficeType == 11;
    std::string design = both ? talkerText() + " and " + listenerText()
                              : (listener ? listenerText() : talkerText());
    run.designCondition("Design condition: " + design);

    std::string changed, verb;
    // No check of the current state is made: if both doors are closed already, condition 2
    // evaluates the same doors as the design.
    if (both) {
        d.TalkerDoor = kDoorClosed;
        d.ListenerDoor = kDoorClosed;
        changed = "Talker Door Closed - Listener Door Closed";
        verb = "closing";
    } else {
        // A reference to the field itself, so that the switch below changes the live record for
        // either door. A state other than kDoorOpen is treated as closed and is opened.
        Integer &door = listener ? d.ListenerDoor : d.TalkerDoor;
        if (door == kDoorOpen) {
            door = kDoorClosed;
            verb = "closing";
        } else {
            door = kDoorOpen;
            verb = "opening";
        }
        // Must follow the switch, because the text is read from the live door state.
        changed = listener ? listenerText() : talkerText();
    }
    run.variant(2, "Modified condition: " + changed, 0.0f);
    r.VariantCount = 2;

    const std::string ending = both ? " both doors." : " the door.";
    const int pi1 = r.VariantPI(1), pi2 = r.VariantPI(2);
    const int ms1 = r.VariantMasking(1), ms2 = r.VariantMasking(2);
    std::string text = "There is no cost associated with opening or closing doors.";
    // The index is compared when there is no privacy goal, otherwise the masking level; verb and
    // ending name the change that was actually made.
    if (!run.privacyGoal()) {
        if (pi2 == pi1)
            text += " and no change in speech privacy by " + verb + ending;
        else if (pi2 < pi1)
            text += " and a reduction of " + whole(pi1 - pi2) + " points in the Privacy Index by " +
                    verb + ending;
        else
            text += " and an improvement of " + whole(pi2 - pi1) +
                    " points in the Privacy Index by " + verb + ending;
    } else {
        if (ms2 > ms1)
            text += " and increase of " + whole(ms2 - ms1) + "dB in the masking level by " + verb +
                    ending;
        else if (ms2 == ms1)
            text += " and no change in the masking level by " + verb + ending;
        else
            text += " and an improvement of " + whole(ms1 - ms2) + "dB in the masking level by " +
                    verb + ending;
    }
    r.EvaluationText = text;
    r.LabNote = text;
    // Both doors are put back in each case; the one that was not switched simply gets its own
    // value again.
    d.TalkerDoor = run.t.TempTalkerDoor;
    d.ListenerDoor = run.t.TempListenerDoor;
    run.putBackResults();
}

// Moves the light fixture above the talker and evaluates that as condition 2. The two sentences
// classify each condition by itself and do not give the difference between them.
void OptionLightFixture(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    // The second argument is a shorter text for the condition box, used in place of the
    // coordinates.
    run.designCondition("Design condition: Light Position X=" + whole(d.LightX) + " Y=" +
                            whole(d.LightY) + " inches.",
                        "Design condition: Original light position.");
    // Over the talker: LightX runs from the separating element, negative on the talker's side.
    d.LightY = int16Checked(d.TalkerY);
    // A talker at TalkerX 60 puts the fixture at LightX -60. The value is negated in a wider type
    // first, and int16Checked then converts the result to the record's type.
    d.LightX = int16Checked(-static_cast<long long>(d.TalkerX));
    run.variant(2, "Modified condition: Light fixture placed above talker.", 0.0f);
    r.VariantCount = 2;

    const int pi1 = r.VariantPI(1), pi2 = r.VariantPI(2);
    const int ms1 = r.VariantMasking(1), ms2 = r.VariantMasking(2);
    const MaskingLimits &lim = run.limits;
    std::string first;
    // Without a privacy goal the class of the achieved index is named along with the masking
    // level; with one, the index is the desired value and only the masking level is judged.
    if (!run.privacyGoal()) {
        first = std::string(" ") + classPhrase(pi1) + " for the design with a masking level of " +
                numberText(ms1) + " dBA.";
    } else {
        first = "  The desired Privacy Index of" + numberText(pi1);
        if (ms1 < lim.acceptable)
            first += " for the design was achieved with an acceptable level of masking sound.";
        else if (ms1 < lim.unacceptable)
            first += " for the design was achieved with a marginally high level of masking sound.";
        else
            first += " for the design was achieved with an unacceptably high level of masking sound.";
    }
    std::string second;
    if (!run.privacyGoal()) {
        second = std::string("  ") + classPhrase(pi2) +
                 " by moving the light fixture with a masking level of " +
                 formatNumber(ms2, "#0") + " dBA.";
    } else {
        // Tested from the lower limit up. If the limits were 48 and 52, a level of 48 would be
        // generally acceptable and one of 50 marginally acceptable.
        const char *w = ms2 <= lim.acceptable     ? "generally acceptable"
                        : ms2 <= lim.unacceptable ? "marginally acceptable"
                                                  : "unacceptable levels";
        second = std::string("  The desired speech privacy was achieved with ") + w +
                 " levels of sound masking by moving the light fixture.";
    }
    // EvaluationText gets the sentence about the moved fixture alone, while LabNote also shows the
    // one about the design.
    r.EvaluationText = second;
    r.LabNote = first + "\n" + second;
    d.LightX = run.t.TempLightX;
    d.LightY = run.t.TempLightY;
    run.putBackResults();
}

// The carpet type decides which variants exist: type 1 gets only deep pile, type 2 gets removal
// and then deep pile, and type 3 gets only removal. The sentence compares the last variant with
// the design, so for type 2 it is about deep pile.
void OptionCarpet(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    const Constants &c = run.program.constants;
    const char *word = d.CarpetType == 1   ? "non-existent"
                       : d.CarpetType == 2 ? "wear resistant"
                       : d.CarpetType == 3 ? "deep pile"
                                           : "";
    run.designCondition(std::string("Design condition: Carpet is ") + word +
                        "  with an NRC=" + forms::nrcText(d.CarpetNRC));
    // The count grows as variants are added, which keeps the conditions numbered without gaps
    // whichever of the two blocks run.
    r.VariantCount = 1;
    Single nrc = 0;
    if (d.CarpetType >= 2) {
        r.VariantCount = 2;
        CarpetReflectionLoss(c, 1, d.FloorReflLoss, nrc);
        // Removal gives back the design's carpet price over the floor area: at 3 per unit of area
        // and 100 units the cost change is -300.
        run.variant(2, "Modified condition: The carpet has been removed.",
                    -d.CarpetCost * run.OfficeFloorArea);
    }
    // Left out for a design that has deep pile already, since the variant would repeat it.
    if (d.CarpetType < 3) {
        // Takes the next free number: condition 2 when there was no carpet to remove, condition 3
        // after a removal.
        const int n = ++r.VariantCount;
        CarpetReflectionLoss(c, 3, d.FloorReflLoss, nrc);
        run.variant(n, "Modified condition: Floor has deep pile carpet. NRC=." + forms::nrcText(nrc),
                    (run.program.defaults.CarpetPricesSqFt(2) - d.CarpetCost) * run.OfficeFloorArea);
    }
    const int n = r.VariantCount;
    const Single c1 = r.VariantCost(1), cn = r.VariantCost(n);
    std::string text;
    // An exactly equal cost has its own wording here, instead of being shown as an increase of
    // zero.
    if (cn < c1)
        text = "There was a cost savings of " + money(c1 - cn);
    else if (cn == c1)
        text = "There was no cost change.";
    else
        text = "There was an additional cost of " + money(cn - c1);
    if (!run.privacyGoal()) {
        if (r.VariantPI(n) > r.VariantPI(1))
            text += " and an improvement of " + whole(r.VariantPI(n) - r.VariantPI(1)) +
                    " points in the Privacy Index.";
        else
            text += " and no improvement in speech privacy by changing the carpet.";
    } else {
        // A lower masking level is the gain when there is a privacy goal; an unchanged or higher
        // level both read as no improvement.
        if (r.VariantMasking(n) < r.VariantMasking(1))
            text += " and an improvement of " + whole(r.VariantMasking(1) - r.VariantMasking(n)) +
                    "dB in the masking level by changing the carpet.";
        else
            text += " and no improvement in the masking level by changing the carpet.";
    }
    r.EvaluationText = text;
    r.LabNote = text;
    // The floor spectrum was overwritten by each variant and would otherwise stay in the live
    // design.
    WhatIfRun::putBackBands(d.FloorReflLoss, run.t.TempFloorReflLoss);
    d.CarpetCost = run.t.TempCarpetCost;
    run.putBackResults();
}

}  // namespace calyx
