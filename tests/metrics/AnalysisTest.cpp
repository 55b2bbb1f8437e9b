// The analysis driver: which pairs an office runs, how skipped and failing pairs count, the
// energy sum, the controlling path, and what a run-time failure leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AnalysisFixtures.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/Analysis.h"
#include "support/FakeUi.h"

namespace calyx::test::analysis {
namespace {

// What a fake pair does when the driver calls it.
struct FakePair {
    float first = 40.0f, second = 45.0f;  // flat losses of its two paths, bands 22..39
    std::string error;                    // a non-empty text reports a failure
    bool throwOverflow = false;           // a failure that escapes the pair
};

struct FakeTable {
    // Index i stands for paths 2i+1 and 2i+2, so pairs[0] scripts paths 1 and 2 and pairs[22]
    // scripts paths 45 and 46.
    FakePair pairs[23];
    std::vector<int> calls;  // first path number of each call, in call order
    // Address of the design the last called pair was given; tests compare it with their own record
    // to prove the driver passes that record on and not a copy.
    const DesignRecord *designSeen = nullptr;
};
// The pairs are plain functions with no object of their own, so they find their script through
// this pointer. SetUp aims it at the running fixture's table; calling a fake outside a fixture
// test would dereference null.
FakeTable *g_fakes = nullptr;

template <int I>
void fakePair(const PathEnv &env, BandSpectrum &first, BandSpectrum &second,
              std::string &errorText, PathTexts &texts) {
    FakeTable &t = *g_fakes;
    t.calls.push_back(2 * I + 1);
    t.designSeen = &env.design;
    errorText.clear();
    const FakePair &p = t.pairs[I];
    // Leaves by exception, with no error text and both spectra untouched. The driver answers this
    // by ending the whole analysis, whereas a pair that reports error text is skipped and the
    // analysis goes on.
    if (p.throwOverflow) raise(FaultCode::Overflow);
    if (!p.error.empty()) {
        first(22) = 12.0f;  // a partly written spectrum must not leak into the result
        errorText = p.error;
        return;
    }
    // The bounds are inclusive, 22 to 39, the bands the driver sums. Nothing outside them is
    // written here.
    first.fill(22, 39, p.first);
    second.fill(22, 39, p.second);
    texts(2 * I + 1) = "fake";
    texts(2 * I + 2) = "fake";
}

// Expands the sequence 0..22 into 23 instances of fakePair, so that entry i of the result is
// fakePair<i> and reports path 2i+1 when called.
template <std::size_t... I>
constexpr std::array<PathPairProc, 23> makeFakes(std::index_sequence<I...>) {
    return {fakePair<static_cast<int>(I)>...};
}
constexpr std::array<PathPairProc, 23> kFakeArray = makeFakes(std::make_index_sequence<23>{});
// Returns a reference to a built-in array, to which a std::array cannot be bound, hence the
// element by element copy. The table is static so that the reference stays valid after the return;
// refilling it on a later call writes the same values.
const PathPairProc (&fakeTable())[23] {
    static PathPairProc table[23];
    for (int i = 0; i < 23; ++i) table[i] = kFakeArray[static_cast<std::size_t>(i)];
    return table;
}

// GoogleTest builds a new fixture for every test, so scripts and messages start fresh there.
// Inside one test they persist from run to run: a loop over cases must clear messages.shown and
// reset the pairs itself.
class Driver : public ::testing::Test {
protected:
    FakeTable fakes;
    ScriptedMessages messages;
    DefaultFactors defaults;
    Single overallLoss = -1.0f;
    PathSpeechLosses pathLoss;
    BandSpectrum overall;

    // The outputs are preset to -1, a value the expected results do not contain, so a test can
    // tell an output the driver left alone from one it wrote.
    void SetUp() override {
        g_fakes = &fakes;
        pathLoss.fill(-1.0f);
        overall.fill(-1.0f);
    }
    void TearDown() override { g_fakes = nullptr; }

    // The design is taken by reference because the driver stores the controlling path in its
    // CriticalPath field; the other results land in the fixture's members.
    bool run(DesignRecord &d) {
        return DoAnalysis(d, defaults, constants(), &messages, overallLoss, pathLoss, overall,
                          fakeTable());
    }
    // Works on a copy, so the caller's design keeps its CriticalPath. The set drops call order and
    // repeats, which CallsPairsInPathOrderWithTheLiveDesign checks on the vector instead.
    std::set<int> computedPairs(DesignRecord d) {
        fakes.calls.clear();
        EXPECT_TRUE(run(d));
        return {fakes.calls.begin(), fakes.calls.end()};
    }
};

// ---- which pairs run ----------------------------------------------------------------------

struct OfficeCase {
    const char *name;
    DesignRecord design;
    std::set<int> computed;  // first path of every pair computed
};

// Changes the type number alone. Surface kinds, heights, doors and OfficeClass stay as they were,
// so a case has to set whatever else its type calls for.
DesignRecord withType(DesignRecord d, int type) {
    d.OfficeType = static_cast<Integer>(type);
    return d;
}

// The designs build on one another: t3 starts from t2, t5 from t3, t10 from t7low and t11 from
// t8low. A change to an earlier design therefore carries into those copied from it, and their
// expected sets must be worked out again.
std::vector<OfficeCase> officeCases() {
    std::vector<OfficeCase> cases;
    // 16 pairs, named by their first path. The seven left out are 13, 19, 25, 35, 39, 41 and 43;
    // the cases below add to this list what their walls bring in. EveryPathAtSeventyDecibels
    // counts on the 16 as well.
    const std::set<int> openPlan = {1, 3, 5, 7, 9, 11, 15, 17, 21, 23, 27, 29, 31, 33, 37, 45};
    // Closed offices: the wall reaches the ceiling, so the ceiling-to-wing paths are cut off at
    // the separating plane, while every surface reflects.
    const std::set<int> closed = {1,  3,  5,  7,  9,  11, 15, 17, 21, 23,
                                  25, 27, 29, 31, 33, 35, 37, 45};
    // Takes the base set by value, so openPlan and closed stay unchanged for the cases that
    // follow.
    auto plus = [](std::set<int> s, std::initializer_list<int> more) {
        s.insert(more);
        return s;
    };

    cases.push_back({"type 1: furniture panels only", openPlanDesign(), openPlan});

    DesignRecord t2 = withType(openPlanDesign(), 2);
    // Walls on the left bring in 13. The right sides remain furniture panels, and 19 stays off.
    t2.TalkerLeftKind = t2.ListenerLeftKind = kBoundingWall;
    cases.push_back({"type 2: wall along the workstations", t2, plus(openPlan, {13})});

    DesignRecord t3 = t2;
    t3.OfficeType = 3;
    t3.TalkerRearKind = kBoundingWall;
    cases.push_back({"type 3: walls along and behind the talker", t3, plus(openPlan, {13, 25})});

    DesignRecord t4 = withType(openPlanDesign(), 4);
    t4.TalkerRearKind = kBoundingWall;
    cases.push_back({"type 4: wall behind the talker", t4, plus(openPlan, {25})});

    DesignRecord t5 = t3;
    t5.OfficeType = 5;
    t5.ListenerRearKind = kBoundingWall;
    cases.push_back({"type 5: walls on three sides", t5, plus(openPlan, {13, 25, 35})});

    // Clear panels: the clear tops (90 in) decide, except at the listener's rear, which keeps
    // its panel height (60 in): pair 35/36 (z = 85.5 in) stays off.
    DesignRecord t6 = withType(openPlanDesign(), 6);
    t6.OfficeClass = 4;
    t6.ClearPanels = true;
    // The listener's rear panel is missing from these lines because it keeps the 60 in of
    // openPlanDesign, which the expected set depends on.
    t6.TalkerLeftPanelHeight = t6.TalkerRightPanelHeight = t6.TalkerRearPanelHeight = 40;
    t6.ListenerLeftPanelHeight = t6.ListenerRightPanelHeight = 40;
    t6.SeparatingPanelHeight = 40;
    t6.TalkerLeftClearHeight = t6.TalkerRightClearHeight = t6.TalkerRearClearHeight = 90;
    // The 85.5 in comes from unfolding the path. It runs 36 + 96 = 132 in to the listener's rear
    // and 60 in back, 192 in in all, while rising 60 in to the ceiling and falling 60 in. At the
    // rear it has covered 120 x 132 / 192 = 82.5 in of height: 60 up and 22.5 down, so 108 - 22.5
    // = 85.5. That is under the 90 in clear top but over the 60 in panel, and the pair stays off.
    t6.ListenerLeftClearHeight = t6.ListenerRightClearHeight = t6.ListenerRearClearHeight = 90;
    t6.SeparatingClearHeight = 90;
    cases.push_back({"type 6: clear panels above", t6, openPlan});

    // Talker in a closed office, listener at an open workstation: the door path needs the
    // line over the separating element (36 in at the wall) above the listener's right panel.
    DesignRecord t7 = closedOfficeDesign();
    t7.OfficeType = 7;
    t7.ListenerLeftKind = t7.ListenerRightKind = t7.ListenerRearKind = kFurniturePanel;
    t7.ListenerLeftPanelHeight = t7.ListenerRightPanelHeight = t7.ListenerRearPanelHeight = 60;
    t7.ListenerDoor = kNoDoor;
    cases.push_back({"type 7: listener's right panel above the door line", t7, closed});
    DesignRecord t7low = t7;
    // 30 in lies under the 36 in door line, where the 60 in of t7 lay over it. Nothing else
    // differs between the two cases, so pair 43/44 hangs on this height.
    t7low.ListenerRightPanelHeight = 30;
    cases.push_back({"type 7: listener's right panel below the door line", t7low,
                     plus(closed, {43})});
    DesignRecord t7shut = t7low;
    // Starts from the case that does have pair 43/44, so its absence here is due to the door and
    // not to the panel.
    t7shut.TalkerDoor = kDoorClosed;
    cases.push_back({"type 7: talker's door closed", t7shut, closed});

    DesignRecord t8 = closedOfficeDesign();
    t8.OfficeType = 8;
    t8.TalkerLeftKind = t8.TalkerRightKind = t8.TalkerRearKind = kFurniturePanel;
    t8.TalkerLeftPanelHeight = t8.TalkerRightPanelHeight = t8.TalkerRearPanelHeight = 60;
    t8.TalkerDoor = kNoDoor;
    cases.push_back({"type 8: talker's right panel above the door line", t8, closed});
    DesignRecord t8low = t8;
    t8low.TalkerRightPanelHeight = 30;
    cases.push_back({"type 8: talker's right panel below the door line", t8low,
                     plus(closed, {43})});

    // closedOfficeDesign comes with both doors open. The two cases after it spoil one door each,
    // the listener's by closing it and the talker's by having none, and either is enough to lose
    // pair 43/44.
    cases.push_back({"type 9: both doors open", closedOfficeDesign(), plus(closed, {43})});
    DesignRecord t9closed = closedOfficeDesign();
    t9closed.ListenerDoor = kDoorClosed;
    cases.push_back({"type 9: listener's door closed", t9closed, closed});
    DesignRecord t9none = closedOfficeDesign();
    t9none.TalkerDoor = kNoDoor;
    cases.push_back({"type 9: no talker door", t9none, closed});

    DesignRecord t10 = t7low;
    t10.OfficeType = 10;
    t10.ListenerLeftKind = kBoundingWall;
    cases.push_back({"type 10: wall beside the listener", t10, plus(closed, {43})});

    DesignRecord t11 = t8low;
    t11.OfficeType = 11;
    t11.TalkerLeftKind = t11.TalkerRearKind = kBoundingWall;
    cases.push_back({"type 11: two walls by the talker", t11, plus(closed, {43})});

    DesignRecord t12 = withType(closedOfficeDesign(), 12);
    t12.HallWall = 1;
    cases.push_back({"type 12: both doors open", t12, plus(closed, {43})});
    DesignRecord t12shut = t12;
    t12shut.TalkerDoor = kDoorClosed;
    cases.push_back({"type 12: talker's door closed", t12shut, closed});

    // Doors open in office types without a door path change nothing.
    for (int type = 1; type <= 6; ++type) {
        DesignRecord d = withType(closedOfficeDesign(), type);
        cases.push_back({"open-plan type with open doors", d, closed});
    }
    return cases;
}

TEST_F(Driver, ComputesThePairsEachOfficeTypeHas) {
    for (const OfficeCase &c : officeCases()) {
        // The type number is added because the six cases from the loop at the end of officeCases
        // share one name.
        SCOPED_TRACE(std::string(c.name) + ", type " + std::to_string(c.design.OfficeType));
        EXPECT_EQ(computedPairs(c.design), c.computed);
    }
}

TEST_F(Driver, CallsPairsInPathOrderWithTheLiveDesign) {
    DesignRecord d = everyPairDesign();
    ASSERT_TRUE(run(d));
    std::vector<int> expected;
    for (int k = 1; k <= 45; k += 2) expected.push_back(k);
    // Comparing the whole vector catches a wrong order, a repeated call and a missing pair alike.
    EXPECT_EQ(fakes.calls, expected);
    EXPECT_EQ(fakes.designSeen, &d);
    EXPECT_TRUE(messages.shown.empty());
}

// A single change applied to everyPairDesign, where all 23 pairs run. A pair that is off
// afterwards is therefore off because of that change.
struct PairRuleCase {
    const char *name;
    void (*change)(DesignRecord &);
    int pair;
    bool computed;
};

TEST_F(Driver, PairRulesForSingleElements) {
    const PairRuleCase cases[] = {
        {"left gap of 0", [](DesignRecord &d) { d.LeftGapWidth = 0; }, 39, false},
        {"left gap of 1", [](DesignRecord &d) { d.LeftGapWidth = 1; }, 39, true},
        {"right gap of 0", [](DesignRecord &d) { d.RightGapWidth = 0; }, 41, false},
        {"gap but line above the separating panel",
         [](DesignRecord &d) { d.SeparatingPanelHeight = 40; }, 39, false},
        {"no suspended ceiling", [](DesignRecord &d) { d.SuspendedCeiling = false; }, 45, false},
        {"suspended ceiling at the structure",
         [](DesignRecord &d) { d.SuspendedHeight = 144; }, 45, false},
        {"separating panel up to the structure",
         [](DesignRecord &d) { d.SeparatingPanelHeight = 144; }, 45, false},
        {"talker rear of kind 4", [](DesignRecord &d) { d.TalkerRearKind = kNoSurface; }, 23, false},
        {"talker rear of kind 4, to ceiling",
         [](DesignRecord &d) { d.TalkerRearKind = kNoSurface; }, 25, false},
        {"talker rear of kind 4, to left wing",
         [](DesignRecord &d) { d.TalkerRearKind = kNoSurface; }, 29, false},
        {"unknown surface code", [](DesignRecord &d) { d.TalkerLeftKind = 7; }, 11, false},
        {"listener rear of kind 0", [](DesignRecord &d) { d.ListenerRearKind = 0; }, 37, false},
        {"rear reflection reaching a wing of kind 4",
         [](DesignRecord &d) { d.TalkerRightKind = kNoSurface; }, 31, false},
        // The wing reflection lies on the listener's side when it falls beyond the talker.
        {"wing beyond the talker, listener's surface missing",
         [](DesignRecord &d) {
             // With both persons 48 in from the left side, the reflection falls halfway along the
             // 24 + 48 = 72 in between them. That is 36 in from the talker, 12 in past the
             // separating panel, so the listener's left surface is the one that counts.
             d.TalkerX = 24;
             d.ListenerX = 48;
             d.ListenerLeftKind = kNoSurface;
         },
         11, false},
        {"wing beyond the talker, talker's surface missing",
         [](DesignRecord &d) {
             // Same geometry as the case before, with the other surface removed: the talker's left
             // side is not where the reflection falls, so the pair still runs.
             d.TalkerX = 24;
             d.ListenerX = 48;
             d.TalkerLeftKind = kNoSurface;
         },
         11, true},
    };
    for (const PairRuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        DesignRecord d = everyPairDesign();
        c.change(d);
        // A set holds a path number once at most, so count gives 1 or 0 and can be compared with
        // the flag directly.
        EXPECT_EQ(computedPairs(d).count(c.pair), c.computed ? 1u : 0u);
    }
}

TEST_F(Driver, SeparatingElementAboveTheCeiling) {
    // S 120 in over a 108 in ceiling: no direct pair; a furniture wing panel reaching above
    // the reflection point still serves pair 11/12, but pairs 15/16 and 17/18 need a wall.
    DesignRecord d = openPlanDesign();
    d.SeparatingPanelHeight = 120;
    d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = 130;
    std::set<int> pairs = computedPairs(d);
    EXPECT_EQ(pairs.count(1), 0u);
    EXPECT_EQ(pairs.count(11), 1u);
    // Pairs 15/16 and 17/18 do run with furniture wing panels in openPlanDesign, where the
    // separating panel is 60 in high. It is the separating element above the ceiling that makes
    // them ask for walls.
    EXPECT_EQ(pairs.count(15), 0u);
    EXPECT_EQ(pairs.count(17), 0u);
    // The kinds change and the 130 in heights stay, so the two pairs coming back is due to the
    // walls alone.
    d.TalkerLeftKind = d.TalkerRightKind = kOfficeWall;
    pairs = computedPairs(d);
    EXPECT_EQ(pairs.count(15), 1u);
    EXPECT_EQ(pairs.count(17), 1u);
}

TEST_F(Driver, RearPathLengthsAreLengthsNotWholeNumbers) {
    // Workstations far apart: the talker-rear path length L is 63999 in, and L times the
    // distance from the left side (40000 in) lies beyond 32 bits. L is a derived length, so
    // the rear-to-wing tests go on: u = 63999 / 2 - 15999 = 16000.5 in, just beyond the
    // talker's 16000 in length, so the wing reflection falls on the listener's side.
    auto farApart = [] {
        DesignRecord d = everyPairDesign();
        d.TalkerX = 1;
        // L adds up as 16000 - 1 = 15999 in back to the rear, 16000 in forward to the separating
        // element and 32000 in on to the listener: 63999. Talker and listener themselves are 1 +
        // 32000 = 32001 in apart, which still fits 16 bits, so the set-up does not overflow before
        // the rear tests are reached.
        d.ListenerX = 32000;
        d.TalkerLength = 16000;
        // 63999 x 40000 = 2559960000, beyond the 2147483647 a signed 32-bit number can hold.
        d.TalkerY = d.ListenerY = 40000;
        return d;
    };
    const struct {
        const char *name;
        void (*change)(DesignRecord &);
        bool leftComputed;
    } cases[] = {
        {"walls on every side", [](DesignRecord &) {}, true},
        {"no talker's left surface", [](DesignRecord &d) { d.TalkerLeftKind = kNoSurface; }, true},
        {"no listener's left surface", [](DesignRecord &d) { d.ListenerLeftKind = kNoSurface; },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        DesignRecord d = farApart();
        c.change(d);
        const std::set<int> pairs = computedPairs(d);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(pairs.count(29), c.leftComputed ? 1u : 0u);
        // The changes touch left surfaces only, so the right-hand counterpart must run in all
        // three cases.
        EXPECT_EQ(pairs.count(31), 1u);
        // Asks the rule for one pair directly, by its first path number, and must agree with what
        // the driver ran.
        EXPECT_EQ(PairIsComputed(d, 29), c.leftComputed);
    }
}

// ---- results ------------------------------------------------------------------------------

TEST_F(Driver, EveryPathAtSeventyDecibels) {
    // A table with no pair built: every computed pair is announced and skipped.
    DesignRecord d = openPlanDesign();
    const PathPairProc none[23] = {};
    ASSERT_TRUE(DoAnalysis(d, defaults, constants(), &messages, overallLoss, pathLoss, overall,
                           none));
    // A skipped path counts as 70 dB in each band. Weighted by the sum 0.999 that gives 69.93, or
    // 69.9 to one decimal.
    for (int n = 1; n <= 46; ++n) EXPECT_FLOAT_EQ(pathLoss(n), 69.9f) << "path " << n;
    // 46 equal paths of 70 dB carry 46 x 1e-7 of energy, which lowers the level by 10 log10(46) =
    // 16.63 dB.
    const double expected = 70.0 - 10.0 * std::log10(46.0);
    for (int j = 22; j <= 39; ++j) EXPECT_NEAR(overall(j), expected, 1e-4) << "band " << j;
    EXPECT_NEAR(expected, 53.3724, 1e-4);
    // 0.999 x 53.3724 = 53.32, to one decimal 53.3.
    EXPECT_FLOAT_EQ(overallLoss, 53.3f);
    // Each path rates 69.9, below the starting minimum of 70, and the new minimum rounds to 70
    // again. So every later path takes over from the one before, and the last one stays.
    EXPECT_EQ(d.CriticalPath, 46);
    // Bands outside 22..39 are the caller's.
    EXPECT_FLOAT_EQ(overall(21), -1.0f);
    EXPECT_FLOAT_EQ(overall(40), -1.0f);

    ASSERT_EQ(messages.shown.size(), 16u);  // the pairs this office has
    EXPECT_EQ(messages.shown[0].text,
              "Sub or Function not defined occurred in Module PathLoss0102 Paths 1 2 will be "
              "skipped.");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages.shown[0].title, "");
    // Index 4 is pair 9/10 because the first five pairs all run in this office. The two spaces
    // before the 9 are part of the text, which is compared character by character.
    EXPECT_EQ(messages.shown[4].text,
              "Sub or Function not defined occurred in Module PathLoss0910 Paths  9 10 will be "
              "skipped.");
}

TEST_F(Driver, FailingPairIsAnnouncedAndCountsSeventy) {
    DesignRecord d = everyPairDesign();
    // Index 6 is pair 13/14. It is scripted before pair 1/2, yet the messages must come in path
    // order.
    fakes.pairs[6].error = "Division by zero occurred in Module PathLoss1314";
    fakes.pairs[0].error = "Error Overflow occurred in Module PathLoss0102";
    ASSERT_TRUE(run(d));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "Error Overflow occurred in Module PathLoss0102 Paths 1 2 will be skipped.");
    EXPECT_EQ(messages.shown[1].text,
              "Division by zero occurred in Module PathLoss1314 Paths 13 14 will be skipped.");
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::None);
    for (int n : {1, 2, 13, 14}) EXPECT_FLOAT_EQ(pathLoss(n), 69.9f) << "path " << n;
    EXPECT_FLOAT_EQ(pathLoss(3), 40.0f);  // 39.96 to one decimal
    EXPECT_FLOAT_EQ(pathLoss(4), 45.0f);  // 44.955
    // 21 pairs at 40 and 45 dB, two at 70 dB in the energy sum.
    const double e = 21 * (1e-4 + std::pow(10.0, -4.5)) + 4 * 1e-7;
    // Band 22 also shows that the 12 dB the failing fakes wrote there was thrown away: one such
    // path would add 0.063 to a sum of about 0.0028.
    for (int j = 22; j <= 39; ++j) EXPECT_NEAR(overall(j), -10.0 * std::log10(e), 1e-4);
    // It is the rounded rating that is compared. Were it the unrounded 39.96, every later path at
    // that level would again be below the minimum of 40, and path 45 would win.
    EXPECT_EQ(d.CriticalPath, 3);  // path 3 at 40.0 is the first below 69.9
}

TEST_F(Driver, EnergySumOfTwoPaths) {
    DesignRecord d = everyPairDesign();
    // With an error text in all pairs, the 44 paths not scripted below count 70 dB each and add
    // only 44 x 1e-7 to the sum.
    for (FakePair &p : fakes.pairs) p.error = "x";
    fakes.pairs[0] = FakePair{10.0f, 20.0f, "", false};
    ASSERT_TRUE(run(d));
    const double e = 0.1 + 0.01 + 44 * 1e-7;
    for (int j = 22; j <= 39; ++j) EXPECT_NEAR(overall(j), -10.0 * std::log10(e), 1e-5);
    EXPECT_NEAR(-10.0 * std::log10(e), 9.5859, 1e-4);
    EXPECT_FLOAT_EQ(overallLoss, 9.6f);  // 0.999 x 9.5859 to one decimal
    EXPECT_FLOAT_EQ(pathLoss(1), 10.0f);  // 9.99
    EXPECT_FLOAT_EQ(pathLoss(2), 20.0f);  // 19.98
    EXPECT_EQ(d.CriticalPath, 1);
}

TEST_F(Driver, OverallLossAboveSeventyComesBackAsSeventy) {
    DesignRecord d = everyPairDesign();
    for (FakePair &p : fakes.pairs) p = FakePair{120.0f, 120.0f, "", false};
    ASSERT_TRUE(run(d));
    EXPECT_FLOAT_EQ(overallLoss, 70.0f);
    // The limit of 70 applies to the single overall figure; the spectrum keeps its 103.4 dB.
    EXPECT_NEAR(overall(30), 120.0 - 10.0 * std::log10(46.0), 1e-3);
    // No path fell below the starting minimum of 70.
    EXPECT_EQ(d.CriticalPath, 0);
}

// Flat loss that rates the given speech-weighted loss (the weights sum to 0.999).
float ratedAs(float loss) { return loss / 0.999f; }

// A path takes control when its rating is below the current minimum, and the minimum then becomes
// that rating rounded to a whole decibel. So 30.4 sets 30, 29.6 takes over and sets 30 again, and
// 29.8 takes over in turn although 29.6 was lower.
TEST_F(Driver, ControllingPathIsTheLastBelowTheWholeDecibelMinimum) {
    struct Case {
        const char *name;
        std::vector<std::pair<int, float>> losses;  // path, rating; the others 50 dB
        int controlling;
    } cases[] = {
        {"30.2 is not below the minimum 30 set by 30.4", {{1, 30.4f}, {2, 30.2f}}, 1},
        {"each of 29.6 and 29.8 is below 30",
         {{1, 30.4f}, {2, 30.2f}, {3, 29.6f}, {5, 29.8f}},
         5},
        {"29.4 sets 29; 29.3 stays above", {{3, 29.4f}, {8, 29.3f}}, 3},
        {"halves round to even: 30.5 sets 30, then 30.2 is above",
         {{4, 30.5f}, {6, 30.2f}}, 4},
        {"a later and lower path wins", {{1, 30.0f}, {46, 20.0f}}, 46},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (FakePair &p : fakes.pairs) p = FakePair{50.0f, 50.0f, "", false};
        for (auto [path, rating] : c.losses) {
            // Path 5 is the first of pair index 2 and path 46 the second of index 22; the parity
            // picks the member in the next statement.
            FakePair &p = fakes.pairs[(path - 1) / 2];
            (path % 2 ? p.first : p.second) = ratedAs(rating);
        }
        DesignRecord d = everyPairDesign();
        ASSERT_TRUE(run(d));
        // Confirms that the ratings came out as listed; without that, the controlling path would
        // prove nothing about the rule.
        for (auto [path, rating] : c.losses) ASSERT_FLOAT_EQ(pathLoss(path), rating);
        EXPECT_EQ(d.CriticalPath, c.controlling);
    }
}

// ---- run-time failures --------------------------------------------------------------------

TEST_F(Driver, FailureInsideAPairNamesItsStep) {
    // Pair index and the step number the failure message must carry. Several pairs share a step,
    // and from index 9 on the listed ones all give 109.
    const std::pair<int, int> cases[] = {{0, 101},  {1, 101},  {2, 102},  {3, 102},
                                         {4, 103},  {5, 105},  {6, 106},  {7, 107},
                                         {8, 108},  {9, 109},  {10, 109}, {22, 109}};
    for (auto [pair, line] : cases) {
        SCOPED_TRACE("pair " + std::to_string(2 * pair + 1));
        messages.shown.clear();
        for (FakePair &p : fakes.pairs) p = FakePair{};
        fakes.pairs[pair].throwOverflow = true;
        DesignRecord d = everyPairDesign();
        // 17 differs from the 0 of a new design, so a driver that reset the field before failing
        // would be caught.
        d.CriticalPath = 17;
        EXPECT_FALSE(run(d));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Overflow occurred on line " + std::to_string(line) +
                      " in the DoAnalysis subroutine.");
        EXPECT_EQ(messages.shown[0].title, "Program Error");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        // Nothing was handed back.
        EXPECT_EQ(d.CriticalPath, 17);
        EXPECT_FLOAT_EQ(overallLoss, -1.0f);
        // Holds for the late pairs too: when pair index 22 throws, the 22 before it have
        // succeeded, and still none of their losses reach the caller.
        EXPECT_FLOAT_EQ(pathLoss(1), -1.0f);
        EXPECT_FLOAT_EQ(overall(30), -1.0f);
    }
}

TEST_F(Driver, FailureInTheSetUpOrAPairTest) {
    struct Case {
        const char *name;
        void (*change)(DesignRecord &);
        // The start of the message; the loop appends the common ending. Step 0 is the set-up ahead
        // of the pairs. There 40000 + 36 and 20000 + 20000 both exceed 32767, the largest signed
        // 16-bit number.
        std::string text;
    } cases[] = {
        {"talker and listener distance beyond 16 bits",
         [](DesignRecord &d) { d.TalkerX = 40000; }, "Overflow occurred on line 0"},
        {"heights sum beyond 16 bits",
         [](DesignRecord &d) { d.TalkerHeight = d.ListenerHeight = 20000; },
         "Overflow occurred on line 0"},
        {"talker and listener at the left side",
         [](DesignRecord &d) { d.TalkerY = d.ListenerY = 0; },
         "Division by zero occurred on line 103"},
        {"both at the separating element",
         [](DesignRecord &d) { d.TalkerX = d.ListenerX = 0; },
         "Division by zero occurred on line 103"},
        {"mouth and ear at the ceiling",
         [](DesignRecord &d) { d.TalkerHeight = d.ListenerHeight = 108; },
         "Division by zero occurred on line 105"},
        {"talker's office of no length", [](DesignRecord &d) { d.TalkerLength = 0; },
         "Division by zero occurred on line 109"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        DesignRecord d = everyPairDesign();
        c.change(d);
        EXPECT_FALSE(run(d));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.text + " in the DoAnalysis subroutine.");
        EXPECT_EQ(messages.shown[0].title, "Program Error");
        EXPECT_EQ(d.CriticalPath, 0);
        EXPECT_FLOAT_EQ(overallLoss, -1.0f);
    }
}

TEST_F(Driver, FailureInTheRatingOrTheEnergySum) {
    DesignRecord d = everyPairDesign();
    // The pair itself reports success, so the failure comes up later, when its loss is turned into
    // energy: 10^100000 is far beyond the largest double, about 1.8e308.
    fakes.pairs[3].first = -1e6f;  // 10^(100000) has no value
    EXPECT_FALSE(run(d));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Overflow occurred on line 109 in the DoAnalysis subroutine.");
}

TEST_F(Driver, FailureInTheOverallSpectrum) {
    // Losses so large that the energy sum is zero: the overall level has no value.
    DesignRecord d = everyPairDesign();
    // 10^(-1e29) underflows to zero for each of the 46 paths, and the logarithm of a zero sum has
    // no value. This failure has a message and title of its own, without a step number.
    for (FakePair &p : fakes.pairs) p = FakePair{1e30f, 1e30f, "", false};
    EXPECT_FALSE(run(d));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "There is an error in calculating the sound attenuation spectrum.");
    EXPECT_EQ(messages.shown[0].title, "Analysis Error");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_FLOAT_EQ(overall(30), -1.0f);
    EXPECT_FLOAT_EQ(pathLoss(1), -1.0f);
}

TEST_F(Driver, RunsWithoutAMessageService) {
    DesignRecord d = openPlanDesign();
    // An empty table makes the first call go through the skip announcements, the second through
    // the failure message, both with nobody to show them to.
    const PathPairProc none[23] = {};
    EXPECT_TRUE(
        DoAnalysis(d, defaults, constants(), nullptr, overallLoss, pathLoss, overall, none));
    d.TalkerX = 40000;
    EXPECT_FALSE(
        DoAnalysis(d, defaults, constants(), nullptr, overallLoss, pathLoss, overall, none));
}

// ---- with the sound-path model's own pairs --------------------------------------------------

TEST_F(Driver, RealPairsGiveAConsistentResult) {
    struct Case {
        const char *name;
        DesignRecord design;
    } cases[] = {{"open plan", openPlanDesign()},
                 {"closed offices", closedOfficeDesign()},
                 {"every pair", everyPairDesign()}};
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        addMaterials(c.design, defaults);
        // With the last argument left out, the driver uses its own table of pairs in place of the
        // fakes.
        ASSERT_TRUE(DoAnalysis(c.design, defaults, constants(), &messages, overallLoss, pathLoss,
                               overall));
        // Pairs still being built announce themselves; a built pair never fails here.
        for (const ShownBox &m : messages.shown)
            EXPECT_NE(m.text.find("not built"), std::string::npos) << m.text;
        float smallest = 70.0f;
        for (int n = 1; n <= 46; ++n) {
            EXPECT_LE(pathLoss(n), 70.0f) << "path " << n;
            smallest = std::min(smallest, pathLoss(n));
        }
        for (int j = 22; j <= 39; ++j) EXPECT_TRUE(std::isfinite(overall(j))) << "band " << j;
        // The energy sum lies below every path, and the controlling path within the
        // whole-decibel rounding of the smallest.
        EXPECT_LE(overallLoss, smallest + 0.05f);
        // These two are assertions that stop the test, because the number is used as an index into
        // pathLoss right after.
        ASSERT_GE(c.design.CriticalPath, 1);
        ASSERT_LE(c.design.CriticalPath, 46);
        // The rounded minimum can keep a slightly higher path in control: after 30.5 has set 30, a
        // path at 30.0 is not below it, and path and smallest differ by 0.5 dB.
        EXPECT_LT(pathLoss(c.design.CriticalPath), smallest + 1.0f);
    }
}

TEST_F(Driver, ProgramFormWorksOnTheProgramsDesign) {
    Program program;
    program.constants = constants();
    program.design = everyPairDesign();
    program.services.messages = &messages;
    // Index 2 holds paths 5 and 6. At 20 dB against 40 and 45 elsewhere, path 5 must control, and
    // its 19.98 rounds to 20.0.
    fakes.pairs[2] = FakePair{20.0f, 30.0f, "", false};
    ASSERT_TRUE(DoAnalysis(program, overallLoss, pathLoss, overall, fakeTable()));
    EXPECT_EQ(fakes.designSeen, &program.design);
    EXPECT_EQ(program.design.CriticalPath, 5);
    EXPECT_FLOAT_EQ(pathLoss(5), 20.0f);
    program.design.TalkerX = 40000;
    EXPECT_FALSE(DoAnalysis(program, overallLoss, pathLoss, overall, fakeTable()));
    // The one message belongs to the second run; the first had no failing pair and showed nothing.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(SkipPathPair, SetsBothAnalysedRangesToSeventy) {
    BandSpectrum a, b;
    a.fill(5.0f);
    b.fill(6.0f);
    SkipPathPair(a, b);
    for (int j = 22; j <= 39; ++j) {
        EXPECT_EQ(a(j), 70.0f);
        EXPECT_EQ(b(j), 70.0f);
    }
    // The band just below the range is checked on one spectrum and the band just above it on the
    // other; both must keep their old values.
    EXPECT_EQ(a(21), 5.0f);
    EXPECT_EQ(b(40), 6.0f);
}

}  // namespace
}  // namespace calyx::test::analysis
