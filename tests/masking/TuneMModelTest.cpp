// The measured masking window without a screen: the open-office question, stored settings,
// the Tune command's measured ratings, the per-test privacy view, and the commit that marks
// the office measurement complete.

#include <gtest/gtest.h>

#include <cmath>

#include "MaskingFixture.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "masking/TuneMModel.h"
#include "masking/TuneModel.h"
#include "masking/TuneRatings.h"
#include "metrics/PrivacyGraph.h"
#include "support/TempFolder.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

struct TuneMFixture {
    MaskingProgram fx;
    TuneMModel m{fx.p};
    // Opens the window answering the open-office question.
    void open(bool openOffice = true) {
        fx.ui.messages.answers.push_back(openOffice ? MsgAnswer::Yes : MsgAnswer::No);
        m.activate();
    }
    TempDesignRecord &t() { return fx.p.temp; }
    // Received tests: test t lies t dB below a source of 80 dB less the design's attenuation.
    void receivedTests(int n) {
        auto &d = fx.p.design;
        d.ReceivedTestCount = static_cast<Integer>(n);
        d.SourceAvg = flatSpectrum(80.0f);
        for (int t = 1; t <= n; ++t)
            for (int b = 22; b <= 39; ++b) d.ReceivedTest(t)(b) = 80.0f - d.MeasAttenuation(b) - 3.0f * t;
    }
};

TEST(TuneMWindow, OpenOfficeQuestionSetsTheGoalOnEveryOpening) {
    struct Case { bool yes; int16_t goal; float ai; const char *lab; };
    for (const auto &c : {Case{true, 2, 0.2f, "PI=80"}, Case{false, 1, 0.05f, "PI=95"}}) {
        TuneMFixture f;
        f.fx.p.design.MeasPrivacyGoal = 4;  // a stored level goal is replaced
        f.fx.p.design.MeasLevelGoal = 45;
        f.open(c.yes);
        const auto &box = f.fx.ui.messages.shown.at(0);
        EXPECT_EQ(box.text, "Were measurements made in the open office?");
        EXPECT_EQ(box.title, "Office Type");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.icon, MsgIcon::None);
        EXPECT_EQ(f.t().TempMeasOpenOffice, c.yes);
        EXPECT_EQ(f.t().TempMeasPrivacyGoal, c.goal);
        EXPECT_FLOAT_EQ(f.t().TempMeasAIGoal, c.ai);
        EXPECT_EQ(f.t().TempMeasLevelGoal, 0);
        EXPECT_EQ(f.m.OptTune, c.goal);
        EXPECT_EQ(f.m.LabTune(c.goal), c.lab);
    }
}

TEST(TuneMWindow, OpensWithTheTypicalBackgroundToATenthOrTheStoredOneUnchanged) {
    TuneMFixture fresh;
    fresh.fx.p.design.ClientInfo(1) = "ACME";
    fresh.open();
    EXPECT_EQ(fresh.t().TempMeasVoice, 2);
    EXPECT_EQ(fresh.t().TempMeasBackgroundKind, 1);
    EXPECT_FLOAT_EQ(fresh.t().TempMeasBackgroundLevel, fresh.fx.dba(spectrumOf(kTypical)));
    EXPECT_EQ(fresh.m.Caption, "SOUND MASKING SPECTRUM FROM MEASUREMENT  Current File: NONE");

    TuneMFixture stored;
    auto &d = stored.fx.p.design;
    d.DesignTitle = "A.DSG";
    d.ClientInfo(1) = "ACME";
    d.MeasBackgroundKind = 2;
    d.MeasBackground = spectrumOf(kTypical, 6.0f);
    d.MeasBackgroundLevel = 44.0f;
    stored.open();
    EXPECT_EQ(stored.m.Caption, "SOUND MASKING SPECTRUM FROM MEASUREMENT FOR ACME  Current File: A.DSG");
    EXPECT_EQ(stored.t().TempMeasBackground(22), 40.3f);
    EXPECT_FLOAT_EQ(stored.t().TempMeasBackgroundLevel, 44.0f);
    EXPECT_EQ(stored.m.OptBack, 2);
    EXPECT_EQ(stored.m.LabBack(2), "44");
    // A new walkaway entry shifts the typical spectrum from its own whole-dB level.
    stored.m.clickBack(2);
    EXPECT_EQ(stored.m.LabWalk, "Enter distance at which conversation cannot be understood: 6 to 75 feet          ");
    EXPECT_EQ(stored.m.FramData.Place, (Box{60, 60 + 1150 + 100, 5500, 750}));  // below the voice frame
    stored.m.walkGotFocus();
    stored.m.DatWalk = "30 ft";  // any character may be typed here
    EXPECT_TRUE(stored.m.walkAccepts("30 ft"));
    stored.m.walkLostFocus();
    EXPECT_FLOAT_EQ(stored.t().TempMeasBackgroundLevel, 40.0f);
    EXPECT_FLOAT_EQ(stored.t().TempMeasBackground(22), 34.3f + 40.0f - 38.0f);
    // Back to a typical background of 38.3 dBA: its level to a tenth, shown as it stands.
    stored.fx.p.maskingSpectra.SpecBackground = spectrumOf(kTypical, 0.3f);
    stored.m.clickBack(1);
    const float typical = stored.fx.dba(spectrumOf(kTypical, 0.3f));
    ASSERT_NE(typical, std::nearbyint(typical));
    EXPECT_FLOAT_EQ(stored.t().TempMeasBackgroundLevel, typical);
    EXPECT_EQ(stored.m.LabBack(1), plainNumberText(typical));
}

TEST(TuneMWindow, StoredFixedSpectrumIsPreselectedPastAnEmptyOne) {
    TuneMFixture f;
    auto &ms = f.fx.p.maskingSpectra;
    ms.SpecName(3) = "Empty";
    ms.SpecName(5) = "Fifth";
    ms.SpecLevel(5) = spectrumOf(kStandard, 0.3f);
    f.fx.p.design.MeasSpectrumChoice = 5;
    f.open();
    ASSERT_EQ(f.m.LstSpecIndex, 2);
    EXPECT_EQ(f.m.LstSpec[2], "Fifth");
    EXPECT_FLOAT_EQ(f.m.PreviewSpectrum(22), 42.8f);
    EXPECT_FLOAT_EQ(f.m.PreviewLevel, f.fx.dba(spectrumOf(kStandard, 0.3f)));  // to a tenth
    EXPECT_TRUE(f.m.SpecFrameTexts.empty());  // the labels are not printed while it opens
    EXPECT_EQ(f.m.OptSpec, 1);
    EXPECT_EQ(f.m.LabFixed, "Fifth");
    EXPECT_TRUE(f.m.LabFixedVisible);
}

TEST(TuneMWindow, ChooseKeepsDoneOffUntilTuneAndRefusesQuietSpectra) {
    TuneMFixture f;
    f.open();
    f.m.clickSpec(1);
    f.m.specListClick(0);
    f.m.pickSpectrum();
    EXPECT_EQ(f.m.LabFixed, "Standard Open Office");
    EXPECT_TRUE(f.m.CmdTuneOne.Enabled);
    EXPECT_FALSE(f.m.CmdDone.Enabled);
    f.m.tuneCommand();
    EXPECT_TRUE(f.m.CmdDone.Enabled);

    f.fx.p.maskingSpectra.SpecLevel(2) = spectrumOf(kStandard, -12.0f);  // 35.0 dBA
    f.m.clickSpec(1);
    f.m.specListClick(1);
    f.m.pickSpectrum();
    const auto &box = f.fx.ui.messages.shown.back();
    EXPECT_EQ(box.text, "You have chosen an empty or invalid spectrum. Try another.");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_TRUE(f.m.FramSpec.Visible);
}

// The preview graph's read-out goes when the graph loses the focus, in the measured window
// only; the model window keeps it until the pointer leaves.
TEST(TuneMWindow, PreviewReadoutGoesWithTheFocusOnTheMeasuredSideOnly) {
    TuneMFixture measured;
    measured.m.BoxFLevel = {3, 4, "42"};
    measured.m.previewLostFocus();
    EXPECT_TRUE(measured.m.BoxFLevel.text.empty());
    MaskingProgram fx;
    TuneModel model{fx.p};
    model.BoxFLevel = {3, 4, "42"};
    model.previewLostFocus();
    EXPECT_EQ(model.BoxFLevel.text, "42");
}

TEST(TuneMCommand, RatesTheMeasuredDesignIntoWindowValues) {
    TuneMFixture f;
    f.fx.p.design.NRRating = "MODEL";
    f.open(true);
    f.m.tuneCommand();
    const auto &t = f.t();
    EXPECT_EQ(f.m.ListSpectrum[0], "Masking Spectrum");
    EXPECT_EQ(f.m.LabNote, AcceptabilityNote(t.TempMeasMaskingLevel, 46, 50));
    EXPECT_TRUE(f.m.CmdTuneAll.Enabled);
    EXPECT_TRUE(f.m.CmdDone.Enabled && f.m.CmdPrt.Enabled && f.m.FramPrintEnabled && f.m.CmdCancel.Enabled);
    EXPECT_FALSE(f.m.CmdPrtAll.Enabled);
    EXPECT_EQ(f.m.DatRC.Caption, f.m.MeasRCRating);
    EXPECT_EQ(f.m.DatNC40.Caption, f.m.MeasNC40Rating);
    EXPECT_FALSE(f.m.MeasNRRating.empty());
    EXPECT_EQ(t.TempNRRating, "MODEL");  // the model design's noise rating is left alone
    EXPECT_EQ(f.m.DatESL.Caption, std::to_string(f.m.MeasEffectiveSpeechLoss));
    EXPECT_EQ(f.m.tune.MeasPrivacyIndex, toInteger((1.0f - f.fx.ai(t.TempMeasAttenuation, t.TempMeasSpeech,
                                                                       t.TempMeasMasking)) * 100.0f));
    EXPECT_EQ(f.m.FramRating.Place, (Box{480 + 3312 + 200, 60 + 1750, 3300, 3870}));
    EXPECT_TRUE(f.m.FramRating.Visible);
    // Committing keeps the model's rating.
    EXPECT_TRUE(f.m.done());
    EXPECT_EQ(f.fx.p.design.NRRating, "MODEL");
    EXPECT_EQ(f.fx.p.design.MeasurementStep, 3);
    EXPECT_EQ(f.fx.p.design.MeasMasking(30), t.TempMeasMasking(30));
}

TEST(TuneMCommand, MaskingEqualToTheBackgroundIsNotNeededAndCannotBeCompared) {
    TuneMFixture f;
    f.open(true);
    f.m.clickTune(5);
    f.m.tuneCommand();
    EXPECT_EQ(f.m.LabNote, "Sound masking is not needed.");
    EXPECT_EQ(f.m.ListSpectrum[0], "Masking Spectrum");
    EXPECT_FALSE(f.m.CmdTuneAll.Enabled);
    // With the background goal the effective loss is the attenuation's alone.
    EXPECT_EQ(f.m.MeasEffectiveSpeechLoss,
              toInteger(SpeechWeightedLoss(f.fx.p.constants, f.t().TempMeasAttenuation)));
}

TEST(TuneMWindow, DoneAsksToSaveOnlyAfterAChangedSetting) {
    TempFolder folder;
    struct Case { bool changeVoice; bool asked; };
    for (const auto &c : {Case{false, false}, Case{true, true}}) {
        TuneMFixture f;
        auto &d = f.fx.p.design;
        d.DesignTitle = "M.DSG";
        d.DesignPath = folder.file("M.DSG");
        // A design committed before with the same settings.
        d.MeasVoice = 2;
        d.MeasBackgroundKind = 1;
        d.MeasPrivacyGoal = 2;
        d.MeasAIGoal = 0.2f;
        d.MeasOpenOffice = true;
        d.MeasurementStep = 2;
        f.open(true);
        if (c.changeVoice) f.m.clickVocal(3);
        f.m.tuneCommand();
        f.fx.ui.messages.answers = {MsgAnswer::Cancel};
        const size_t before = f.fx.ui.messages.shown.size();
        const bool closed = f.m.done();
        EXPECT_EQ(f.fx.ui.messages.shown.size() > before, c.asked);
        EXPECT_EQ(closed, !c.asked);  // Cancel at the question keeps it open
        EXPECT_EQ(d.MeasurementStep, 3);  // committed either way
        if (c.asked) {
            EXPECT_EQ(f.fx.ui.messages.shown.back().text, "Save results to M.DSG?");
        }
    }
}

TEST(TuneMTests, ViewTestsNeedsReceivedTests) {
    TuneMFixture f;
    f.open();
    f.m.tuneCommand();
    f.m.viewTests();
    const auto &box = f.fx.ui.messages.shown.back();
    EXPECT_EQ(box.text, "Enter data first.");
    EXPECT_EQ(box.title, "Data Error");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_FALSE(f.m.FramDetails.Visible);
    EXPECT_TRUE(f.m.FramTuneEnabled && f.m.FramOpsEnabled && f.m.FramPrintEnabled);
}

TEST(TuneMTests, ViewTestsListsEachTestsPrivacyAndMarksTheFirst) {
    TuneMFixture f;
    f.receivedTests(3);
    f.open();
    f.m.tuneCommand();
    f.m.viewTests();
    EXPECT_TRUE(f.m.FramDetails.Visible);
    EXPECT_EQ(f.m.FramDetails.Place.Left, 60);
    EXPECT_FALSE(f.m.FramTuneEnabled || f.m.FramOpsEnabled || f.m.FramPrintEnabled);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(f.m.CmdNr(k).Enabled, k <= 3) << k;
    const auto &t = f.t();
    for (int k = 1; k <= 3; ++k) {
        BandSpectrum att;
        for (int b = 22; b <= 39; ++b) att(b) = t.TempSourceAvg(b) - t.TempReceivedTest(k)(b);
        const int pi = toInteger((1.0f - f.fx.ai(att, t.TempMeasSpeech, t.TempMeasMasking)) * 100.0f);
        EXPECT_EQ(f.m.LabNr(k), std::to_string(pi)) << k;
    }
    // Test 1 is selected and marked on a fresh grid.
    EXPECT_EQ(f.m.CmdNr(1).BackColor, kRed);
    EXPECT_EQ(f.m.CmdNr(2).BackColor, kButtonGrey);
    ASSERT_TRUE(f.m.MarkerShown);
    const int pi1 = EntryValue(f.m.LabNr(1));
    EXPECT_EQ(f.m.Marker.x, pi1);
    EXPECT_EQ(f.m.Marker.y, GetPrivacyHeight(static_cast<int16_t>(pi1)));
    EXPECT_EQ(f.m.PicGraph.drawing().size(), 20u + 1u);  // grid, curve and the marker
    EXPECT_EQ(f.m.GBaseTexts.size(), 12u);
    EXPECT_EQ(f.m.GBaseTexts.back().text, "Privacy Index");
    // Close gives the frames back.
    f.m.closeTests();
    EXPECT_FALSE(f.m.FramDetails.Visible);
    EXPECT_TRUE(f.m.FramTuneEnabled && f.m.FramOpsEnabled && f.m.FramPrintEnabled);
}

TEST(TuneMTests, TestButtonsColourTheChosenOneAndLeaveDisabledOnes) {
    TuneMFixture f;
    f.receivedTests(4);
    f.open();
    f.m.tuneCommand();
    f.m.viewTests();
    f.m.CmdNr(7).BackColor = Rgb{1, 2, 3};  // a disabled button keeps its colour
    f.m.selectTest(2);
    EXPECT_EQ(f.m.CmdNr(2).BackColor, kRed);
    for (int k : {1, 3, 4}) EXPECT_EQ(f.m.CmdNr(k).BackColor, kButtonGrey) << k;
    EXPECT_EQ(f.m.CmdNr(7).BackColor, (Rgb{1, 2, 3}));
    EXPECT_EQ(f.m.Marker.x, EntryValue(f.m.LabNr(2)));
    // A changed input since the design keeps Print off after the view closes.
    f.m.clickVocal(1);
    f.m.viewTests();
    f.m.closeTests();
    EXPECT_FALSE(f.m.FramPrintEnabled);
}

}  // namespace
}  // namespace calyx::test::masking
