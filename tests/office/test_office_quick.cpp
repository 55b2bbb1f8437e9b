// The quick analysis: its goal by office type, the goal text and list line, the trials and
// their limit.
#include <gtest/gtest.h>

#include "core/BandUtils.h"
#include "office/EditorFixture.h"

namespace calyx::test {
namespace {

// The first two tests call the goal, text and list-line functions directly with fixed numbers; the
// others drive the office editor by calling its click handlers. An office goes through
// QuickFixture first, which picks a type and completes the materials, and then each press of
// CmdQuick_Click adds one trial. A trial is read back by its number, counted from 1, through
// QuickPI, QuickMS and QuickLoss, and as one line of ListQuick, whose items count from 0. The
// trials last until Clear or Revert empties them, while Close only hides the frame.
TEST(QuickGoals, ByOfficeTypeAndGoalKind) {
    DefaultFactors f;
    f.OpenAcceptableLevel = 45;
    f.ClosedAcceptableLevel = 40;
    struct Case {
        Integer type;
        bool clearToCeiling, confidential;
        QuickPrivacy privacy;
    };
    const Case cases[] = {
        {1, false, false, QuickPrivacy::Open},  {5, false, false, QuickPrivacy::Open},
        {8, false, false, QuickPrivacy::Open},  {11, false, false, QuickPrivacy::Open},
        {7, false, false, QuickPrivacy::Closed}, {9, false, false, QuickPrivacy::Closed},
        {10, false, false, QuickPrivacy::Closed}, {12, false, false, QuickPrivacy::Closed},
        {6, true, true, QuickPrivacy::Closed},  {6, true, false, QuickPrivacy::Open},
        {6, false, true, QuickPrivacy::Open},
    };
    // Type 6 is the one type listed with the flags set: it is Closed only when the panels reach
    // the ceiling and confidential privacy is wanted, and either flag alone leaves it Open.
    for (const Case &c : cases)
        EXPECT_EQ(quickPrivacyOf(c.type, c.clearToCeiling, c.confidential), c.privacy) << c.type;
    // Kind 1 carries a fraction that the text turns into its complement: 0.05 reads as PI=95 and
    // 0.2 as PI=80. Kinds 2 and 0 both give 4 and carry the acceptable level of the privacy
    // instead, 40 for closed and 45 for open.
    EXPECT_EQ(quickGoal(QuickPrivacy::Closed, 1, f), (QuickGoal{1, 0.05f, 0}));
    EXPECT_EQ(quickGoal(QuickPrivacy::Open, 1, f), (QuickGoal{2, 0.2f, 0}));
    EXPECT_EQ(quickGoal(QuickPrivacy::Closed, 2, f), (QuickGoal{4, 0, 40}));
    EXPECT_EQ(quickGoal(QuickPrivacy::Open, 0, f), (QuickGoal{4, 0, 45}));
    EXPECT_EQ(quickGoalText(1, quickGoal(QuickPrivacy::Closed, 1, f), "NORMAL"),
              "The privacy goal is PI=95 with the spectrum shape of  NORMAL.  * means background level.");
    EXPECT_EQ(quickGoalText(1, quickGoal(QuickPrivacy::Open, 1, f), "X"),
              "The privacy goal is PI=80 with the spectrum shape of  X.  * means background level.");
    EXPECT_EQ(quickGoalText(2, quickGoal(QuickPrivacy::Open, 2, f), "X"),
              "The privacy goal is MS=45 with the spectrum shape of  X.  * means background level.");
}

TEST(QuickGoals, ListLine) {
    // The loss goes to one decimal with halves to even before it is shown.
    EXPECT_EQ(quickListLine(1, 85, 23.25f, 44, false), "   1    85       23.2      44");
    // Here the tie goes up, 7.75 to 7.8, where 23.25 went down to 23.2. The gaps between columns
    // are fixed, so a two-digit trial number pushes the rest of the line along by one.
    EXPECT_EQ(quickListLine(12, 100, 7.75f, 40, true), "   12    100       7.8      40*");
    EXPECT_EQ(quickListLine(3, 0, 0, 0, false), "   3    0       0.0      0");
}

struct QuickFixture : EditorFixture {
    OfficeEditor &ready(int type) {
        OfficeEditor &e = openWithType(type);
        completeMaterials();
        e.CmdMatDone_Click();
        return e;
    }
};

TEST(QuickAnalysis, ListsTrialsAndRepeatsThemExactly) {
    QuickFixture f;
    OfficeEditor &e = f.ready(3);
    e.CmdQuick_Click();
    ASSERT_EQ(e.QuickCount, 1);
    EXPECT_TRUE(e.FramQuick.visible);
    EXPECT_EQ(e.FramQuick.top, 50);
    EXPECT_EQ(e.FramQuick.left, 10);
    EXPECT_GT(e.QuickPI(1), 0);
    EXPECT_GT(e.QuickLoss(1), 0);
    EXPECT_EQ(e.ListQuick.items.size(), 1u);
    EXPECT_EQ(e.ListQuick.index, 0);
    EXPECT_EQ(e.LabNote.text.rfind("Critical Path: ", 0), 0u);
    EXPECT_GT(e.LabNote.text.size(), std::string("Critical Path: ").size());
    const DefaultFactors &d = f.program.defaults;
    EXPECT_EQ(e.LabQuick.text, quickGoalText(d.QuickGoalKind, quickGoal(QuickPrivacy::Open, d.QuickGoalKind, d),
                                             f.program.maskingSpectra.SpecName(d.QuickSpectrumChoice)));
    // Nothing changed: the same numbers again, the fixed spectrum unchanged.
    const BandSpectrum shape = d.QuickSpectrum;
    e.CmdQuick_Click();
    EXPECT_EQ(e.QuickPI(2), e.QuickPI(1));
    EXPECT_EQ(e.QuickMS(2), e.QuickMS(1));
    EXPECT_EQ(e.QuickLoss(2), e.QuickLoss(1));
    // The first four characters are three blanks and the one-digit trial number, so the rest of
    // the two lines must match exactly.
    EXPECT_EQ(e.ListQuick.items[1].substr(4), e.ListQuick.items[0].substr(4));
    EXPECT_EQ(e.ListQuick.index, 1);
    // d refers to the live defaults while shape is a copy taken before the second trial, so a
    // change made by the analysis would show here.
    EXPECT_EQ(d.QuickSpectrum, shape);
    // The analysis committed the window's design and took it back into the working copy.
    EXPECT_EQ(f.program.design.OfficeType, 3);
    // A wider office analyses differently.
    e.set(e.HScrWid, 150);
    e.CmdQuick_Click();
    EXPECT_NE(e.QuickLoss(3), e.QuickLoss(1));
    e.CmdQuickClose_Click();
    EXPECT_FALSE(e.FramQuick.visible);
    EXPECT_EQ(e.ListQuick.items.size(), 3u);
}

TEST(QuickAnalysis, TwentyTrialsThenTheLimit) {
    QuickFixture f;
    OfficeEditor &e = f.ready(1);
    for (int i = 0; i < 20; ++i) e.CmdQuick_Click();
    ASSERT_EQ(e.QuickCount, 20);
    EXPECT_TRUE(f.messages().shown.empty());
    e.CmdQuick_Click();
    // The twenty-first press is refused: it shows the message and adds neither a count nor a line.
    EXPECT_EQ(e.QuickCount, 20);
    EXPECT_EQ(e.ListQuick.items.size(), 20u);
    ASSERT_EQ(f.messages().shown.size(), 1u);
    EXPECT_EQ(f.messages().shown[0].text,
              "The maximimum number of Quick Analyses have been done. Press Clear to start again.");
    EXPECT_EQ(f.messages().shown[0].title, "Test Limit");
    EXPECT_EQ(f.messages().shown[0].icon, MsgIcon::Information);
    e.CmdQuickClr_Click();
    EXPECT_EQ(e.QuickCount, 0);
    EXPECT_TRUE(e.ListQuick.items.empty());
    // Clearing resets the stored results as well as the count; trial 5 had been run.
    EXPECT_EQ(e.QuickPI(5), 0);
    EXPECT_FALSE(e.FramQuick.visible);
    e.CmdQuick_Click();
    EXPECT_EQ(e.QuickCount, 1);
}

TEST(QuickAnalysis, ClearPanelOfficeAsksForConfidentialPrivacy) {
    QuickFixture f;
    OfficeEditor &e = f.ready(6);
    // The answer is queued before the press because the question comes up during it.
    f.messages().answers = {MsgAnswer::Yes};
    e.CmdQuick_Click();
    ASSERT_EQ(f.messages().shown.size(), 1u);
    EXPECT_EQ(f.messages().shown[0].text, "Do you want Confidential Privacy between offices?");
    EXPECT_EQ(f.messages().shown[0].title, "Privacy Choice");
    EXPECT_EQ(f.messages().shown[0].buttons, MsgButtons::YesNo);
    // The separating clear panel below the ceiling: no question.
    e.set(e.HScrSepPan2, f.program.temp.TempSuspendedHeight - 20);
    e.CmdQuick_Click();
    // The messages accumulate over both presses, so a count still at 1 means that the second asked
    // nothing.
    EXPECT_EQ(f.messages().shown.size(), 1u);
}

TEST(QuickAnalysis, BackgroundLevelIsTheLeastMaskingListed) {
    QuickFixture f;
    // A masking-level goal far below the background.
    f.program.defaults.QuickGoalKind = 2;
    f.program.defaults.OpenAcceptableLevel = 5;
    OfficeEditor &e = f.ready(1);
    e.CmdQuick_Click();
    BandSpectrum background;
    for (int b = 22; b <= 39; ++b) background(b) = f.program.maskingSpectra.SpecBackground(b);
    const float B = CalcDBA(f.program.constants, 22, 39, background);
    // Type 1 is open, so its goal level is 5. The trial lists the background's own level instead,
    // and the star marks that.
    EXPECT_EQ(e.QuickMS(1), toInteger(B));
    EXPECT_EQ(e.ListQuick.items[0].back(), '*');
}

TEST(QuickAnalysis, RevertEmptiesTheList) {
    QuickFixture f;
    OfficeEditor &e = f.ready(1);
    e.CmdQuick_Click();
    e.CmdRevert_Click();
    EXPECT_TRUE(e.ListQuick.items.empty());
    EXPECT_EQ(e.QuickPI(1), 0);
    EXPECT_EQ(e.QuickCount, 0);
    EXPECT_FALSE(e.FramQuick.visible);
}

}  // namespace
}  // namespace calyx::test
