// The improvement engine: the stop rules on scripted evaluations, the chains by critical
// path with the sentence, value, cost and code each change records, and whole runs on real
// designs of open-plan and closed offices.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ImprovementFixture.h"
#include "core/SurfaceSpectra.h"
#include "improvement/Engine.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"
#include "support/RecordFill.h"

namespace calyx::test::improvement {
namespace {

class Engine : public ::testing::Test {
protected:
    void SetUp() override { start(2); }
    // A design of the office type as the window finds it; a fresh engine and evaluator.
    void start(int type) {
        bench = std::make_unique<Bench>();
        engine = ImprovementEngine{};
        hold = DesignHold{};
        evaluator = ScriptedEvaluator{};
        buildDesign(p(), type);
        d().PrivacyIndex = 70;
        d().ModelMaskingLevel = 50;
        d().CriticalPath = 1;
    }
    void takeHold() {
        hold = DesignHold{};
        hold.take(p());
        engine.ConfigDescription(1) = "Original Design";
        engine.ConfigPI(1) = d().PrivacyIndex;
        engine.ConfigMasking(1) = toInteger(d().ModelMaskingLevel);
        engine.ConfigCriticalPath(1) = d().CriticalPath;
        Single cost = 0, open = 0, closed = 0;
        DesignMaterialCost(d(), p().defaults, cost, open, closed);
        engine.ConfigCost(1) = cost;
        floorArea = open + closed;
    }
    void run(Integer privacyGoal = 80, Integer maskingGoal = 45) {
        if (!hold.taken()) takeHold();
        engine.Run(p(), hold, evaluator, privacyGoal, maskingGoal, floorArea);
    }
    Program &p() { return bench->p(); }
    DesignRecord &d() { return bench->d(); }

    std::unique_ptr<Bench> bench;
    DesignHold hold;
    ImprovementEngine engine;
    ScriptedEvaluator evaluator;
    Single floorArea = 0;
};

// ---- stop rules ---------------------------------------------------------------------------

TEST_F(Engine, DesignThatMeetsItsGoalsStillGetsOneChange) {
    d().CriticalPath = 2;  // panel height
    d().PrivacyIndex = 90;
    d().ModelMaskingLevel = 40;
    evaluator.script = {{90, 40, 2}};
    run();
    EXPECT_EQ(engine.ConfigCount, 2);
    EXPECT_EQ(engine.ConfigChange(2), kChangeHeight);
    EXPECT_EQ(evaluator.seen.size(), 1u);
}

// The run stops once the index reaches the privacy goal (the goal itself counts as reached)
// and the masking level, rounded halves to even, is at most the masking goal (80 and 44 here).
TEST_F(Engine, StopTestTakesTheGoalsThemselvesAsReachedAndRoundsTheMaskingHalfToEven) {
    struct Case {
        Integer index;
        Single level;
        Integer recorded;
        Integer count;
    } cases[] = {
        {85, 44.5f, 44, 2}, {85, 45.5f, 46, 3}, {85, 44.4f, 44, 2},
        {80, 44.0f, 44, 2},  // the index exactly at the goal
        {79, 44.0f, 44, 3},  // one below it
        {80, 44.6f, 45, 3},  // at the privacy goal, one over the masking goal
    };
    for (const Case &c : cases) {
        SetUp();
        d().CriticalPath = 2;
        evaluator.script = {{c.index, c.level, 2}, {85, 40.0f, 2}};
        run(80, 44);
        EXPECT_EQ(engine.ConfigMasking(2), c.recorded) << c.index << " " << c.level;
        EXPECT_EQ(engine.ConfigCount, c.count) << c.index << " " << c.level;
    }
}

TEST_F(Engine, PrivacyGoalReachedWithTooMuchMaskingGoesOnWithTheNewPath) {
    d().CriticalPath = 2;
    evaluator.script = {{85, 50.0f, 6}, {85, 40.0f, 6}};
    d().CarpetType = 1;
    run(80, 45);
    ASSERT_EQ(engine.ConfigCount, 3);
    EXPECT_EQ(engine.ConfigChange(2), kChangeHeight);
    EXPECT_EQ(engine.ConfigCriticalPath(2), 6);
    // Path 6 tries the height first again.
    EXPECT_EQ(engine.ConfigChange(3), kChangeHeight);
}

TEST_F(Engine, RunStopsAtTwentyConfigurations) {
    // Panels under a high ceiling can rise 6 in at a time far more often than 19 times.
    d().SuspendedHeight = 400;
    d().StructuralHeight = 500;
    d().SeparatingPanelHeight = 0;
    d().CriticalPath = 2;
    evaluator.script = {{60, 55.0f, 2}};
    run();
    EXPECT_EQ(engine.ConfigCount, 20);
    EXPECT_EQ(evaluator.seen.size(), 19u);
    EXPECT_EQ(engine.ConfigValue(20), "114");
    EXPECT_EQ(d().SeparatingPanelHeight, 114);  // the live design holds the last configuration
}

TEST_F(Engine, ExhaustedChainEndsTheRunWithoutARecord) {
    d().CriticalPath = 1;
    p().databases.FurnitureDB.FurnDBCount = 1;  // no stronger panel
    run();
    EXPECT_EQ(engine.ConfigCount, 1);
    EXPECT_TRUE(engine.PathExhausted(1));
    EXPECT_TRUE(evaluator.seen.empty());
}

TEST_F(Engine, CriticalPathOutsideTheRangeEndsTheRun) {
    for (Integer path : {Integer{0}, Integer{47}}) {
        SetUp();
        d().CriticalPath = path;
        run();
        EXPECT_EQ(engine.ConfigCount, 1) << path;
    }
    // Also when a change's evaluation leaves one.
    SetUp();
    d().CriticalPath = 2;
    evaluator.script = {{60, 55.0f, 0}};
    run();
    EXPECT_EQ(engine.ConfigCount, 2);
}

TEST_F(Engine, FailedEvaluationIsRecordedAsFailedAndEndsTheRun) {
    d().CriticalPath = 2;
    evaluator.script = {{60, 55.0f, 2}, {0, 0, 0, true}};
    run();
    ASSERT_EQ(engine.ConfigCount, 3);
    EXPECT_FALSE(engine.ConfigFailed(2));
    EXPECT_TRUE(engine.ConfigFailed(3));
    EXPECT_EQ(engine.ConfigPI(3), 0);
    EXPECT_EQ(engine.ConfigMasking(3), 0);
    EXPECT_EQ(engine.ConfigDescription(3), "Redesigned condition: Panel Height=72 inches.");
}

TEST_F(Engine, SecondRunStartsFromTheRestoredDesignAndOverwritesFromTwo) {
    d().CriticalPath = 2;
    evaluator.script = {{60, 55.0f, 2}, {60, 55.0f, 2}, {90, 40.0f, 2}};
    const DesignRecord atOpening = d();
    run();
    ASSERT_EQ(engine.ConfigCount, 4);
    EXPECT_EQ(d().SeparatingPanelHeight, 78);
    evaluator.script = {{90, 40.0f, 2}};
    evaluator.seen.clear();
    run();
    EXPECT_EQ(engine.ConfigCount, 2);
    EXPECT_EQ(engine.ConfigValue(2), "66");
    EXPECT_EQ(engine.ConfigDescription(1), "Original Design");
    // The second run's first change was made on the design as it was at opening.
    ASSERT_EQ(evaluator.seen.size(), 1u);
    DesignRecord expected = atOpening;
    expected.SeparatingPanelHeight = 66;
    expected.TalkerLeftPanelHeight = expected.TalkerRightPanelHeight = 66;
    expected.TalkerRearPanelHeight = 66;
    expected.ListenerLeftPanelHeight = expected.ListenerRightPanelHeight = 66;
    expected.ListenerRearPanelHeight = 66;
    EXPECT_EQ(evaluator.seen[0], expected);
    hold.restore(p());
    EXPECT_EQ(d(), atOpening);
}

// ---- chains -------------------------------------------------------------------------------

// One iteration of the chain of a path, with the design prepared by `setUp`.
struct ChainCase {
    const char *name;
    int type;
    Integer path;
    void (*setUp)(DesignRecord &);
    Integer code;          // 0: nothing recorded, the path is exhausted
    const char *sentence;  // of configuration 2
    const char *value;
};

TEST_F(Engine, EachChainMakesTheFirstPossibleChange) {
    const ChainCase cases[] = {
        {"light before the ceiling", 2, 3, [](DesignRecord &) {}, kChangeCeilingNRC,
         "Redesigned condition: The light fixture was moved over talker's head.", ".5"},
        {"ceiling when the light is not in a path", 2, 3,
         [](DesignRecord &d) { d.LightInPath = false; }, kChangeCeilingNRC,
         "Redesigned condition: Ceiling NRC=0.60.", ".6"},
        {"panels through the ceiling path", 2, 3,
         [](DesignRecord &d) { d.LightInPath = false; d.SuspendedCeiling = false; }, kChangeSTC,
         "Redesigned condition: panels have an STC=20.", "20"},
        {"carpet after the panels", 2, 6,
         [](DesignRecord &d) { d.SeparatingPanelHeight = 96; d.SuspendedCeiling = false; },
         kChangeCarpet, "Redesigned condition: Carpet NRC=0.35.", ".35"},
        {"highest panels on deepest carpet", 2, 6,
         [](DesignRecord &d) { d.SeparatingPanelHeight = 96; d.SuspendedCeiling = false; d.CarpetType = 3; },
         0, "", ""},
        {"panel absorption on a wing path", 2, 11,
         [](DesignRecord &d) { d.PanelSTC = 28; }, kChangePanelNRC,
         "Redesigned condition: Panel NRC=0.65.", ".65"},
        {"wing path with nothing left", 2, 11,
         [](DesignRecord &d) { d.PanelSTC = 28; d.PanelNRC = 0.95f; }, 0, "", ""},
        {"carpet before the wing panels", 2, 15,
         [](DesignRecord &d) { d.PanelSTC = 28; d.PanelNRC = 0.95f; }, kChangeCarpet,
         "Redesigned condition: Carpet NRC=0.35.", ".35"},
        {"left gap closed", 2, 39, [](DesignRecord &d) { d.LeftGapWidth = 12; }, kChangeGapClosed,
         "Redesigned condition: Left Separating Panel Gap=0 inches.", "0"},
        {"no left gap", 2, 40, [](DesignRecord &) {}, 0, "", ""},
        {"right side: wider offices", 7, 41,
         [](DesignRecord &d) { d.TalkerRightPanelHeight = d.ListenerRightPanelHeight = 0; },
         kChangeWidth, "Redesigned condition: Separating Panel Width=108 inches.", "108"},
        {"right side with a right panel", 7, 42, [](DesignRecord &) {}, 0, "", ""},
        {"talker's door", 12, 44, [](DesignRecord &d) { d.ListenerDoor = kDoorClosed; },
         kChangeDoors, "Redesigned condition: The Talker office door has been closed.", ""},
        {"listener's door", 12, 44, [](DesignRecord &d) { d.TalkerDoor = kNoDoor; },
         kChangeDoors, "Redesigned condition: The Listener office door has been closed.", ""},
        {"both doors", 12, 44, [](DesignRecord &) {}, kChangeDoors,
         "Redesigned condition: Both office doors have been closed.", ""},
        {"no open door", 12, 44,
         [](DesignRecord &d) { d.TalkerDoor = kDoorClosed; d.ListenerDoor = kNoDoor; }, 0, "", ""},
        {"hall wall panels", 12, 43, [](DesignRecord &) {}, kChangeHallPanels,
         "Redesigned condition: Acoustical Panels on Opposite Hall Wall. NRC=0.79.", ".7875"},
        {"no hall wall: doors are not tried", 12, 43, [](DesignRecord &d) { d.HallWall = 0; }, 0, "", ""},
        {"ceiling attenuation", 12, 45, [](DesignRecord &) {}, kChangeCeilingCAC,
         "Redesigned condition: The ceiling CAC=44.", "44"},
        {"wall to the structure without a suspended ceiling", 12, 45,
         [](DesignRecord &d) { d.SuspendedCeiling = false; }, kChangeWallToStructure,
         "Redesigned condition: The dividing wall was raised to the structural ceiling.", "132"},
        {"walls already to the structure", 12, 45, [](DesignRecord &d) { d.StructureHigh = true; }, 0, "", ""},
        {"grilles covered", 12, 46, [](DesignRecord &) {}, kChangeGrilleCovers,
         "Redesigned condition: The return air crilles have been covered.", ""},
        {"no grilles", 12, 46, [](DesignRecord &d) { d.Grilles = false; }, 0, "", ""},
    };
    for (const ChainCase &c : cases) {
        start(c.type);
        c.setUp(d());
        d().CriticalPath = c.path;
        evaluator.script = {{99, 30.0f, c.path}};
        run();
        if (c.code == 0) {
            EXPECT_EQ(engine.ConfigCount, 1) << c.name;
            EXPECT_TRUE(engine.PathExhausted(c.path)) << c.name;
            continue;
        }
        ASSERT_EQ(engine.ConfigCount, 2) << c.name;
        EXPECT_EQ(engine.ConfigChange(2), c.code) << c.name;
        EXPECT_EQ(engine.ConfigDescription(2), c.sentence) << c.name;
        EXPECT_EQ(engine.ConfigValue(2), c.value) << c.name;
        EXPECT_EQ(engine.ConfigCriticalPath(2), c.path) << c.name;
    }
}

TEST_F(Engine, HallWallPanelsThenTheDoors) {
    start(12);
    d().CriticalPath = 43;
    evaluator.script = {{70, 50.0f, 43}};
    run();
    ASSERT_GE(engine.ConfigCount, 3);
    EXPECT_EQ(engine.ConfigChange(2), kChangeHallPanels);
    EXPECT_EQ(engine.ConfigChange(3), kChangeDoors);
    BandSpectrum panels = d().WallReflLoss;
    float nrc = 0;
    SurfaceReflectionLoss(2, panels, nrc);
    EXPECT_EQ(d().WallReflLoss, panels);
    // Then the path is exhausted: hall panels are on and both doors are closed.
    EXPECT_EQ(engine.ConfigCount, 3);
    EXPECT_TRUE(engine.PathExhausted(43));
}

// The remedy a configuration was made by: L light moved, C ceiling NRC, T panel STC, H panel
// height, P panel NRC, K carpet.
char remedyLetter(Integer code, const std::string &sentence) {
    switch (code) {
    case kChangeCeilingNRC:
        return sentence.find("light fixture") != std::string::npos ? 'L' : 'C';
    case kChangeSTC: return 'T';
    case kChangeHeight: return 'H';
    case kChangePanelNRC: return 'P';
    case kChangeCarpet: return 'K';
    default: return '?';
    }
}

// With the controlling path held at p, each run goes down the whole chain: a remedy is taken
// again until it has nothing left, then the next one. The order in which the remedies first
// appear is the chain's order (the wing panels are never lowered, so they do not show).
TEST_F(Engine, EveryChainOfTheSurfacePathsTriesItsRemediesInOrder) {
    const char *expected[39] = {
        "",
        "T",    "H",    "LCT",  "LCH",  "TK",   "HK",   "LCTK", "LCHK", "LCTK", "LCHK",  // 1-10
        "TP",   "HP",   "LCTP", "LCHP", "TPK",  "HPK",  "TP",   "HP",   "LCTP", "LCHP",  // 11-20
        "TPK",  "HPK",  "TP",   "HP",   "LCTP", "LCHP", "TPK",  "HPK",  "TP",   "HP",    // 21-30
        "TP",   "HP",   "TP",   "HP",   "LCTP", "LCHP", "TPK",  "HPK",                   // 31-38
    };
    for (Integer path = 1; path <= 38; ++path) {
        start(2);
        d().CarpetType = 1;               // two carpet steps
        d().SeparatingPanelHeight = 84;   // two height steps under the 108 in ceiling
        d().CriticalPath = path;
        evaluator.script = {{60, 55.0f, path}};
        run();
        std::string order;
        for (int k = 2; k <= engine.ConfigCount; ++k) {
            const char r = remedyLetter(engine.ConfigChange(k), engine.ConfigDescription(k));
            if (order.find(r) == std::string::npos) order += r;
        }
        EXPECT_EQ(order, expected[path]) << "path " << path;
        EXPECT_TRUE(engine.PathExhausted(path)) << "path " << path;
        EXPECT_LT(engine.ConfigCount, 20) << "path " << path;
    }
}

// The incremental cost of each kind of change, against the design before it.
TEST_F(Engine, ChangesArePricedAgainstTheDesignBeforeThem) {
    // Each block starts a new design; the factors are read from the program of the moment.
    const auto f = [this]() -> const DefaultFactors & { return p().defaults; };
    {  // panel height: 6-inch steps over the run of raised panel
        d().CriticalPath = 2;
        evaluator.script = {{99, 30.0f, d().CriticalPath}};
        run();
        const Single run = (2.0f * (90 + 84 + 96) + 96) / 12.0f;
        EXPECT_FLOAT_EQ(engine.ConfigCost(2) - engine.ConfigCost(1), f().PanelHeightPrice * run);
    }
    {  // panel STC over the panel area
        start(2);
        d().CriticalPath = 1;
        Single area = 0, length = 0;
        SurfaceAreas(d(), d().OfficeType, area, length);
        evaluator.script = {{99, 30.0f, d().CriticalPath}};
        run();
        ASSERT_EQ(engine.ConfigCount, 2);
        EXPECT_FLOAT_EQ(engine.ConfigCost(2) - engine.ConfigCost(1),
                        f().PanelSTCPrice * area * (20 - 14));
    }
    {  // ceiling NRC over the floor area with the multiplier
        start(2);
        d().CriticalPath = 3;
        d().LightInPath = false;
        evaluator.script = {{99, 30.0f, d().CriticalPath}};
        run();
        const Single before = 1.22f;
        const Single after = 1.67f;  // the first ceiling above NRC 0.55 in NRC order
        EXPECT_FLOAT_EQ(d().CeilingCost, after);
        EXPECT_NEAR(engine.ConfigCost(2) - engine.ConfigCost(1),
                    f().CeilingMultiplier * floorArea * (after - before), 0.01);
    }
    {  // carpet NRC over the floor area, per 0.1 of NRC
        start(2);
        d().CriticalPath = 6;
        d().SuspendedCeiling = false;
        d().SeparatingPanelHeight = 96;
        const Single before = d().CarpetNRC;
        evaluator.script = {{99, 30.0f, d().CriticalPath}};
        run();
        EXPECT_FLOAT_EQ(engine.ConfigCost(2) - engine.ConfigCost(1),
                        f().CarpetNRCPrice * floorArea * 10.0f * (0.35f - before));
    }
    {  // dividing wall to the structure: wall cost per square foot over the wall run
        start(12);
        d().CriticalPath = 45;
        d().SuspendedCeiling = false;
        Single area = 0, length = 0;
        PanelWidthQuantities(d(), 12, area, length);
        const Single raised = static_cast<Single>(132 - d().SeparatingPanelHeight);
        evaluator.script = {{99, 30.0f, d().CriticalPath}};
        run();
        EXPECT_FLOAT_EQ(engine.ConfigCost(2) - engine.ConfigCost(1),
                        f().WallMultiplier * d().WallCost * (raised / 12.0f) * length);
    }
    {  // grille covers
        start(12);
        d().CriticalPath = 46;
        evaluator.script = {{99, 30.0f, d().CriticalPath}};
        run();
        EXPECT_FLOAT_EQ(engine.ConfigCost(2) - engine.ConfigCost(1), 30.0f);
    }
}

// ---- real designs -------------------------------------------------------------------------

// Passes every evaluation on to the evaluator it wraps and counts those that finished.
class FinishedRunCounter : public VariantEvaluator {
public:
    explicit FinishedRunCounter(VariantEvaluator &inner) : inner_(inner) {}
    bool evaluate(Program &program) override {
        const bool ok = inner_.evaluate(program);
        if (ok) ++finished;
        return ok;
    }
    int finished = 0;

private:
    VariantEvaluator &inner_;
};

TEST(EngineOnRealDesigns, RecordsChangesAndStopsByTheRules) {
    for (int type : {2, 8, 12}) {
        Bench bench;
        ASSERT_TRUE(buildAnalysedDesign(bench.p(), type));
        Program &p = bench.p();
        const DesignRecord atOpening = p.design;
        DesignHold hold;
        hold.take(p);
        ImprovementEngine engine;
        engine.ConfigPI(1) = p.design.PrivacyIndex;
        engine.ConfigMasking(1) = toInteger(p.design.ModelMaskingLevel);
        engine.ConfigCriticalPath(1) = p.design.CriticalPath;
        Single cost = 0, open = 0, closed = 0;
        DesignMaterialCost(p.design, p.defaults, cost, open, closed);
        engine.ConfigCost(1) = cost;
        const Integer privacyGoal = 95;
        const Integer maskingGoal =
            p.design.ListenerOpen ? p.defaults.OpenAcceptableLevel : p.defaults.ClosedAcceptableLevel;
        ImprovementEvaluator real;
        FinishedRunCounter evaluator(real);
        engine.Run(p, hold, evaluator, privacyGoal, maskingGoal, open + closed);

        const int n = engine.ConfigCount;
        ASSERT_GE(n, 2) << type;
        EXPECT_EQ(evaluator.finished, n - 1) << type;
        for (int k = 2; k <= n; ++k) {
            EXPECT_EQ(engine.ConfigDescription(k).rfind("Redesigned condition: ", 0), 0u) << type;
            EXPECT_FALSE(engine.ConfigFailed(k)) << type;
            EXPECT_GE(engine.ConfigCriticalPath(k), 1) << type;
            EXPECT_LE(engine.ConfigCriticalPath(k), 46) << type;
        }
        // The last configuration is the live design, and the run ended by a rule.
        EXPECT_EQ(engine.ConfigPI(n), p.design.PrivacyIndex) << type;
        EXPECT_EQ(engine.ConfigCriticalPath(n), p.design.CriticalPath) << type;
        const bool goals = p.design.PrivacyIndex >= privacyGoal &&
                           toInteger(p.design.ModelMaskingLevel) <= maskingGoal;
        EXPECT_TRUE(goals || engine.PathExhausted(p.design.CriticalPath) || n == 20) << type;
        EXPECT_TRUE(bench.ui.messages.shown.empty()) << type;
        hold.restore(p);
        expectSameRecord(p.design, atOpening);
    }
}

TEST(EngineOnRealDesigns, OpenPlanRunTakesTheChainsOfItsControllingPaths) {
    Bench bench;
    ASSERT_TRUE(buildAnalysedDesign(bench.p(), 2));
    Program &p = bench.p();
    ASSERT_EQ(p.design.CriticalPath, 1);
    DesignHold hold;
    hold.take(p);
    ImprovementEngine engine;
    Single cost = 0, open = 0, closed = 0;
    DesignMaterialCost(p.design, p.defaults, cost, open, closed);
    engine.ConfigCost(1) = cost;
    ImprovementEvaluator evaluator;
    engine.Run(p, hold, evaluator, 80, p.defaults.OpenAcceptableLevel, open + closed);
    // Path 1 takes the stronger panel of the design's maker first: STC 14 to 20.
    EXPECT_EQ(engine.ConfigChange(2), kChangeSTC);
    EXPECT_EQ(engine.ConfigDescription(2), "Redesigned condition: panels have an STC=20.");
    EXPECT_EQ(engine.ConfigValue(2), "20");
    // Each configuration addresses the critical path of the one before it.
    for (int k = 3; k <= engine.ConfigCount; ++k) {
        const int path = engine.ConfigCriticalPath(k - 1);
        if (path % 2 == 0 && path <= 38) {
            EXPECT_NE(engine.ConfigChange(k), kChangeSTC) << k;
        }
        if (path % 2 == 1 && path <= 38) {
            EXPECT_NE(engine.ConfigChange(k), kChangeHeight) << k;
        }
    }
}

}  // namespace
}  // namespace calyx::test::improvement
