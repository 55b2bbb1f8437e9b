// The benefit/cost comparison: the floor area of the pair, the comparison's own pass over the
// paths (its reflection rule, its messages, its energy sum), and the five conditions with their
// changes, privacy indexes, cumulative costs and the design put back after each.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CostRadiusFixtures.h"
#include "analyses/BenefitCostAnalysis.h"
#include "core/Fault.h"
#include "core/WorkingCopy.h"
#include "metrics/Analysis.h"
#include "metrics/MaskingTune.h"
#include "support/FakeUi.h"
#include "support/RecordFill.h"

namespace calyx::test::costradius {
namespace {

using cost::AnalyzeConditions;
using cost::ConditionPrices;
using cost::PairArea;

// ---- floor area of the pair ---------------------------------------------------------------

TEST(BenefitCostPairArea, RoundsHalvesToEven) {
    struct Case { Integer width, talkerLength, listenerLength, area; } cases[] = {
        {72, 60, 62, 61},     // 61 exactly
        {72, 60, 61, 60},     // 60.5 goes to the even 60
        {72, 60, 63, 62},     // 61.5 goes to the even 62
        {96, 96, 96, 128},
        {100, 50, 50, 69},    // 69.44...
        {0, 96, 96, 0},
    };
    for (const auto &c : cases) {
        DesignRecord d;
        d.TalkerWidth = c.width;
        d.TalkerLength = c.talkerLength;
        d.ListenerLength = c.listenerLength;
        EXPECT_EQ(PairArea(d), c.area) << c.width << " x (" << c.talkerLength << " + "
                                       << c.listenerLength << ")";
    }
}

TEST(BenefitCostPairArea, BeyondTheWholeNumberRangeIsAnOverflow) {
    DesignRecord d;
    d.TalkerWidth = 32000;
    d.TalkerLength = 32000;
    d.ListenerLength = 32000;
    try {
        PairArea(d);
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::Overflow);
    }
}

// ---- the comparison's own pass over the paths ---------------------------------------------

class CostPass : public ::testing::Test {
protected:
    ScriptedPairsScope scripted;
    ScriptedMessages messages;
    DefaultFactors defaults;

    bool run(DesignRecord &d) {
        return cost::Analysis(d, defaults, constants(), &messages, scriptedPairs());
    }
};

// With the separating element as high as the ceiling, a furniture panel reflects only below its
// top here, while the shared driver lets it reflect at any height. Walls reflect in both.
TEST_F(CostPass, FurniturePanelsReflectOnlyBelowTheirTop) {
    DesignRecord d = openPlanPair(1);
    d.SeparatingPanelHeight = 108;  // reaches the suspended ceiling
    d.TalkerLeftPanelHeight = d.ListenerLeftPanelHeight = 30;  // below every reflected ray
    d.TalkerRightPanelHeight = d.ListenerRightPanelHeight = 30;
    d.TalkerRearPanelHeight = d.ListenerRearPanelHeight = 30;

    struct Case { int firstPath; bool shared, here; } cases[] = {
        {11, true, false},  // left wing
        {17, true, false},  // right wing
        {23, true, false},  // talker rear
        {33, true, false},  // listener rear
        {3, true, true},    // the ceiling, always
        {1, true, true},    // the element does not pass the ceiling
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PairIsComputed(d, c.firstPath), c.shared) << "shared, pair " << c.firstPath;
        EXPECT_EQ(PairIsComputed(d, c.firstPath, PanelReflection::BelowTopOnly), c.here)
            << "benefit/cost, pair " << c.firstPath;
    }

    // A wall beside the people reflects in both.
    DesignRecord walls = d;
    walls.TalkerLeftKind = walls.ListenerLeftKind = kBoundingWall;
    EXPECT_TRUE(PairIsComputed(walls, 11, PanelReflection::BelowTopOnly));

    // Panels above the rays reflect in both, with the element below the ceiling.
    DesignRecord low = openPlanPair(1);
    low.TalkerLeftPanelHeight = low.ListenerLeftPanelHeight = 100;
    EXPECT_TRUE(PairIsComputed(low, 11));
    EXPECT_TRUE(PairIsComputed(low, 11, PanelReflection::BelowTopOnly));

    // The driver itself calls only the pairs its rule admits.
    ASSERT_TRUE(run(d));
    const std::set<int> called(scripted.table.calls.begin(), scripted.table.calls.end());
    EXPECT_EQ(called.count(11), 0u);
    EXPECT_EQ(called.count(23), 0u);
    EXPECT_EQ(called.count(3), 1u);
}

// On a design where the two rules agree, the overall attenuation and the controlling path
// are exactly those of the shared driver, with the real path pairs.
TEST_F(CostPass, AgreesWithTheSharedDriverWhereTheRulesAgree) {
    for (int type = 1; type <= 5; ++type) {
        DesignRecord mine = openPlanPair(type);
        DesignRecord shared = mine;
        mine.CriticalPath = shared.CriticalPath = 0;
        ASSERT_TRUE(cost::Analysis(mine, defaults, constants(), &messages));

        Single loss = 0;
        PathSpeechLosses losses;
        BandSpectrum overall;
        ASSERT_TRUE(DoAnalysis(shared, defaults, constants(), &messages, loss, losses, overall));
        for (int j = 22; j <= 39; ++j)
            EXPECT_EQ(mine.ModelAttenuation(j), overall(j)) << "type " << type << " band " << j;
        EXPECT_EQ(mine.CriticalPath, shared.CriticalPath) << "type " << type;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CostPass, EnergySumOfThePaths) {
    DesignRecord d = openPlanPair(1);
    d.SeparatingPanelHeight = 120;  // above the ceiling: pair 1/2 is not computed
    for (auto &p : scripted.table.pairs) p.first = p.second = 70.0f;
    scripted.pair(3) = {30.0f, 40.0f, {}, false, {}};
    ASSERT_TRUE(run(d));
    EXPECT_EQ(std::set<int>(scripted.table.calls.begin(), scripted.table.calls.end()).count(1), 0u);
    // 44 paths at 70 dB plus 30 and 40 dB.
    const double sum = 44 * 1e-7 + 1e-3 + 1e-4;
    for (int j = 22; j <= 39; ++j)
        EXPECT_NEAR(d.ModelAttenuation(j), 10.0 * std::log10(1.0 / sum), 1e-4) << j;
    EXPECT_EQ(d.CriticalPath, 3);
}

TEST_F(CostPass, FailingPairsAreAnnouncedAndCountSeventy) {
    struct Case { int firstPath; std::string text; } cases[] = {
        {1, "Error Overflow occurred in Module PathLoss0102 Paths 1 2 will be skipped."},
        {9, "Overflow occurred in Module PathLoss0910 Paths 9 10 will be skipped."},
        {33, "Overflow occurred in Module PathLoss3334 Paths 33 34 will be skipped."},
    };
    for (const auto &c : cases) {
        ScriptedPairsScope local;
        for (auto &p : local.table.pairs) p.first = p.second = 70.0f;
        const std::string own = c.text.substr(0, c.text.find(" Paths"));
        local.pair(c.firstPath).error = own;
        messages.shown.clear();
        DesignRecord d = openPlanPair(5);  // the walls make pair 33/34 run
        ASSERT_TRUE(cost::Analysis(d, defaults, constants(), &messages, scriptedPairs()));
        ASSERT_EQ(messages.shown.size(), 1u) << c.firstPath;
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].title, "");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
        // Every path, the failed ones included, counts 70 dB: 46 x 10^-7.
        EXPECT_NEAR(d.ModelAttenuation(30), 10.0 * std::log10(1.0 / (46 * 1e-7)), 1e-4);
    }
}

TEST_F(CostPass, RunTimeFailuresNameTheirPlace) {
    // A fault in the pass over the pairs.
    {
        DesignRecord d = openPlanPair(1);
        scripted.pair(5).escapingFault = true;
        EXPECT_FALSE(run(d));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Overflow occurred on line 76 in the Analysis subroutine of Benefit/cost Module.");
        EXPECT_EQ(messages.shown[0].title, "Program Error");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        scripted.pair(5).escapingFault = false;
    }
    // A fault in a pair test: talker and listener at the same distance from the left and
    // both at the side wall (TY + LY = 0).
    {
        messages.shown.clear();
        DesignRecord d = openPlanPair(1);
        d.TalkerY = d.ListenerY = 0;
        EXPECT_FALSE(run(d));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Division by zero occurred on line 76 in the Analysis subroutine of "
                  "Benefit/cost Module.");
    }
    // Paths so quiet that their energies vanish: the conversion into decibels fails.
    {
        messages.shown.clear();
        // Walls all round, gaps, both doors open: every one of the 23 pairs runs.
        DesignRecord d = openPlanPair(5);
        d.OfficeType = 9;
        d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kBoundingWall;
        d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kBoundingWall;
        d.LeftGapWidth = d.RightGapWidth = 2;
        d.TalkerDoor = d.ListenerDoor = kDoorOpen;
        for (auto &p : scripted.table.pairs) p.first = p.second = 1000.0f;
        scripted.table.calls.clear();
        EXPECT_FALSE(run(d));
        EXPECT_EQ(scripted.table.calls.size(), 23u);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "There is an error in calculating the sound attenuation spectrum.");
        EXPECT_EQ(messages.shown[0].title, "Analysis Error");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        for (int j = 22; j <= 39; ++j) EXPECT_TRUE(std::isfinite(d.ModelAttenuation(j)));
    }
}

// ---- the five conditions -------------------------------------------------------------------

// What the masking design saw of the live design in one condition.
struct Seen {
    int16_t goal;
    Integer separating, talkerLeft, listenerRear;
    float floor30, ceiling30, attenuation30;
    int16_t carpetType;
};

class Conditions : public ::testing::Test {
protected:
    ScriptedPairsScope scripted;
    ScriptedMessages messages;
    DefaultFactors defaults;
    DesignRecord design = openPlanPair(1);
    TempDesignRecord temp;
    ConditionPrices prices;
    std::vector<Seen> seen;
    std::vector<int16_t> privacyScript = {41, 63, 66, 74, 88};
    bool maskingSucceeds = true;

    void SetUp() override {
        defaults.CeilingMultiplier = 1.0f;
        prices.fill(-1.0f);
    }

    cost::MaskingDesignProc scriptedMasking() {
        return [this](const Constants &, Messages *, int16_t goal, float, int16_t, int16_t,
                      float &level, int16_t &privacy, const BandSpectrum &, BandSpectrum &masking,
                      const BandSpectrum &, const BandSpectrum &attenuation) {
            seen.push_back({goal, design.SeparatingPanelHeight, design.TalkerLeftPanelHeight,
                            design.ListenerRearPanelHeight, design.FloorReflLoss(30),
                            design.CeilingReflLoss(30), attenuation(30), design.CarpetType});
            EXPECT_EQ(&attenuation, &design.ModelAttenuation);
            masking.fill(22, 39, 50.0f);  // a condition's design must not outlive it
            level = 47.5f;
            if (!maskingSucceeds) return false;
            privacy = privacyScript[seen.size() - 1];
            return true;
        };
    }
    void run() {
        BackupDesign(design, temp);
        AnalyzeConditions(design, temp, defaults, constants(), &messages, prices, scriptedPairs(),
                          scriptedMasking());
    }
};

TEST_F(Conditions, EachConditionAddsItsTreatment) {
    const DesignRecord before = design;
    BandSpectrum bare;
    Single bareNRC = 0;
    CarpetReflectionLoss(constants(), 1, bare, bareNRC);
    // The attenuation follows the panels: pair 1/2 of a scripted office is quieter with them.
    scripted.pair(1).shape = [](const DesignRecord &d, float &a, float &b) {
        a = b = d.SeparatingPanelHeight > 0 ? 60.0f : 20.0f;
    };
    run();

    ASSERT_EQ(seen.size(), 5u);
    struct Expect { int16_t goal; Integer panels; bool bareFloor, hardCeiling; } expect[] = {
        {5, 0, true, true},     // Open
        {5, 62, true, true},    // Add Panels
        {5, 62, false, true},   // Add Carpet
        {5, 62, false, false},  // Add Ceiling
        {2, 62, false, false},  // Add Masking: the design's own goal
    };
    for (int i = 0; i < 5; ++i) {
        const auto &s = seen[static_cast<size_t>(i)];
        const auto &e = expect[i];
        EXPECT_EQ(s.goal, e.goal) << "condition " << i + 1;
        EXPECT_EQ(s.separating, e.panels) << "condition " << i + 1;
        EXPECT_EQ(s.talkerLeft, e.panels) << "condition " << i + 1;
        EXPECT_EQ(s.listenerRear, e.panels) << "condition " << i + 1;
        EXPECT_EQ(s.floor30, e.bareFloor ? bare(30) : before.FloorReflLoss(30)) << i + 1;
        EXPECT_EQ(s.ceiling30, e.hardCeiling ? 0.2f : before.CeilingReflLoss(30)) << i + 1;
        EXPECT_EQ(s.carpetType, before.CarpetType) << "the carpet choice itself stays";
    }
    EXPECT_LT(seen[0].attenuation30, seen[1].attenuation30) << "Open has no panels";
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(temp.TempConditionPI(i), privacyScript[static_cast<size_t>(i - 1)]);
}

TEST_F(Conditions, CumulativeCostsAndPricesPerSquareFoot) {
    struct Case {
        const char *name;
        Integer width, talkerLength, listenerLength;
        Single panel, carpet, ceiling, maskingPrice, multiplier;
        Single cost[5];
        Single perSqFt[5];
    } cases[] = {
        // 96 x 192 in = 128 sq ft.
        {"ordinary", 96, 96, 96, 6.5f, 3.0f, 2.0f, 1.5f, 1.0f,
         {0, 832, 1216, 1472, 1664}, {0, 6.5f, 3.0f, 2.0f, 1.5f}},
        // 100 sq ft: the ceiling's cost uses the multiplier, its price per square foot not.
        {"ceiling multiplier", 75, 96, 96, 0, 0, 2.0f, 0, 1.2f,
         {0, 0, 0, 240, 240}, {0, 0, 0, 2.0f, 0}},
        // No carpet: "Add Carpet" costs what "Add Panels" did.
        {"no carpet", 96, 96, 96, 6.5f, 0, 2.0f, 1.5f, 1.0f,
         {0, 832, 832, 1088, 1280}, {0, 6.5f, 0, 2.0f, 1.5f}},
        // 60.5 sq ft counts as 60.
        {"area half to even", 72, 60, 61, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
         {0, 60, 120, 180, 240}, {0, 1, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        design = openPlanPair(1);
        design.TalkerWidth = design.ListenerWidth = c.width;
        design.TalkerLength = c.talkerLength;
        design.ListenerLength = c.listenerLength;
        design.PanelCost = c.panel;
        design.CarpetCost = c.carpet;
        design.CeilingCost = c.ceiling;
        design.MaskingPrice = c.maskingPrice;
        defaults.CeilingMultiplier = c.multiplier;
        seen.clear();
        run();
        for (int i = 1; i <= 5; ++i) {
            EXPECT_FLOAT_EQ(temp.TempConditionCost(i), c.cost[i - 1]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(design.ConditionCost(i), c.cost[i - 1]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(prices(i), c.perSqFt[i - 1]) << c.name << " " << i;
        }
    }
}

// After each condition, and after the last, the design is the one the window backed up, with
// only the condition results new.
TEST_F(Conditions, DesignIsPutBackAfterEveryCondition) {
    fillDistinct(design, 3);
    // fillDistinct gives arbitrary geometry: keep the scripted pairs from failing its tests.
    design.OfficeType = 1;
    design.TalkerY = design.ListenerY = 20;
    design.TalkerWidth = design.ListenerWidth = 96;
    design.TalkerLength = design.ListenerLength = 96;
    design.TalkerX = design.ListenerX = 36;
    design.TalkerHeight = design.ListenerHeight = 48;
    design.SuspendedCeiling = true;
    design.SuspendedHeight = 108;
    design.StructuralHeight = 144;
    design.ClearPanels = false;
    design.LightHit = false;
    design.GrilleHit = false;
    const DesignRecord before = design;

    // Each later condition starts from the unchanged design: record the design at the first
    // pair call of each condition.
    scripted.table.keepDesigns = true;
    run();

    DesignRecord expected = before;
    for (int i = 1; i <= 5; ++i) {
        expected.ConditionPI(i) = privacyScript[static_cast<size_t>(i - 1)];
        expected.ConditionCost(i) = temp.TempConditionCost(i);
    }
    expectSameRecord(design, expected);

    // The first call of condition 3 sees the panels back (condition 1 set them to 0) and the
    // ceiling still hard; of condition 4 the design's ceiling.
    std::vector<const DesignRecord *> firstCalls;
    for (size_t k = 0; k < scripted.table.calls.size(); ++k)
        if (scripted.table.calls[k] == 3) firstCalls.push_back(&scripted.table.seen[k]);
    ASSERT_EQ(firstCalls.size(), 5u);
    EXPECT_EQ(firstCalls[2]->SeparatingPanelHeight, before.SeparatingPanelHeight);
    EXPECT_EQ(firstCalls[3]->CeilingReflLoss, before.CeilingReflLoss);
    EXPECT_EQ(firstCalls[4]->ModelPrivacyGoal, before.ModelPrivacyGoal);
}

TEST_F(Conditions, MaskingThatFailsLeavesTheDesignsPrivacyIndex) {
    design.PrivacyIndex = 77;
    maskingSucceeds = false;
    run();
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(design.ConditionPI(i), 77) << i;
    EXPECT_EQ(design.PrivacyIndex, 77);
}

TEST_F(Conditions, EscapingFaultPutsTheDesignBackFirst) {
    design.PanelCost = 3.0e38f;  // 128 sq ft of it is beyond the single range
    const DesignRecord before = design;
    try {
        run();
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::Overflow);
    }
    DesignRecord expected = before;
    expected.ConditionPI(1) = privacyScript[0];
    expected.ConditionCost(1) = 0;
    // Condition 2 failed before its results were written; the panels and the floor are back.
    expected.ConditionPI(2) = privacyScript[1];
    expectSameRecord(design, expected);
}

// The real path pairs and masking design on an ordinary office of each type: every treatment
// helps or does no harm, and masking brings the design's own privacy goal.
TEST(BenefitCostRealDesign, TreatmentsBuyPrivacyInOrder) {
    const DefaultFactors defaults = shippedDefaults();
    for (int type = 1; type <= 5; ++type) {
        DesignRecord design = openPlanPair(type);
        const DesignRecord before = design;
        TempDesignRecord temp;
        BackupDesign(design, temp);
        ScriptedMessages messages;
        ConditionPrices prices;
        AnalyzeConditions(design, temp, defaults, constants(), &messages, prices);
        EXPECT_TRUE(messages.shown.empty()) << "type " << type;
        for (int i = 2; i <= 5; ++i)
            EXPECT_LE(design.ConditionPI(i - 1), design.ConditionPI(i))
                << "type " << type << " condition " << i;
        EXPECT_LT(design.ConditionPI(1), design.ConditionPI(4)) << "type " << type;
        EXPECT_GE(design.ConditionPI(5), 80) << "type " << type;
        EXPECT_EQ(design.ModelAttenuation, before.ModelAttenuation);
        EXPECT_EQ(design.PrivacyIndex, before.PrivacyIndex);
        EXPECT_EQ(design.ModelMasking, before.ModelMasking);
        EXPECT_EQ(design.CriticalPath, before.CriticalPath);
    }
}

}  // namespace
}  // namespace calyx::test::costradius
