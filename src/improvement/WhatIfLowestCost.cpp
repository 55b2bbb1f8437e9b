// The search for the cheapest combination of a ceiling product and a panel height that meets
// the privacy goal with a generally acceptable masking level.

#include <cmath>
#include <string>

#include "core/Formats.h"

#include "core/Databases.h"
#include "improvement/NumberForms.h"
#include "improvement/WhatIfOptions.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

namespace {
using forms::money;
using forms::twoDecimals;
using forms::whole;
}  // namespace

// Tries each accepted ceiling product at panel heights from 48 to 78 inches, as conditions 2 and
// up on the live record, then picks the cheapest condition that passes both the privacy and the
// masking test. When none passes, the choice is made among all the variants and the wording says
// so. Selection and sentences work from the recorded results, so the live spectrum and heights are
// put back only at the end.
void OptionLowestCost(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    const DefaultFactors &f = run.program.defaults;
    MaterialDatabases &db = run.program.databases;

    run.designCondition("Design condition: Ceiling NRC=" + twoDecimals(d.CeilingNRC) +
                        " Panel Height=" + whole(d.SeparatingPanelHeight) + " inches.");
    // Kept here because the loop overwrites the live height, while the step count and the sign of
    // the cost are taken against the design's own height.
    r.VariantValue(1) = d.SeparatingPanelHeight;
    const Single designCeilingCost = d.CeilingCost;
    Single area = 0, length = 0;
    SurfaceAreas(d, d.OfficeType, area, length);
    // Price of one 6-inch height step over the whole panel length; the variants multiply it by
    // their number of steps.
    const Single heightStepCost = f.PanelHeightPrice * length;
    // The sort has to come before the walk: a record passed over is not looked at again, so the
    // rising threshold works only on records in NRC order.
    SortCeilingsByNRC(db);
    const CeilingTable &c = db.CeilingDB;

    int n = 1;
    float threshold = 0.5f;  // single precision: a rating equal to it is taken
    for (int j = 1; j <= c.CeilDBCount && j <= kMaxDatabaseRecords; ++j) {
        // Each accepted ceiling raises the threshold by 0.2 from its old value, not from the
        // ceiling's rating. With ratings 0.55, 0.65 and 0.75, the first is taken at 0.5, the
        // second fails 0.7 and the third passes.
        if (c.CeilDBNRC(j) < threshold) continue;
        OctaveAbsorption a;
        for (int o = 1; o <= 5; ++o) a(o) = c.CeilDBAbsorption(j)(o);
        float unused = 0;
        CeilingOctaveToLoss(a, d.CeilingReflLoss, unused);
        for (Integer h = 48; h <= 78; h += 6) {
            ++n;
            // Six heights per ceiling fill conditions 2 to 19 with three ceilings, so a fourth
            // ceiling gets condition 20 alone. The break leaves only the height loop, and n then
            // stands above the limit.
            if (n > kMaxVariants) break;
            if (d.OfficeType >= 1 && d.OfficeType <= 5) {
                d.setAllPanelHeights(h);
            } else if (d.OfficeType >= 7 && d.OfficeType <= 9) {
                d.SeparatingPanelHeight = h;
            }
            // Read back from the record instead of using h, so the text and cost describe the
            // height that was evaluated even for an office type that neither branch above changes.
            const int v = d.SeparatingPanelHeight, v1 = r.VariantValue(1);
            const Single nrc = c.CeilDBNRC(j);
            // The ceiling part pays the new product with its multiplier; at the design's own
            // height only the price difference is paid.
            const Single P = (f.CeilingMultiplier * c.CeilDBCost(j) - designCeilingCost) *
                             run.OfficeFloorArea;
            // Height difference in whole 6-inch steps: 60 to 72 inches gives 2. A design height
            // off the grid is rounded, so 63 to 54 inches, 1.5 steps, counts as 2.
            const Single steps = static_cast<Single>(std::nearbyint(std::abs(v - v1) / 6.0));
            Single cost;
            if (v < v1)
                cost = P - heightStepCost * steps;
            else if (v > v1)
                cost = P + heightStepCost * steps;
            else
                cost = (c.CeilDBCost(j) - designCeilingCost) * run.OfficeFloorArea;
            run.variant(n,
                        "Modified condition: Ceiling Type: " + c.CeilDBMaker(j) + " " +
                            c.CeilDBProduct(j) + " NRC=" + twoDecimals(nrc) + " Panel Height=" +
                            whole(v) + " inches.",
                        cost,
                        "Modified condition: Ceiling NRC=" + twoDecimals(nrc) + " Panel Height=" +
                            whole(v) + " inches.");
            r.VariantValue(n) = static_cast<Integer>(v);
            r.VariantNRC(n) = nrc;
        }
        threshold = threshold + 0.2f;
    }
    // Brings n back to the last recorded condition after it has run past the limit, for example
    // from 21 to 20.
    r.VariantCount = static_cast<Integer>(n > kMaxVariants ? kMaxVariants : n);

    // The design sentence.
    const int pi1 = r.VariantPI(1), ms1 = r.VariantMasking(1);
    std::string design;
    // With a privacy goal the masking level is what varies, so it is judged against the limits;
    // otherwise the privacy index is judged, with 80 and 95 as the lowest passing values.
    if (run.privacyGoal()) {
        design = "  The desired Privacy Index of" + numberText(pi1);
        if (ms1 <= run.limits.acceptable)
            design += " for the design was achieved with an acceptable level of masking sound.";
        else if (ms1 <= run.limits.unacceptable)
            design += " for the design was achieved with a marginally high level of masking sound.";
        else
            design += " for the design was achieved with an unacceptably high level of masking sound.";
    } else {
        if (pi1 < 80)
            design = "  Normal Privacy was not achieved for the design with a masking level of ";
        else if (pi1 < 95)
            design = "  Normal Privacy was achieved for the design with a masking level of ";
        else
            design = "  Confidential Privacy was achieved for the design with a masking level of ";
        design += numberText(ms1) + " dBA.";
    }
    r.EvaluationText = design;
    r.LabNote = design;

    // The selection: the goal follows the talker's office, not the design's masking goal.
    const int goal = d.TalkerOpen ? 80 : 95;
    // A first pass finds out whether any variant passes both tests, because the second pass must
    // know this before it may skip the ones that fail.
    bool anyCandidate = false;
    for (int k = 2; k <= r.VariantCount; ++k)
        if (r.VariantPI(k) >= goal && r.VariantMasking(k) <= run.limits.acceptable) anyCandidate = true;
    // Starting above the design's cost lets a variant that costs more than the design still be
    // chosen, as long as it adds less than 50000.
    Single minimum = r.VariantCost(1) + 50000.0f;
    int chosen = 0;
    for (int k = 2; k <= r.VariantCount; ++k) {
        const bool candidate = r.VariantPI(k) >= goal && r.VariantMasking(k) <= run.limits.acceptable;
        if (anyCandidate && !candidate) continue;
        // The strict comparison keeps the earlier condition when two cost the same, which is the
        // one with the lower height within a ceiling.
        if (r.VariantCost(k) < minimum) {
            minimum = r.VariantCost(k);
            chosen = k;
        }
    }
    // Without any variant to name, the recommendation stays empty.
    std::string result;
    // With nothing chosen, EvaluationText keeps the design sentence set above and LabNote3 becomes
    // empty.
    if (chosen > 0) {
        const Single cost = r.VariantCost(chosen), c1 = r.VariantCost(1);
        const std::string choice = "ceiling NRC=" + twoDecimals(r.VariantNRC(chosen)) +
                                   " and a panel height of " + whole(r.VariantValue(chosen)) +
                                   " inches.";
        if (anyCandidate) {
            result = "The lowest cost design option that met the privacy goal with generally "
                     "acceptable sound masking levels was a " + choice;
            if (cost > c1)
                result += "  The cost was " + money(cost) + " for a cost addition of " +
                          money(cost - c1) + ".";
            else if (cost == c1)
                result += "  The cost was " + money(cost) + ", the same as the original cost.";
            else
                result += "  The cost was " + money(cost) + " for a cost savings of " +
                          money(c1 - cost) + ".";
        } else {
            result = "None of the design options achieved the privacy goal with generally "
                     "acceptable masking levels.\nHowever, the lowest cost design was a " + choice;
        }
        r.EvaluationText = result;
    }
    r.LabNote3 = result;

    // Without these put-backs the live design would keep the last ceiling's spectrum and the last
    // panel height tried.
    WhatIfRun::putBackBands(d.CeilingReflLoss, run.t.TempCeilingReflLoss);
    run.putBackPanelHeights();
    d.CeilingNRC = run.t.TempCeilingNRC;
    run.putBackResults();
}

}  // namespace calyx
