// The radius-of-distraction search: each scenario's panels, ceiling and sound, the 60-in cap,
// the 12-in listener steps and where they stop, the skip and error messages, and the design
// put back after every scenario.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CostRadiusFixtures.h"
#include "analyses/RadiusSearch.h"
#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/WorkingCopy.h"
#include "metrics/MaterialSpectra.h"
#include "support/FakeUi.h"
#include "support/RecordFill.h"

namespace calyx::test::costradius {
namespace {

using radius::RadiusPairs;
using radius::RadiusSearch;
using radius::ScenarioLevels;

// Turns five octave absorptions into the band losses that the search is expected to put in the
// design. The ceilings of scenarios 1 and 2 differ only in the two values passed in. The
// conversion also returns a rating, which is not needed here.
BandSpectrum standardCeiling(float at1k, float at2k) {
    OctaveAbsorption a;
    a(1) = 0.33f; a(2) = 0.48f; a(3) = at1k; a(4) = at2k; a(5) = 0.56f;
    BandSpectrum loss;
    float nrc = 0;
    CeilingOctaveToLoss(a, loss, nrc);
    return loss;
}

// Runs the search with scripted path pairs and a scripted articulation index, so a test controls
// what each listener position yields. The members live through a whole test, so a test that runs
// the search more than once has to clear the recorded steps itself wherever it reads them.
class Search : public ::testing::Test {
public:
    ScriptedPairsScope scripted;
    ScriptedMessages messages;
    DefaultFactors defaults;
    DesignRecord design = openPlanPair(1);
    TempDesignRecord temp;
    ScenarioLevels levels;
    // Starts as true so that a case which expects false proves that the search writes the flag.
    bool capped = true;
    // The privacy index of a step, by the listener's position; 100 (no distraction) unless set.
    std::function<float(Long listenerX)> articulationAt = [](Long) { return 0.0f; };
    std::vector<DesignRecord> seenByArticulation;
    bool ok = false;

    void SetUp() override {
        // The privacy index is 100 x (1 - articulation index), so with 80 a step counts as private
        // once the articulation index is 0.2 or less.
        defaults.DistractionPI = 80;
        // No scenario here has a level of -1, so a level the search failed to set would show up in
        // the comparison.
        levels.fill(-1.0f);
    }

    // The first entry covers paths 1 and 2, the direct pair, and the second covers paths 3 and 4,
    // the ceiling pair.
    RadiusPairs pairs() {
        const auto &t = scriptedPairs();
        return RadiusPairs{t[0], t[1]};
    }
    // The design is recorded before articulationAt is asked, so a step whose script raises a fault
    // is still in the list and the script can count the steps by the list's size. The address
    // check makes sure that the attenuation handed over is the design's own array, which is what
    // the recorded copy holds.
    radius::ArticulationProc articulation() {
        return [this](const Constants &, const BandSpectrum &attenuation, const BandSpectrum &,
                      const BandSpectrum &, float &ai, int16_t &band) {
            EXPECT_EQ(&attenuation, &design.ModelAttenuation);
            seenByArticulation.push_back(design);
            ai = articulationAt(design.ListenerX);
            band = 30;
        };
    }
    void run() {
        // The backup has to come first, because the search puts the design back from temp after
        // each scenario. Tests must therefore finish their changes to the design before they call
        // run.
        BackupDesign(design, temp);
        ok = RadiusSearch(design, temp, defaults, constants(), &messages, levels, capped, pairs(),
                          articulation());
    }
    // The design at the first step of each scenario, as the articulation index saw it.
    std::vector<DesignRecord> firstSteps(Long startX) const {
        // Each scenario starts again at the design's own listener position and then only moves
        // away by 12 in, so exactly one step per scenario matches. Element s belongs to scenario s
        // + 1. This holds for one complete run, so earlier runs must be cleared from the list
        // first.
        std::vector<DesignRecord> firsts;
        for (const auto &d : seenByArticulation)
            if (d.ListenerX == startX) firsts.push_back(d);
        return firsts;
    }
};

TEST_F(Search, ScenarioSettings) {
    design.SeparatingPanelHeight = 72;
    design.TalkerLeftPanelHeight = 40;  // raised to 60 with the others
    design.ModelMasking.fill(22, 39, 45.0f);
    design.TalkerFacing = 3;
    // Taken after the changes above and before the run: it is both the source of the design's own
    // ceiling and background and the state that the scenarios are measured against.
    const DesignRecord before = design;
    const BandSpectrum ceilingA = standardCeiling(0.59f, 0.65f);
    const BandSpectrum ceilingB = standardCeiling(0.69f, 0.71f);
    run();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(capped);

    const auto firsts = firstSteps(before.ListenerX);
    ASSERT_EQ(firsts.size(), 5u);
    // From 1 to 4 each scenario changes one thing: bare office, then panels with a slightly better
    // standard ceiling, then the design's ceiling, then its masking. Scenario 5 keeps that ceiling
    // and masking but takes the panels away. A true background means that the background spectrum
    // stands in for the 45 dB masking.
    struct Expect {
        Integer separating, talkerLeft;
        const BandSpectrum *ceiling;
        bool background;
    } expect[] = {
        {0, 0, &ceilingA, true},
        {60, 60, &ceilingB, true},
        {60, 60, &before.CeilingReflLoss, true},
        {60, 60, &before.CeilingReflLoss, false},
        {0, 0, &before.CeilingReflLoss, false},
    };
    for (int s = 0; s < 5; ++s) {
        const DesignRecord &d = firsts[static_cast<size_t>(s)];
        const Expect &e = expect[s];
        const std::string at = "scenario " + std::to_string(s + 1);
        EXPECT_EQ(d.SeparatingPanelHeight, e.separating) << at;
        EXPECT_EQ(d.TalkerLeftPanelHeight, e.talkerLeft) << at;
        EXPECT_EQ(d.ListenerRearPanelHeight, e.separating) << at;
        for (int j = 22; j <= 39; ++j) {
            EXPECT_EQ(d.CeilingReflLoss(j), (*e.ceiling)(j)) << at << " band " << j;
            EXPECT_EQ(d.ModelMasking(j), e.background ? before.ModelBackground(j) : 45.0f)
                << at << " band " << j;
        }
        EXPECT_EQ(d.TalkerFacing, 1) << at;
        EXPECT_EQ(d.ModelSpeech, before.ModelSpeech) << at;
        // The levels are compared exactly, so the expected value must come from the same function
        // over the same bands 22 to 39.
        const float expectedLevel =
            CalcDBA(constants(), 22, 39, e.background ? before.ModelBackground : d.ModelMasking);
        EXPECT_EQ(levels(s + 1), expectedLevel) << at;
    }
}

TEST_F(Search, SixtyInchCap) {
    // The cap applies only above 60 in: 61 is cut and reported, 60 is left alone and not reported,
    // and 48 is not raised. Scenarios 1 and 5 have no panels whatever the height.
    struct Case { Integer separating; bool capped; Integer inScenario3; } cases[] = {
        {72, true, 60}, {61, true, 60}, {60, false, 60}, {48, false, 48},
    };
    for (const auto &c : cases) {
        design = openPlanPair(1);
        design.SeparatingPanelHeight = c.separating;
        // Without this, the second case would find ten first steps, five of them from the case
        // before.
        seenByArticulation.clear();
        run();
        EXPECT_EQ(capped, c.capped) << c.separating;
        const auto firsts = firstSteps(36);
        ASSERT_EQ(firsts.size(), 5u);
        EXPECT_EQ(firsts[2].SeparatingPanelHeight, c.inScenario3) << c.separating;
        EXPECT_EQ(firsts[0].SeparatingPanelHeight, 0) << c.separating;
        EXPECT_EQ(firsts[4].SeparatingPanelHeight, 0) << c.separating;
    }
}

// Where the steps stop: at the first step whose privacy index reaches the distraction index
// (the radius is 12 in beyond that position), or at the first position past 1200 in.
TEST_F(Search, StepsStopAtTheDistractionIndexOrPastOneHundredFeet) {
    // From 36 in with privacy reached at 108, the radius is 108 + 12 = 120. An articulation index
    // of 0.21 gives 79, one short of 80, so the steps run on: 1200 is still evaluated and 1212 is
    // the first position past the limit. From 40 in the first such position is 40 + 97 x 12 =
    // 1204. Halves round to even, so 62.5 becomes 62 and misses 63, and the search goes on to 60
    // in and a radius of 72.
    struct Case {
        const char *name;
        Long start;
        Integer distractionPI;
        std::function<float(Long)> ai;
        Integer radius;
    } cases[] = {
        {"private at once", 36, 80, [](Long) { return 0.2f; }, 48},
        {"private from 108 in", 36, 80, [](Long x) { return x >= 108 ? 0.2f : 0.5f; }, 120},
        {"one point short never stops", 36, 80, [](Long) { return 0.21f; }, 1212},
        {"never, from 40 in", 40, 80, [](Long) { return 0.9f; }, 1204},
        {"87.5 rounds to 88", 36, 88, [](Long) { return 0.125f; }, 48},
        {"62.5 rounds to 62", 36, 63, [](Long x) { return x >= 60 ? 0.0f : 0.375f; }, 72},
        {"start past 1200", 1300, 80, [](Long) { return 0.9f; }, 1312},
    };
    for (const auto &c : cases) {
        design = openPlanPair(1);
        design.ListenerX = c.start;
        defaults.DistractionPI = c.distractionPI;
        articulationAt = c.ai;
        run();
        ASSERT_TRUE(ok) << c.name;
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(design.DistractionRadius(s), c.radius) << c.name << " scenario " << s;
            // The temporary record must carry the new radii as well as the design.
            EXPECT_EQ(temp.TempDistractionRadius(s), c.radius) << c.name;
        }
        EXPECT_EQ(design.ListenerX, c.start) << c.name << ": every scenario starts afresh";
    }
}

TEST_F(Search, OnlyTheDirectAndCeilingPairsCount) {
    scripted.pair(1) = {30.0f, 40.0f, {}, false, {}};
    scripted.pair(3) = {35.0f, 70.0f, {}, false, {}};
    articulationAt = [](Long) { return 0.0f; };
    run();
    const auto firsts = firstSteps(36);
    ASSERT_EQ(firsts.size(), 5u);
    // Each path adds the energy 10^(-loss / 10): 30, 40, 35 and 70 dB give 1e-3, 1e-4, 10^-3.5 and
    // 1e-7. The total is about 28.49 dB, and the fourth path hardly counts.
    const double sum = 1e-3 + 1e-4 + std::pow(10.0, -3.5) + 1e-7;
    for (int j = 22; j <= 39; ++j)
        EXPECT_NEAR(firsts[0].ModelAttenuation(j), 10.0 * std::log10(1.0 / sum), 1e-4) << j;
}

// With clear panels, or an element that reaches the ceiling, all four paths count 70 dB and the
// pairs are not run.
TEST_F(Search, ElementToTheCeilingBlocksBothPairs) {
    // The last column counts the scenarios that run the pairs, and each of those makes two calls,
    // one per pair. Clear panels block even scenarios 1 and 5, which have no panel height. In the
    // second case panel and ceiling are both 50 in, so equal heights already count as reaching it.
    struct Case {
        const char *name;
        bool clear;
        bool suspended;
        Long structural;
        Integer separating;
        int runs;
    } cases[] = {
        {"clear panels", true, true, 144, 62, 0},
        // A 50-in ceiling: scenarios 1 and 5 (no panels) run the pairs, 2 to 4 do not.
        {"ceiling at the panel top", false, false, 50, 50, 2},
    };
    for (const auto &c : cases) {
        design = openPlanPair(1);
        design.ClearPanels = c.clear;
        design.SuspendedCeiling = c.suspended;
        design.StructuralHeight = c.structural;
        design.SeparatingPanelHeight = c.separating;
        articulationAt = [](Long) { return 0.0f; };  // one step per scenario
        scripted.table.calls.clear();
        seenByArticulation.clear();
        run();
        EXPECT_EQ(scripted.table.calls.size(), static_cast<size_t>(2 * c.runs)) << c.name;
        ASSERT_EQ(seenByArticulation.size(), 5u);
        // Four paths at 70 dB add up to 4e-7, which is about 63.98 dB. Element 2 is scenario 3,
        // which is blocked in both cases.
        const double blocked = 10.0 * std::log10(1.0 / 4e-7);
        EXPECT_NEAR(seenByArticulation[2].ModelAttenuation(30), blocked, 1e-4) << c.name;
    }
}

TEST_F(Search, FailingPairIsAnnouncedEveryStep) {
    struct Case { int firstPath; const char *text; } cases[] = {
        {1, "Error Overflow occurred in Module PathLoss0102 Path 2 will be skipped."},
        {3, "Overflow occurred in Module PathLoss0304 Path 4 will be skipped."},
    };
    for (const auto &c : cases) {
        ScriptedPairsScope local;
        // The scripted error is the message up to " Path ", and the search has to add the rest.
        // The blanks on both sides matter, since the module name also begins with Path but has no
        // blank after it.
        local.pair(c.firstPath).error =
            std::string(c.text).substr(0, std::string(c.text).find(" Path "));
        // Three steps in scenario 1, one in each of the others.
        int step = 0;
        // The counter runs on across scenarios. The first two steps give a privacy index of 50 and
        // the third gives 100, so scenario 1 takes three steps and the other four take one each:
        // seven steps and seven messages.
        articulationAt = [&step](Long) { return ++step < 3 ? 0.5f : 0.0f; };
        messages.shown.clear();
        seenByArticulation.clear();
        run();
        EXPECT_TRUE(ok);
        ASSERT_EQ(messages.shown.size(), seenByArticulation.size()) << c.firstPath;
        EXPECT_EQ(messages.shown.size(), 7u);
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].title, "");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
        // The two paths of the failing pair count 70 dB each, which is 2e-7 together. The other
        // pair still contributes its 40 and 45 dB, giving about 38.80 dB whichever pair fails.
        EXPECT_NEAR(seenByArticulation[0].ModelAttenuation(30),
                    10.0 * std::log10(1.0 / (2e-7 + 1e-4 + std::pow(10.0, -4.5))), 1e-4);
    }
}

// A run-time failure names its step, restores the design and leaves the scenarios not yet
// evaluated with their earlier radii.
TEST_F(Search, RunTimeFailureStopsTheSearch) {
    struct Case {
        const char *name;
        std::function<void(ScriptedPairsScope &, Search &)> arrange;
        int failingScenario;
        std::string text;
    } cases[] = {
        {"direct pair", [](ScriptedPairsScope &p, Search &) { p.pair(1).escapingFault = true; }, 1,
         "Overflow occurred on line 10 in the Analysis subroutine of Partial Privacy Module."},
        {"ceiling pair",
         [](ScriptedPairsScope &p, Search &) {
             // The condition is true in scenario 4 alone: 5 has no panels, and 1 to 3 carry the
             // background in place of the 45 dB masking.
             p.pair(3).shape = [](const DesignRecord &d, float &, float &) {
                 // Scenario 4: the panels and the design's masking.
                 if (d.SeparatingPanelHeight > 0 && d.ModelMasking(30) == 45.0f)
                     raise(FaultCode::Overflow);
             };
         },
         4, "Overflow occurred on line 12 in the Analysis subroutine of Partial Privacy Module."},
        {"energies that vanish",
         [](ScriptedPairsScope &p, Search &) {
             // A loss of 1000 dB is an energy of 1e-100, too small for single precision, so the
             // sum is zero and the division by it faults.
             p.pair(1) = {1000.0f, 1000.0f, {}, false, {}};
             p.pair(3) = {1000.0f, 1000.0f, {}, false, {}};
         },
         1,
         "Division by zero occurred on line 12 in the Analysis subroutine of Partial Privacy "
         "Module."},
        {"articulation index",
         [](ScriptedPairsScope &, Search &t) {
             t.articulationAt = [&t](Long) -> float {
                 // Each scenario ends after one step here, so the third recorded step is the first
                 // step of scenario 3.
                 if (t.seenByArticulation.size() == 3) raise(FaultCode::InvalidCall);
                 return 0.0f;
             };
         },
         3,
         "Invalid procedure call or argument occurred on line 80 in the Analysis subroutine of "
         "Partial Privacy Module."},
    };
    for (const auto &c : cases) {
        ScriptedPairsScope local;
        design = openPlanPair(1);
        design.ModelMasking.fill(22, 39, 45.0f);
        // Radii 901 to 905 cannot be mistaken for a result, so the comparison shows which
        // scenarios were left untouched.
        for (int s = 1; s <= 5; ++s) design.DistractionRadius(s) = static_cast<Integer>(900 + s);
        articulationAt = [](Long) { return 0.0f; };
        c.arrange(local, *this);
        const DesignRecord before = design;
        messages.shown.clear();
        seenByArticulation.clear();
        run();
        EXPECT_FALSE(ok) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].title, "Program Error");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
        DesignRecord expected = before;
        // Scenarios finished before the failure keep their new radius, 36 + 12 = 48. A failure in
        // scenario 3 leaves 48, 48, 903, 904 and 905.
        for (int s = 1; s < c.failingScenario; ++s) expected.DistractionRadius(s) = 48;
        expectSameRecord(design, expected);
    }
}

TEST_F(Search, DesignIsPutBackWithTheNewRadii) {
    // These settings differ from what the search works with: it caps the panel, turns the talker
    // to 1 and overwrites the attenuation. Any of them left unrestored would fail the comparison
    // of the whole record.
    design.SeparatingPanelHeight = 72;
    design.ModelAttenuation.fill(22, 39, 33.0f);
    design.TalkerFacing = 4;
    design.LightHit = false;
    const DesignRecord before = design;
    articulationAt = [](Long x) { return x >= 96 ? 0.1f : 0.4f; };
    run();
    DesignRecord expected = before;
    // At 84 in the privacy index is 60 and at 96 it is 90, so every radius is 96 + 12 = 108.
    for (int s = 1; s <= 5; ++s) expected.DistractionRadius(s) = 108;
    expectSameRecord(design, expected);
}

// The real path pairs on an ordinary office of each type: panels, the design's ceiling and
// masking each shorten the radius.
TEST(RadiusRealDesign, FiveRadiiInTheExpectedOrder) {
    const DefaultFactors defaults = shippedDefaults();
    for (int type = 1; type <= 5; ++type) {
        DesignRecord design = openPlanPair(type);
        design.ModelMasking.fill(22, 39, 0.0f);
        for (int j = 22; j <= 39; ++j)
            design.ModelMasking(j) = design.ModelBackground(j) + 12.0f;  // a designed masking
        TempDesignRecord temp;
        BackupDesign(design, temp);
        ScriptedMessages messages;
        ScenarioLevels levels;
        bool capped = true;
        // No pairs or articulation index are passed, so the search falls back on its own.
        ASSERT_TRUE(RadiusSearch(design, temp, defaults, constants(), &messages, levels, capped));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(capped) << "a 62 in panel";
        const auto &r = design.DistractionRadius;
        const std::string at = "type " + std::to_string(type);
        // Where a change may save less than one 12-in step, equal radii are accepted; the other
        // comparisons must be strict.
        EXPECT_GT(r(1), r(2)) << at;
        EXPECT_GE(r(2), r(3)) << at;
        EXPECT_GT(r(3), r(4)) << at;
        EXPECT_GE(r(5), r(4)) << at;
        EXPECT_LT(r(5), r(1)) << at;
        // The search starts at 36 in and moves by 12, and both ways of stopping end on that grid.
        for (int s = 1; s <= 5; ++s) EXPECT_EQ((r(s) - 36) % 12, 0) << at;
        EXPECT_EQ(levels(1), levels(3));
        // Raising every band by the same 12 dB raises the weighted level by 12 too, and the
        // tolerance covers rounding in the calculation.
        EXPECT_NEAR(levels(4) - levels(3), 12.0f, 0.2f);
        EXPECT_EQ(levels(4), levels(5));
    }
}

}  // namespace
}  // namespace calyx::test::costradius
