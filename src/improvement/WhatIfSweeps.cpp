// The options that step one design parameter through a series of values (wall STC, panel
// height, panel width, ceiling NRC and CAC) or the return-air grilles through fixed
// positions, and name the first value that meets the goal.

#include <cmath>
#include <functional>
#include <string>

#include "core/Databases.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "improvement/NumberForms.h"
#include "improvement/WhatIfOptions.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"

namespace calyx {

namespace {

using forms::whole;
std::string withSign(int v) { return numberText(v); }
using forms::twoDecimals;

// The sweep's design sentence, from condition 1 alone.
std::string designSentence(const WhatIfRun &run) {
    const WhatIfResults &r = run.r;
    const int pi = r.VariantPI(1), ms = r.VariantMasking(1);
    if (!run.privacyGoal()) {
        std::string s;
        // The classes change at 80 and 95: an index of 79 is not achieved, 80 and 94 are normal
        // and 95 is confidential.
        if (pi < 80)
            s = "  Normal Privacy was not achieved for the design with a masking level of ";
        else if (pi < 95)
            s = "  Normal Privacy was achieved for the design with a masking level of ";
        else
            s = "  Confidential Privacy was achieved for the design with a masking level of ";
        return s + withSign(ms) + " dBA.";
    }
    std::string s = "  The desired Privacy Index of" + withSign(pi);
    // The two outer cases are tested first, so the last return covers levels above the acceptable
    // limit and up to the unacceptable one. With limits of 48 and 52, a level of 52 is still
    // marginally high.
    if (ms <= run.limits.acceptable)
        return s + " for the design was achieved with an acceptable level of masking sound.";
    if (ms > run.limits.unacceptable)
        return s + " for the design was achieved with an unacceptably high level of masking sound.";
    return s + " for the design was achieved with a marginally high level of masking sound.";
}

// The first of conditions 2..VariantCount that passes; 0 when none does.
int firstMatch(const WhatIfResults &r, const std::function<bool(int)> &passes) {
    // Starts at 2 so that the design itself is never named as a solution. The search follows the
    // order of the sweep, which makes the first match the earliest step that passes, not the
    // cheapest. VariantCount must already be set.
    for (int k = 2; k <= r.VariantCount; ++k)
        if (passes(k)) return k;
    return 0;
}

// "a cost savings of $x" / "an additional cost of $x" of condition k against the design.
std::string costWords(const WhatIfResults &r, int k) {
    // Equal costs read as a savings of zero. Both differences are taken from the larger cost, so
    // the amount carries no minus sign.
    const Single c1 = r.VariantCost(1), ck = r.VariantCost(k);
    if (c1 >= ck) return "a cost savings of " + currencyText(static_cast<double>(c1 - ck));
    return "an additional cost of " + currencyText(static_cast<double>(ck - c1));
}

// The pieces of one sweep's result sentences.
struct SweepWords {
    // Called with a condition number, not with a value. It supplies the text between the masking
    // level and the cost, so it has to begin and end with its own blanks and joining words.
    std::function<std::string(int)> valuePieces;  // after the masking level (privacy goals)
    std::string normalHead, confidentialHead;     // goal 4 or 5
    std::function<std::string(int)> value;        // the value after a head
    // Follows the value when there is no privacy goal. The width sweep replaces it to put the unit
    // after the number.
    std::string levelLead = " and a masking level of ";
    std::string normalFailure, confidentialFailure;
};

// The two result sentences of a sweep, appended to the design sentence in LabNote.
void resultSentences(WhatIfRun &run, const SweepWords &w) {
    // Finds two conditions and writes a sentence for each, or the failure text when there is none.
    // The searches need VariantCount, and the last line appends to LabNote, so finishSweep sets
    // both beforehand.
    WhatIfResults &r = run.r;
    std::string first, second;
    if (run.privacyGoal()) {
        // With a privacy goal the search is for the first masking level within each limit. Both
        // searches start from condition 2, so they can end at the same condition and the two
        // sentences then describe the same variant.
        const int a = firstMatch(r, [&](int k) { return r.VariantMasking(k) <= run.limits.acceptable; });
        const int m = firstMatch(r, [&](int k) { return r.VariantMasking(k) <= run.limits.unacceptable; });
        first = a ? "  The desired speech privacy was achieved with an acceptable masking level of" +
                        withSign(r.VariantMasking(a)) + w.valuePieces(a) + costWords(r, a) + "."
                  : "  The desired speech privacy could not be achieved with acceptable levels of masking.";
        second = m ? "  The desired speech privacy was achieved with a marginally acceptable masking level of" +
                         withSign(r.VariantMasking(m)) + w.valuePieces(m) + costWords(r, m) + "."
                   : "  The desired speech privacy could not be achieved with marginally acceptable levels of masking.";
    } else {
        // An index of 95 also passes 80, so the confidential match is never earlier than the
        // normal one. With indexes of 82 and 96 in conditions 2 and 3 the sentences name 2 and 3;
        // with 96 in condition 2 both name 2.
        const int n = firstMatch(r, [&](int k) { return r.VariantPI(k) >= 80; });
        const int c = firstMatch(r, [&](int k) { return r.VariantPI(k) >= 95; });
        // Builds the success sentence for either class; only the opening differs, while value,
        // masking level and cost all come from condition k.
        const auto sentence = [&](const std::string &head, int k) {
            return head + w.value(k) + w.levelLead + withSign(r.VariantMasking(k)) + " dBA at " +
                   costWords(r, k) + ".";
        };
        first = n ? sentence(w.normalHead, n) : w.normalFailure;
        second = c ? sentence(w.confidentialHead, c) : w.confidentialFailure;
    }
    // EvaluationText ends up with the two results alone, while LabNote keeps the design sentence
    // in front of them.
    r.EvaluationText = first + "\n" + second;
    r.LabNote = r.LabNote + "\n" + r.EvaluationText;
}

// Ends a sweep of `count` conditions: the design sentence, then the result sentences.
void finishSweep(WhatIfRun &run, int count, const SweepWords &words) {
    // The order matters: the count limits the searches in resultSentences, and the design sentence
    // must be in LabNote before the results are added to it.
    run.r.VariantCount = static_cast<Integer>(count);
    run.r.EvaluationText = designSentence(run);
    run.r.LabNote = run.r.EvaluationText;
    resultSentences(run, words);
}

// Splits inches into feet and a remainder: 126 gives 10 feet and 6 inches.
std::string widthText(int w) {
    return whole(w / 12) + " feet " + withSign(w % 12) + " inches.";
}

}  // namespace

// Steps up through the wall records that follow the first one of the design's maker, taking a
// record only when its STC is clearly above the last one used. Each accepted wall's octave losses
// are turned into the live WallTL before the evaluation.
void OptionWallSTC(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    MaterialDatabases &db = run.program.databases;
    run.designCondition("Design condition: Wall STC=" + whole(d.WallSTC));
    r.VariantValue(1) = d.WallSTC;
    Single wallArea = 0, wallLength = 0;
    PanelWidthQuantities(d, d.OfficeType, wallArea, wallLength);
    // Must come before the search for the maker, because the start position and the rising STC
    // test both depend on the sorted order.
    SortWallsBySTC(db);
    const WallTable &w = db.WallDB;

    int k = 1;
    int start = 0;  // the record after the first one of the design's maker; 0: none
    for (int i = 1; i <= w.WallDBCount && i <= kMaxDatabaseRecords; ++i) {
        // The maker sets only where the walk begins. The records after it are taken whoever made
        // them.
        if (w.WallDBMaker(i) == d.WallMaker) {
            start = i + 1;
            break;
        }
    }
    // If the maker is not in the table, no variant is evaluated and the sweep ends with the design
    // condition alone, so the failure sentences are used.
    if (start > 0) {
        int last = d.WallSTC;
        for (int i = start; i <= w.WallDBCount && i <= kMaxDatabaseRecords; ++i) {
            // A step has to be more than 5 points. From a design STC of 40, a record of 45 is
            // skipped and one of 46 is taken; if its computed rating is also 46, the next must be
            // at least 52.
            if (w.WallDBSTC(i) <= last + 5) continue;
            // Tested before k is raised, so k stays the number of the last recorded condition and
            // can be passed to finishSweep as the count.
            if (k + 1 > kMaxVariants) break;
            ++k;
            OctaveTL tl;
            for (int o = 1; o <= 5; ++o) tl(o) = w.WallDBTL(i)(o);
            int16_t stc = 0;
            // Writes the spectrum for the evaluation and returns the rating computed from it.
            // Text, stored value and next step use this rating instead of the one in the table.
            OctaveTLToThirdOctave(tl, d.WallTL, stc);
            run.variant(k, "Modified condition: Wall STC=" + whole(stc),
                        run.program.defaults.WallMultiplier * w.WallDBCost(i) * wallArea);
            r.VariantValue(k) = stc;
            last = stc;
        }
    }
    SweepWords words;
    // These functions run inside finishSweep, while r is still in scope, and read the values
    // stored for each condition in the loop.
    words.valuePieces = [&](int j) { return " dBA and a wall STC=" + whole(r.VariantValue(j)) + " at "; };
    words.normalHead = "  Normal Privacy was achieved with a wall STC=";
    words.confidentialHead = "  Confidential Privacy was achieved with a wall STC=";
    words.value = [&](int j) { return whole(r.VariantValue(j)); };
    words.normalFailure = "  Normal Privacy was not achieved with any wall STC.";
    words.confidentialFailure = "  Confidential Privacy was not achieved with any wall STC.";
    finishSweep(run, k, words);
    // The sweep changed only the loss spectrum; WallSTC kept the design's value throughout.
    WhatIfRun::putBackBands(d.WallTL, run.t.TempWallTL);
    run.putBackResults();
}

// Evaluates six fixed heights, 48 to 78 inches, whatever the design's height is, so the series can
// include lower panels that save money as well as the design's own height.
void OptionPanelHeight(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    run.designCondition("Design condition: Panel Height=" + whole(d.SeparatingPanelHeight) + " inches.");
    // Stored before the loop changes the live height; the number of steps and the sign of the cost
    // are measured from it.
    r.VariantValue(1) = d.SeparatingPanelHeight;
    Single area = 0, length = 0;
    SurfaceAreas(d, d.OfficeType, area, length);
    const Single p = run.program.defaults.PanelHeightPrice * length;
    int k = 1;
    for (Integer h = 48; h <= 78; h += 6) {
        ++k;
        // Types 1 to 5 change all panel heights together, while types 7 to 9 change only the
        // separating panel.
        if (d.OfficeType >= 1 && d.OfficeType <= 5) {
            d.setAllPanelHeights(h);
        } else if (d.OfficeType >= 7 && d.OfficeType <= 9) {
            d.SeparatingPanelHeight = h;
        }
        // The height is read back from the record, so that text and cost describe what was
        // evaluated even if neither branch applied.
        const int v = d.SeparatingPanelHeight, v1 = r.VariantValue(1);
        // Converts the difference to whole 6-inch steps. From a design height of 66 inches, 48
        // gives 3 steps and a cost of -3p, 66 gives zero and 78 gives 2p.
        const double steps = std::nearbyint(std::abs(v - v1) / 6.0);
        const Single cost = v > v1 ? p * static_cast<Single>(steps)
                            : v < v1 ? -p * static_cast<Single>(steps) : 0.0f;
        run.variant(k, "Modified condition: Panel Height=" + whole(v) + " inches.", cost);
        r.VariantValue(k) = static_cast<Integer>(v);
    }
    SweepWords words;
    words.valuePieces = [&](int j) {
        return " dBA and a panel height of" + withSign(r.VariantValue(j)) + " inches at ";
    };
    words.normalHead = "  Normal Privacy was achieved with a panel height of";
    words.confidentialHead = "  Confidential Privacy was achieved with a panel height of ";
    words.value = [&](int j) { return withSign(r.VariantValue(j)); };
    words.normalFailure = "  Normal Privacy was not achieved with any panel height.";
    words.confidentialFailure = "  Confidential Privacy was not achieved with any panel height.";
    finishSweep(run, k, words);
    // Leaving this out would keep the design at 78 inches, the last height tried, for the office
    // types whose heights were changed.
    run.putBackPanelHeights();
    run.putBackResults();
}

// Widens TalkerWidth in 6-inch steps from the design's width up to 192 inches. Narrower panels are
// not tried, and each step adds the same price.
void OptionPanelWidth(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    // A fixed copy of the starting width, needed because the loop overwrites the live value and
    // each width is counted from the design.
    const int W = d.TalkerWidth;
    run.designCondition("Design condition: Panel Width=" + widthText(W));
    r.VariantValue(1) = d.TalkerWidth;
    const int sep = d.SeparatingPanelHeight;
    // The price depends on the height of the separating panel. The bounds belong to the higher
    // class: 47 inches uses element 1, 48 uses 2, 60 uses 3 and 72 uses 4.
    const int element = sep < 48 ? 1 : sep < 60 ? 2 : sep < 72 ? 3 : 4;
    const Single price = run.program.defaults.PanelWidthPrice(element);
    int k = 1;
    // A design of 120 inches gets 12 variants, 126 to 192. One of 72 inches would need 20, so the
    // limit on conditions stops it at 186. Above 186 inches there is no variant at all.
    for (int j = 1; W + 6 * j <= 192; ++j) {
        if (k + 1 > kMaxVariants) break;
        ++k;
        const int w = W + 6 * j;
        d.TalkerWidth = static_cast<Integer>(w);
        // The cost is counted from the design, not from the previous variant: the third step, 18
        // inches wider, costs three times the price.
        run.variant(k, "Modified condition: Panel Width=" + widthText(w),
                    static_cast<Single>(j) * price);
        r.VariantValue(k) = static_cast<Integer>(w);
    }
    SweepWords words;
    words.valuePieces = [&](int j) {
        return " dBA and a panel width of" + withSign(r.VariantValue(j)) + " inches at ";
    };
    words.normalHead = "  Normal Privacy was achieved with a panel width of";
    words.confidentialHead = "  Confidential Privacy was achieved with a panel width of";
    words.value = [&](int j) { return withSign(r.VariantValue(j)); };
    // The value function returns the bare number, so the unit is added here, ahead of the masking
    // level.
    words.levelLead = " inches and a masking level of ";
    words.normalFailure = "  Normal Privacy was not achieved with any panel width.";
    words.confidentialFailure = "  Confidential Privacy was not achieved with any panel width.";
    finishSweep(run, k, words);
    d.TalkerWidth = run.t.TempTalkerWidth;
    run.putBackResults();
}

// Walks the ceilings in NRC order and takes the first product at or above a threshold that rises
// with each one taken, which gives a spread of ratings instead of every product. Only the
// reflection spectrum goes into the live record for each variant.
void OptionCeilingNRC(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    MaterialDatabases &db = run.program.databases;
    run.designCondition("Design condition: Ceiling NRC=" + twoDecimals(d.CeilingNRC) + " Type: " +
                        d.CeilingMaker + " " + d.CeilingProduct + ".");
    r.VariantNRC(1) = d.CeilingNRC;
    r.VariantProduct(1) = d.CeilingMaker;
    SortCeilingsByNRC(db);
    const CeilingTable &c = db.CeilingDB;
    // The threshold is kept in single precision, so a rating equal to it is taken.
    float threshold = 0.5f;
    int k = 1;
    for (int i = 1; i <= c.CeilDBCount && i <= kMaxDatabaseRecords; ++i) {
        // After a product is taken the threshold goes from 0.5 to 0.7, then 0.9. With ratings 0.5,
        // 0.6 and 0.75 the second is skipped. The step does not depend on the rating taken, so one
        // of 0.95 at the start is followed by any later product in the sorted table.
        if (c.CeilDBNRC(i) < threshold) continue;
        if (k + 1 > kMaxVariants) break;
        ++k;
        OctaveAbsorption a;
        for (int o = 1; o <= 5; ++o) a(o) = c.CeilDBAbsorption(i)(o);
        float unused = 0;
        // Converts the five octave absorptions into the live spectrum that the evaluation reads;
        // the third argument is required by the call but not used here.
        CeilingOctaveToLoss(a, d.CeilingReflLoss, unused);
        r.VariantNRC(k) = c.CeilDBNRC(i);
        // Set before the variant is recorded because its text is built from this entry.
        r.VariantProduct(k) = c.CeilDBMaker(i) + " " + c.CeilDBProduct(i);
        run.variant(k, "Modified condition: Ceiling NRC=" + twoDecimals(c.CeilDBNRC(i)) + " Type: " +
                           r.VariantProduct(k) + ".",
                    (c.CeilDBCost(i) - d.CeilingCost) * run.OfficeFloorArea);
        threshold = threshold + 0.2f;
    }
    SweepWords words;
    words.valuePieces = [&](int j) {
        return " dBA and a ceiling NRC=" + twoDecimals(r.VariantNRC(j)) + " at ";
    };
    words.normalHead = "  Normal Privacy was achieved with a ceiling NRC=";
    words.confidentialHead = "  Confidential Privacy was achieved with a ceiling NRC=";
    words.value = [&](int j) { return twoDecimals(r.VariantNRC(j)); };
    words.normalFailure = "  Normal Privacy was not achieved with any ceiling NRC.";
    words.confidentialFailure = "  Confidential Privacy was not achieved with any ceiling NRC .";
    finishSweep(run, k, words);
    // The spectrum of the last product taken would otherwise remain in the design.
    WhatIfRun::putBackBands(d.CeilingReflLoss, run.t.TempCeilingReflLoss);
    d.CeilingNRC = run.t.TempCeilingNRC;
    run.putBackResults();
}

// Works like the NRC sweep but on the CAC rating, with the table sorted by CAC and the
// transmission spectrum changed instead of the reflection spectrum.
void OptionCeilingCAC(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    MaterialDatabases &db = run.program.databases;
    const auto cacText = [](int cac) { return formatNumber(cac, "##"); };
    run.designCondition("Design condition: Ceiling CAC=" + cacText(d.CeilingCAC));
    r.VariantValue(1) = d.CeilingCAC;
    // Needed even if the table was sorted before, since the NRC options leave it in a different
    // order.
    SortCeilingsByCAC(db);
    const CeilingTable &c = db.CeilingDB;
    int threshold = 15;
    int k = 1;
    for (int i = 1; i <= c.CeilDBCount && i <= kMaxDatabaseRecords; ++i) {
        // The threshold starts at 15 and rises by 10 for each product taken. With ratings 20, 24
        // and 30 the first is taken, the second falls short of 25 and the third is taken.
        if (c.CeilDBCAC(i) < threshold) continue;
        if (k + 1 > kMaxVariants) break;
        ++k;
        // The spectrum is derived from the rating and a common shape, so two products with the
        // same CAC get the same spectrum and differ only in cost.
        CeilingSpectrumFromCAC(c.CeilDBCAC(i), run.program.shapes.CeilingCACShape, d.CeilingTL);
        r.VariantValue(k) = c.CeilDBCAC(i);
        run.variant(k, "Modified condition: Ceiling CAC=" + cacText(c.CeilDBCAC(i)),
                    (c.CeilDBCost(i) - d.CeilingCost) * run.OfficeFloorArea);
        threshold += 10;
    }
    SweepWords words;
    words.valuePieces = [&](int j) {
        return " dBA and a ceiling CAC=" + cacText(r.VariantValue(j)) + " at ";
    };
    words.normalHead = "  Normal Privacy was achieved with a ceiling CAC=";
    words.confidentialHead = "  Confidential Privacy was achieved with a ceiling CAC=";
    words.value = [&](int j) { return cacText(r.VariantValue(j)); };
    words.normalFailure = "  Normal Privacy was not achieved with any ceiling CAC.";
    words.confidentialFailure = "  Confidential Privacy was not achieved with any ceiling CAC.";
    finishSweep(run, k, words);
    WhatIfRun::putBackBands(d.CeilingTL, run.t.TempCeilingTL);
    d.CeilingCAC = run.t.TempCeilingCAC;
    run.putBackResults();
}

// Evaluates five fixed arrangements of the two grilles as conditions 2 to 6, each starting from
// what the one before left in the record. It writes its own sentences, since a result here is four
// coordinates instead of one value.
void OptionGrilles(WhatIfRun &run) {
    DesignRecord &d = run.d;
    WhatIfResults &r = run.r;
    const TempDesignRecord &t = run.t;
    run.designCondition(
               "Design condition: Talker Grille Position X=" + whole(d.TalkerGrilleX) + " Y=" +
                   whole(d.TalkerGrilleY) + " Listener Grille Position X=" +
                   whole(d.ListenerGrilleX) + "inches from spearating panel/wall. Y=" +
                   whole(d.ListenerGrilleY) + " inches from left side panel/wall.",
               "Design condition: Grille Positions");
    // Copies the live positions into the results. The sentences are written when the record
    // already holds the last arrangement, so they need these copies.
    const auto keepPositions = [&](int k) {
        r.VariantX(k) = d.TalkerGrilleX;
        r.VariantY(k) = d.TalkerGrilleY;
        r.VariantX2(k) = d.ListenerGrilleX;
        r.VariantY2(k) = d.ListenerGrilleY;
    };
    keepPositions(1);
    // Both grilles to the middle of the office; later conditions build on each other.
    d.TalkerGrilleY = d.ListenerGrilleY = static_cast<Integer>(t.TempTalkerWidth / 2);
    struct Step {
        const char *phrase;
        const char *tip;
        Single cost;
    };
    // Indexed by k - 2, so the order of the entries has to match the cases of the switch below.
    // The cost is what the step adds to the one before.
    const Step steps[5] = {
        {"are mid-office at the dividing wall.", "Modified condition: Grille Positions", 0},
        {"are in the center of each office.", "Modified condition: Grille Positions", 0},
        {"are mid-office furthest from the dividing wall.", "Modified condition: Grille Positions", 0},
        {"are in diagonally opposite corners furthest from the dividing wall.",
         "Modified condition: Grille Positions", 0},
        {"have sound attenuation covers.", "Modified condition: Grille Covers", 60},
    };
    for (int k = 2; k <= 6; ++k) {
        switch (k) {
        case 2:
            // Only the X positions change here; both Y positions are already at half the width and
            // stay there through condition 4.
            d.TalkerGrilleX = 24;
            d.ListenerGrilleX = 24;
            break;
        case 3:
            // Half of each office's own length, taken from the working copy: 180 inches gives 90.
            d.TalkerGrilleX = static_cast<Integer>(t.TempTalkerLength / 2);
            d.ListenerGrilleX = static_cast<Integer>(t.TempListenerLength / 2);
            break;
        case 4:
            // The far end less 24 inches, so a length of 180 gives 156. The subtraction is done in
            // a wider type and int16Checked converts the result.
            d.TalkerGrilleX = int16Checked(t.TempTalkerLength - 24LL);
            d.ListenerGrilleX = int16Checked(t.TempListenerLength - 24LL);
            break;
        case 5:
            // The talker's grille goes to 24 inches and the listener's to the width less 24, for
            // example 96 for a width of 120, which puts them on opposite sides.
            d.TalkerGrilleY = 24;
            d.TalkerGrilleX = int16Checked(t.TempTalkerLength - 24LL);
            d.ListenerGrilleX = int16Checked(t.TempListenerLength - 24LL);
            d.ListenerGrilleY = int16Checked(t.TempTalkerWidth - 24LL);
            break;
        case 6:
            // The covers are evaluated by switching the grilles off in the record, with the
            // positions of condition 5 left in place.
            d.Grilles = false;
            break;
        }
        const Step &s = steps[k - 2];
        run.variant(k, std::string("Modified condition: Both grilles ") + s.phrase, 0.0f, s.tip);
        // Must follow the call above, which records the condition with a cost change of zero. The
        // running total keeps conditions 2 to 5 at the design's cost and puts condition 6 at 60
        // more.
        r.VariantCost(k) = r.VariantCost(k - 1) + s.cost;
        keepPositions(k);
    }
    const auto positions = [&](int k) {
        return whole(r.VariantX(k)) + " Y=" + whole(r.VariantY(k)) +
               " Listener Grille Position X=" + whole(r.VariantX2(k)) + " Y=" + whole(r.VariantY2(k));
    };
    // Has to be set before the searches below, which stop at VariantCount.
    r.VariantCount = 6;
    r.EvaluationText = designSentence(run);
    r.LabNote = r.EvaluationText;
    std::string first, second;
    if (run.privacyGoal()) {
        // The first arrangement within each masking limit, in the order they were tried. Condition
        // 6 is described by its position as well, which is the same as that of condition 5.
        const int a = firstMatch(r, [&](int k) { return r.VariantMasking(k) <= run.limits.acceptable; });
        const int m = firstMatch(r, [&](int k) { return r.VariantMasking(k) <= run.limits.unacceptable; });
        first = a ? "  The desired speech privacy was achieved with an acceptable masking level of" +
                        withSign(r.VariantMasking(a)) + " dBA with a Talker grille position X=" +
                        positions(a) + " inches."
                  : "  The desired speech privacy could not be achieved with acceptable levels of masking.";
        second = m ? "  The desired speech privacy was achieved with a marginally acceptable masking level of" +
                         withSign(r.VariantMasking(m)) + " dBA with a Talker grille position X=" +
                         positions(m) + " inches."
                   : "  The desired speech privacy could not be achieved with marginally acceptable levels of masking.";
    } else {
        // As in the other sweeps, 80 and 95 are the lowest passing values, and one arrangement can
        // satisfy both.
        const int n = firstMatch(r, [&](int k) { return r.VariantPI(k) >= 80; });
        const int c = firstMatch(r, [&](int k) { return r.VariantPI(k) >= 95; });
        first = n ? "  Normal Privacy was achieved with a Talker grille position X=" + positions(n) + " inches."
                  : "  Normal Privacy was not achieved with any grille position.";
        second = c ? "  Confidential Privacy was achieved with a Talker grille position X=" + positions(c) +
                         " inches and a masking level of " + withSign(r.VariantMasking(c)) + " dBA."
                   : "  Confidential Privacy was not achieved with any grille position .";
    }
    r.EvaluationText = first + "\n" + second;
    r.LabNote = r.LabNote + "\n" + r.EvaluationText;

    // All five fields were changed by the steps, so all five are put back; without the first the
    // design would be left with no grilles.
    d.Grilles = t.TempGrilles;
    d.TalkerGrilleX = t.TempTalkerGrilleX;
    d.TalkerGrilleY = t.TempTalkerGrilleY;
    d.ListenerGrilleX = t.TempListenerGrilleX;
    d.ListenerGrilleY = t.TempListenerGrilleY;
    run.putBackResults();
}

}  // namespace calyx
