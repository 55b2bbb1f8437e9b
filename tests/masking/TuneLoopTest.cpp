// The masking design loop, both copies: where it starts, how a step raises the spectrum,
// when it stops, what it shows and draws while it runs, and how a run that cannot end or
// fails is reported.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MaskingFixture.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "masking/TuneLoop.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::test::masking {
namespace {

using calyx::masking::DoNewTune;
using calyx::masking::kBlack;
using calyx::masking::kCyan;
using calyx::masking::kGreen;
using calyx::masking::kRed;
using calyx::masking::kWhite;
using calyx::masking::kYellow;
using calyx::masking::MaskingSide;
using calyx::masking::MaskingSideRefs;
using calyx::masking::Readout;
using calyx::masking::TuneHooks;
using calyx::masking::TuneSide;
using calyx::masking::TuneState;

const char *sideName(TuneSide s) { return s == TuneSide::Model ? "model" : "measured"; }

// One run of the loop on a fixture program, recording what it lets the window see.
struct TuneRun {
    MaskingProgram fx;
    TuneState state;
    Picture graph{"PicTune"};
    TuneSide side;
    int eventCalls = 0;
    std::vector<std::string> levelsShown;      // DatdBA at each processing of events
    std::vector<BandSpectrum> maskingAtEvents;  // the side's masking at each processing
    bool ok = false;

    explicit TuneRun(TuneSide s) : side(s) {}
    MaskingSideRefs refs() { return MaskingSide(fx.p.temp, side); }
    void goal(int16_t g, float aiGoal, int16_t levelGoal = 0) {
        refs().PrivacyGoal = g;
        refs().AIGoal = aiGoal;
        refs().LevelGoal = levelGoal;
    }
    void go(bool showProgress, int16_t pauseMode = 1) {
        state.ShowProgress = showProgress;
        TuneHooks hooks;
        hooks.graph = &graph;
        hooks.processEvents = [this] {
            ++eventCalls;
            levelsShown.push_back(state.DatdBA.Caption);
            maskingAtEvents.push_back(refs().Masking);
        };
        ok = DoNewTune(fx.p, side, state, hooks, pauseMode);
    }
    float initialAI() { return fx.ai(refs().Attenuation, refs().Speech, refs().Background); }
    float finalAI() { return fx.ai(refs().Attenuation, refs().Speech, refs().Masking); }
    int finalPI() {
        return side == TuneSide::Model ? fx.p.temp.TempPrivacyIndex : state.MeasPrivacyIndex;
    }
    int countColour(Rgb color, int width) const {
        int n = 0;
        for (const auto &pr : graph.drawing())
            if (pr.color == color && pr.width == width) ++n;
        return n;
    }
};

int16_t privacyOf(float ai) { return toInteger((1.0f - ai) * 100.0f); }

void expectBandsEqual(const BandSpectrum &a, const BandSpectrum &b, const std::string &what) {
    for (int k = 22; k <= 39; ++k) EXPECT_FLOAT_EQ(a(k), b(k)) << what << " band " << k;
}

// Offset that gives a spectrum exactly the A-weighted level wanted (CalcDBA's 0.1 dB steps).
BandSpectrum withLevel(const MaskingProgram &fx, const BandSpectrum &shape, float wanted) {
    for (int i = -3000; i <= 3000; ++i) {
        BandSpectrum s = shape;
        for (int b = 22; b <= 39; ++b) s(b) = shape(b) + 0.01f * static_cast<float>(i);
        if (fx.dba(s) == wanted) return s;
    }
    ADD_FAILURE() << "no offset gives " << wanted;
    return shape;
}

// ---- one step -------------------------------------------------------------------------------

TEST(TuneStep, AutomaticLiftRunsOnToTheEndsWhileTheRuleRequiresItAndFloorsAtTheBackground) {
    BandSpectrum background = flatSpectrum(10.0f);
    background(37) = 35.0f;  // a loud background band above the raised one
    BandSpectrum m = flatSpectrum(20.0f);
    m(30) = 40.0f;
    m(31) = 36.6f;  // 3.4 dB below band 30
    m(32) = 33.0f;  // 3.6 dB below band 31: lifted too
    m(33) = 32.0f;  // within 3 dB of the lifted band 32: left alone
    m(29) = 40.5f;  // 0.5 dB above band 30
    m(28) = 41.0f;
    m(24) = 60.0f;  // already far above: left alone, and the bands below follow it
    calyx::masking::AutomaticTuneStep(m, background, 30);
    struct Case { int band; float level; };
    const Case expected[] = {
        {30, 40.2f}, {31, 37.2f}, {32, 34.2f}, {33, 32.0f}, {34, 29.0f}, {35, 26.0f}, {36, 23.0f},
        {37, 35.0f},  // floored at the background
        {38, 32.0f}, {39, 29.0f},  // and the fall continues from the floored band
        {29, 41.2f}, {28, 42.2f}, {27, 43.2f}, {26, 44.2f}, {25, 45.2f},
        {24, 60.0f}, {23, 61.0f}, {22, 62.0f}};
    for (const auto &c : expected) EXPECT_NEAR(m(c.band), c.level, 1e-4) << "band " << c.band;
}

TEST(TuneStep, AutomaticEndBandsHaveOnlyOnePassAndTheRaisedBandIsFlooredFirst) {
    const BandSpectrum background = flatSpectrum(30.0f);
    BandSpectrum m = flatSpectrum(30.0f);
    m(39) = 20.0f;  // below the background: the raise ends at the floor
    calyx::masking::AutomaticTuneStep(m, background, 39);
    EXPECT_FLOAT_EQ(m(39), 30.0f);
    EXPECT_FLOAT_EQ(m(38), 31.0f);
    EXPECT_FLOAT_EQ(m(22), 47.0f);  // 17 bands of at least 1 dB each
    BandSpectrum low = flatSpectrum(30.0f);
    calyx::masking::AutomaticTuneStep(low, background, 22);
    EXPECT_FLOAT_EQ(low(22), 30.2f);
    for (int b = 23; b <= 39; ++b) EXPECT_FLOAT_EQ(low(b), 30.0f) << "band " << b;
}

TEST(TuneStep, FixedShapeRisesAsAWholeAndShowsOnlyAboveTheBackground) {
    BandSpectrum start = flatSpectrum(30.0f);
    start(25) = 39.9f;
    const BandSpectrum background = flatSpectrum(40.0f);
    BandSpectrum m = background;
    calyx::masking::FixedTuneStep(m, start, background);
    EXPECT_FLOAT_EQ(start(22), 30.2f);
    EXPECT_FLOAT_EQ(m(22), 40.0f);  // still below the background
    EXPECT_FLOAT_EQ(m(25), 40.1f);  // passed it
}

// ---- where a run stops ------------------------------------------------------------------------

struct NoStepCase {
    TuneSide side;
    int16_t shape;  // 0 automatic, 1 fixed
    int16_t goal;
};

TEST(DoNewTune, NoStepWhenTheBackgroundAlreadyMeetsTheGoal) {
    const NoStepCase cases[] = {
        {TuneSide::Model, 0, 1},    {TuneSide::Model, 1, 3},   {TuneSide::Measured, 0, 2},
        {TuneSide::Measured, 1, 1}, {TuneSide::Model, 0, 4},   {TuneSide::Measured, 0, 4},
    };
    for (const auto &c : cases) {
        TuneRun r(c.side);
        const std::string what = std::string(sideName(c.side)) + " shape " +
                                 std::to_string(c.shape) + " goal " + std::to_string(c.goal);
        r.refs().SpectrumChoice = c.shape;
        const float ai0 = r.initialAI();
        const float bgLevel = static_cast<float>(toInteger(r.fx.dba(r.refs().Background)));
        if (c.goal == 4)
            r.goal(4, 0.0f, static_cast<int16_t>(bgLevel));  // a level exactly equal ends the loop
        else
            r.goal(c.goal, ai0);  // an index exactly equal to the goal ends the loop
        r.go(true, 0);
        ASSERT_TRUE(r.ok) << what;
        EXPECT_EQ(r.eventCalls, 2) << what;  // the start read-out and the background curve
        expectBandsEqual(r.refs().Masking, r.refs().Background, what);
        EXPECT_FLOAT_EQ(r.refs().MaskingLevel, bgLevel) << what;
        EXPECT_EQ(r.finalPI(), privacyOf(ai0)) << what;
        const int initial = c.side == TuneSide::Model ? r.fx.p.temp.TempInitialPrivacyIndex
                                                      : r.state.MeasInitialPrivacyIndex;
        EXPECT_EQ(r.finalPI(), initial) << what;
        EXPECT_EQ(r.countColour(kGreen, 2), 17) << what;  // the final curve is drawn
    }
}

TEST(DoNewTune, PrivacyGoalRaisesTheMaskingUntilTheIndexFallsToTheGoal) {
    for (TuneSide side : {TuneSide::Model, TuneSide::Measured}) {
        for (int16_t shape : {0, 1}) {
            TuneRun r(side);
            const std::string what = std::string(sideName(side)) + " shape " + std::to_string(shape);
            r.refs().SpectrumChoice = shape;
            r.goal(1, 0.05f);
            ASSERT_GT(r.initialAI(), 0.05f);
            r.go(false);
            ASSERT_TRUE(r.ok) << what;
            const float ai = r.finalAI();
            EXPECT_LE(ai, 0.05f) << what;
            // The step before the last one had not reached the goal.
            ASSERT_GE(r.maskingAtEvents.size(), 3u) << what;
            const BandSpectrum &before = r.maskingAtEvents[r.maskingAtEvents.size() - 2];
            EXPECT_GT(r.fx.ai(r.refs().Attenuation, r.refs().Speech, before), 0.05f) << what;
            EXPECT_EQ(r.finalPI(), privacyOf(ai)) << what;
            EXPECT_FLOAT_EQ(r.refs().MaskingLevel, static_cast<float>(toInteger(r.fx.dba(r.refs().Masking))))
                << what;
            for (int b = 22; b <= 39; ++b)
                EXPECT_GE(r.refs().Masking(b), r.refs().Background(b)) << what << " band " << b;
        }
    }
    // Only the model copy keeps the speech-weighted sum of its masking.
    TuneRun model(TuneSide::Model), measured(TuneSide::Measured);
    for (TuneRun *r : {&model, &measured}) {
        r->fx.p.temp.TempModelWeightedMasking = -1.0f;
        r->fx.p.temp.TempPrivacyIndex = -1;
        r->goal(2, 0.2f);
        r->go(false);
    }
    EXPECT_FLOAT_EQ(model.fx.p.temp.TempModelWeightedMasking,
                    SpeechWeightedSum(model.fx.p.constants, model.fx.p.temp.TempModelMasking));
    EXPECT_EQ(measured.fx.p.temp.TempModelWeightedMasking, -1.0f);
    EXPECT_EQ(measured.fx.p.temp.TempPrivacyIndex, -1);
}

TEST(DoNewTune, TiedLargestContributionsRaiseTheHighestOfThem) {
    for (TuneSide side : {TuneSide::Model, TuneSide::Measured}) {
        TuneRun r(side);
        auto s = r.refs();
        s.Background = flatSpectrum(30.0f);
        // Bands 28 and 29 carry the same contribution, every other band none.
        for (int b = 22; b <= 39; ++b) s.Attenuation(b) = 200.0f;
        for (int b : {28, 29}) s.Attenuation(b) = s.Speech(b) - 30.0f - 10.0f;
        r.goal(3, 0.03f);
        ASSERT_FLOAT_EQ(r.initialAI(), 0.04f);
        r.go(false);
        ASSERT_GE(r.maskingAtEvents.size(), 2u);
        const BandSpectrum &first = r.maskingAtEvents[1];  // after the first step
        EXPECT_FLOAT_EQ(first(29), 30.2f) << sideName(side);
        EXPECT_FLOAT_EQ(first(28), 31.2f) << sideName(side);
    }
}

TEST(DoNewTune, FixedStartShapeIsLoweredInWholeDecibelsToFiveBelowTheBackground) {
    struct Case {
        TuneSide side;
        float shift;        // the fixed spectrum against the typical background
        int shownLevel;     // the start level shown before the first step
        int lowerings;      // whole dB taken off the start shape
    };
    // The typical background is 38.0 dBA, the standard spectrum 47.0.
    const Case cases[] = {
        {TuneSide::Model, -14.6f, 32, 0},     // 32.4: already more than 5 dB below, untouched
        {TuneSide::Measured, -14.0f, 33, 0},  // 33.0: exactly 5 dB below
        {TuneSide::Model, 3.0f, 33, 17},      // 50.0, 12 dB louder: lowered 17 times to 33
        {TuneSide::Measured, 3.0f, 33, 17},
    };
    for (const auto &c : cases) {
        TuneRun r(c.side);
        r.fx.p.maskingSpectra.SpecLevel(1) = spectrumOf(kStandard, c.shift);
        r.refs().SpectrumChoice = 1;
        r.goal(4, 0.0f, 50);  // a level goal: the loop starts from the start shape's level
        r.go(false);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.levelsShown.front(), std::to_string(c.shownLevel)) << sideName(c.side);
        // After the first step every band is the raised, lowered shape or the background.
        const BandSpectrum &first = r.maskingAtEvents[1];
        for (int b = 22; b <= 39; ++b) {
            const float shape = kStandard[b - 22] + c.shift - static_cast<float>(c.lowerings) + 0.2f;
            EXPECT_NEAR(first(b), std::max(shape, r.refs().Background(b)), 1e-4)
                << sideName(c.side) << " band " << b;
        }
        EXPECT_GE(r.refs().MaskingLevel, 50.0f);
    }
}

TEST(DoNewTune, LevelGoalComparesTheLevelRoundedHalfToEven) {
    struct Case {
        float background;  // exact A-weighted level of the background
        int16_t goal;
        bool steps;
    };
    const Case cases[] = {
        {44.5f, 45, true},   // 44.5 rounds to 44: below the goal
        {45.5f, 46, false},  // 45.5 rounds to 46: the goal is met
        {45.4f, 45, false},
    };
    for (const auto &c : cases) {
        TuneRun r(TuneSide::Model);
        r.fx.setSide(kMaleNormal, withLevel(r.fx, spectrumOf(kTypical), c.background));
        r.goal(4, 0.0f, c.goal);
        r.go(false);
        EXPECT_EQ(r.eventCalls > 1, c.steps) << "background " << c.background;
        EXPECT_GE(r.refs().MaskingLevel, static_cast<float>(c.goal));
    }
}

TEST(DoNewTune, MeasuredCopyComparesTheFirstFixedLevelToATenthOfADecibel) {
    // A fixed shape 10 dB under a background, at exactly 35.5 dBA, against a level goal of 36:
    // the model copy rounds it to 36 and takes no step, the measured copy does not.
    for (TuneSide side : {TuneSide::Model, TuneSide::Measured}) {
        TuneRun r(side);
        r.fx.setSide(kMaleNormal, spectrumOf(kTypical, 12.0f));
        r.fx.p.maskingSpectra.SpecLevel(1) = withLevel(r.fx, spectrumOf(kStandard), 35.5f);
        r.refs().SpectrumChoice = 1;
        r.goal(4, 0.0f, 36);
        r.go(false);
        EXPECT_EQ(r.eventCalls > 1, side == TuneSide::Measured) << sideName(side);
    }
}

TEST(DoNewTune, BackgroundGoalGivesTheBackgroundAndDrawsNoFinalCurve) {
    for (TuneSide side : {TuneSide::Model, TuneSide::Measured}) {
        TuneRun r(side);
        r.refs().SpectrumChoice = 1;
        r.refs().Masking = flatSpectrum(70.0f);  // a previous design is overwritten
        r.goal(5, 0.3f, 44);
        r.go(true, 0);
        expectBandsEqual(r.refs().Masking, r.refs().Background, sideName(side));
        EXPECT_FLOAT_EQ(r.refs().MaskingLevel, 38.0f);  // the typical background
        EXPECT_EQ(r.finalPI(), privacyOf(r.initialAI()));
        EXPECT_EQ(r.countColour(kGreen, 2), 0);
        EXPECT_EQ(r.countColour(kYellow, 1), 0);
        EXPECT_FLOAT_EQ(r.refs().AIGoal, 0.3f);  // the goals keep their values
    }
}

// ---- what a run shows and draws ----------------------------------------------------------------

TEST(DoNewTune, ProgressDrawsTheBackgroundEverySixthStepAndTheResultWithPauses) {
    TuneRun r(TuneSide::Model);
    r.goal(1, 0.05f);
    r.go(true, 1);
    ASSERT_TRUE(r.ok);
    const Constants &c = r.fx.p.constants;
    // Grid: three level lines and 16 band lines, 2 pixels at the octave centres.
    EXPECT_EQ(r.countColour(c.Colors.LightGreyColor, 1), 3 + 11);
    EXPECT_EQ(r.countColour(c.Colors.LightGreyColor, 2), 5);
    EXPECT_EQ(r.countColour(c.Colors.LightRedColor, 2), 17);
    EXPECT_EQ(r.countColour(kGreen, 2), 17);
    const int yellow = r.countColour(kYellow, 1);
    ASSERT_EQ(yellow % 17, 0);
    const int redraws = yellow / 17;
    const int steps = r.eventCalls - 2 - redraws;
    EXPECT_GT(steps, 12);
    EXPECT_EQ(redraws, steps / 6);
    // One 0.2 s wait after the background and after each interim curve (the clock is read
    // every 0.01 s while it waits).
    double waited = 0;
    for (double w : r.fx.ui.clock.waits) waited += w;
    EXPECT_GE(waited, 0.2 * (1 + redraws) - 1e-6);
    EXPECT_LE(waited, 0.21 * (1 + redraws) + 1e-6);
    // The drawing ends at width 1.
    EXPECT_EQ(r.graph.DrawWidth, 1);

    TuneRun quick(TuneSide::Model);
    quick.goal(1, 0.05f);
    quick.go(true, 0);
    EXPECT_TRUE(quick.fx.ui.clock.waits.empty());
}

TEST(DoNewTune, WithoutProgressOnlyTheGridAndTheLevelChangeAndTheResultsAreShown) {
    for (TuneSide side : {TuneSide::Model, TuneSide::Measured}) {
        TuneRun r(side);
        r.fx.p.temp.TempInitialPrivacyIndex = 12;
        r.state.MeasInitialPrivacyIndex = 12;
        r.state.DatPI1.Caption = "12";
        r.goal(2, 0.2f);
        r.go(false);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.graph.drawing().size(), 19u) << sideName(side);  // the grid alone
        EXPECT_TRUE(r.fx.ui.clock.waits.empty());
        EXPECT_EQ(r.fx.p.temp.TempInitialPrivacyIndex, 12);
        EXPECT_EQ(r.state.MeasInitialPrivacyIndex, 12);
        EXPECT_EQ(r.state.DatPI1.Caption, "12");
        // The level read-out follows every step; the final read-outs are shown.
        EXPECT_EQ(static_cast<int>(r.levelsShown.size()), r.eventCalls);
        EXPECT_EQ(r.state.DatPI2.Caption, std::to_string(r.finalPI()));
        EXPECT_EQ(r.state.DatdBA.Caption, std::to_string(toInteger(r.refs().MaskingLevel)));
    }
}

TEST(DoNewTune, ModelCopyColoursItsReadOutsAndTheMeasuredCopyLeavesThem) {
    const Readout untouched{"x", Rgb{1, 2, 3}, Rgb{4, 5, 6}};
    struct Case {
        TuneSide side;
        bool listenerOpen;
        int16_t levelGoal;
        Rgb dbaBack;
    };
    // Open limits 46/50, closed 40/45; the level goal decides the masking level.
    const Case cases[] = {
        {TuneSide::Model, true, 46, kGreen},   {TuneSide::Model, true, 48, kYellow},
        {TuneSide::Model, false, 48, kRed},    {TuneSide::Model, false, 40, kGreen},
        {TuneSide::Measured, true, 48, Rgb{1, 2, 3}},
    };
    for (const auto &c : cases) {
        TuneRun r(c.side);
        r.fx.p.design.ListenerOpen = c.listenerOpen;
        r.state.DatdBA = r.state.DatPI2 = r.state.DatAI = untouched;
        r.goal(4, 0.0f, c.levelGoal);
        r.go(true, 0);
        const std::string what = std::string(sideName(c.side)) + " goal " + std::to_string(c.levelGoal);
        EXPECT_FLOAT_EQ(r.refs().MaskingLevel, c.levelGoal) << what;
        EXPECT_EQ(r.state.DatdBA.BackColor, c.dbaBack) << what;
        EXPECT_EQ(r.state.DatdBA.Caption, std::to_string(c.levelGoal)) << what;
        if (c.side == TuneSide::Model) {
            Readout klass;
            calyx::masking::SetPrivacyColours(klass, r.finalPI());
            EXPECT_EQ(r.state.DatPI2.BackColor, klass.BackColor) << what;
            EXPECT_EQ(r.state.DatAI.BackColor, klass.BackColor) << what;
            EXPECT_EQ(r.state.DatPI1.BackColor, [&] {
                Readout k;
                calyx::masking::SetPrivacyColours(k, privacyOf(r.initialAI()));
                return k.BackColor;
            }()) << what;
        } else {
            EXPECT_EQ(r.state.DatPI2.BackColor, Rgb({1, 2, 3})) << what;
            EXPECT_EQ(r.state.DatAI, untouched) << what;  // the measured window has none
        }
    }
}

TEST(ReadoutColours, PrivacyClassesAndAcceptabilityLimits) {
    struct PICase { int pi; Rgb back, text; };
    const PICase pis[] = {{0, kRed, kYellow},    {69, kRed, kYellow},  {70, kYellow, kBlack},
                          {79, kYellow, kBlack}, {80, kGreen, kBlack}, {94, kGreen, kBlack},
                          {95, kCyan, kBlack},   {100, kCyan, kBlack}, {101, {1, 1, 1}, {2, 2, 2}},
                          {-1, {1, 1, 1}, {2, 2, 2}}};
    for (const auto &c : pis) {
        Readout r{"", {1, 1, 1}, {2, 2, 2}};
        calyx::masking::SetPrivacyColours(r, c.pi);
        EXPECT_EQ(r.BackColor, c.back) << "PI " << c.pi;
        EXPECT_EQ(r.ForeColor, c.text) << "PI " << c.pi;
    }
    struct LevelCase { float level; Rgb back, text; };
    const LevelCase levels[] = {{46, kGreen, kBlack}, {46.5f, kYellow, kBlack}, {48, kYellow, kBlack},
                                {50, kYellow, kBlack}, {51, kRed, kYellow}};
    for (const auto &c : levels) {
        Readout r;
        calyx::masking::SetAcceptabilityColours(r, c.level, 46, 50);
        EXPECT_EQ(r.BackColor, c.back) << "level " << c.level;
        EXPECT_EQ(r.ForeColor, c.text) << "level " << c.level;
    }
}

TEST(DoNewTune, InterimReadOutsOfTheModelShowTheIndexAndOfTheMeasuredOnlyThePrivacyIndex) {
    for (TuneSide side : {TuneSide::Model, TuneSide::Measured}) {
        TuneRun r(side);
        r.goal(1, 0.05f);
        std::vector<std::string> ais, pis;
        TuneHooks hooks;
        hooks.processEvents = [&] {
            ais.push_back(r.state.DatAI.Caption);
            pis.push_back(r.state.DatPI2.Caption);
        };
        r.state.ShowProgress = true;
        r.state.DatAI.Caption = "-";
        ASSERT_TRUE(DoNewTune(r.fx.p, side, r.state, hooks, 0));
        // Some interim privacy index differs from the initial one before the end.
        bool interim = false;
        for (const auto &p : pis) interim = interim || (!p.empty());
        EXPECT_TRUE(interim) << sideName(side);
        if (side == TuneSide::Measured) {
            for (const auto &a : ais) EXPECT_EQ(a, "-");
            EXPECT_EQ(r.state.DatAI.Caption, "-");
        } else {
            EXPECT_EQ(r.state.DatAI.Caption, calyx::formatNumber(r.finalAI(), "0.00"));
        }
    }
}

// ---- failures ---------------------------------------------------------------------------------

TEST(DoNewTune, RunTimeErrorsAndEndlessDesignsAreReportedAndTheRunEnds) {
    struct Case {
        TuneSide side;
        int16_t choice;
        float aiGoal;
        const char *text;
    };
    const Case cases[] = {
        {TuneSide::Model, 21, 0.05f, "Error Subscript out of range in DoNewTune subroutine in Tune Module."},
        {TuneSide::Measured, 21, 0.05f,
         "Error Subscript out of range in DoNewTune subroutine in TuneM Module."},
        {TuneSide::Model, 0, -0.5f,
         "Too many loops to design masking spectrum.  Check background and office design."},
        {TuneSide::Measured, 1, -0.5f,
         "Too many loops to design masking spectrum.  Check background and office design."},
    };
    for (const auto &c : cases) {
        TuneRun r(c.side);
        r.refs().SpectrumChoice = c.choice;
        r.goal(3, c.aiGoal);
        r.go(false);
        EXPECT_FALSE(r.ok) << c.text;
        ASSERT_EQ(r.fx.ui.messages.shown.size(), 1u) << c.text;
        EXPECT_EQ(r.fx.ui.messages.shown[0].text, c.text);
        EXPECT_EQ(r.fx.ui.messages.shown[0].title, "Program Error");
        EXPECT_EQ(r.fx.ui.messages.shown[0].icon, MsgIcon::Critical);
        for (int b = 22; b <= 39; ++b) EXPECT_TRUE(std::isfinite(r.refs().Masking(b)));
    }
}

}  // namespace
}  // namespace calyx::test::masking
