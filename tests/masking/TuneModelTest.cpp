// The model masking window without a screen: activation, the option groups and the entry
// box, the fixed-spectrum chooser, the Tune command's notes and ratings, and the commit with
// its questions and price.

#include <gtest/gtest.h>

#include "MaskingFixture.h"
#include "core/DesignFile.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "masking/TuneModel.h"
#include "masking/TuneRatings.h"
#include "metrics/Speech.h"
#include "metrics/SpeechWeighted.h"
#include "support/TempFolder.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

// Holds a program and the model window's logic working on it, so a test can fill in the design,
// open the window and then call the handlers a user's clicks would reach. Handlers write to the
// temporary record and to public control fields, which the tests read back. Nothing here opens the
// window by itself: design settings have to be in place before open(), because activation copies
// them into the temporary record.
struct TuneFixture {
    MaskingProgram fx;
    // Built from fx.p, so fx must stay declared above it; members are constructed in the order of
    // declaration.
    TuneModel m{fx.p};
    TuneFixture() {}
    void open() { m.activate(); }
    // Types a value into the entry box the way a user does: focus, text, leaving it.
    void type(const std::string &text) {
        // A fatal assertion needs a function returning void, and it leaves type() alone, so the
        // calling test would go on with its next line.
        ASSERT_TRUE(m.FramData.Visible);
        // Getting the focus loads the current value into the box, so it has to come before the
        // text is assigned or it would overwrite what was typed. Leaving the box then limits the
        // value, stores it and closes the frame.
        m.walkGotFocus();
        m.DatWalk = text;
        m.walkLostFocus();
    }
    // The window's working values. They reach the design through done(), so a test of an
    // uncommitted change has to look here.
    TempDesignRecord &t() { return fx.p.temp; }
};

// ---- activation --------------------------------------------------------------------------------

TEST(TuneWindow, OpensANewDesignWithTheDefaultVoiceBackgroundGoalAndShape) {
    // The talker's room picks the default goal: an open one gets goal 2 with an index of 0.2, a
    // closed one goal 1 with 0.05. The label shows the same goal as privacy, (1 - 0.2) * 100 = 80
    // or (1 - 0.05) * 100 = 95.
    for (bool talkerOpen : {true, false}) {
        TuneFixture f;
        f.fx.p.design.TalkerOpen = talkerOpen;
        f.fx.p.design.ClientInfo(1) = "ACME";
        f.fx.p.design.DesignTitle = "OFFICE.DSG";
        f.open();
        // Voices are numbered by sex, three vocal efforts each: (sex - 1) * 3 + vocal. Voice 2 is
        // therefore sex 1 with effort 2, as the next two checks expect.
        EXPECT_EQ(f.t().TempModelVoice, 2);
        EXPECT_EQ(f.m.OptSex, 1);
        EXPECT_EQ(f.m.OptVocal, 2);
        EXPECT_EQ(f.t().TempModelBackgroundKind, 1);
        EXPECT_EQ(f.t().TempModelBackground(22), 34.3f);
        EXPECT_FLOAT_EQ(f.t().TempModelBackgroundLevel, 38.0f);
        EXPECT_EQ(f.m.TypicalLevel, 38);
        EXPECT_EQ(f.m.OptBack, 1);
        EXPECT_EQ(f.m.LabBack(1), "38");
        EXPECT_EQ(f.t().TempModelPrivacyGoal, talkerOpen ? 2 : 1);
        EXPECT_FLOAT_EQ(f.t().TempModelAIGoal, talkerOpen ? 0.2f : 0.05f);
        EXPECT_EQ(f.m.OptTune, talkerOpen ? 2 : 1);
        EXPECT_EQ(f.m.LabTune(talkerOpen ? 2 : 1), talkerOpen ? "PI=80" : "PI=95");
        EXPECT_EQ(f.m.OptSpec, 2);
        EXPECT_FALSE(f.m.LabFixedVisible);
        EXPECT_EQ(f.m.Caption, "DESIGN SOUND MASKING SPECTRUM FOR ACME  Current File: OFFICE.DSG");
        EXPECT_EQ(f.m.LstSpec, (std::vector<std::string>{"Standard Open Office", "Soft"}));
        EXPECT_FALSE(f.m.CmdDone.Enabled);
        EXPECT_FALSE(f.m.CmdPrt.Enabled);
        EXPECT_FALSE(f.m.CmdPrtAll.Enabled);
        // Tuning all shapes is off on opening although the single Tune is on. A finished Tune, a
        // left entry box or a chosen spectrum turns it on.
        EXPECT_FALSE(f.m.CmdTuneAll.Enabled);
        EXPECT_TRUE(f.m.CmdPrtScr.Enabled);
        EXPECT_TRUE(f.m.CmdTuneOne.Enabled);
        EXPECT_FALSE(f.m.PicTuneVisible);
        EXPECT_FALSE(f.m.FramSpec.Visible);
        EXPECT_EQ(f.m.PicWSFile, "WS01.bmp");
        EXPECT_TRUE(f.m.FormActive);
        EXPECT_TRUE(f.m.CancelExit);
    }
    TuneFixture none;
    none.open();
    EXPECT_EQ(none.m.Caption, "DESIGN SOUND MASKING SPECTRUM FOR   Current File: NONE");
}

// The voice splits back into its two option groups: 6 gives sex 2 and effort 3, 4 gives sex 2 and
// effort 1. A stored index of 0.15 is labelled with the bare number 85, whereas a value typed into
// the entry box gets "PI=" in front. Goal 5 takes its label from the background, 40 dBA, and not
// from the stored level of 0.
TEST(TuneWindow, OpensStoredSettingsUnchangedWithTheLevelFromTheStoredBackground) {
    struct Case { int16_t voice; int sex, vocal; int16_t goal; float ai; int16_t level; int labIndex; const char *lab; };
    const Case cases[] = {
        {6, 2, 3, 3, 0.15f, 0, 3, "85"},
        {4, 2, 1, 4, 0.0f, 45, 4, "45 dBA"},
        {1, 1, 1, 5, 0.2f, 0, 5, "40 dBA"},
    };
    for (const auto &c : cases) {
        TuneFixture f;
        auto &d = f.fx.p.design;
        d.ModelVoice = c.voice;
        d.ModelBackgroundKind = 3;
        d.ModelBackground = spectrumOf(kTypical, 2.0f);  // 40 dBA
        d.ModelBackgroundLevel = 99;                     // recomputed from the spectrum
        d.ModelPrivacyGoal = c.goal;
        d.ModelAIGoal = c.ai;
        d.ModelLevelGoal = c.level;
        // A stored number other than 0 means a fixed spectrum, so option 1 is selected and the
        // name of spectrum 2 is shown; 0 stands for the automatic shape.
        d.ModelSpectrumChoice = 2;
        f.open();
        EXPECT_EQ(f.m.OptSex, c.sex);
        EXPECT_EQ(f.m.OptVocal, c.vocal);
        EXPECT_EQ(f.m.OptBack, 3);
        EXPECT_EQ(f.m.LabBack(3), "40");
        EXPECT_FLOAT_EQ(f.t().TempModelBackgroundLevel, 40.0f);
        EXPECT_EQ(f.t().TempModelBackground(22), 36.3f);
        EXPECT_EQ(f.m.OptTune, c.goal);
        EXPECT_EQ(f.m.LabTune(c.labIndex), c.lab);
        EXPECT_EQ(f.m.OptSpec, 1);
        EXPECT_TRUE(f.m.LabFixedVisible);
        EXPECT_EQ(f.m.LabFixed, "Soft");
    }
}

// ---- entry box ------------------------------------------------------------------------------

TEST(TuneWindow, WalkawayAndMeasuredEntriesSetTheShiftedTypicalBackground) {
    // Kind 2 turns a distance into a level, and kind 3 takes the level itself. Distances outside 6
    // to 75 are not pulled to the nearest limit: 5 gives 55 where 6 gives 54, and 76 gives 32
    // where 75 gives 33. Levels are pulled to 27 or 45. Empty text counts as a number below the
    // range, and 33.5 rounds to 34.
    struct Case { int kind; const char *typed; float level; };
    const Case cases[] = {
        {2, "5", 55},  {2, "6", 54},  {2, "10", 50}, {2, "20", 44}, {2, "30", 40}, {2, "50", 36},
        {2, "75", 33}, {2, "76", 32}, {2, "", 55},   {2, "999999", 32}, {2, "-999999", 55},
        {3, "20", 27}, {3, "46", 45}, {3, "50", 45}, {3, "", 27},   {3, "33.5", 34}, {3, "40", 40},
        {3, "70000", 45},
    };
    for (const auto &c : cases) {
        TuneFixture f;
        f.open();
        f.m.clickBack(c.kind);
        EXPECT_EQ(f.m.FocusRequest, "DatWalk");
        f.type(c.typed);
        EXPECT_FLOAT_EQ(f.t().TempModelBackgroundLevel, c.level) << c.kind << " " << c.typed;
        EXPECT_EQ(f.m.LabBack(c.kind), std::to_string(static_cast<int>(c.level)));
        // Samples the first band, a middle one and the last of the table, whose index 0 is band
        // 22. The whole typical spectrum of 38 dBA is shifted by one amount: 20 feet gives 44, so
        // band 22 becomes 34.3 + 6 = 40.3.
        for (int b : {22, 30, 39})
            EXPECT_FLOAT_EQ(f.t().TempModelBackground(b), kTypical[b - 22] + c.level - 38.0f) << c.typed;
        EXPECT_FALSE(f.m.FramData.Visible);
        EXPECT_TRUE(f.m.CmdTuneOne.Enabled);
        EXPECT_TRUE(f.m.CmdTuneAll.Enabled);
        EXPECT_EQ(f.m.FocusRequest, "CmdTuneOne");
    }
}

TEST(TuneWindow, PrivacyIndexAndMaskingLevelEntriesAreHeldToTheirLimits) {
    // An index goal is kept as (100 - PI) / 100, so 94 becomes 0.06, after limiting to 50 to 99.
    // Colours change at 95, 80 and 60, and each boundary value belongs to the better class. A
    // level goal is limited to 40 to 50 and sets the index goal to 0, replacing the default that
    // activation gave it. Halves round to the even number: 44.5 gives 44, while 33.5 in the
    // background box gives 34.
    struct Case { int goal; const char *typed; float ai; int16_t level; const char *lab; Rgb back, text; };
    const Rgb grey = kButtonGrey;
    const Case cases[] = {
        {3, "100", 0.01f, 0, "PI=99", kCyan, kBlack},  {3, "49", 0.5f, 0, "PI=50", kRed, kYellow},
        {3, "95", 0.05f, 0, "PI=95", kCyan, kBlack},   {3, "94", 0.06f, 0, "PI=94", kGreen, kBlack},
        {3, "80", 0.2f, 0, "PI=80", kGreen, kBlack},   {3, "79", 0.21f, 0, "PI=79", kYellow, kBlack},
        {3, "60", 0.4f, 0, "PI=60", kYellow, kBlack},  {3, "59", 0.41f, 0, "PI=59", kRed, kYellow},
        {3, "99999", 0.01f, 0, "PI=99", kCyan, kBlack},
        {4, "60", 0, 50, "50 dBA", grey, kBlack},      {4, "30", 0, 40, "40 dBA", grey, kBlack},
        {4, "44.5", 0, 44, "44 dBA", grey, kBlack},
    };
    for (const auto &c : cases) {
        TuneFixture f;
        f.open();
        f.m.clickTune(c.goal);
        f.type(c.typed);
        EXPECT_FLOAT_EQ(f.t().TempModelAIGoal, c.ai) << c.typed;
        EXPECT_EQ(f.t().TempModelLevelGoal, c.level) << c.typed;
        EXPECT_EQ(f.m.LabTune(c.goal), c.lab) << c.typed;
        EXPECT_EQ(f.m.OptTune3Back, c.back) << c.typed;
        EXPECT_EQ(f.m.OptTune3Fore, c.text) << c.typed;
    }
    // A level goal below the background level becomes the background level.
    TuneFixture f;
    // Kind 3 makes activation take the stored spectrum, 38 + 6 = 44 dBA. The 42 typed below lies
    // inside the 40 to 50 limits, so it is the comparison with the background that raises it.
    f.fx.p.design.ModelBackgroundKind = 3;
    f.fx.p.design.ModelBackground = spectrumOf(kTypical, 6.0f);  // 44 dBA
    f.open();
    f.m.clickTune(4);
    f.type("42");
    EXPECT_EQ(f.t().TempModelLevelGoal, 44);
    // Another goal gives the fixed-index option its plain colours back.
    f.m.clickTune(3);
    f.type("59");
    // Checked first so that the return to grey below is a real change and not the colour the
    // option had from the start.
    EXPECT_EQ(f.m.OptTune3Back, kRed);
    f.m.clickTune(1);
    EXPECT_EQ(f.m.OptTune3Back, kButtonGrey);
    EXPECT_EQ(f.m.OptTune3Fore, kBlack);
}

TEST(TuneWindow, EntryBoxPromptsShowsTheCurrentValueAndFiltersTypedCharacters) {
    TuneFixture f;
    // The frame caption below is the one for an open listener's office.
    f.fx.p.design.ListenerOpen = true;
    f.open();
    f.m.clickTune(4);
    EXPECT_EQ(f.m.FramData.Caption, "Masking Level Goal for Open Offices");
    EXPECT_EQ(f.m.LabWalk,
              "Enter desired masking sound level dBA. Generally acceptable levels are less than 47. "
              "Unacceptable levels are above 50.");
    EXPECT_EQ(f.m.FramData.Place, (Box{1260, 1260, 5500, 1250}));
    EXPECT_EQ(f.m.LabWalkHeight, 870);
    f.type("45");
    f.m.clickTune(4);
    // Focus refills the box from the stored level goal, so reopening it and leaving at once keeps
    // 45 and does not fall back to the lower limit.
    f.m.walkGotFocus();
    EXPECT_EQ(f.m.DatWalk, "45");  // the goal it serves
    EXPECT_FALSE(f.m.CmdTuneOne.Enabled);
    EXPECT_FALSE(f.m.CmdTuneAll.Enabled);
    // Enter ends the entry as leaving the box does: the Tune button comes back on and is asked to
    // take the focus.
    f.m.walkEnter();
    EXPECT_TRUE(f.m.CmdTuneOne.Enabled);
    EXPECT_EQ(f.m.FocusRequest, "CmdTuneOne");

    f.m.clickBack(2);
    EXPECT_EQ(f.m.FramData.Caption, "Walkaway Distance, Feet");
    EXPECT_EQ(f.m.LabWalk, "Enter distance at which conversation cannot be understood (6 to 75 feet).");
    f.m.walkGotFocus();
    EXPECT_EQ(f.m.DatWalk, "");  // the distance is not kept
    f.m.clickTune(3);
    EXPECT_EQ(f.m.FramData.Caption, "Privacy Index Goal");
    EXPECT_EQ(f.m.LabWalk, "Enter desired Privacy Index (50 to 99)");

    // The filter judges the whole text as it would stand after a key press. Empty text has to pass
    // so that the box can be cleared, and a trailing blank is tolerated. type() assigns the text
    // directly and bypasses this filter, which is how the limit tests can enter a negative number.
    struct Typed { const char *text; bool ok; };
    for (const auto &t : {Typed{"45", true}, Typed{"4.5", true}, Typed{"", true}, Typed{"45a", false},
                          Typed{"-", false}, Typed{"45 ", true}})
        EXPECT_EQ(f.m.walkAccepts(t.text), t.ok) << t.text;
}

// ---- option groups -------------------------------------------------------------------------

TEST(TuneWindow, EveryChangeOfAnInputHidesTheResultsAndDisablesDoneAndPrinting) {
    TuneFixture f;
    f.open();
    f.m.tuneCommand();
    ASSERT_TRUE(f.m.CmdDone.Enabled);
    ASSERT_TRUE(f.m.PicTuneVisible);
    // Some of these clicks repeat the option already selected, such as background 1 and the
    // automatic shape. Results are hidden all the same: a click counts as a change without
    // comparing old and new values.
    std::vector<std::function<void()>> changes = {
        [&] { f.m.clickSex(2); }, [&] { f.m.clickVocal(3); }, [&] { f.m.clickBack(1); },
        [&] { f.m.clickTune(2); }, [&] { f.m.clickSpec(2); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Tuned again on each pass, because the previous change has already hidden everything;
        // without it the later checks would pass whatever their click did.
        f.m.tuneCommand();
        changes[i]();
        EXPECT_FALSE(f.m.CmdDone.Enabled) << i;
        EXPECT_FALSE(f.m.FramPrintEnabled) << i;
        EXPECT_FALSE(f.m.PicTuneVisible) << i;
        EXPECT_FALSE(f.m.FramRating.Visible) << i;
    }
    // The voice follows the options.
    f.m.clickSex(2);
    // Sex 2 with effort 3 gives voice (2 - 1) * 3 + 3 = 6. The speech spectrum and level must be
    // renewed with the number, since the Tune command's ratings use them.
    f.m.clickVocal(3);
    EXPECT_EQ(f.t().TempModelVoice, 6);
    BandSpectrum speech;
    float level = 0;
    SetSpeechSpectrum(f.fx.p.constants, 6, speech, level);
    EXPECT_EQ(f.t().TempModelSpeech(30), speech(30));
    EXPECT_FLOAT_EQ(f.t().TempModelSpeechLevel, level);
}

// Setting an option during activation can raise its click handler, which would open the entry box
// or overwrite a stored goal. FormActive keeps the handlers out until activation is finished. The
// window is not opened here, so the goal is still the 0 of an empty temporary record.
TEST(TuneWindow, HandlersDoNothingWhileActivationSetsTheControls) {
    TuneFixture f;
    f.m.FormActive = false;
    f.m.clickTune(4);
    f.m.clickBack(2);
    f.m.clickSpec(1);
    EXPECT_FALSE(f.m.FramData.Visible);
    EXPECT_FALSE(f.m.FramSpec.Visible);
    EXPECT_EQ(f.t().TempModelPrivacyGoal, 0);
}

TEST(TuneWindow, EnterMovesFromTheGoalToTheVoiceAndFromTheVoiceToTune) {
    TuneFixture f;
    f.fx.p.design.ModelVoice = 5;  // female normal
    f.open();
    f.m.enterOnTune();
    EXPECT_EQ(f.m.FocusRequest, "OptVocal2");
    // Emptied so that a request left from the step before cannot be mistaken for a new one.
    f.m.FocusRequest.clear();
    // Enter must not send the focus to a disabled button, so with Tune off the request stays
    // empty.
    f.m.CmdTuneOne.Enabled = false;
    f.m.enterOnVocal();
    EXPECT_EQ(f.m.FocusRequest, "");
    f.m.CmdTuneOne.Enabled = true;
    f.m.enterOnVocal();
    EXPECT_EQ(f.m.FocusRequest, "CmdTuneOne");
}

// ---- chooser ----------------------------------------------------------------------------------

TEST(TuneWindow, ChooserListsNamedSpectraAndChoosesByNumber) {
    TuneFixture f;
    auto &ms = f.fx.p.maskingSpectra;
    // The name "Empty" marks an unused slot, which the list leaves out. List positions and
    // spectrum numbers therefore differ after the gap: positions 0, 1, 2 and 3 stand for numbers
    // 1, 2, 4 and 5.
    ms.SpecName(3) = "Empty";
    ms.SpecName(4) = "Fourth";
    ms.SpecLevel(4) = spectrumOf(kStandard, -5.0f);
    ms.SpecName(5) = "Fifth";
    f.open();
    EXPECT_EQ(f.m.LstSpec, (std::vector<std::string>{"Standard Open Office", "Soft", "Fourth", "Fifth"}));
    f.m.clickSpec(1);
    EXPECT_TRUE(f.m.FramSpec.Visible);
    EXPECT_TRUE(f.m.LabFixedVisible);
    // Both Tune commands stay off while the chooser is open, so no design can run on a shape that
    // has not been confirmed.
    EXPECT_FALSE(f.m.CmdTuneOne.Enabled);
    EXPECT_FALSE(f.m.CmdTuneAll.Enabled);
    f.m.specListGotFocus();
    // The choice already names a spectrum here, yet that is not enough to confirm it:
    // pickSpectrum() looks at the preview, which a click in the list fills.
    EXPECT_EQ(f.t().TempModelSpectrumChoice, 2);
    EXPECT_EQ(f.m.LabFNote, "Click on preferred spectrum shape. Then Click on CHOOSE. Do not pick an empty spectrum.");
    // Choose before any entry was clicked: the preview level is still 0.
    f.m.pickSpectrum();
    ASSERT_EQ(f.fx.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.fx.ui.messages.shown[0].text, "You have chosen an empty or invalid spectrum. Try another.");
    EXPECT_EQ(f.fx.ui.messages.shown[0].title, "Masking Spectrum");
    EXPECT_EQ(f.fx.ui.messages.shown[0].icon, MsgIcon::Exclamation);
    // A refused choice leaves the chooser open for another try.
    EXPECT_TRUE(f.m.FramSpec.Visible);

    f.m.specListClick(2);
    EXPECT_EQ(f.t().TempModelSpectrumChoice, 4);
    EXPECT_EQ(f.m.LabFNote, "The spectrum levels in the database will be changed by the program.");
    // The preview is the spectrum as stored, before the Tune command alters its levels. The
    // standard shape is 47 dBA, so 5 dB less gives the 42 expected next.
    EXPECT_FLOAT_EQ(f.m.PreviewSpectrum(22), 37.5f);
    EXPECT_FLOAT_EQ(f.m.PreviewLevel, 42.0f);
    EXPECT_EQ(f.m.PicSpectrum.drawing().size(), 16u + 6u + 17u);
    EXPECT_EQ(f.m.SpecFrameTexts.size(), 15u);
    f.m.specListClick(1);
    EXPECT_EQ(f.m.SpecFrameTexts.size(), 15u);  // the same labels again
    // Goes back to number 4, since the click just before made another spectrum the current choice.
    f.m.specListClick(2);
    f.m.pickSpectrum();
    EXPECT_EQ(f.m.LabFixed, "Fourth");
    EXPECT_FALSE(f.m.FramSpec.Visible);
    EXPECT_TRUE(f.m.CmdTuneOne.Enabled);
    EXPECT_TRUE(f.m.CmdTuneAll.Enabled);
    EXPECT_FALSE(f.m.CmdDone.Enabled);
    EXPECT_FALSE(f.m.FramPrintEnabled);

    // A spectrum at or below 35 dBA is refused.
    ms.SpecLevel(5) = spectrumOf(kStandard, -12.0f);  // 35 dBA
    f.m.clickSpec(1);
    // Position 3 is number 5 because of the gap. Its level is 47 - 12 = 35, exactly on the limit,
    // which shows that the limit itself is refused.
    f.m.specListClick(3);
    f.m.pickSpectrum();
    EXPECT_EQ(f.fx.ui.messages.shown.size(), 2u);
    EXPECT_TRUE(f.m.FramSpec.Visible);
}

// Cancelling closes the frame but leaves option 1 selected without a confirmed spectrum, so Tune
// has to stay off. The automatic shape needs no confirmation: it sets the choice back to 0 and
// turns Tune on again.
TEST(TuneWindow, CancelledChooserLeavesTuneOffUntilTheAutomaticShapeIsChosen) {
    TuneFixture f;
    f.open();
    f.m.clickSpec(1);
    f.m.cancelChooser();
    EXPECT_FALSE(f.m.FramSpec.Visible);
    EXPECT_FALSE(f.m.CmdTuneOne.Enabled);
    EXPECT_EQ(f.m.OptSpec, 1);
    f.m.clickSpec(2);
    EXPECT_TRUE(f.m.CmdTuneOne.Enabled);
    EXPECT_EQ(f.t().TempModelSpectrumChoice, 0);
    EXPECT_FALSE(f.m.LabFixedVisible);
}

// ---- the Tune command -------------------------------------------------------------------------

TEST(TuneCommand, DesignsRatesAndListsTheMaskingWithTheNote) {
    TuneFixture f;
    f.fx.p.design.ModelSpeechLoss = 145;  // 14.5 dB: 14 whole
    f.fx.p.design.ModelNIC = 12;
    f.open();
    std::vector<size_t> drawn;
    // The command calls processEvents while it works, so the hook can note how much of the graph
    // exists at each call.
    f.m.processEvents = [&] { drawn.push_back(f.m.PicTune.drawing().size()); };
    f.m.tuneCommand();
    const auto &t = f.t();
    // The graph grew while the design ran.
    ASSERT_GT(drawn.size(), 3u);
    EXPECT_LT(drawn.front(), drawn.back());
    EXPECT_TRUE(f.m.PicTuneVisible);
    EXPECT_TRUE(f.m.FramRating.Visible && f.m.FramLoss.Visible && f.m.FramLevel.Visible);
    EXPECT_EQ(f.m.FramLevel.Place, TuneModel::kFramLevel);
    EXPECT_EQ(f.m.SurfaceTexts.back().text, "Frequency");
    // Ratings.
    EXPECT_GT(t.TempModelMaskingLevel, t.TempModelBackgroundLevel);
    EXPECT_EQ(f.m.ListSpectrum[0], "Masking Spectrum");
    EXPECT_EQ(f.m.ListSpectrum.size(), 24u);
    // The bands below the designed range repeat the level of band 22, and band 40 continues the
    // line through the last two: with 32 in band 38 and 30 in band 39 it would be 28.
    for (int b = 14; b <= 21; ++b) EXPECT_EQ(t.TempModelMasking(b), t.TempModelMasking(22)) << b;
    EXPECT_FLOAT_EQ(t.TempModelMasking(40), 2 * t.TempModelMasking(39) - t.TempModelMasking(38));
    EXPECT_EQ(f.m.DatESL.Caption, std::to_string(t.TempEffectiveSpeechLoss));
    EXPECT_EQ(f.m.DatSL.Caption, "14");
    // The potential is the NC40 rating, kept as text and read back as a number, plus the NIC of
    // 12: a rating of 35 would give 47.
    EXPECT_EQ(t.TempSpeechPrivacyPotential, toInteger(typedValue(t.TempNC40Rating) + 12));
    EXPECT_EQ(f.m.DatNIC.Caption, "12");
    EXPECT_EQ(f.m.DatSPP.Caption, std::to_string(t.TempSpeechPrivacyPotential));
    EXPECT_EQ(f.m.DatNC40.Caption, t.TempNC40Rating);
    EXPECT_EQ(f.m.DatRC.Caption, t.TempRCRating);
    EXPECT_GT(t.TempZwickerLoudness, 0.0f);
    EXPECT_FALSE(f.m.DatSII.Caption.empty());
    // Works out the index independently: speech level less the weighted loss and the weighted
    // masking, over a span of 30 dB. If 6 dB remain, a is 0.2 and the estimated privacy index is
    // 80.
    const float a = (t.TempModelSpeechLevel - SpeechWeightedLoss(f.fx.p.constants, t.TempModelAttenuation) -
                     t.TempModelWeightedMasking) / 30.0f;
    // This estimate goes straight into the design record when Tune runs, without waiting for
    // done().
    EXPECT_EQ(f.fx.p.design.EstimatedPrivacyIndex, toInteger((1.0f - a) * 100.0f));
    EXPECT_EQ(f.m.DatEPI.Caption, std::to_string(f.fx.p.design.EstimatedPrivacyIndex));
    // Note: the acceptability of the level (open office: 46/50), the loss gained, definitions.
    const std::string expected =
        AcceptabilityNote(t.TempModelMaskingLevel, 46, 50) + " The masking increased the sound loss by" +
        numberText(t.TempEffectiveSpeechLoss - 14) + " dB.\n Click on any rating for a definition.";
    EXPECT_EQ(f.m.LabNote, expected);
    // Buttons.
    EXPECT_TRUE(f.m.CmdDone.Enabled);
    EXPECT_TRUE(f.m.FramPrintEnabled);
    EXPECT_TRUE(f.m.CmdPrt.Enabled);
    EXPECT_TRUE(f.m.CmdTuneAll.Enabled);
    EXPECT_TRUE(f.m.CmdCancel.Enabled);
    // Printing the comparison stays off after a single Tune, because no comparison has been made.
    EXPECT_FALSE(f.m.CmdPrtAll.Enabled);
    EXPECT_TRUE(f.m.ListSpectrumEnabled);
    EXPECT_TRUE(f.m.OptionsEnabled);
    EXPECT_FALSE(f.m.Running);
    EXPECT_EQ(f.m.FocusRequest, "ListSpectrum");
}

TEST(TuneCommand, AnnouncesTheGoalAndDisablesTheCommandsWhileTheDesignRuns) {
    TuneFixture f;
    f.fx.p.design.ModelPrivacyGoal = 3;
    f.fx.p.design.ModelAIGoal = 0.33f;
    f.open();
    std::string noteDuring;
    // Starts true and is combined at each call, so one moment with a command enabled turns it
    // false for good. Had the hook not been called at all, the note would still be empty and its
    // check would fail.
    bool disabled = true;
    f.m.processEvents = [&] {
        noteDuring = f.m.LabNote;
        disabled = disabled && !f.m.CmdDone.Enabled && !f.m.CmdCancel.Enabled && !f.m.CmdTuneOne.Enabled &&
                   !f.m.CmdTuneAll.Enabled && !f.m.FramPrintEnabled && !f.m.OptionsEnabled && f.m.Running;
    };
    f.m.tuneCommand();
    // The goal is announced as privacy: (1 - 0.33) * 100 = 67.
    EXPECT_EQ(noteDuring, "The masking spectrum is being set to a fixed Privacy Index of 67.");
    EXPECT_TRUE(disabled);
    // A close asked for while it ran waited for its end.
    f.m.processEvents = [&] { EXPECT_FALSE(f.m.closeRequest()); };
    // A second run is needed to ask for the close from inside it. The request is refused at that
    // moment but remembered in CloseRequested.
    f.m.tuneCommand();
    EXPECT_TRUE(f.m.CloseRequested);
}

TEST(TuneCommand, MaskingEqualToTheBackgroundIsNotUsedOrNotNeeded) {
    struct Case { int16_t goal; float ai; const char *lead; };
    // Goal 5 asks for no masking beyond the background. An index of 0.99 is a privacy of 1, which
    // the background alone already provides. Both end with masking equal to the background but
    // need different wording.
    const Case cases[] = {{5, 0.2f, "Sound masking was not used."}, {3, 0.99f, "Sound masking is not needed."}};
    for (const auto &c : cases) {
        TuneFixture f;
        f.fx.p.design.ModelPrivacyGoal = c.goal;
        f.fx.p.design.ModelAIGoal = c.ai;
        f.open();
        f.m.tuneCommand();
        EXPECT_EQ(f.m.ListSpectrum[0], "Background Spectrum");
        EXPECT_EQ(f.m.LabNote.rfind(c.lead, 0), 0u) << f.m.LabNote;
        EXPECT_TRUE(f.m.CmdTuneAll.Enabled);  // enabled at the end whatever the level
        // The loss gained is the rounding difference of the two losses at most.
        const auto pos = f.m.LabNote.find("loss by") + 7;
        // The 7 added above is the length of "loss by", so the text starts at the number; stoi
        // skips blanks and stops at the unit.
        const int gained = std::stoi(f.m.LabNote.substr(pos));
        EXPECT_LE(std::abs(gained), 1);
    }
}

TEST(TuneCommand, NoNICLeavesThePotentialBlankAndLevelRatingsFollowTheirRules) {
    TuneFixture f;
    // A NIC of 0 means there is none, so the sum that needs it is left blank and not shown as the
    // NC40 rating alone.
    f.fx.p.design.ModelNIC = 0;
    f.open();
    f.m.tuneCommand();
    EXPECT_EQ(f.m.DatSPP.Caption, "");
    EXPECT_EQ(f.m.DatNIC.Caption, "");

    // A masking far above the rating range: NCB empty with its remark; a Noise Rating of "0"
    // leaves what the read-out showed.
    f.m.LabNote = "Before.";
    f.m.DatNR.Caption = "NR35";
    BandSpectrum loud = flatSpectrum(95.0f);
    // Called directly with a flat, very loud spectrum that a normal design would not reach. The
    // remark is appended to the existing note, so a caller has to set the note's beginning first.
    f.m.ShowLevelRatings(loud);
    EXPECT_EQ(f.t().TempNCBRating, "0");
    EXPECT_EQ(f.m.DatNCB.Caption, "");
    EXPECT_EQ(f.m.LabNote, "Before.Noise Criterion Balanced is above rating range.");
    EXPECT_EQ(f.t().TempNRRating, "0");
    EXPECT_EQ(f.m.DatNR.Caption, "NR35");
}

TEST(TuneCommand, SpeechIntelligibilityIndexIsShownWithItsClassColours) {
    TuneFixture f;
    f.open();
    f.m.tuneCommand();
    Readout expected;
    // The expected colour comes from the caption's rounded number, so the colour class has to
    // agree with what the reader sees.
    SetSIIColours(expected, static_cast<float>(typedValue(f.m.DatSII.Caption)));
    EXPECT_EQ(f.m.DatSII.BackColor, expected.BackColor);
    EXPECT_EQ(f.m.DatSII.Caption.size(), 4u);  // "0.00"
}

// ---- commit and leave -------------------------------------------------------------------------

TEST(TuneWindow, DoneCommitsThePriceOfTheAreaBracketOnceAndTheModelingStep) {
    struct Case { Single area; int16_t goal; Single price; };
    // The price falls as the area grows, with one area from each of four brackets. Goal 5 uses no
    // masking and costs nothing, although 4000 with goal 2 costs 1.95.
    const Case cases[] = {{999, 2, 2.25f}, {4000, 2, 1.95f}, {5001, 1, 1.7f}, {80001, 2, 1.15f}, {4000, 5, 0.0f}};
    for (const auto &c : cases) {
        TuneFixture f;
        f.fx.p.design.TotalArea = c.area;
        f.fx.p.design.ModelPrivacyGoal = c.goal;
        // The two area costs add up to the design cost of 1200, so the total can be rebuilt with
        // the masking price in it: 4000 gives 1201.95.
        f.fx.p.design.OpenAreaCost = 900;
        f.fx.p.design.ClosedAreaCost = 300;
        f.fx.p.design.DesignCost = 1200;
        f.open();
        f.m.tuneCommand();
        ASSERT_TRUE(f.m.done());
        EXPECT_FLOAT_EQ(f.fx.p.design.MaskingPrice, c.price) << c.area;
        EXPECT_FLOAT_EQ(f.fx.p.design.DesignCost, 1200 + c.price) << c.area;
        EXPECT_EQ(f.fx.p.design.ModelingStep, 4);
        EXPECT_EQ(f.fx.p.design.ModelMasking(30), f.fx.p.temp.TempModelMasking(30));
        EXPECT_TRUE(f.fx.ui.messages.shown.empty());  // no design file: no question
        // A second commit does not add the price again.
        TuneModel again(f.fx.p);
        // A new window opens on the design just committed, whose cost already contains the price.
        // Committing again must arrive at the same total, 1201.95 for 4000, and not 1203.90.
        again.activate();
        again.tuneCommand();
        ASSERT_TRUE(again.done());
        EXPECT_FLOAT_EQ(f.fx.p.design.DesignCost, 1200 + c.price) << c.area;
    }
    // The office's minimum of $100 stands under the price.
    TuneFixture small;
    small.open();
    small.m.tuneCommand();
    small.m.done();
    // The minimum is applied before the price is added, giving 101.95; taking the larger of the
    // two at the end would give 100.
    EXPECT_FLOAT_EQ(small.fx.p.design.DesignCost, 100 + 1.95f);
}

TEST(TuneWindow, SaveQuestionAfterDoneAndCancelKeepsTheWindowOpenWithTheCommitMade) {
    TempFolder folder;
    TuneFixture f;
    f.fx.p.design.DesignTitle = "OFFICE.DSG";
    f.fx.p.design.DesignPath = folder.file("OFFICE.DSG");
    f.open();
    f.m.tuneCommand();
    f.fx.ui.messages.answers = {MsgAnswer::Cancel};
    // The commit comes before the question, so a false result means that the window stays open,
    // not that the design is unchanged.
    EXPECT_FALSE(f.m.done());
    const auto &box = f.fx.ui.messages.shown.back();
    EXPECT_EQ(box.text, "Save results to OFFICE.DSG?");
    EXPECT_EQ(box.title, "Save to File");
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(f.fx.p.design.ModelingStep, 4);
    EXPECT_FALSE(folder.exists("OFFICE.DSG"));
    // The close box commits again and this time saves.
    f.fx.ui.messages.answers = {MsgAnswer::Yes};
    // After done() the close box takes the same route as Done, so it commits and asks the save
    // question again.
    EXPECT_TRUE(f.m.closeRequest());
    EXPECT_TRUE(folder.exists("OFFICE.DSG"));
    // No saves nothing.
    TempFolder other;
    TuneFixture g;
    g.fx.p.design.DesignTitle = "B.DSG";
    g.fx.p.design.DesignPath = other.file("B.DSG");
    g.open();
    g.m.tuneCommand();
    g.fx.ui.messages.answers = {MsgAnswer::No};
    EXPECT_TRUE(g.m.done());
    EXPECT_FALSE(other.exists("B.DSG"));
}

TEST(TuneWindow, CancelAsksBeforeLeavingAndCommitsNothing) {
    TuneFixture f;
    f.open();
    f.m.tuneCommand();
    // Copied after the Tune command, which itself writes the estimated privacy index to the
    // design; a copy taken earlier would differ for that reason.
    const DesignRecord before = f.fx.p.design;
    // Answers are used up in order: the first keeps the window open at cancel(), the second lets
    // closeRequest() leave.
    f.fx.ui.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    EXPECT_FALSE(f.m.cancel());
    const auto &box = f.fx.ui.messages.shown.back();
    EXPECT_EQ(box.text, "Ok to exit without saving changes?");
    EXPECT_EQ(box.title, "No Change");
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, MsgIcon::None);
    // The last button decides the close box's route: after cancel() it asks the exit question
    // again and commits nothing, where after done() it would commit.
    EXPECT_TRUE(f.m.closeRequest());  // the close box after Cancel leaves too
    EXPECT_EQ(f.fx.p.design, before);
}

}  // namespace
}  // namespace calyx::test::masking
