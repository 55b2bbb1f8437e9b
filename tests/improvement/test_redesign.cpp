// The improvement window's texts without a screen: goal presets, the statement on the design,
// the note of a configuration and the closing sentences of a run with their colours.

#include <gtest/gtest.h>

#include <string>

#include "ImprovementFixture.h"
#include "improvement/Redesign.h"

namespace calyx::test::improvement {
namespace {

// Compares the improvement texts and goals, as returned or as left in a RedesignState, with tables
// of expected values. This helper fixes the four masking limits, 47 and 50 dBA for an open
// listener's office and 42 and 45 for a closed one, so the tables don't depend on other default
// factors. The goal tests pass these limits straight to the functions, while the statement and
// result tests put them into the bench program's defaults after buildDesign. The note and result
// tests skip the engine's run and start from two configurations filled in by hand.
DefaultFactors limits() {
    DefaultFactors f;
    f.OpenAcceptableLevel = 47;
    f.OpenUnacceptableLevel = 50;
    f.ClosedAcceptableLevel = 42;
    f.ClosedUnacceptableLevel = 45;
    return f;
}

// The privacy goal is 100 less the AI goal in percent: 0.05 gives 95, 0.2 gives 80 and 0.3 gives
// 70, which are choices 1 to 3. 0.15 gives 85, which none of these has, so the fourth choice
// appears with that number in its caption. The masking goal is the acceptable level for the
// listener's office, unless the design fixes a level: then 45 is taken as it stands, Normal
// Privacy is preselected and the two frames swap which one is enabled.
TEST(RedesignGoals, PresetsFollowTheDesignsMaskingGoal) {
    struct Case {
        const char *name;
        float aiGoal;
        Integer levelGoal;
        bool listenerOpen;
        GoalPresets expected;
    } cases[] = {
        {"confidential", 0.05f, 0, true, {true, 1, false, " ", false, 1, true, 95, 47}},
        {"normal, closed listener", 0.2f, 0, false, {true, 2, false, " ", false, 1, true, 80, 42}},
        {"transitional", 0.3f, 0, true, {true, 3, false, " ", false, 1, true, 70, 47}},
        {"a privacy index of 85", 0.15f, 0, true, {true, 4, true, "PI=85", false, 1, true, 85, 47}},
        {"a fixed level", 0, 45, true, {true, 2, false, " ", true, 0, false, 80, 45}},
        {"nothing designed", 0, 0, true, {false, 0, false, " ", true, 0, true, 0, 0}},
    };
    for (const Case &c : cases) {
        // A fresh record for each row, so a goal set by one row can't reach the next.
        DesignRecord d;
        d.ModelAIGoal = c.aiGoal;
        d.ModelLevelGoal = c.levelGoal;
        d.ListenerOpen = c.listenerOpen;
        const GoalPresets g = RedesignGoalPresets(d, limits());
        EXPECT_EQ(g.preset, c.expected.preset) << c.name;
        EXPECT_EQ(g.selectedGoal, c.expected.selectedGoal) << c.name;
        EXPECT_EQ(g.fourthVisible, c.expected.fourthVisible) << c.name;
        EXPECT_EQ(g.fourthCaption, c.expected.fourthCaption) << c.name;
        EXPECT_EQ(g.goalFrameEnabled, c.expected.goalFrameEnabled) << c.name;
        EXPECT_EQ(g.selectedMasking, c.expected.selectedMasking) << c.name;
        EXPECT_EQ(g.maskingFrameEnabled, c.expected.maskingFrameEnabled) << c.name;
        EXPECT_EQ(g.PrivacyGoal, c.expected.PrivacyGoal) << c.name;
        EXPECT_EQ(g.MaskingGoal, c.expected.MaskingGoal) << c.name;
    }
}

// The goal is passed in and changed only when the caption gives a usable number. The return value
// tells something else: a blank caption and "PI=-150" are accepted but leave the goal alone, while
// "PI=x5" is refused. A space before the digits does no harm, so "PI= 8" gives 8.
TEST(RedesignGoals, FourthGoalIsReadFromItsCaption) {
    struct Case {
        const char *caption;
        bool ok;
        Integer goal;
    } cases[] = {{"PI=85", true, 85}, {"PI=5", true, 5}, {"PI=100", true, 100}, {" ", true, 77},
                 {"PI=-150", true, 77}, {"PI=x5", false, 77}, {"PI= 8", true, 8}};
    for (const Case &c : cases) {
        // 77 is in none of the captions, so finding it afterwards proves that the goal was not
        // written.
        Integer goal = 77;
        EXPECT_EQ(GoalFromCaption(c.caption, goal), c.ok) << c.caption;
        EXPECT_EQ(goal, c.goal) << c.caption;
    }
    // The last argument picks the limit, 1 the acceptable and 2 the unacceptable level, and
    // ListenerOpen picks the pair: 42 and 45 for closed, 50 as the upper one for open.
    DesignRecord d;
    d.ListenerOpen = false;
    EXPECT_EQ(MaskingGoalOf(d, limits(), 1), 42);
    EXPECT_EQ(MaskingGoalOf(d, limits(), 2), 45);
    d.ListenerOpen = true;
    EXPECT_EQ(MaskingGoalOf(d, limits(), 2), 50);
}

// With an AI goal, a missed privacy goal is reported alone: 78 against 80 says nothing about the
// masking. Once the goal is met, equality included, the level is judged, and 47 in an open office
// still counts as acceptable. Without an AI goal both halves are always stated. Levels are printed
// as whole numbers with halves going to the even one, so 50.5 reads 50 and 45.5 reads 46. The
// texts are compared character by character, spacing and capitals included.
TEST(RedesignStatement, JudgesTheDesignAgainstItsGoals) {
    struct Case {
        float aiGoal;
        bool open;
        Integer pi;
        Single level;
        const char *statement;
        bool recommended;
    } cases[] = {
        {0.2f, true, 78, 45, "The Privacy Index goal was 80 but achieved a Privacy Index of only 78.", true},
        {0.2f, true, 80, 50.5f, "You have achieved a Privacy Index of 80 but the masking level of 50 dBA is unacceptably high for open offices.", true},
        {0.05f, false, 96, 45.5f, "You have achieved a Privacy Index of 96 but the masking level of 46 dBA is unacceptably high for closed offices.", true},
        {0.2f, true, 81, 48, "You have achieved a Privacy Index of 81 but the masking level of 48 dBA is marginally high for open offices.", true},
        {0.05f, false, 95, 43, "You have achieved a Privacy Index of 95 but the masking level of 43 dBA is marginally high for Closed offices.", true},
        {0.2f, true, 80, 47, "You have achieved a Privacy Index of 80 and the masking level of 47 dBA is acceptable for open offices.", false},
        {0.05f, false, 95, 40, "You have achieved a Privacy Index of 95 and the masking level of 40 dBA is acceptable for Closed offices.", false},
        // A fixed masking level in an open office: Normal Privacy is the goal.
        {0, true, 79, 46, "You have achieved a Privacy Index of 79 but is less than a Privacy Index of 80 for Normal Privacy. The masking level of 46 dBA is acceptable for open offices.", true},
        {0, true, 82, 46, "You have achieved a Privacy Index of 82 which is acceptable for Normal Privacy. The masking level of 46 dBA is acceptable for open offices.", false},
        {0, true, 82, 48, "You have achieved a Privacy Index of 82 which is acceptable for Normal Privacy. The masking level of 48 dBA is marginally high for open offices.", true},
        {0, true, 82, 51, "You have achieved a Privacy Index of 82 which is acceptable for Normal Privacy. The masking level of  51 dBA is unacceptably high for open offices.", true},
        // ... and in a closed office, Confidential Privacy.
        {0, false, 90, 40, "You have achieved a Privacy Index of 90 but is less than a Privacy Index of 95 for Confidential Privacy. The masking level of 40 dBA is acceptable for closed offices.", true},
        {0, false, 96, 40, "You have achieved a Privacy Index of 96 which is acceptable for Confidential Privacy. The masking level of 40 dBA is acceptable for clsoed offices.", false},
        {0, false, 96, 44, "You have achieved a Privacy Index of 96 which is acceptable for Confidential Privacy. The masking level of 44 dBA is marginally high for closed offices.", true},
        {0, false, 96, 46, "You have achieved a Privacy Index of 96 which is acceptable for Confidential Privacy. The masking level of  46 dBA is unacceptably high for closed offices.", true},
    };
    for (const Case &c : cases) {
        Bench bench;
        buildDesign(bench.p(), c.open ? 2 : 9);
        // Set after buildDesign, so these limits hold whatever the builder puts into the defaults.
        bench.p().defaults = limits();
        DesignRecord &d = bench.d();
        d.ModelAIGoal = c.aiGoal;
        // A row has either an AI goal or a fixed level, not both. A zero AI goal therefore leads
        // to the sentences that name Normal or Confidential Privacy.
        d.ModelLevelGoal = c.aiGoal > 0 ? 0 : 45;
        d.PrivacyIndex = c.pi;
        d.ModelMaskingLevel = c.level;
        d.CriticalPath = 7;
        // The office kind of the row goes into the temporary record; the design's own ListenerOpen
        // is left as buildDesign made it.
        bench.p().temp.TempListenerOpen = c.open;
        RedesignState state;
        Improve_ShowDesign(bench.p(), state);
        EXPECT_EQ(state.DesignStatement, c.statement);
        // Redesign is unnecessary only when the privacy goal is met and the level is acceptable; a
        // marginally high level is enough to recommend it.
        EXPECT_EQ(state.recommended, c.recommended) << c.statement;
        EXPECT_EQ(state.LabNote1, std::string(c.statement) + (c.recommended ? " Redesign is recommended."
                                                                             : " Redesign is not necessary."));
        // The same call also enters the design as configuration 1, the base that later notes and
        // costs are measured against. The critical path of 7 set above must arrive there
        // unchanged.
        EXPECT_EQ(state.engine.ConfigDescription(1), "Original Design");
        EXPECT_EQ(state.engine.ConfigPI(1), c.pi);
        EXPECT_EQ(state.engine.ConfigCriticalPath(1), 7);
        EXPECT_GT(state.engine.ConfigCost(1), 0.0f);
        EXPECT_GT(state.RedesignFloorArea, 0.0f);
    }
}

// The overflow must not leave Improve_ShowDesign as an exception: it ends in exactly one message
// that names the routine.
TEST(RedesignStatement, FailureIsReportedInItsOwnWords) {
    Bench bench;
    buildDesign(bench.p(), 2);
    bench.d().ModelMaskingLevel = 1e9f;  // beyond a whole 16-bit level
    RedesignState state;
    Improve_ShowDesign(bench.p(), state);
    // Asserted rather than expected, because the next lines index the first message.
    ASSERT_EQ(bench.ui.messages.shown.size(), 1u);
    EXPECT_EQ(bench.ui.messages.shown[0].text, "Overflow occurred in Improve_ShowDesign.");
    EXPECT_EQ(bench.ui.messages.shown[0].title, "Program Error");
}

// Configurations count from 1, and 1 is the design. The arguments come in pairs, index, masking,
// then cost, each with the design's value first. ConfigCount is not set, so callers pass the
// configuration number themselves.
RedesignState twoConfigurations(Integer pi1, Integer pi2, Integer ms1, Integer ms2, Single c1, Single c2) {
    RedesignState s;
    s.engine.ConfigDescription(1) = "Original Design";
    s.engine.ConfigDescription(2) = "Redesigned condition: Panel Height=66 inches.";
    s.engine.ConfigPI(1) = pi1;
    s.engine.ConfigPI(2) = pi2;
    s.engine.ConfigMasking(1) = ms1;
    s.engine.ConfigMasking(2) = ms2;
    s.engine.ConfigCost(1) = c1;
    s.engine.ConfigCost(2) = c2;
    return s;
}

// Each figure of configuration 2 is set against configuration 1: 83 after 78 is improved by 5, 45
// after 48 is reduced by 3, and 1500 after 1000 costs $500.00 more. With a fixed level as goal the
// masking is "set to" that level, even where both configurations have 45.
TEST(RedesignNotes, ConfigurationAgainstTheDesign) {
    DesignRecord d;
    struct Case {
        Integer pi1, pi2, ms1, ms2;
        Single c1, c2;
        Integer levelGoal;
        const char *tail;
    } cases[] = {
        {78, 83, 48, 45, 1000, 1500, 0,
         " The Privacy Index was improved by  5 percent. The masking level was reduced by   3 dBA."
         " The cost increased by $500.00."},
        {83, 78, 45, 48, 1500, 1000, 0,
         " The Privacy Index was degraded by  5 percent. The masking level was increased by  3 dBA."
         " The cost was reduced by  $500.00."},
        {80, 80, 45, 45, 1000, 1000, 0,
         " The Privacy Index was unchanged. The masking level was unchanged. The cost was unchanged."},
        {80, 85, 45, 45, 1000, 1000, 45,
         " The Privacy Index was improved by  5 percent. The masking level was set to  45 dBA."
         " The cost was unchanged."},
    };
    for (const Case &c : cases) {
        // The record outlives the loop, so the level goal has to be written for each row, zero
        // included.
        d.ModelLevelGoal = c.levelGoal;
        RedesignState s = twoConfigurations(c.pi1, c.pi2, c.ms1, c.ms2, c.c1, c.c2);
        // The first part ends with a space and the tail starts with one, so two spaces are
        // expected between them.
        EXPECT_EQ(ConfigurationNote(d, s, 2),
                  std::string("The configuration was the Redesigned condition: Panel Height=66 inches. ") + c.tail);
        // The note must also be readable from the state, with the same text as the return value.
        EXPECT_EQ(s.ConfigNote(2), ConfigurationNote(d, s, 2));
        // The design has nothing to be compared with, so its note is just its description.
        EXPECT_EQ(ConfigurationNote(d, s, 1), "The configuration was the Original Design");
    }
}

// Success needs the privacy goal reached and a level that is not generally unacceptable. 82 with
// 48 dBA passes although the level is marginally high, while 82 with 51 dBA fails in spite of the
// goal being met.
TEST(RedesignResult, ClosingSentencesAndColours) {
    Bench bench;
    buildDesign(bench.p(), 2);
    bench.p().defaults = limits();
    const Rgb pink{255, 150, 150};
    struct Case {
        Integer pi2, ms2;
        Single c2;
        const char *expected;
        bool success;
    } cases[] = {
        {82, 46, 1500,
         "There was an added cost of $500.00 for the design change.\n The privacy goal of PI= 80 was"
         " achieved.\n The final masking level of 46 dBA is acceptable to most open office occupants.\n"
         " The design change was successful. Print report for details.", true},
        {82, 48, 900,
         "There was a cost savings of $100.00 for the design change.\n The privacy goal of PI= 80 was"
         " achieved.\n The final masking level of 48 dBA is marginally high with reduced acceptability"
         " to most open office occupants.\n The design change was successful. Print report for details.", true},
        {78, 51, 1000,
         "There was no cost for the design change.\n The privacy goal of PI= 80 was not achieved with a"
         " final PI= 78.\n The final masking level of 51 dBA is generally unacceptable to most open"
         " office occupants.\n THE DESIGN CHANGE DID NOT MEET OBJECTIVES. Print report for details.", false},
        {82, 51, 1000,
         "There was no cost for the design change.\n The privacy goal of PI= 80 was achieved.\n The final"
         " masking level of 51 dBA is generally unacceptable to most open office occupants.\n THE DESIGN"
         " CHANGE DID NOT MEET OBJECTIVES. Print report for details.", false},
    };
    for (const Case &c : cases) {
        // Configuration 1 is the same in each row, index 75, 50 dBA and a cost of 1000, so a cost
        // of 900 for the second gives savings of $100.00.
        RedesignState s = twoConfigurations(75, c.pi2, 50, c.ms2, 1000, c.c2);
        // No presets are applied here, so the goal has to be set by hand before the result is
        // worded.
        s.PrivacyGoal = 80;
        ShowRedesignResult(bench.p(), s, 2);
        // The result replaces the statement on the design, and the label gets the same text.
        EXPECT_EQ(s.DesignStatement, c.expected);
        EXPECT_EQ(s.LabNote1, c.expected);
        EXPECT_EQ(*s.labNote1Back, c.success ? bench.p().constants.Colors.LightGreyColor : pink);
    }
    // A run that found no change keeps the statement on the design.
    RedesignState s;
    s.DesignStatement = "You have achieved a Privacy Index of 75.";
    // With configuration 1 as the last one there is no change to describe, so the cost, privacy
    // and masking sentences are left out and only the closing sentence is added.
    ShowRedesignResult(bench.p(), s, 1);
    EXPECT_EQ(s.LabNote1, "You have achieved a Privacy Index of 75.\n THE DESIGN CHANGE DID NOT MEET"
                          " OBJECTIVES. Print report for details.");
    EXPECT_EQ(*s.labNote1Back, pink);
    EXPECT_EQ(*s.labNote1Text, bench.p().constants.Colors.LineColor);
    // A closed listener's office has its own words.
    buildDesign(bench.p(), 9);
    RedesignState closed = twoConfigurations(75, 96, 44, 40, 1000, 1000);
    closed.PrivacyGoal = 95;
    ShowRedesignResult(bench.p(), closed, 2);
    // Only the part that differs by office kind is searched for; the rows above cover the whole
    // wording.
    EXPECT_NE(closed.LabNote1.find(" dBA is acceptable to most closed office occupants."), std::string::npos);
}

}  // namespace
}  // namespace calyx::test::improvement
