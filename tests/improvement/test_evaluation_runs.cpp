// The two evaluation runs: the improvement window's own pass over the path pairs (critical
// path rule, skipped pairs, its run-time failures) and the what-if window's run over the
// analysis driver with its two failure messages.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "ImprovementFixture.h"
#include "improvement/Evaluation.h"
#include "metrics/Analysis.h"

namespace calyx::test::improvement {
namespace {

// Scripted pair procedures: path p's loss is flat at gLoss[p] dB in every band; pair i
// reports gError[i] when it is not empty.
std::array<float, 47> gLoss{};
std::array<std::string, 23> gError{};

template <int I>
void scriptedPair(const PathEnv &, BandSpectrum &a, BandSpectrum &b, std::string &error,
                  PathTexts &) {
    for (int n = kFirstAnalysisBand; n <= kLastAnalysisBand; ++n) {
        a(n) = gLoss[2 * I + 1];
        b(n) = gLoss[2 * I + 2];
    }
    error = gError[I];
}

template <std::size_t... I>
constexpr std::array<PathPairProc, 23> makePairs(std::index_sequence<I...>) {
    return {&scriptedPair<static_cast<int>(I)>...};
}
const std::array<PathPairProc, 23> kScripted = makePairs(std::make_index_sequence<23>{});
const PathPairProc (&scriptedPairs())[23] {
    return *reinterpret_cast<const PathPairProc(*)[23]>(kScripted.data());
}

// A design in which the improvement run's test of every pair passes: walls on every side, a
// separating panel under the suspended ceiling with gaps at both ends, two closed offices with
// open doors, a plenum above.
void everyPairRuns(DesignRecord &d) {
    d.OfficeType = 12;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kBoundingWall;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kBoundingWall;
    d.SeparatingPanelHeight = 60;
    d.LeftGapWidth = d.RightGapWidth = 2;
    d.TalkerDoor = d.ListenerDoor = kDoorOpen;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 132;
}

class AnalysisRun : public ::testing::Test {
protected:
    void SetUp() override {
        buildDesign(bench.p(), 12);
        everyPairRuns(bench.d());
        gLoss.fill(70.0f);
        gError.fill("");
    }
    bool run() { return Analysis(bench.p(), pathLoss, overall, scriptedPairs()); }

    Bench bench;
    PathSpeechLosses pathLoss;
    Single overall = -1;
};

TEST_F(AnalysisRun, EveryPairOfTheFixtureRuns) {
    for (int p = 1; p <= 45; p += 2) EXPECT_TRUE(ImprovementPairRuns(bench.d(), p)) << p;
}

// The running minimum is kept rounded: a later path takes over only below the rounded value.
TEST_F(AnalysisRun, CriticalPathIsThePathThatLastLoweredTheRoundedMinimum) {
    struct Case {
        float path3, path5;
        Integer critical;
    } cases[] = {
        {20.4f, 20.2f, 3},  // 20.2 is not below the rounded 20
        {19.6f, 19.6f, 5},  // 19.6 is below the rounded 20
        {20.0f, 20.0f, 3},  // equal to the rounded minimum
        {30.0f, 25.0f, 5},
    };
    for (const Case &c : cases) {
        gLoss.fill(70.0f);
        gLoss[3] = c.path3;
        gLoss[5] = c.path5;
        ASSERT_TRUE(run());
        EXPECT_EQ(bench.d().CriticalPath, c.critical) << c.path3 << " " << c.path5;
        EXPECT_FLOAT_EQ(pathLoss(3), std::round(c.path3 * 0.999f * 10.0f) / 10.0f);
    }
}

TEST_F(AnalysisRun, LossOfZeroIsNeverCritical) {
    gLoss.fill(70.0f);
    gLoss[3] = 0.0f;
    ASSERT_TRUE(run());
    EXPECT_FLOAT_EQ(pathLoss(3), 0.0f);
    // Every other path counts 69.9 and takes over in turn.
    EXPECT_EQ(bench.d().CriticalPath, 46);
}

TEST_F(AnalysisRun, EverySkippedPairGivesFiftyThreeDecibelsAndPathFortySix) {
    gError.fill("Overflow occurred in Module PathLossXX");
    bench.d().CriticalPath = 7;
    ASSERT_TRUE(run());
    const auto &att = bench.d().ModelAttenuation;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        EXPECT_NEAR(att(b), 10.0 * std::log10(1.0 / (46 * 1e-7)), 0.01) << b;
    EXPECT_EQ(bench.d().CriticalPath, 46);
    EXPECT_FLOAT_EQ(pathLoss(1), 69.9f);
    // One box per pair, its text followed by the skip text, no title, no icon.
    const auto &shown = bench.ui.messages.shown;
    ASSERT_GE(shown.size(), 23u);
    EXPECT_EQ(shown[0].text, "Overflow occurred in Module PathLossXX Paths 1 2 will be skipped.");
    EXPECT_EQ(shown[4].text, "Overflow occurred in Module PathLossXX Paths 9 10 will be skipped.");
    EXPECT_EQ(shown[22].text, "Overflow occurred in Module PathLossXX Paths 45 46 will be skipped.");
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].icon, MsgIcon::None);
    EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
}

TEST_F(AnalysisRun, FailingPairIsSkippedAndTheRunGoesOn) {
    gLoss.fill(40.0f);
    gError[10] = "Division by zero occurred in Module PathLoss2122";
    ASSERT_TRUE(run());
    ASSERT_EQ(bench.ui.messages.shown.size(), 1u);
    EXPECT_EQ(bench.ui.messages.shown[0].text,
              "Division by zero occurred in Module PathLoss2122 Paths 21 22 will be skipped.");
    EXPECT_FLOAT_EQ(pathLoss(21), 69.9f);
    EXPECT_FLOAT_EQ(pathLoss(23), 40.0f);
}

TEST_F(AnalysisRun, OverallLossAboveSeventyIsStoredAsSeventy) {
    gLoss.fill(90.0f);
    ASSERT_TRUE(run());
    EXPECT_FLOAT_EQ(overall, 70.0f);
}

TEST_F(AnalysisRun, RunWritesTheMaskingDesign) {
    gLoss.fill(40.0f);
    bench.d().PrivacyIndex = -1;
    ASSERT_TRUE(run());
    EXPECT_GT(bench.d().ModelMaskingLevel, 0.0f);
    EXPECT_GE(bench.d().PrivacyIndex, 0);
}

// A run-time failure ends the run at once and leaves the record's results as they were.
TEST_F(AnalysisRun, FailuresEndTheRunWithTheirMessage) {
    struct Case {
        const char *name;
        void (*setUp)(DesignRecord &);
        const char *text;
        const char *title;
    } cases[] = {
        {"wing point over a zero width",
         [](DesignRecord &d) { d.TalkerY = d.ListenerY = 0; },
         "Division by zero occurred in the Analysis subroutine of Tradeoff Module.", "Program Error"},
        {"losses beyond every energy",
         [](DesignRecord &) { gLoss.fill(1000.0f); },
         "There is an error in calculating the sound attenuation spectrum.", "Analysis Error"},
    };
    for (const Case &c : cases) {
        SetUp();
        bench.ui.messages.shown.clear();
        c.setUp(bench.d());
        bench.d().CriticalPath = 9;
        bench.d().ModelAttenuation.fill(33.0f);
        bench.d().PrivacyIndex = 77;
        const DesignRecord before = bench.d();
        EXPECT_FALSE(run()) << c.name;
        ASSERT_EQ(bench.ui.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(bench.ui.messages.shown[0].text, c.text) << c.name;
        EXPECT_EQ(bench.ui.messages.shown[0].title, c.title) << c.name;
        EXPECT_EQ(bench.ui.messages.shown[0].icon, MsgIcon::Critical) << c.name;
        EXPECT_EQ(bench.d(), before) << c.name;
    }
}

// ---- pair tests ---------------------------------------------------------------------------

// An open-plan pair on one line across a 60 in panel: talker and listener 36 in from it,
// 48 in from the left, 48 in high, every surface a 60 in furniture panel.
DesignRecord straightAcross() {
    DesignRecord d;
    d.OfficeType = 1;
    d.TalkerX = d.ListenerX = 36;
    d.TalkerY = d.ListenerY = 48;
    d.TalkerHeight = d.ListenerHeight = 48;
    d.TalkerWidth = d.ListenerWidth = 96;
    d.TalkerLength = d.ListenerLength = 96;
    d.SeparatingPanelHeight = 60;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = 60;
    d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = 60;
    d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = kFurniturePanel;
    d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = kFurniturePanel;
    d.SuspendedCeiling = true;
    d.SuspendedHeight = 108;
    d.StructuralHeight = 132;
    d.TalkerDoor = d.ListenerDoor = kNoDoor;
    return d;
}

TEST(ImprovementPairTests, DecideByGeometry) {
    struct Case {
        const char *name;
        void (*change)(DesignRecord &);
        int pair;
        bool runs;
    } cases[] = {
        {"direct path under the ceiling", [](DesignRecord &) {}, 1, true},
        {"separating panel above the ceiling", [](DesignRecord &d) { d.SeparatingPanelHeight = 120; }, 1, false},
        {"... with clear panels", [](DesignRecord &d) { d.SeparatingPanelHeight = 120; d.ClearPanels = true; }, 1, true},
        {"ceiling reflection always", [](DesignRecord &d) { d.SeparatingPanelHeight = 200; }, 3, true},
        {"left wing panel above the ray", [](DesignRecord &) {}, 11, true},
        {"left wing panel at the ray's height", [](DesignRecord &d) {
             d.TalkerLeftPanelHeight = d.ListenerLeftPanelHeight = 48; }, 11, false},
        {"left wing of clear panels, whatever the height", [](DesignRecord &d) {
             d.TalkerLeftPanelHeight = d.ListenerLeftPanelHeight = 10; d.ClearPanels = true; }, 11, true},
        {"no left wing surface", [](DesignRecord &d) {
             d.TalkerLeftKind = d.ListenerLeftKind = kNoSurface; }, 11, false},
        // Reflection point exactly at the separating element: the talker's surface decides.
        {"wing point at the panel: talker's wall", [](DesignRecord &d) {
             d.TalkerLeftKind = kBoundingWall; d.ListenerLeftKind = kNoSurface; }, 11, true},
        {"wing point at the panel: listener's wall only", [](DesignRecord &d) {
             d.TalkerLeftKind = kNoSurface; d.ListenerLeftKind = kBoundingWall; }, 11, false},
        // The ceiling ray crosses the plane at the panel at 108 in; it passes over a panel
        // below the ceiling, and with clear panels only below the panel's top.
        {"wing to ceiling over a low panel", [](DesignRecord &d) {
             d.TalkerLeftKind = d.ListenerLeftKind = kBoundingWall; }, 13, true},
        {"wing to ceiling, clear panels, ray above the panel", [](DesignRecord &d) {
             d.TalkerLeftKind = d.ListenerLeftKind = kBoundingWall; d.ClearPanels = true; }, 13, false},
        {"wing to ceiling, clear panels, ray below the panel", [](DesignRecord &d) {
             d.TalkerLeftKind = d.ListenerLeftKind = kBoundingWall; d.ClearPanels = true;
             d.SeparatingPanelHeight = 110; }, 13, true},
        {"right wing to ceiling, clear panels, ray above the panel", [](DesignRecord &d) {
             d.TalkerRightKind = d.ListenerRightKind = kBoundingWall; d.ClearPanels = true; }, 19, false},
        {"talker rear wall", [](DesignRecord &d) { d.TalkerRearKind = kBoundingWall; }, 23, true},
        {"talker rear panel below the ray", [](DesignRecord &d) { d.TalkerRearPanelHeight = 40; }, 23, false},
        {"listener rear panel", [](DesignRecord &) {}, 33, true},
        {"listener rear panel below the ray", [](DesignRecord &d) { d.ListenerRearPanelHeight = 40; }, 33, false},
        {"no left gap", [](DesignRecord &) {}, 39, false},
        {"left gap", [](DesignRecord &d) { d.LeftGapWidth = 6; }, 39, true},
        {"left gap, panel below the ray", [](DesignRecord &d) {
             d.LeftGapWidth = 6; d.SeparatingPanelHeight = 40; }, 39, false},
        {"right gap", [](DesignRecord &d) { d.RightGapWidth = 6; }, 41, true},
        {"doors of an open-plan type", [](DesignRecord &d) {
             d.TalkerDoor = d.ListenerDoor = kDoorOpen; }, 43, false},
        {"type 9 with open doors", [](DesignRecord &d) {
             d.OfficeType = 9; d.TalkerDoor = d.ListenerDoor = kDoorOpen; }, 43, false},
        {"type 10, talker door open", [](DesignRecord &d) {
             d.OfficeType = 10; d.TalkerDoor = kDoorOpen; d.ListenerRightPanelHeight = 30; }, 43, true},
        {"type 10, talker door closed", [](DesignRecord &d) {
             d.OfficeType = 10; d.TalkerDoor = kDoorClosed; d.ListenerRightPanelHeight = 30; }, 43, false},
        {"type 11, listener door open", [](DesignRecord &d) {
             d.OfficeType = 11; d.ListenerDoor = kDoorOpen; d.TalkerRightPanelHeight = 30; }, 43, true},
        {"type 12, one door open", [](DesignRecord &d) {
             d.OfficeType = 12; d.TalkerDoor = kDoorOpen; d.ListenerDoor = kNoDoor; }, 43, false},
        {"type 12, both doors open", [](DesignRecord &d) {
             d.OfficeType = 12; d.TalkerDoor = d.ListenerDoor = kDoorOpen; }, 43, true},
        {"plenum over a suspended ceiling", [](DesignRecord &) {}, 45, true},
        {"no suspended ceiling", [](DesignRecord &d) { d.SuspendedCeiling = false; }, 45, false},
        {"wall to the structure", [](DesignRecord &d) { d.SeparatingPanelHeight = 132; }, 45, false},
    };
    for (const Case &c : cases) {
        DesignRecord d = straightAcross();
        c.change(d);
        EXPECT_EQ(ImprovementPairRuns(d, c.pair), c.runs) << c.name;
    }
}

TEST(ImprovementPairTests, ImpossibleGeometryRaisesDivisionByZero) {
    DesignRecord d = straightAcross();
    d.TalkerX = d.ListenerX = 0;  // D = 0
    try {
        ImprovementPairRuns(d, 11);
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::DivisionByZero);
    }
    EXPECT_THROW(ImprovementPairRuns(d, 2), Fault);  // not the odd path of a pair
}

// ---- real designs ---------------------------------------------------------------------------

// Where the improvement run and the analysis driver decide every pair alike, both give the
// same attenuation and controlling path.
TEST(EvaluationRuns, AgreeWithTheAnalysisDriverWherePairDecisionsAgree) {
    int compared = 0;
    for (int type : {1, 2, 3, 9, 10, 12}) {
        Bench bench;
        buildDesign(bench.p(), type);
        bool same = true;
        for (int p = 1; p <= 45; p += 2)
            same = same && ImprovementPairRuns(bench.d(), p) == PairIsComputed(bench.d(), p);
        if (!same) continue;
        ++compared;
        PathSpeechLosses loss1, loss2;
        Single o1 = 0, o2 = 0;
        ASSERT_TRUE(RunOptionAnalysis(bench.p(), loss1, o1)) << type;
        const DesignRecord viaDriver = bench.d();
        ASSERT_TRUE(Analysis(bench.p(), loss2, o2)) << type;
        for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
            EXPECT_NEAR(bench.d().ModelAttenuation(b), viaDriver.ModelAttenuation(b), 1e-3) << type;
        EXPECT_FLOAT_EQ(o1, o2) << type;
        EXPECT_EQ(bench.d().PrivacyIndex, viaDriver.PrivacyIndex) << type;
        EXPECT_FLOAT_EQ(bench.d().ModelMaskingLevel, viaDriver.ModelMaskingLevel) << type;
        EXPECT_TRUE(bench.ui.messages.shown.empty()) << type;
    }
    EXPECT_GE(compared, 2);
}

TEST(EvaluationRuns, OptionRunReportsEachFailureAndEndsTheRun) {
    {
        Bench bench;
        buildDesign(bench.p(), 2);
        bench.d().TalkerY = bench.d().ListenerY = 0;  // the analysis driver divides by zero
        PathSpeechLosses loss;
        Single overall = 0;
        bench.d().PrivacyIndex = 55;
        EXPECT_FALSE(RunOptionAnalysis(bench.p(), loss, overall));
        const auto &shown = bench.ui.messages.shown;
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, "There was an error in calculating the sound attenuation spectrum.");
        EXPECT_EQ(shown[1].title, "Sound Attenuation Error");
        EXPECT_EQ(shown[1].icon, MsgIcon::Critical);
        EXPECT_EQ(bench.d().PrivacyIndex, 55);  // no masking design ran
    }
    {
        Bench bench;
        buildDesign(bench.p(), 2);
        bench.d().ModelPrivacyGoal = 3;
        bench.d().ModelAIGoal = -0.5f;  // a goal the masking design cannot meet
        PathSpeechLosses loss;
        Single overall = 0;
        EXPECT_FALSE(RunOptionAnalysis(bench.p(), loss, overall));
        const auto &shown = bench.ui.messages.shown;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, "There was an error in equalizing the masking.");
        EXPECT_EQ(shown.back().title, "Equalization Error");
    }
}

}  // namespace
}  // namespace calyx::test::improvement
