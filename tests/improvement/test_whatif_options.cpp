// The what-if options on small tables and scripted evaluations: the variants each makes, their
// texts and costs, the sentences word for word, and the design put back afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ImprovementFixture.h"
#include "core/SurfaceSpectra.h"
#include "improvement/DesignHold.h"
#include "core/Formats.h"
#include "improvement/WhatIf.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"
#include "support/RecordFill.h"

namespace calyx::test::improvement {
namespace {

// What an option may leave changed: the results of the last run that no option puts back, the
// run-time flags, and the bands outside 160 Hz to 8 kHz that the spectrum procedures write.
void acceptLastRunResults(DesignRecord &after, const DesignRecord &before) {
    // Copying the old values over the new ones takes these members out of the comparison that
    // follows. The caller must therefore pass a copy of the design, not the live record.
    after.ModelMasking = before.ModelMasking;
    after.LightHit = before.LightHit;
    after.GrilleHit = before.GrilleHit;
    // The bands are excused for the ceiling reflection and the wall loss alone. Every other
    // spectrum still has to match in all its bands.
    for (int b : {kFirstBand, 15, 16, 17, 18, 19, 20, 21, 40, 41, kLastBand}) {
        after.CeilingReflLoss(b) = before.CeilingReflLoss(b);
        after.WallTL(b) = before.WallTL(b);
    }
}

// The bench is held by pointer so that one test can go through several offices, each on a new
// program with its own tables, messages and design.
class Option : public ::testing::Test {
protected:
    void SetUp() override { start(2); }
    // Replaces the whole bench, so tables filled earlier are gone and must be filled again after
    // each call, and references obtained from p() or d() before it are no longer valid. The design
    // is given results as if it had just been evaluated, and the script and the list of seen
    // designs start empty.
    void start(int type) {
        bench = std::make_unique<Bench>();
        buildDesign(bench->p(), type);
        d().CriticalPath = 1;
        d().PrivacyIndex = 80;
        d().ModelMaskingLevel = 46;
        evaluator = ScriptedEvaluator{};
        results = WhatIfResults{};
    }
    // GO of an option; the design must come back whole in every member the option changes.
    void go(int option) {
        // The hold and the copy are both taken here, after the test has edited the design. The
        // copy is what expected areas and costs are computed from, since it is the state the run
        // started with.
        hold = DesignHold{};
        hold.take(p());
        before = d();
        GoOption(p(), evaluator, option, results);
    }
    Program &p() { return bench->p(); }
    DesignRecord &d() { return bench->d(); }
    const DefaultFactors &f() { return p().defaults; }
    // Costs are compared as differences from condition 1, so the design's own material cost drops
    // out: a positive value is an extra cost, a negative one a saving.
    Single cost(int k) { return results.VariantCost(k) - results.VariantCost(1); }
    // The design came back in every member the option puts back.
    void expectPutBack() {
        DesignRecord after = d();
        acceptLastRunResults(after, before);
        expectSameRecord(after, before);
    }
    // Makers are numbered by the order of entry and prices rise by 0.1 per row. After the options
    // sort the table, the maker's name still tells which row a condition came from.
    void setCeilings(const std::vector<std::pair<float, Integer>> &nrcCac, float price = 2.0f) {
        auto &t = p().databases.CeilingDB;
        t.CeilDBCount = static_cast<Integer>(nrcCac.size());
        for (int i = 0; i < static_cast<int>(nrcCac.size()); ++i) {
            t.CeilDBMaker(i + 1) = "Maker" + std::to_string(i + 1);
            t.CeilDBProduct(i + 1) = "Tile";
            t.CeilDBCost(i + 1) = price + 0.1f * static_cast<float>(i);
            t.CeilDBNRC(i + 1) = nrcCac[i].first;
            t.CeilDBCAC(i + 1) = nrcCac[i].second;
            for (int o = 1; o <= 5; ++o) t.CeilDBAbsorption(i + 1)(o) = nrcCac[i].first;
        }
    }

    std::unique_ptr<Bench> bench;
    DesignHold hold;
    ScriptedEvaluator evaluator;
    WhatIfResults results;
    DesignRecord before;
};

// ---- single changes ---------------------------------------------------------------------------

TEST_F(Option, WallPanelsCompareAcousticalPanelsWithTheDesign) {
    // The last entry is 3 dB below the first, which is the improvement the sentence has to report.
    // The middle condition is louder and must not influence it.
    evaluator.script = {{80, 47.0f}, {80, 48.0f}, {80, 44.0f}};
    go(1);
    EXPECT_EQ(results.VariantCount, 3);
    // The design's walls are already hard, so condition 2 repeats the design and costs nothing.
    // Condition 3 is the one with the acoustical panels.
    EXPECT_EQ(results.VariantText(1), "Design condition: Walls have an NRC=0.04");
    EXPECT_EQ(results.VariantText(2), "Modified condition: Walls have an NRC=0.04");
    EXPECT_EQ(results.VariantText(3), "Modified condition: Walls have an NRC=0.79");
    BandSpectrum panels = before.WallReflLoss;
    float nrc = 0;
    SurfaceReflectionLoss(2, panels, nrc);
    EXPECT_EQ(evaluator.seen[2].WallReflLoss, panels);
    Single panelCost = 0;
    WallPanelCost(before, f(), 2, panelCost);
    EXPECT_FLOAT_EQ(cost(2), 0.0f);
    EXPECT_FLOAT_EQ(cost(3), panelCost);
    EXPECT_EQ(results.LabNote, "There was a cost increase of " + currencyText(cost(3)) +
                                   " and an improvement of 3dB in the masking level by adding wall panels.");
    expectPutBack();

    // With the masking level fixed the privacy index is judged; equal costs still "increase".
    start(2);
    d().ModelPrivacyGoal = 5;
    d().WindowWalls(2) = true;  // no wall to cover: the panels cost nothing
    // The index falls from 80 to 78 at an unchanged level, and the sentence has to say that there
    // is no improvement.
    evaluator.script = {{80, 40.0f}, {80, 40.0f}, {78, 40.0f}};
    go(1);
    EXPECT_EQ(results.LabNote,
              "There was a cost increase of $0.00 and no improvement in speech privacy by adding wall panels.");
}

// Three starting values cover the outcomes. A panel at 0.45 saves when made hard and costs when
// made absorptive. At 0.35 the hard panel brings no saving, and at 0.6 the absorptive one adds no
// cost.
TEST_F(Option, PanelAbsorptionCostsByTheDesignsNRC) {
    struct Case {
        float nrc;
        bool savingForHard, costForAbsorptive;
    } cases[] = {{0.45f, true, true}, {0.35f, false, true}, {0.6f, true, false}};
    for (const Case &c : cases) {
        start(2);
        d().PanelNRC = c.nrc;
        evaluator.script = {{80, 46.0f}};
        go(2);
        EXPECT_EQ(cost(2) < 0, c.savingForHard) << c.nrc;
        EXPECT_EQ(cost(3) > 0, c.costForAbsorptive) << c.nrc;
        Single area = 0, length = 0;
        SurfaceAreas(before, before.OfficeType, area, length);
        if (c.costForAbsorptive) {
            // The price applies to each tenth of NRC, hence the factor 10: going from 0.45 to 0.80
            // counts as 3.5 units and from 0.35 as 4.5, each multiplied by the panel area.
            EXPECT_FLOAT_EQ(cost(3), f().PanelNRCPrice * area * 10.0f * (0.8f - c.nrc)) << c.nrc;
        }
        EXPECT_EQ(results.VariantText(2), "Modified condition: Panels have an NRC=0.04");
        EXPECT_EQ(results.VariantText(3), "Modified condition: Panels have an NRC=0.80");
        expectPutBack();
    }
    // Both paragraphs, word for word, with the masking level fixed.
    start(2);
    d().PanelNRC = 0.35f;
    d().ModelPrivacyGoal = 4;
    // Both paragraphs compare with the design's 80: 76 is a reduction of 4 points and 83 an
    // improvement of 3.
    evaluator.script = {{80, 46.0f}, {76, 46.0f}, {83, 46.0f}};
    go(2);
    EXPECT_EQ(results.LabNote,
              "For non-acoustical panels, there was a cost increase of $0.00 and a reduction of 4 points"
              " in the Privacy Index by making the panels non-acosutical.\n"
              "For acoustical panels, there was a cost increase of " + currencyText(cost(3)) +
              " and an improvement of 3 points in the Privacy Index by making the panels highly acoustical.");
    start(2);
    d().PanelNRC = 0.6f;
    // Here the masking level is judged: 48 against 46 is an increase of 2 dB for the hard panels,
    // and the equal 46 counts as no improvement for the absorptive ones.
    evaluator.script = {{80, 46.0f}, {80, 48.0f}, {80, 46.0f}};
    go(2);
    EXPECT_EQ(results.LabNote,
              "For non-acoustical panels, there was a cost savings of " + currencyText(-cost(2)) +
              " and increase of 2dB in the masking level by making the panels non-acoustical.\n"
              "For acoustical panels, there was a cost increase of $0.00 and no improvement in the"
              " masking level by making the panels highly acoustical.");
}

// The office type decides which door changes. Type 10 turns the talker's and type 11 the
// listener's, and the other door keeps its value. In type 12 two closed doors stay closed, so the
// variant equals the design. The values behind the texts are 2 for closed and 3 for open.
TEST_F(Option, DoorsOpenOrCloseByOfficeType) {
    struct Case {
        int type;
        Integer talker, listener;
        Integer goal;
        const char *design, *modified, *tail;
        Integer newTalker, newListener;
    } cases[] = {
        {10, 3, 1, 2, "Design condition: Talker Door Open", "Modified condition: Talker Door Closed",
         " and no change in the masking level by closing the door.", 2, 1},
        {11, 1, 2, 2, "Design condition: Listener Door Closed", "Modified condition: Listener Door Open",
         " and no change in the masking level by opening the door.", 1, 3},
        {12, 2, 2, 2, "Design condition: Talker Door Closed and Listener Door Closed",
         "Modified condition: Talker Door Closed - Listener Door Closed",
         " and no change in the masking level by closing both doors.", 2, 2},
        {12, 2, 2, 5, "Design condition: Talker Door Closed and Listener Door Closed",
         "Modified condition: Talker Door Closed - Listener Door Closed",
         " and no change in speech privacy by closing both doors.", 2, 2},
    };
    for (const Case &c : cases) {
        start(c.type);
        d().TalkerDoor = c.talker;
        d().ListenerDoor = c.listener;
        d().ModelPrivacyGoal = c.goal;
        // One entry is enough for the two evaluations: both conditions get the same figures, which
        // is why the sentences speak of no change.
        evaluator.script = {{90, 40.0f}};
        go(3);
        EXPECT_EQ(results.VariantText(1), c.design);
        EXPECT_EQ(results.VariantText(2), c.modified);
        EXPECT_EQ(evaluator.seen[1].TalkerDoor, c.newTalker);
        EXPECT_EQ(evaluator.seen[1].ListenerDoor, c.newListener);
        // With a goal of 2 the sentence speaks of the masking level, with 5 of speech privacy. The
        // part about cost stays the same.
        EXPECT_EQ(results.LabNote, std::string("There is no cost associated with opening or closing doors.") + c.tail);
        expectPutBack();
    }
    // A reduction in privacy with the level fixed.
    start(10);
    d().TalkerDoor = 2;
    d().ModelPrivacyGoal = 4;
    evaluator.script = {{90, 40.0f}, {85, 40.0f}};
    go(3);
    EXPECT_EQ(results.LabNote, "There is no cost associated with opening or closing doors. and a reduction"
                               " of 5 points in the Privacy Index by opening the door.");
}

TEST_F(Option, LightFixtureMovesOverTheTalker) {
    d().ModelPrivacyGoal = 5;
    // The index of 75 lies in the transitional class and 82 in the normal one, so the two
    // sentences must differ although the level is 43 in both.
    evaluator.script = {{75, 43.0f}, {82, 43.0f}};
    go(11);
    // For the design the tip is a short wording without the coordinates, which the full text
    // gives.
    EXPECT_EQ(results.BoxTip(1), "Design condition: Original light position.");
    EXPECT_EQ(results.VariantText(1), "Design condition: Light Position X=-20 Y=48 inches.");
    EXPECT_EQ(results.VariantText(2), "Modified condition: Light fixture placed above talker.");
    // The evaluator was handed the light directly above the talker, while the design itself keeps
    // X=-20 Y=48 after the run.
    EXPECT_EQ(evaluator.seen[1].LightX, -30);
    EXPECT_EQ(evaluator.seen[1].LightY, 40);
    EXPECT_EQ(results.LabNote,
              " Transitional Privacy was achieved for the design with a masking level of  43 dBA.\n"
              "  Normal Privacy was achieved by moving the light fixture with a masking level of 43 dBA.");
    // The evaluation text holds the sentence about the variant alone; the note puts the design's
    // sentence in front of it.
    EXPECT_EQ(results.EvaluationText,
              "  Normal Privacy was achieved by moving the light fixture with a masking level of 43 dBA.");
    expectPutBack();

    start(2);
    const Integer acceptable = f().OpenAcceptableLevel;
    evaluator.script = {{80, static_cast<Single>(acceptable)}};
    go(11);
    EXPECT_EQ(results.LabNote,
              "  The desired Privacy Index of 80 for the design was achieved with a marginally high level"
              " of masking sound.\n  The desired speech privacy was achieved with generally acceptable"
              " levels of sound masking by moving the light fixture.");
}

// With a masking goal of a fixed level or the background, both sentences name the privacy
// class the index reaches: 95 and up confidential, 80 normal, 70 transitional, below that none.
TEST_F(Option, LightFixtureSentencesNameThePrivacyClassAtItsBoundaries) {
    struct Case {
        Integer index;
        const char *reached;
    } cases[] = {
        {95, "Confidential Privacy was achieved"}, {94, "Normal Privacy was achieved"},
        {80, "Normal Privacy was achieved"},       {79, "Transitional Privacy was achieved"},
        {70, "Transitional Privacy was achieved"}, {69, "Speech privacy was not achieved"},
    };
    for (const Case &c : cases) {
        start(2);
        d().ModelPrivacyGoal = 5;
        // The design and the variant are given the same index, so one case checks the same
        // boundary in both sentences.
        evaluator.script = {{c.index, 43.0f}, {c.index, 43.0f}};
        go(11);
        // The sentence about the design starts with one space and has two before the level; the
        // one about the variant starts with two and has one. The comparison is exact, so these
        // spaces count.
        EXPECT_EQ(results.LabNote, std::string(" ") + c.reached + " for the design with a masking level of  43 dBA.\n  " +
                                       c.reached + " by moving the light fixture with a masking level of 43 dBA.")
            << c.index;
    }
}

// The design's own carpet is not offered again. Bare floor leads to deep pile, deep pile to
// removal, and the wear resistant carpet to both, with removal first.
TEST_F(Option, CarpetVariantsByCarpetType) {
    struct Case {
        Integer carpet;
        int count;
        std::vector<std::string> texts;
    } cases[] = {
        {1, 2, {"Design condition: Carpet is non-existent  with an NRC=", "Modified condition: Floor has deep pile carpet. NRC=."}},
        {2, 3, {"Design condition: Carpet is wear resistant  with an NRC=", "Modified condition: The carpet has been removed.",
                "Modified condition: Floor has deep pile carpet. NRC=."}},
        {3, 2, {"Design condition: Carpet is deep pile  with an NRC=", "Modified condition: The carpet has been removed."}},
    };
    for (const Case &c : cases) {
        start(2);
        d().CarpetType = c.carpet;
        // Changing the type alone would leave the floor spectrum and the NRC of the former carpet
        // in the design, so both are written to suit the new type.
        CarpetReflectionLoss(p().constants, c.carpet, d().FloorReflLoss, d().CarpetNRC);
        // The price list starts with the wear resistant carpet, so type 2 has index 1 and type 3
        // index 2. A bare floor has no price.
        d().CarpetCost = c.carpet == 1 ? 0.0f : f().CarpetPricesSqFt(c.carpet - 1);
        evaluator.script = {{80, 46.0f}};
        go(14);
        ASSERT_EQ(results.VariantCount, c.count) << c.carpet;
        for (int k = 1; k <= c.count; ++k)
            EXPECT_EQ(results.VariantText(k).rfind(c.texts[k - 1], 0), 0u) << c.carpet << " " << k;
        Single open = 0, closed = 0, total = 0;
        DesignMaterialCost(before, f(), total, open, closed);
        // The open and closed parts together make up the floor area on which the carpet is priced.
        const Single area = open + closed;
        // When there is a carpet to remove, removal is condition 2, and it gives back what the
        // carpet cost over the whole floor.
        if (c.carpet >= 2) {
            EXPECT_FLOAT_EQ(cost(2), -before.CarpetCost * area);
        }
        // Deep pile is the last condition whenever it is offered. The amount is the difference
        // between its price and that of the present carpet, which is zero for a bare floor.
        if (c.carpet < 3) {
            EXPECT_FLOAT_EQ(cost(c.count), (f().CarpetPricesSqFt(2) - before.CarpetCost) * area);
        }
        expectPutBack();
        EXPECT_EQ(d().CarpetType, c.carpet);
    }
    // The removed carpet lowers the privacy index: no improvement, with the level fixed.
    start(2);
    d().CarpetType = 3;
    d().CarpetCost = 1.0f;
    d().ModelPrivacyGoal = 4;
    evaluator.script = {{80, 46.0f}, {77, 46.0f}};
    go(14);
    EXPECT_EQ(results.LabNote, "There was a cost savings of " + currencyText(-cost(2)) +
                                   " and no improvement in speech privacy by changing the carpet.");
}

// ---- lowest-cost ceiling and panel height -------------------------------------------------

TEST_F(Option, LowestCostTakesOneCeilingPerThresholdStep) {
    // The rows are entered out of order on purpose. Once sorted, 0.60 and 0.65 fall within the
    // step of 0.55, and 0.85 within that of 0.75, which leaves three ceilings. With six panel
    // heights each, they give 18 variants and, with the design, 19 conditions.
    setCeilings({{0.85f, 30}, {0.55f, 30}, {0.65f, 30}, {0.60f, 30}, {0.95f, 30}, {0.75f, 30}});
    evaluator.script = {{80, 46.0f}};
    go(13);
    EXPECT_EQ(results.VariantCount, 19);
    for (int k = 2; k <= 19; ++k) {
        // The conditions run through the heights inside each ceiling: 2 to 7 belong to 0.55, 8 to
        // 13 to 0.75 and 14 to 19 to 0.95. Within a block the height goes from 48 to 78, so
        // condition 13 is 48 + 6 × 5 = 78.
        const float expected = k <= 7 ? 0.55f : k <= 13 ? 0.75f : 0.95f;
        EXPECT_FLOAT_EQ(results.VariantNRC(k), expected) << k;
        EXPECT_EQ(results.VariantValue(k), 48 + 6 * ((k - 2) % 6)) << k;
    }
    // The table stays sorted by NRC.
    EXPECT_FLOAT_EQ(p().databases.CeilingDB.CeilDBNRC(1), 0.55f);
    EXPECT_FLOAT_EQ(p().databases.CeilingDB.CeilDBNRC(6), 0.95f);
    EXPECT_EQ(results.BoxTip(2), "Modified condition: Ceiling NRC=0.55 Panel Height=48 inches.");
    // The second row entered was the one at 0.55, so Maker2 shows that the name was sorted along
    // with the NRC. The tip leaves out the maker and product that the text gives.
    EXPECT_EQ(results.VariantText(2),
              "Modified condition: Ceiling Type: Maker2 Tile NRC=0.55 Panel Height=48 inches.");
    EXPECT_EQ(results.RecommendCaption, "Lowest Cost Analysis Results");
    expectPutBack();
}

TEST_F(Option, LowestCostStopsAtTwentyConditionsAndTakesThresholdsExactly) {
    // 0.7 and 0.9 are met exactly by thresholds summed in single precision.
    setCeilings({{0.5f, 30}, {0.7f, 30}, {0.9f, 30}, {1.1f, 30}, {1.3f, 30}});
    evaluator.script = {{80, 46.0f}};
    go(13);
    EXPECT_EQ(results.VariantCount, 20);
    EXPECT_FLOAT_EQ(results.VariantNRC(8), 0.7f);
    EXPECT_FLOAT_EQ(results.VariantNRC(14), 0.9f);
    EXPECT_FLOAT_EQ(results.VariantNRC(20), 1.1f);  // the fourth record gives one variant
    EXPECT_EQ(results.VariantValue(20), 48);
    // The limit also stops the evaluations: nothing beyond the twentieth condition is computed and
    // then dropped.
    EXPECT_EQ(evaluator.seen.size(), 20u);
}

TEST_F(Option, LowestCostPricesCeilingAndHeightSteps) {
    setCeilings({{0.6f, 30}}, 2.0f);
    // A height of 57 lies midway between two of the tried heights, so every difference is a whole
    // number of steps and a half. This shows that halves are rounded to the even neighbour, and
    // that 54 and 60 are both priced as if the height had not changed.
    d().SeparatingPanelHeight = 57;
    d().TalkerLeftPanelHeight = d().TalkerRightPanelHeight = d().TalkerRearPanelHeight = 57;
    d().ListenerLeftPanelHeight = d().ListenerRightPanelHeight = d().ListenerRearPanelHeight = 57;
    evaluator.script = {{80, 46.0f}};
    go(13);
    Single area = 0, length = 0, total = 0, open = 0, closed = 0;
    SurfaceAreas(before, before.OfficeType, area, length);
    DesignMaterialCost(before, f(), total, open, closed);
    const Single floor = open + closed;
    const Single step = f().PanelHeightPrice * length;
    // The new ceiling is charged at its price times the multiplier, and the cost of the present
    // one is taken off before the floor area is applied.
    const Single P = (f().CeilingMultiplier * 2.0f - before.CeilingCost) * floor;
    // 48: 1.5 steps to 2; 54: 0.5 to 0; 60: 0.5 to 0; 66: 1.5 to 2; 72: 2.5 to 2; 78: 3.5 to 4.
    const Single expected[7] = {0, P - 2 * step, P, P, P + 2 * step, P + 2 * step, P + 4 * step};
    // A small tolerance is used because the amounts are differences of larger totals in single
    // precision.
    for (int k = 2; k <= 7; ++k) EXPECT_NEAR(cost(k), expected[k - 1], 0.01) << k;

    // At the design's own height the new price is paid without the multiplier.
    start(2);
    // The new bench has its own tables, so the ceiling has to be entered again.
    setCeilings({{0.6f, 30}}, 2.0f);
    evaluator.script = {{80, 46.0f}};
    go(13);
    EXPECT_NEAR(cost(4), (2.0f - before.CeilingCost) * floor, 0.01);  // 60 in
}

TEST_F(Option, LowestCostChangesPanelsByOfficeType) {
    setCeilings({{0.6f, 30}});
    evaluator.script = {{80, 46.0f}};
    go(13);
    // The evaluator's list counts from 0, so entry 1 is condition 2, the first variant at 48
    // inches. In type 2 the panels of talker and listener follow the tried height, while type 8
    // changes the separating panel and leaves the side panels.
    EXPECT_EQ(evaluator.seen[1].TalkerLeftPanelHeight, 48);
    EXPECT_EQ(evaluator.seen[1].ListenerRearPanelHeight, 48);
    start(8);
    setCeilings({{0.6f, 30}});
    evaluator.script = {{80, 46.0f}};
    go(13);
    EXPECT_EQ(evaluator.seen[1].SeparatingPanelHeight, 48);
    EXPECT_EQ(evaluator.seen[1].ListenerLeftPanelHeight, before.ListenerLeftPanelHeight);
    EXPECT_EQ(evaluator.seen[1].TalkerLeftPanelHeight, before.TalkerLeftPanelHeight);
    expectPutBack();
}

TEST_F(Option, LowestCostChoosesTheCheapestVariantThatMeetsTheGoal) {
    setCeilings({{0.6f, 30}});
    const Integer acceptable = f().OpenAcceptableLevel;
    const Single ok = static_cast<Single>(acceptable);
    // Heights 48..78: candidates are the 66 and 72 in variants (PI 80 or more, level acceptable).
    evaluator.script = {{70, 60.0f}, {78, ok}, {79, ok}, {85, ok + 1}, {81, ok}, {90, ok}, {95, ok}};
    go(13);
    ASSERT_EQ(results.VariantCount, 7);
    // Condition 5 is the height of 66. The 60 inch variant reaches 85 but is one decibel too loud,
    // and the taller ones qualify at a higher cost. The taller panels' better index does not make
    // up for it, since cost decides among those that qualify.
    const std::string chosen = currencyText(results.VariantCost(5));
    EXPECT_EQ(results.LabNote3.rfind("The lowest cost design option that met the privacy goal with generally"
                                     " acceptable sound masking levels was a ceiling NRC=0.60 and a panel"
                                     " height of 66 inches.  The cost was " + chosen, 0), 0u);
    // The design's index of 70 is quoted as it is, and its level of 60 gives the wording for an
    // unacceptable level.
    EXPECT_EQ(results.LabNote, "  The desired Privacy Index of 70 for the design was achieved with an"
                               " unacceptably high level of masking sound.");

    // A closed talker office aims at 95 whatever the design's goal: none of the same variants
    // qualifies then, and the cheapest of all is named.
    start(7);
    setCeilings({{0.6f, 30}});
    d().SuspendedHeight = 108;
    const Integer accOpen = f().OpenAcceptableLevel;
    const Single okOpen = static_cast<Single>(accOpen);
    // The best variant reaches 94, one point short of the 95 that is needed here, while the levels
    // are acceptable from the second condition on. The index alone therefore rules the variants
    // out.
    evaluator.script = {{70, 50.0f}, {78, okOpen}, {79, okOpen}, {85, okOpen}, {81, okOpen}, {90, okOpen}, {94, okOpen}};
    go(13);
    // The search starts at 2 because the design is not an option to recommend, and the strict
    // comparison keeps the first of two equal costs.
    int cheapest = 2;
    for (int k = 3; k <= results.VariantCount; ++k)
        if (results.VariantCost(k) < results.VariantCost(cheapest)) cheapest = k;
    EXPECT_EQ(results.LabNote3,
              "None of the design options achieved the privacy goal with generally acceptable masking"
              " levels.\nHowever, the lowest cost design was a ceiling NRC=0.60 and a panel height of " +
                  std::to_string(results.VariantValue(cheapest)) + " inches.");
}

TEST_F(Option, LowestCostWithoutAnyCeilingLeavesTheRecommendationEmpty) {
    // An NRC of 0.45 is too low for the first step, so no ceiling is taken and no height is tried.
    // The design's own sentence is still written.
    setCeilings({{0.45f, 30}});
    d().ModelPrivacyGoal = 5;
    evaluator.script = {{96, 40.0f}};
    go(13);
    EXPECT_EQ(results.VariantCount, 1);
    EXPECT_EQ(results.LabNote3, "");
    EXPECT_EQ(results.LabNote, "  Confidential Privacy was achieved for the design with a masking level of  40 dBA.");
}

// ---- sweeps ---------------------------------------------------------------------------------

struct WallRow {
    const char *maker;
    Integer stc;
    float cost;
};
void setWallRows(Program &p, const std::vector<WallRow> &rows) {
    auto &t = p.databases.WallDB;
    t.WallDBCount = static_cast<Integer>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        t.WallDBMaker(i + 1) = rows[i].maker;
        t.WallDBProduct(i + 1) = "W";
        t.WallDBSTC(i + 1) = rows[i].stc;
        t.WallDBCost(i + 1) = rows[i].cost;
        // Octave losses that rate close to the table's STC.
        const Integer s = rows[i].stc;
        // The casts are needed where Integer is narrower than int: the arithmetic is done in int,
        // and a braced list does not accept a narrowing value.
        const Integer tl[5] = {Integer(s - 10), Integer(s - 1), Integer(s + 5), Integer(s + 6), Integer(s + 10)};
        for (int o = 1; o <= 5; ++o) t.WallDBTL(i + 1)(o) = tl[o - 1];
    }
}
// Gives the rating the program computes for a wall entered by setWallRows. The octave offsets must
// stay the same as in that function, or the expected values no longer belong to the table. The
// spectrum is discarded.
Integer ratingOf(Integer stc) {
    OctaveTL tl;
    const Integer v[5] = {Integer(stc - 10), Integer(stc - 1), Integer(stc + 5), Integer(stc + 6), Integer(stc + 10)};
    for (int o = 1; o <= 5; ++o) tl(o) = v[o - 1];
    BandSpectrum s;
    int16_t rating = 0;
    OctaveTLToThirdOctave(tl, s, rating);
    return rating;
}

TEST_F(Option, WallSweepStepsOnTheComputedSTC) {
    start(10);
    d().WallMaker = "A";
    d().WallSTC = 44;
    // B is strong enough but is entered ahead of A's row, and it is not the first variant.
    setWallRows(p(), {{"B", 60, 9.0f}, {"A", 40, 3.0f}, {"C", 45, 4.0f}, {"D", 49, 5.0f}, {"E", 50, 6.0f},
                   {"F", 53, 7.0f}});
    evaluator.script = {{80, 46.0f}};
    go(4);
    // 45 and 49 are skipped (not more than 44 + 5), 50 is taken; then more than its own rating + 5.
    const Integer first = ratingOf(50);
    // The checks below read condition 2, so the test stops here if the sweep found no wall.
    ASSERT_GE(results.VariantCount, 2);
    EXPECT_EQ(results.VariantValue(2), first);
    EXPECT_EQ(results.VariantText(2), "Modified condition: Wall STC=" + std::to_string(first));
    Single area = 0, length = 0;
    PanelWidthQuantities(before, 10, area, length);
    // The wall's price of 6.0 is multiplied by the factor and the area from the width quantities
    // for type 10. The expected amount has no term for the present wall.
    EXPECT_FLOAT_EQ(cost(2), f().WallMultiplier * 6.0f * area);
    // The margin applies to the rating computed for the previous variant, not to the STC listed in
    // the table.
    for (int k = 3; k <= results.VariantCount; ++k)
        EXPECT_GT(results.VariantValue(k), results.VariantValue(k - 1) + 5);
    expectPutBack();
}

TEST_F(Option, WallSweepWithoutARecordToWalkGivesNoVariant) {
    for (const char *maker : {"B", "Z"}) {  // B's first record is the last one; Z has none
        start(10);
        d().WallMaker = maker;
        d().WallSTC = 44;
        // C at 52 would be strong enough, but it is out of reach in both cases: it stands before
        // B's row, and for Z there is no row to start from. Both sentences about the goal are
        // still written.
        setWallRows(p(), {{"A", 40, 3.0f}, {"C", 52, 4.0f}, {"B", 60, 9.0f}});
        evaluator.script = {{80, 46.0f}};
        go(4);
        EXPECT_EQ(results.VariantCount, 1) << maker;
        EXPECT_EQ(results.EvaluationText,
                  "  The desired speech privacy could not be achieved with acceptable levels of masking.\n"
                  "  The desired speech privacy could not be achieved with marginally acceptable levels of masking.")
            << maker;
    }
}

TEST_F(Option, PanelHeightSweepByOfficeType) {
    evaluator.script = {{80, 46.0f}};
    go(5);
    EXPECT_EQ(results.VariantCount, 7);
    EXPECT_EQ(evaluator.seen[1].TalkerRearPanelHeight, 48);
    EXPECT_EQ(results.VariantText(4), "Modified condition: Panel Height=60 inches.");
    EXPECT_FLOAT_EQ(cost(4), 0.0f);  // the design's own height
    Single area = 0, length = 0;
    SurfaceAreas(before, 2, area, length);
    // The design stands at 60, so 48 is two steps down and saves twice the step price per length,
    // while 78 is three steps up and costs three times as much.
    EXPECT_FLOAT_EQ(cost(2), -2 * f().PanelHeightPrice * length);
    EXPECT_FLOAT_EQ(cost(7), 3 * f().PanelHeightPrice * length);
    expectPutBack();

    start(8);
    evaluator.script = {{80, 46.0f}};
    go(5);
    EXPECT_EQ(evaluator.seen[1].SeparatingPanelHeight, 48);
    // Type 8 moves the separating panel alone, so the listener's rear panel keeps the height it
    // had before the run.
    EXPECT_EQ(evaluator.seen[1].ListenerRearPanelHeight, before.ListenerRearPanelHeight);
    expectPutBack();
}

TEST_F(Option, SweepSentencesNameTheFirstMatchAndItsCost) {
    const Integer acceptable = f().OpenAcceptableLevel;
    const Integer unacceptable = f().OpenUnacceptableLevel;
    // Design already acceptable: it is never a match. 54 in is the first marginal, 60 in
    // (the design's height, no cost) the first acceptable.
    evaluator.script = {{80, Single(acceptable)}, {80, Single(unacceptable + 1)},
                        {80, Single(unacceptable)}, {80, Single(acceptable)}};
    go(5);
    // The better result is named first although it comes later in the sweep. A difference of
    // exactly zero is worded as a saving of $0.00.
    EXPECT_EQ(results.LabNote,
              "  The desired Privacy Index of 80 for the design was achieved with an acceptable level of"
              " masking sound.\n"
              "  The desired speech privacy was achieved with an acceptable masking level of " +
                  std::to_string(acceptable) + " dBA and a panel height of 60 inches at a cost savings of"
                  " $0.00.\n"
              "  The desired speech privacy was achieved with a marginally acceptable masking level of " +
                  std::to_string(unacceptable) + " dBA and a panel height of 54 inches at a cost savings of " +
                  currencyText(-cost(3)) + ".");

    // Fixed level: the first condition at Normal and at Confidential Privacy.
    start(2);
    d().ModelPrivacyGoal = 4;
    // The variants from 48 to 66 inches reach 75, 81, 88 and 96. The first at 80 or more is 54
    // inches, below the design's height and so a saving; the first at 95 or more is 66, one step
    // above it and an extra cost. The 88 at 60 inches is not named, as normal privacy was reached
    // before.
    evaluator.script = {{70, 45.0f}, {75, 45.0f}, {81, 45.0f}, {88, 45.0f}, {96, 44.0f}};
    go(5);
    EXPECT_EQ(results.EvaluationText,
              "  Normal Privacy was achieved with a panel height of 54 and a masking level of  45 dBA"
              " at a cost savings of " + currencyText(-cost(3)) + ".\n"
              "  Confidential Privacy was achieved with a panel height of  66 and a masking level of"
              "  44 dBA at an additional cost of " + currencyText(cost(5)) + ".");
    // The first sentence with its line break is 82 characters long, so this leaves out the two
    // sentences already checked.
    EXPECT_EQ(results.LabNote.substr(0, 82),
              "  Normal Privacy was not achieved for the design with a masking level of  45 dBA.\n");
}

TEST_F(Option, WidthSweepInSixInchStepsUpTo192) {
    struct Case {
        Integer width;
        int count;
        Integer last;
    } cases[] = {{180, 3, 192}, {190, 1, 190}, {48, 20, 162}};
    for (const Case &c : cases) {
        start(7);
        d().TalkerWidth = d().ListenerWidth = c.width;
        evaluator.script = {{80, 46.0f}};
        go(7);
        EXPECT_EQ(results.VariantCount, c.count) << c.width;
        EXPECT_EQ(results.VariantValue(c.count), c.last) << c.width;
        expectPutBack();
    }
    start(7);
    d().TalkerWidth = d().ListenerWidth = 96;
    d().SeparatingPanelHeight = 60;
    evaluator.script = {{80, 46.0f}};
    go(7);
    // Widths are shown in feet and inches: 96 is 8 feet 0 and the next step, 102, is 8 feet 6.
    EXPECT_EQ(results.VariantText(1), "Design condition: Panel Width=8 feet  0 inches.");
    EXPECT_EQ(results.VariantText(2), "Modified condition: Panel Width=8 feet  6 inches.");
    EXPECT_FLOAT_EQ(cost(3), 2 * f().PanelWidthPrice(3));
    // In type 7 the talker's office is widened; the listener's width stays at 96 although both
    // started equal.
    EXPECT_EQ(evaluator.seen[1].ListenerWidth, 96);
}

TEST_F(Option, CeilingSweepsTakeOneProductPerStep) {
    setCeilings({{0.90f, 20}, {0.45f, 14}, {0.60f, 33}, {0.75f, 26}, {0.55f, 40}});
    evaluator.script = {{80, 46.0f}};
    go(8);
    ASSERT_EQ(results.VariantCount, 4);
    // Sorted by NRC, 0.45 is too low to be taken and 0.60 falls within the step of 0.55, so three
    // of the five rows become variants.
    EXPECT_FLOAT_EQ(results.VariantNRC(2), 0.55f);
    EXPECT_FLOAT_EQ(results.VariantNRC(3), 0.75f);
    EXPECT_FLOAT_EQ(results.VariantNRC(4), 0.90f);
    EXPECT_EQ(results.VariantText(1), "Design condition: Ceiling NRC=0.50 Type: Lunavale Ceilings Fissured Mineral 2x2.");
    EXPECT_EQ(results.VariantText(2), "Modified condition: Ceiling NRC=0.55 Type: Maker5 Tile.");
    EXPECT_EQ(evaluator.seen[1].CeilingTL, before.CeilingTL);  // absorption only
    expectPutBack();

    start(10);
    setCeilings({{0.90f, 20}, {0.45f, 14}, {0.60f, 33}, {0.75f, 26}, {0.55f, 40}});
    d().CeilingCAC = 0;
    evaluator.script = {{80, 46.0f}};
    go(9);
    // A design without a CAC value leaves the number out of the text instead of showing a zero.
    EXPECT_EQ(results.VariantText(1), "Design condition: Ceiling CAC=");
    ASSERT_EQ(results.VariantCount, 4);  // 20 (from 15), 26 (25), 40 (35)
    // The 14 does not reach the first threshold of 15. The 33 lies below the last threshold of 35,
    // so 40 is taken and 33 does not appear.
    EXPECT_EQ(results.VariantValue(2), 20);
    EXPECT_EQ(results.VariantValue(3), 26);
    EXPECT_EQ(results.VariantValue(4), 40);
    EXPECT_EQ(evaluator.seen[1].CeilingReflLoss, before.CeilingReflLoss);  // attenuation only
    expectPutBack();
}

TEST_F(Option, GrillesMoveThroughFixedPositionsThenGetCovers) {
    start(12);
    d().TalkerWidth = d().ListenerWidth = 120;
    d().TalkerLength = d().ListenerLength = 144;
    d().ModelPrivacyGoal = 5;
    // The sixth condition alone reaches 96, so confidential privacy can be credited to the covers
    // and to nothing else.
    evaluator.script = {{80, 40.0f}, {80, 40.0f}, {80, 40.0f}, {80, 40.0f}, {80, 40.0f}, {96, 40.0f}};
    go(10);
    ASSERT_EQ(results.VariantCount, 6);
    // Row 0 is a filler so that the index equals the condition number. With a width of 120 and a
    // length of 144, 60 and 72 are the halves, and 96 and 120 are 24 less than the whole. The last
    // two rows are equal because the covers are added without moving the grilles.
    const Integer expected[7][4] = {{0, 0, 0, 0},     {48, 24, 48, 72},  {24, 60, 24, 60},
                                    {72, 60, 72, 60}, {120, 60, 120, 60}, {120, 24, 120, 96},
                                    {120, 24, 120, 96}};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(results.VariantX(k), expected[k][0]) << k;
        EXPECT_EQ(results.VariantY(k), expected[k][1]) << k;
        EXPECT_EQ(results.VariantX2(k), expected[k][2]) << k;
        EXPECT_EQ(results.VariantY2(k), expected[k][3]) << k;
    }
    // Entries 4 and 5 are conditions 5 and 6. The covers are represented by switching the grilles
    // off in the evaluated design.
    EXPECT_TRUE(evaluator.seen[4].Grilles);
    EXPECT_FALSE(evaluator.seen[5].Grilles);
    // Moving the grilles is free; only the covers are charged, with 60 for the condition as a
    // whole.
    for (int k = 2; k <= 5; ++k) EXPECT_FLOAT_EQ(cost(k), 0.0f);
    EXPECT_FLOAT_EQ(cost(6), 60.0f);
    EXPECT_EQ(results.BoxTip(1), "Design condition: Grille Positions");
    EXPECT_EQ(results.BoxTip(6), "Modified condition: Grille Covers");
    EXPECT_EQ(results.VariantText(1),
              "Design condition: Talker Grille Position X=48 Y=24 Listener Grille Position X=48inches from"
              " spearating panel/wall. Y=72 inches from left side panel/wall.");
    EXPECT_EQ(results.VariantText(6), "Modified condition: Both grilles have sound attenuation covers.");
    // The covered condition is named by its positions, those of condition 5.
    EXPECT_EQ(results.EvaluationText,
              "  Normal Privacy was achieved with a Talker grille position X=24 Y=60 Listener Grille"
              " Position X=24 Y=60 inches.\n"
              "  Confidential Privacy was achieved with a Talker grille position X=120 Y=24 Listener"
              " Grille Position X=120 Y=96 inches and a masking level of  40 dBA.");
    expectPutBack();

    start(12);
    d().TalkerWidth = d().ListenerWidth = 121;
    evaluator.script = {{80, 40.0f}};
    go(10);
    // Half of 121 is 60.5, and the position comes out as the whole number 60.
    EXPECT_EQ(results.VariantY(2), 60);
}

// ---- every listed option on real designs ------------------------------------------------------

TEST(OptionsOnRealDesigns, EveryListedOptionPutsTheDesignBack) {
    // These two types offer different lists, so between them the sweeps, the door option and the
    // ceiling options are run with real evaluations and not with a script.
    for (int type : {2, 10}) {
        Bench bench;
        ASSERT_TRUE(buildAnalysedDesign(bench.p(), type));
        DesignHold hold;
        hold.take(bench.p());
        // The list of options is also taken from this copy, so nothing an option leaves in the
        // live design can change which options are run.
        const DesignRecord before = bench.d();
        for (const OptionRow &row : ListDesignOptions(before).rows) {
            OptionEvaluator evaluator;
            WhatIfResults results;
            GoOption(bench.p(), evaluator, row.option, results);
            DesignRecord after = bench.d();
            acceptLastRunResults(after, before);
            // The field-by-field comparison comes first because it can show which member differs;
            // the equality after it covers the record as a whole.
            expectSameRecord(after, before);
            EXPECT_EQ(after, before) << "type " << type << " option " << row.option;
            EXPECT_GE(results.VariantCount, 1) << row.option;
            // Condition 1 evaluates the unchanged design once more, so it has to arrive at the
            // index already stored by the analysis.
            EXPECT_EQ(results.VariantPI(1), before.PrivacyIndex) << row.option;
            EXPECT_FALSE(results.LabNote.empty()) << row.option;
            EXPECT_TRUE(bench.ui.messages.shown.empty()) << row.option;
            // Members excused from the comparison may still differ after a run. Restoring the
            // design gives the next option the same starting point.
            hold.restore(bench.p());
        }
    }
}

}  // namespace
}  // namespace calyx::test::improvement
