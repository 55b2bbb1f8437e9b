// The masking design loop: goal kinds, automatic and fixed shapes, the lowering of the start
// shape, and how a design that cannot end is stopped.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnalysisFixtures.h"
#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/MaskingTune.h"
#include "metrics/Speech.h"
#include "support/FakeUi.h"

namespace calyx::test::analysis {
namespace {

BandSpectrum maleNormal() {
    BandSpectrum s;
    float level = 0;
    SetSpeechSpectrum(constants(), kMaleNormal, s, level);
    return s;
}

float dba(const BandSpectrum &s) { return CalcDBA(constants(), 22, 39, s); }

float ai(const BandSpectrum &att, const BandSpectrum &speech, const BandSpectrum &noise) {
    float value = 0;
    int16_t band = 0;
    CalcAI(constants(), att, speech, noise, value, band);
    return value;
}
int16_t peakBand(const BandSpectrum &att, const BandSpectrum &speech, const BandSpectrum &noise) {
    float value = 0;
    int16_t band = 0;
    CalcAI(constants(), att, speech, noise, value, band);
    return band;
}
int16_t privacyOf(float articulation) { return toInteger((1.0f - articulation) * 100.0f); }

struct Tune {
    ScriptedMessages messages;
    float level = -1.0f;
    int16_t privacy = -1;
    bool ok = false;
    BandSpectrum masking;

    Tune(int16_t goal, float aiGoal, int16_t levelGoal, int16_t shape, const BandSpectrum &speech,
         const BandSpectrum &start, const BandSpectrum &background, const BandSpectrum &att)
        : masking(start) {
        ok = MaskingTune(constants(), &messages, goal, aiGoal, levelGoal, shape, level, privacy,
                         speech, masking, background, att);
    }
};

// A background that rises toward the low bands, as an office's does.
BandSpectrum officeBackground() {
    BandSpectrum s = flat(99.0f);  // outside 22..39: must never be read into the result
    for (int j = 22; j <= 39; ++j) s(j) = 42.0f - 1.2f * static_cast<float>(j - 22);
    return s;
}

// A start shape with a slope unlike the background's; bands outside 22..39 marked.
BandSpectrum startShape() {
    BandSpectrum s = flat(-7.0f);
    for (int j = 22; j <= 39; ++j) s(j) = 30.0f + (j % 3 == 0 ? 4.0f : 0.0f) - 0.5f * (j - 22);
    return s;
}

// ---- the goal kinds with both shapes --------------------------------------------------------

struct GoalCase {
    const char *name;
    int16_t goal;
    float aiGoal;
    int16_t levelGoal;
    int16_t shape;
};

TEST(MaskingTune, ReachesEachGoalWithEachShape) {
    const GoalCase cases[] = {
        {"confidential privacy, automatic shape", kGoalPrivacy95, 0.05f, 0, 0},
        {"confidential privacy, fixed shape", kGoalPrivacy95, 0.05f, 0, 3},
        {"normal privacy, automatic shape", kGoalPrivacy80, 0.2f, 0, 0},
        {"normal privacy, fixed shape", kGoalPrivacy80, 0.2f, 0, 1},
        {"masking level 48 dBA, automatic shape", kGoalMaskingLevel, 0.0f, 48, 0},
        {"masking level 48 dBA, fixed shape", kGoalMaskingLevel, 0.0f, 48, 20},
    };
    const BandSpectrum speech = maleNormal();
    const BandSpectrum att = flat(12.0f);
    const BandSpectrum background = officeBackground();
    for (const GoalCase &c : cases) {
        SCOPED_TRACE(c.name);
        const BandSpectrum start = startShape();
        Tune t(c.goal, c.aiGoal, c.levelGoal, c.shape, speech, start, background, att);
        ASSERT_TRUE(t.ok);
        EXPECT_TRUE(t.messages.shown.empty());
        for (int j = 22; j <= 39; ++j) EXPECT_GE(t.masking(j), background(j)) << "band " << j;
        for (int j : {14, 21, 40, 42}) EXPECT_EQ(t.masking(j), -7.0f) << "band " << j;
        EXPECT_EQ(t.level, dba(t.masking));
        const float reached = ai(att, speech, t.masking);
        EXPECT_EQ(t.privacy, privacyOf(reached));
        if (c.goal == kGoalMaskingLevel) {
            EXPECT_GE(t.level, c.levelGoal);
            EXPECT_LT(t.level, c.levelGoal + 1.0f);
        } else {
            EXPECT_LE(reached, c.aiGoal);
            EXPECT_GT(ai(att, speech, background), c.aiGoal) << "the background alone must not do";
        }
        if (c.shape >= 1) {
            // The start shape moved as a whole, clipped by the background; one pass less would
            // not have reached the goal.
            const float shift = t.masking(30) - start(30);
            BandSpectrum before;
            for (int j = 22; j <= 39; ++j) {
                const float moved = start(j) + shift;
                if (moved >= background(j) + 0.01f)
                    EXPECT_NEAR(t.masking(j), moved, 1e-3) << "band " << j;
                else
                    EXPECT_NEAR(t.masking(j), background(j), 0.1 + 1e-3) << "band " << j;
                before(j) = std::max(t.masking(j) - 0.1f, background(j));
            }
            if (c.goal == kGoalMaskingLevel)
                EXPECT_LT(dba(before), c.levelGoal);
            else
                EXPECT_GT(ai(att, speech, before), c.aiGoal);
        } else {
            // The automatic shape does not depend on the start shape.
            Tune other(c.goal, c.aiGoal, c.levelGoal, c.shape, speech, flat(55.0f), background,
                       att);
            for (int j = 22; j <= 39; ++j) EXPECT_EQ(other.masking(j), t.masking(j));
        }
    }
}

TEST(MaskingTune, BackgroundThatAloneMeetsThePrivacyGoal) {
    const BandSpectrum speech = maleNormal();
    const BandSpectrum att = flat(10.0f);
    const BandSpectrum background = officeBackground();
    const float alone = ai(att, speech, background);
    ASSERT_GT(alone, 0.05f);
    for (int16_t goal : {int16_t{-3}, int16_t{0}, int16_t{1}, int16_t{3}}) {
        for (int16_t shape : {int16_t{0}, int16_t{5}}) {
            Tune t(goal, alone, 0, shape, speech, startShape(), background, att);
            ASSERT_TRUE(t.ok);
            for (int j = 22; j <= 39; ++j) EXPECT_EQ(t.masking(j), background(j));
            EXPECT_EQ(t.masking(21), -7.0f);
            EXPECT_EQ(t.level, dba(background));
            EXPECT_EQ(t.privacy, privacyOf(alone));
        }
    }
}

TEST(MaskingTune, BackgroundOnlyAndUnknownGoalsReturnTheBackground) {
    const BandSpectrum speech = maleNormal();
    const BandSpectrum att = flat(10.0f);
    const BandSpectrum background = officeBackground();
    const int16_t expected = privacyOf(ai(att, speech, background));
    struct Args {
        int16_t goal;
        float aiGoal;
        int16_t levelGoal;
        int16_t shape;
    } cases[] = {{5, 0.05f, 0, 0}, {5, -1.0f, 99, 7}, {5, 0.9f, -20, 0}, {6, 0.0f, 120, 0},
                 {30, -2.0f, 10, 1}};
    for (const Args &a : cases) {
        SCOPED_TRACE("goal kind " + std::to_string(a.goal));
        Tune t(a.goal, a.aiGoal, a.levelGoal, a.shape, speech, startShape(), background, att);
        ASSERT_TRUE(t.ok);
        for (int j = 22; j <= 39; ++j) EXPECT_EQ(t.masking(j), background(j));
        EXPECT_EQ(t.level, dba(background));
        EXPECT_EQ(t.privacy, expected);
    }
}

TEST(MaskingTune, ArticulationGoalZeroRaisesUntilTheIndexIsZero) {
    const BandSpectrum speech = maleNormal();
    const BandSpectrum att = flat(5.0f);
    for (int16_t shape : {int16_t{0}, int16_t{2}}) {
        Tune t(0, 0.0f, 0, shape, speech, startShape(), officeBackground(), att);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(ai(att, speech, t.masking), 0.0f);
        EXPECT_EQ(t.privacy, 100);
    }
}

TEST(MaskingTune, LevelGoalRunsAPassEvenWhenTheBackgroundReachesIt) {
    // The first test uses the lowered start level, which lies below the goal.
    const BandSpectrum speech = maleNormal();
    const BandSpectrum att = flat(10.0f);
    const BandSpectrum background = flat(50.0f);
    ASSERT_GT(dba(background), 40.0f);
    Tune t(kGoalMaskingLevel, 0.0f, 40, 0, speech, flat(0.0f), background, att);
    ASSERT_TRUE(t.ok);
    const int k = peakBand(att, speech, background);
    EXPECT_FLOAT_EQ(t.masking(k), 50.1f);
    EXPECT_EQ(t.level, dba(t.masking));
    EXPECT_GT(t.level, dba(background));
}

TEST(MaskingTune, AutomaticPassRaisesTheHighestOfTiedBandsAndSpreads) {
    // Only bands 25 and 26 contribute, equally (same weight, same 30 dB margin); one pass
    // runs (the level goal lies just below the background's level).
    const BandSpectrum speech = flat(60.0f);
    const BandSpectrum att = flat(0.0f);
    BandSpectrum background = flat(60.0f);
    background(25) = background(26) = 30.0f;
    const int16_t goal = static_cast<int16_t>(toInteger(dba(background)) - 4);
    Tune t(kGoalMaskingLevel, 0.0f, goal, 0, speech, flat(0.0f), background, att);
    ASSERT_TRUE(t.ok);
    // Band 26 raised by 0.1 dB; below it each band at least 1 dB above the next, floored at
    // the background; above it at most 3 dB down per band, floored at the background.
    EXPECT_FLOAT_EQ(t.masking(26), 30.1f);
    EXPECT_FLOAT_EQ(t.masking(25), 31.1f);
    EXPECT_FLOAT_EQ(t.masking(24), 60.0f);
    EXPECT_FLOAT_EQ(t.masking(23), 61.0f);
    EXPECT_FLOAT_EQ(t.masking(22), 62.0f);
    EXPECT_FLOAT_EQ(t.masking(27), 60.0f);
    EXPECT_FLOAT_EQ(t.masking(39), 60.0f);
}

TEST(MaskingTune, AutomaticPassFallsThreeDecibelsPerBandAboveTheRaisedBand) {
    // Only band 30 contributes; the background is low above it, so the spread shows.
    const BandSpectrum att = flat(0.0f);
    BandSpectrum speech = flat(60.0f), background = flat(60.0f);
    background(30) = 40.0f;
    for (int j = 31; j <= 39; ++j) speech(j) = background(j) = 0.0f;
    const int16_t goal = static_cast<int16_t>(toInteger(dba(background)) - 4);
    Tune t(kGoalMaskingLevel, 0.0f, goal, 0, speech, flat(0.0f), background, att);
    ASSERT_TRUE(t.ok);
    EXPECT_FLOAT_EQ(t.masking(30), 40.1f);
    EXPECT_FLOAT_EQ(t.masking(31), 37.1f);
    EXPECT_FLOAT_EQ(t.masking(32), 34.1f);
    EXPECT_NEAR(t.masking(39), 40.1f - 27.0f, 1e-4);
    EXPECT_FLOAT_EQ(t.masking(29), 60.0f);
}

TEST(MaskingTune, LoudStartShapeIsFirstLoweredInWholeDecibels) {
    // The background has a deep notch at band 36 so that the moved start shows there after
    // the one pass that a goal just below the background's level allows.
    BandSpectrum background = flat(40.0f);
    background(36) = -50.0f;
    const BandSpectrum start = flat(60.0f);  // about 20 dB louder than the background
    const int B = toInteger(dba(background));
    int lowered = 0;
    BandSpectrum probe = start;
    while (toInteger(dba(probe)) > B - 5) {
        ++lowered;
        for (int j = 22; j <= 39; ++j) probe(j) = start(j) - static_cast<float>(lowered);
    }
    EXPECT_GE(lowered, 25);
    Tune t(kGoalMaskingLevel, 0.0f, static_cast<int16_t>(B - 4), 1, maleNormal(), start,
           background, flat(30.0f));
    ASSERT_TRUE(t.ok);
    EXPECT_FLOAT_EQ(t.masking(36), (60.0f - static_cast<float>(lowered)) + 0.1f);
    EXPECT_EQ(t.masking(30), 40.0f);
}

// ---- designs that cannot end ----------------------------------------------------------------

void expectTooManyLoops(const Tune &t) {
    EXPECT_FALSE(t.ok);
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text,
              "Too many loops to design masking spectrum.  Check background and office design.");
    EXPECT_EQ(t.messages.shown[0].title, "Program Error");
    EXPECT_EQ(t.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(t.messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(t.privacy, -1) << "the privacy index is not written";
}

TEST(MaskingTune, NegativeArticulationGoalIsRefused) {
    const BandSpectrum start = startShape();
    for (int16_t goal : {int16_t{0}, int16_t{1}, int16_t{3}}) {
        Tune t(goal, -0.01f, 0, 0, maleNormal(), start, officeBackground(), flat(10.0f));
        expectTooManyLoops(t);
        EXPECT_EQ(t.level, -1.0f);
        EXPECT_EQ(t.masking, start);
    }
    // A level goal does not read the articulation goal.
    Tune level(kGoalMaskingLevel, -1.0f, 45, 0, maleNormal(), start, officeBackground(),
               flat(10.0f));
    EXPECT_TRUE(level.ok);
}

TEST(MaskingTune, PassesAreBounded) {
    // Speech so loud that the masking would climb some 2900 dB in 0.1 dB passes.
    Tune t(kGoalPrivacy95, 0.05f, 0, 1, flat(2900.0f), flat(40.0f), flat(0.0f), flat(0.0f));
    expectTooManyLoops(t);
    EXPECT_GT(t.masking(30), 1000.0f) << "the design stays as far as it went";
    EXPECT_EQ(t.level, dba(t.masking));
}

TEST(MaskingTune, LoweringIsBounded) {
    // Levels so low that the A-weighted sums vanish: the start level never drops below the
    // background's.
    Tune t(kGoalPrivacy95, 0.05f, 0, 1, maleNormal(), flat(-5000.0f), flat(-5000.0f),
           flat(0.0f));
    expectTooManyLoops(t);
}

TEST(MaskingTune, RunTimeErrorIsReported) {
    // A background too loud to have an A-weighted level.
    BandSpectrum background = flat(40.0f);
    background(30) = 4000.0f;
    Tune t(kGoalPrivacy95, 0.05f, 0, 0, maleNormal(), startShape(), background, flat(10.0f));
    EXPECT_FALSE(t.ok);
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, "Error Overflow in Masking Tune Module.");
    EXPECT_EQ(t.messages.shown[0].title, "Program Error");
    EXPECT_EQ(t.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(t.privacy, -1);
    EXPECT_EQ(t.masking(30), 4000.0f) << "the background was already copied in";
}

TEST(MaskingTune, BackgroundPassedAsTheStartShapeStaysTheFloor) {
    BandSpectrum shared = officeBackground();
    ScriptedMessages log;
    float level = 0;
    int16_t privacy = 0;
    ASSERT_TRUE(MaskingTune(constants(), &log, kGoalPrivacy95, 0.05f, 0, 0, level, privacy,
                            maleNormal(), shared, shared, flat(5.0f)));
    const BandSpectrum background = officeBackground();
    Tune separate(kGoalPrivacy95, 0.05f, 0, 0, maleNormal(), background, background, flat(5.0f));
    EXPECT_EQ(shared, separate.masking);
    EXPECT_EQ(privacy, separate.privacy);
}

TEST(MaskingTune, ProgramFormShowsThroughTheProgramsMessages) {
    Program program;
    program.constants = constants();
    ScriptedMessages log;
    program.services.messages = &log;
    BandSpectrum masking = startShape();
    float level = 0;
    int16_t privacy = -1;
    EXPECT_FALSE(MaskingTune(program, kGoalPrivacy95, -0.5f, 0, 0, level, privacy, maleNormal(),
                             masking, officeBackground(), flat(10.0f)));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].title, "Program Error");
    EXPECT_TRUE(MaskingTune(program, kGoalPrivacy95, 0.05f, 0, 0, level, privacy, maleNormal(),
                            masking, officeBackground(), flat(10.0f)));
    EXPECT_GE(privacy, 95);
}

}  // namespace
}  // namespace calyx::test::analysis
