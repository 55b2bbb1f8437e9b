// The what-if evaluation's frame: which options an office offers and how the list is laid
// out, the office-type picture's name, the privacy and masking classes, the comparison of a
// condition with the design, the critical-path advice, and one GO on scripted evaluations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImprovementFixture.h"
#include "improvement/Advice.h"
#include "improvement/DesignHold.h"
#include "improvement/EvaluationGraph.h"
#include "improvement/WhatIf.h"
#include "support/RecordFill.h"
#include "metrics/Costs.h"
#include "support/SharedConstants.h"

#include <algorithm>

namespace calyx::test::improvement {
namespace {

// Checks the parts around a what-if run, first as plain functions and then through a whole run.
// The table-driven tests start each case from a fresh record, so the members a case sets are what
// tells it from the defaults. The run tests build an office, give it results of an earlier
// evaluation and only then store it in a hold. An evaluator answers the run from a script and
// keeps the designs it was handed, which shows what each condition changed. Figures and sentences
// are read back from the results object.
std::vector<int> shownOptions(const DesignRecord &d) {
    std::vector<int> options;
    for (const OptionRow &row : ListDesignOptions(d).rows) options.push_back(row.option);
    return options;
}

// The lists are compared in order as well as in content. Option 1 stays as long as one of the
// walls that count for the office type is not a window: type 3 looks at walls 1 and 2, type 5 at
// walls 1 to 3, so two windows keep it in type 5 but remove it in type 3.
TEST(OptionList, OptionsFollowTheOfficeTypeAndItsElements) {
    struct Case {
        const char *name;
        Integer type;
        // A plain function pointer is enough here because the lambdas capture nothing.
        void (*set)(DesignRecord &);
        std::vector<int> options;
    } cases[] = {
        {"open plan, ceiling and light", 1,
         [](DesignRecord &d) { d.SuspendedCeiling = true; d.LightFixture = true; }, {2, 5, 8, 11, 13, 14}},
        {"open plan, nothing", 1, [](DesignRecord &) {}, {2, 5, 14}},
        {"wall along, not a window", 2, [](DesignRecord &) {}, {1, 2, 5, 14}},
        {"wall along is a window", 2, [](DesignRecord &d) { d.WindowWalls(2) = true; }, {2, 5, 14}},
        {"type 3, one window", 3, [](DesignRecord &d) { d.WindowWalls(1) = true; }, {1, 2, 5, 14}},
        {"type 3, both windows", 3,
         [](DesignRecord &d) { d.WindowWalls(1) = d.WindowWalls(2) = true; }, {2, 5, 14}},
        {"type 4, rear window", 4, [](DesignRecord &d) { d.WindowWalls(1) = true; }, {2, 5, 14}},
        {"type 5, two windows", 5,
         [](DesignRecord &d) { d.WindowWalls(1) = d.WindowWalls(3) = true; }, {1, 2, 5, 14}},
        {"type 5, three windows", 5,
         [](DesignRecord &d) { d.WindowWalls(1) = d.WindowWalls(2) = d.WindowWalls(3) = true; }, {2, 5, 14}},
        {"clear panels without grilles", 6, [](DesignRecord &) {}, {2, 14}},
        {"clear panels with grilles", 6, [](DesignRecord &d) { d.Grilles = true; }, {2, 10, 14}},
        {"talker closed", 7, [](DesignRecord &d) { d.SuspendedCeiling = true; }, {2, 5, 7, 8, 13, 14}},
        {"listener closed", 8, [](DesignRecord &) {}, {1, 2, 5, 7, 14}},
        {"two closed", 9, [](DesignRecord &d) { d.LightFixture = true; }, {2, 5, 11, 14}},
        {"type 10, everything", 10,
         [](DesignRecord &d) { d.TalkerDoor = 2; d.SuspendedCeiling = true; d.Grilles = true; }, {3, 4, 9, 10, 14}},
        {"type 10, walls to the structure", 10,
         [](DesignRecord &d) { d.TalkerDoor = 2; d.SuspendedCeiling = true; d.Grilles = true; d.StructureHigh = true; },
         {3, 4, 14}},
        {"type 11 asks the listener's door", 11, [](DesignRecord &d) { d.TalkerDoor = 2; }, {4, 14}},
        {"type 12, both doors", 12, [](DesignRecord &d) { d.TalkerDoor = d.ListenerDoor = 1; }, {3, 4, 14}},
        {"type 12, one door", 12, [](DesignRecord &d) { d.TalkerDoor = 3; }, {4, 14}},
        {"no office type", 0, [](DesignRecord &d) { d.SuspendedCeiling = true; }, {}},
        {"beyond the types", 13, [](DesignRecord &) {}, {}},
    };
    for (const Case &c : cases) {
        DesignRecord d;
        // The type is set before the case's function runs, on a record made anew for each case, so
        // no element carries over from the case before.
        d.OfficeType = c.type;
        c.set(d);
        EXPECT_EQ(shownOptions(d), c.options) << c.name;
    }
}

// A row's place depends on its position in the list and not on its option number: option 14 stands
// directly below option 2. Rows are 348 apart and a button sits 60 above its label. The frame is
// 360 plus 348 per row, so two rows give 360 + 696 = 1056 and an empty list gives 360.
TEST(OptionList, RowsAreLaidOutInOptionOrderAndTheFrameFitsThem) {
    DesignRecord d;
    d.OfficeType = 6;
    const OptionList list = ListDesignOptions(d);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].option, 2);
    EXPECT_EQ(list.rows[0].labelTop, 360);
    EXPECT_EQ(list.rows[0].buttonTop, 300);
    EXPECT_EQ(list.rows[1].option, 14);
    EXPECT_EQ(list.rows[1].labelTop, 708);
    EXPECT_EQ(list.rows[1].buttonTop, 648);
    EXPECT_EQ(list.frameHeight, 1056);
    d.OfficeType = 0;
    EXPECT_EQ(ListDesignOptions(d).frameHeight, 360);
    EXPECT_EQ(OptionTitle(4), "Change Wall Sound Atenuation (STC)");
    EXPECT_EQ(OptionTitle(12), "Change Talker Position, Orientation,Voice Level");
    // A number past the last option gives an empty title.
    EXPECT_EQ(OptionTitle(15), "");
}

// The privacy limits belong to the better class: 95 is still class 1, 80 class 2 and 70 class 3.
// Masking runs the other way, where a lower level is better, and a level equal to a limit still
// counts as within it: 45 is class 2 and 48 is class 3.
TEST(GraphClasses, PrivacyAndMaskingClassesAtTheirLimits) {
    const std::pair<Integer, Integer> privacy[] = {{100, 1}, {95, 1}, {94, 2}, {80, 2}, {79, 3},
                                                   {70, 3},  {69, 4}, {0, 4}};
    for (auto [pi, cls] : privacy) EXPECT_EQ(GetPrivacyClass(pi), cls) << pi;
    const MaskingLimits limits{45, 48};
    const std::pair<Integer, Integer> masking[] = {{40, 2}, {45, 2}, {46, 3}, {48, 3}, {49, 4}};
    for (auto [level, cls] : masking) EXPECT_EQ(GetMaskingClass(level, limits), cls) << level;
}

// The two functions decide on different grounds. Type 9 with a closed listener separates them: the
// graph takes the open-office limit of 45, while the listener's limits follow the ListenerOpen
// flag and give 40. For the other cases the two agree.
TEST(GraphClasses, EachWindowChoosesItsMaskingLimits) {
    DefaultFactors f;
    f.OpenAcceptableLevel = 45;
    f.OpenUnacceptableLevel = 48;
    f.ClosedAcceptableLevel = 40;
    f.ClosedUnacceptableLevel = 42;
    struct Case {
        Integer type;
        bool listenerOpen;
        Integer graphAcceptable, listenerAcceptable;
    } cases[] = {{2, true, 45, 45}, {9, false, 45, 40}, {11, false, 40, 40}, {12, false, 40, 40},
                 {10, true, 45, 45}};
    for (const Case &c : cases) {
        DesignRecord d;
        d.OfficeType = c.type;
        d.ListenerOpen = c.listenerOpen;
        EXPECT_EQ(WhatIfGraphLimits(d, f).acceptable, c.graphAcceptable) << c.type;
        EXPECT_EQ(ListenerLimits(d, f).acceptable, c.listenerAcceptable) << c.type;
    }
    EXPECT_EQ(ClassColor(constants(), 1), (Rgb{0, 255, 255}));
    EXPECT_EQ(ClassColor(constants(), 3), (Rgb{255, 255, 0}));
    EXPECT_EQ(ClassColor(constants(), 4), constants().Colors.LightRedColor);
}

TEST(Comparison, ConditionAgainstTheDesignWordForWord) {
    struct Case {
        Integer pi1, pik, ms1, msk;
        Single c1, ck;
        const char *expected;
    } cases[] = {
        {80, 80, 45, 45, 1000, 1000,
         "Modified condition: X  The Privacy Index was unchanged. The masking level was unchanged."
         " The cost was unchanged."},
        {80, 85, 45, 42, 1000, 2234.5f,
         "Modified condition: X  The Privacy Index was improved by  5 percent. The masking level was"
         " reduced by   3 dBA. The cost increased by $1,234.50."},
        {85, 80, 42, 45, 2234.5f, 1000,
         "Modified condition: X  The Privacy Index was degraded by  5 percent. The masking level was"
         " increased by  3 dBA. The cost was reduced by  $1,234.50."},
    };
    for (const Case &c : cases) {
        WhatIfResults r;
        // Condition 1 is the design and condition 2 the one compared with it. The text of
        // condition 2 opens the result, followed by two spaces.
        r.VariantPI(1) = c.pi1;
        r.VariantPI(2) = c.pik;
        r.VariantMasking(1) = c.ms1;
        r.VariantMasking(2) = c.msk;
        r.VariantCost(1) = c.c1;
        r.VariantCost(2) = c.ck;
        r.VariantText(2) = "Modified condition: X";
        EXPECT_EQ(CompareWithDesign(r, 2), c.expected);
    }
}

TEST(Advice, NamesThePathAndWhatToChange) {
    const Constants &c = constants();
    EXPECT_EQ(AdviseCriticalPath(c, 1, true, true),
              " The design critical path is Direct transmission through panel/wall.  If you need to"
              " make the sound attenuation better, it is recommended that you  improve the dividing"
              " panel/wall STC.");
    // Paths 1 to 38 and 39 to 44: the path name stands between the two fixed texts.
    for (int path = 1; path <= 46; ++path) {
        const std::string advice = AdviseCriticalPath(c, path, true, true);
        // Searching backwards from position 0 can match at the start of the text alone, so this is
        // a test of the beginning.
        EXPECT_EQ(advice.rfind(" The design critical path is " + c.PathName(path) + ".  If you", 0), 0u)
            << path;
    }
    // The ceiling (or, for 45 and 46, the grilles) changes the advice of these paths only.
    const std::vector<int> dependent = {3, 4, 7, 8, 9, 10, 13, 14, 19, 20, 25, 26, 35, 36, 45, 46};
    for (int path = 1; path <= 46; ++path) {
        // Both flags are switched together, so a path counts as dependent if either one matters to
        // it. The single cases further down separate the ceiling from the grilles.
        const bool differs = AdviseCriticalPath(c, path, true, true) != AdviseCriticalPath(c, path, false, false);
        const bool expected = std::find(dependent.begin(), dependent.end(), path) != dependent.end();
        EXPECT_EQ(differs, expected) << path;
    }
    struct Case {
        int path;
        bool ceiling, grilles;
        const char *tail;
    } cases[] = {
        {3, false, false, "you  improve the dividing panel/wall STC and add a ceiling with a high NRC for open offices."},
        {6, true, true, "you  increase the dividing panel height and improve the carpter NRC."},
        {26, true, true, "you  increase the dividing panel height and improve the ceiling and talker rear panel/wall NRC or lower the talker panel height if no wall."},
        {41, true, true, "you  close the right side dividing panel gap or improve the left wing panel/wall NRC or lower the left wing panel height if no wall."},
        {44, false, false, "you  close the doors."},
        {45, true, false, "you  improve the ceiling CAC or raise the wall height to the structural ceiling."},
        {46, false, true, "you  increase the separation of the return air grilles or put sound attenuators over them."},
    };
    for (const Case &k : cases) {
        const std::string advice = AdviseCriticalPath(c, k.path, k.ceiling, k.grilles);
        const std::string tail = k.tail;
        // The size is checked first because the subtraction below is unsigned: with a shorter text
        // it would wrap round and substr would throw.
        ASSERT_GE(advice.size(), tail.size()) << k.path;
        EXPECT_EQ(advice.substr(advice.size() - tail.size()), tail) << k.path;
    }
    // Path 46 concerns the grilles, so without them there is no advice at all, not even the path's
    // name. Numbers on either side of 1 to 46 give the same empty text.
    EXPECT_EQ(AdviseCriticalPath(c, 46, true, false), "");
    EXPECT_EQ(AdviseCriticalPath(c, 0, true, true), "");
    EXPECT_EQ(AdviseCriticalPath(c, 47, true, true), "");
}

// ---- GO on scripted evaluations -------------------------------------------------------------

class WhatIfGo : public ::testing::Test {
protected:
    // The stored results, 77 and 47.3, differ from the scripted figures, so a test can tell a
    // value that was evaluated from one copied out of the design.
    void SetUp() override {
        buildDesign(bench.p(), 10);
        d().TalkerDoor = kDoorClosed;
        d().CriticalPath = 44;
        d().PrivacyIndex = 77;
        d().ModelMaskingLevel = 47.3f;
        // The hold is taken last, once the design and its results are final.
        hold.take(bench.p());
    }
    DesignRecord &d() { return bench.d(); }
    Bench bench;
    DesignHold hold;
    // A script entry gives the privacy index, the masking level, the critical path and, if set to
    // true, a failure. Entry 1 answers for the design itself and the next ones for the changed
    // conditions in turn.
    ScriptedEvaluator evaluator;
    WhatIfResults results;
};

TEST_F(WhatIfGo, RecordsEachConditionAndPutsTheDesignBack) {
    const DesignRecord before = d();
    evaluator.script = {{82, 46.5f, 44}, {85, 43.5f, 1}};
    // Option 3 turns the closed talker door into an open one, so a run makes two evaluations: the
    // design as it stands, then the variant.
    GoOption(bench.p(), evaluator, 3, results);
    // The changed door was evaluated, the design put back whole.
    ASSERT_EQ(evaluator.seen.size(), 2u);
    EXPECT_EQ(evaluator.seen[0].TalkerDoor, kDoorClosed);
    EXPECT_EQ(evaluator.seen[1].TalkerDoor, kDoorOpen);
    expectSameRecord(d(), before);

    EXPECT_EQ(results.VariantCount, 2);
    // The design's index comes from the evaluation and not from the 77 stored in the record.
    EXPECT_EQ(results.VariantPI(1), 82);
    EXPECT_EQ(results.VariantMasking(1), 46);  // 46.5 to the even neighbour
    EXPECT_EQ(results.VariantMasking(2), 44);  // 43.5 likewise
    EXPECT_EQ(results.VariantText(1), "Design condition: Talker Door Closed");
    EXPECT_EQ(results.VariantText(2), "Modified condition: Talker Door Open");
    EXPECT_EQ(results.BoxTip(2), results.VariantText(2));
    EXPECT_FLOAT_EQ(results.VariantCost(2), results.VariantCost(1));
    EXPECT_EQ(results.DesignCriticalPath, 44);
    EXPECT_EQ(results.Caption, "Compare Open Doors Vs Closed Doors");
    // The 2 dB is the difference of the rounded levels, 46 and 44. The stop in the middle of the
    // text belongs to the cost sentence, to which the second part is joined.
    EXPECT_EQ(results.LabNote,
              "There is no cost associated with opening or closing doors. and an improvement of 2dB"
              " in the masking level by opening the door.");
    EXPECT_EQ(results.RecommendCaption, "Recommendations");
    // The advice is for the critical path of the design condition, not for the variant's path 1.
    // The ceiling and grille flags passed here do not matter, since the advice for path 44 is the
    // same with and without them.
    EXPECT_EQ(results.LabNote3, AdviseCriticalPath(bench.p().constants, 44, true, false));
}

TEST_F(WhatIfGo, FailedEvaluationIsRecordedAsFailed) {
    evaluator.script = {{82, 46.0f, 44}, {0, 0, 0, true}};
    GoOption(bench.p(), evaluator, 3, results);
    // A failed condition keeps its place and its text and has its figures set to zero, so the
    // numbering of the conditions is not disturbed.
    EXPECT_TRUE(results.VariantFailed(2));
    EXPECT_EQ(results.VariantPI(2), 0);
    EXPECT_EQ(results.VariantMasking(2), 0);
    EXPECT_EQ(results.VariantText(2), "Modified condition: Talker Door Open");
    // A failed design condition gives no advice.
    evaluator.script = {{0, 0, 0, true}, {80, 44.0f, 1}};
    GoOption(bench.p(), evaluator, 3, results);
    // The same results object is used for both runs. The first left path 44 and its advice in it,
    // and the design record also holds 44, so the zero shows that a failed evaluation clears the
    // path and does not fall back on either.
    EXPECT_EQ(results.DesignCriticalPath, 0);
    EXPECT_EQ(results.LabNote3, "");
}

TEST_F(WhatIfGo, ConditionCostStartsFromTheDesignsMaterialCost) {
    evaluator.script = {{80, 45.0f, 44}};
    GoOption(bench.p(), evaluator, 3, results);
    Single cost = 0, open = 0, closed = 0;
    // The split into open and closed areas is required by the call but not used here; only the
    // total is compared.
    DesignMaterialCost(d(), bench.p().defaults, cost, open, closed);
    EXPECT_FLOAT_EQ(results.VariantCost(1), cost);
}

}  // namespace
}  // namespace calyx::test::improvement
