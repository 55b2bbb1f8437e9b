// Returning the design to its start state: what each clear procedure sets, what it leaves
// alone, and the default factors reloaded on the way.

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/DefaultData.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "support/FakeUi.h"
#include "support/RecordFill.h"
#include "support/TempFolder.h"

using namespace calyx;
using calyx::test::expectSameRecord;
using calyx::test::fillDistinct;
using calyx::test::TempFolder;
using calyx::test::TestServices;

namespace {

using SpectrumMember = BandSpectrum DesignRecord::*;
using Spectra = std::initializer_list<SpectrumMember>;

const char *const kDefaults =
    "48,60,49,50,61,47,120,121,96,97,1\r\n"
    "62,46,64,65,108,144,\"C:\\WORD\"\r\n"
    "30,31,45,48,40,44,80,0,1\r\n"
    ".5,2.25,3.5,1.1,1.2\r\n"
    "4.75,18,27,10,12,14,16,1.5,2,.35\r\n"
    "\"9600\"\r\n5,3\r\n2\r\n4\r\n2\r\n"
    "45,46,47,48,49,50,51,52,53\r\n"
    "54,53,52,51,50,49,48,47,46\r\n";

// The scripted services are declared before the program that is handed them, so they are destroyed
// after it. The constructor does the wiring, and a test that wants other services replaces them
// afterwards.
struct ResetFixture {
    TempFolder folder;
    TestServices ui;
    Program program;
    explicit ResetFixture(bool withDefaults = true) {
        program.folder = folder.path();
        program.services = ui.services();
        // With false the folder stays without a defaults file, so a test can leave it missing or
        // write a damaged one.
        if (withDefaults) folder.write("ZIDE95.DAT", kDefaults);
    }
    // Fills the record after the path is set, then puts the path back.
    void fill(int seed) {
        fillDistinct(program.design, seed);
        // The filler text has replaced the path by now, so it has to name the temporary file again
        // before a reset is run.
        program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
    }
};

// Both ends are included: 14 to 21 copies eight bands, and 42 to 42 copies one.
void copyBands(BandSpectrum &to, const BandSpectrum &from, int first, int last) {
    for (int b = first; b <= last; ++b) to(b) = from(b);
}

// The record ResetDesign leaves from `f`: cleared to its start values, except the members and
// bands that the reset does not reach, which keep what `f` held.
DesignRecord expectedAfterReset(const DesignRecord &f) {
    // The expectation starts from a newly constructed record, so a member not mentioned below is
    // expected at its constructed value. A member added to DesignRecord that the reset leaves
    // alone must be listed here, or the comparison fails.
    DesignRecord e;
    e.TalkerFacing = e.ListenerFacing = 1;
    e.SuspendedCeiling = true;
    e.RCRating = e.NCBRating = e.NC40Rating = "0";

    // From here on the function lists survivors. Removing a line turns the expectation round: the
    // reset would then have to clear that member.
    e.TalkerLeftClearHeight = f.TalkerLeftClearHeight;
    e.TalkerRightClearHeight = f.TalkerRightClearHeight;
    e.TalkerRearClearHeight = f.TalkerRearClearHeight;
    e.SeparatingClearHeight = f.SeparatingClearHeight;
    e.ListenerLeftClearHeight = f.ListenerLeftClearHeight;
    e.ListenerRightClearHeight = f.ListenerRightClearHeight;
    e.ListenerRearClearHeight = f.ListenerRearClearHeight;
    e.CeilingDataType = f.CeilingDataType;
    e.NRRating = f.NRRating;
    e.ModelNIC = f.ModelNIC;
    e.SpeechPrivacyPotential = f.SpeechPrivacyPotential;
    e.MeasNIC = f.MeasNIC;
    e.MeasSpeechLoss = f.MeasSpeechLoss;
    e.LowPassCorner = f.LowPassCorner;
    e.HighPassCorner = f.HighPassCorner;
    e.ConditionPI = f.ConditionPI;
    e.ConditionCost = f.ConditionCost;
    e.OpenArea = f.OpenArea;
    e.ClosedArea = f.ClosedArea;
    e.TotalArea = f.TotalArea;
    e.ClientInfo = f.ClientInfo;
    // The measured masking design, and the model members the reset does not name.
    e.MeasBackground = f.MeasBackground;
    e.MeasMasking = f.MeasMasking;
    e.MeasMaskingOctave = f.MeasMaskingOctave;
    e.MeasSpeech = f.MeasSpeech;
    e.MeasBackgroundLevel = f.MeasBackgroundLevel;
    e.MeasMaskingLevel = f.MeasMaskingLevel;
    e.MeasAIGoal = f.MeasAIGoal;
    e.MeasLevelGoal = f.MeasLevelGoal;
    e.MeasSpectrumChoice = f.MeasSpectrumChoice;
    e.MeasVoice = f.MeasVoice;
    e.MeasBackgroundKind = f.MeasBackgroundKind;
    e.MeasPrivacyGoal = f.MeasPrivacyGoal;
    e.MeasOpenOffice = f.MeasOpenOffice;
    e.ModelWeightedMasking = f.ModelWeightedMasking;
    e.ModelSpeechLevel = f.ModelSpeechLevel;
    e.InitialPrivacyIndex = f.InitialPrivacyIndex;
    e.EstimatedPrivacyIndex = f.EstimatedPrivacyIndex;
    // The measurement members except the analysed bands of MeasAttenuation.
    static_cast<MeasurementData &>(e) = f;
    // This must follow the assignment above, which copies the whole measurement base from f, this
    // spectrum included. Zeroing 22 to 39 afterwards leaves bands 14 to 21 and 40 to 42 with the
    // old values.
    e.MeasAttenuation.fill(22, 39, 0.0f);
    // The steps other than ModelingStep, the mode flags other than the two it clears, files.
    static_cast<WorkflowState &>(e) = f;
    // These three also come after their base is copied, since the copy would bring the old step
    // and modes back.
    e.ModelingStep = 0;
    e.GetFileMode = 0;
    e.CoverListMode = 0;
    static_cast<CurrentFiles &>(e) = f;
    // Bands outside the cleared ranges.
    for (auto m : Spectra{&DesignRecord::CeilingReflLoss, &DesignRecord::CeilingTL, &DesignRecord::PanelReflLoss,
                   &DesignRecord::PanelTL, &DesignRecord::WallReflLoss, &DesignRecord::WallTL,
                   &DesignRecord::FloorReflLoss, &DesignRecord::LightReflLoss,
                   &DesignRecord::ModelAttenuation}) {
        // The reset clears bands 22 to 39 of these spectra, so the bands on either side, 14 to 21
        // and 40 to 42, are carried over from f.
        copyBands(e.*m, f.*m, 14, 21);
        copyBands(e.*m, f.*m, 40, 42);
    }
    for (int s = 1; s <= 7; ++s) {
        copyBands(e.ClearPanelTL(s), f.ClearPanelTL(s), 14, 21);
        copyBands(e.ClearPanelTL(s), f.ClearPanelTL(s), 40, 42);
        copyBands(e.ClearPanelReflLoss(s), f.ClearPanelReflLoss(s), 14, 21);
        copyBands(e.ClearPanelReflLoss(s), f.ClearPanelReflLoss(s), 40, 42);
    }
    // These four are cleared over a wider range than the spectra above: band 42 alone keeps its
    // old value, and bands 14 to 21 are expected cleared too.
    for (auto m : {&DesignRecord::ModelBackground, &DesignRecord::ModelMasking,
                   &DesignRecord::ModelMaskingOctave, &DesignRecord::ModelSpeech})
        copyBands(e.*m, f.*m, 42, 42);
    return e;
}

}  // namespace

TEST(ResetDesign, ClearsTheDesignAndKeepsWhatItDoesNotReach) {
    ResetFixture fx;
    fx.fill(1);
    // Taken before the call, because the survivors are copied from the filled values.
    const DesignRecord expected = expectedAfterReset(fx.program.design);
    ResetDesign(fx.program);
    expectSameRecord(fx.program.design, expected);
    EXPECT_TRUE(fx.ui.messages.shown.empty());
}

TEST(ResetDesign, StartValuesThatAreNotZero) {
    ResetFixture fx;
    fx.fill(2);  // an even seed: every Boolean starts False
    // A recognisable text, to show that this rating is left alone while the three others go to
    // "0".
    fx.program.design.NRRating = "NR 38";
    ResetDesign(fx.program);
    const DesignRecord &d = fx.program.design;
    EXPECT_TRUE(d.SuspendedCeiling);
    EXPECT_EQ(d.TalkerFacing, 1);
    EXPECT_EQ(d.ListenerFacing, 1);
    EXPECT_EQ(d.RCRating, "0");
    EXPECT_EQ(d.NCBRating, "0");
    EXPECT_EQ(d.NC40Rating, "0");
    EXPECT_EQ(d.NRRating, "NR 38");
}

TEST(ResetDesign, ReloadsTheDefaultFactors) {
    ResetFixture fx;
    fx.fill(3);
    // Differs from the 48 in the file, so the check below can pass only if the reset really reads
    // the file again.
    fx.program.defaults.DefaultTalkerX = 1;
    ResetDesign(fx.program);
    EXPECT_EQ(fx.program.defaults.DefaultTalkerX, 48);
    EXPECT_EQ(fx.program.defaults.QuickSpectrumChoice, 4);
    // The file holds 18 and the program keeps a ninth of it: 18 / 9 = 2.
    EXPECT_EQ(fx.program.defaults.CarpetPricesSqFt(1), 2.0f);
}

TEST(ResetDesign, UnreadableDefaultsWarnOnceAndTheRecordStaysReset) {
    struct Case {
        const char *what;
        const char *content;  // nullptr: no file
    } cases[] = {{"missing file", nullptr}, {"short file", "48,60,49\r\n"}};
    for (const Case &c : cases) {
        // A new fixture for each case, so the message count starts from zero and one box per
        // failed reload can be required.
        ResetFixture fx(false);
        if (c.content) fx.folder.write("ZIDE95.DAT", c.content);
        fx.fill(4);
        // The short file begins with a readable 48. Finding 77 afterwards shows that a failed
        // reload does not leave its first values behind.
        fx.program.defaults.DefaultTalkerX = 77;
        const DesignRecord expected = expectedAfterReset(fx.program.design);
        ResetDesign(fx.program);
        // Stops here when no box was shown, since the next line indexes the first one.
        ASSERT_EQ(fx.ui.messages.shown.size(), 1u) << c.what;
        const auto &box = fx.ui.messages.shown[0];
        EXPECT_EQ(box.text, "Default data could not be reinstalled.  The default file was not found.");
        EXPECT_EQ(box.title, "File Error");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        // The failed reload neither prevents nor undoes the clearing: the record must match what a
        // successful reset leaves.
        expectSameRecord(fx.program.design, expected);
        EXPECT_EQ(fx.program.defaults.DefaultTalkerX, 77) << c.what;
    }
}

TEST(ClearClientData, EmptiesTheClientExceptItsDateAndTheAreas) {
    DesignRecord d;
    fillDistinct(d, 5);
    DesignRecord expected = d;
    // Field 9 holds the date and is left out of the loop.
    for (int i = 1; i <= 8; ++i) expected.ClientInfo(i).clear();
    expected.OpenArea = expected.ClosedArea = expected.TotalArea = 0;
    const std::string date = d.ClientInfo(9);
    ClearClientData(d);
    EXPECT_EQ(d.ClientInfo(9), date);
    expectSameRecord(d, expected);
}

TEST(ClearTuneData, ClearsMeasurementsAndMaskingResultsOnly) {
    DesignRecord d;
    fillDistinct(d, 6);  // even seed: MeasOpenOffice starts False
    // The opposite approach to expectedAfterReset: this starts as a copy of the filled record, so
    // whatever is not listed below must survive.
    DesignRecord e = d;
    e.MeasurementStep = e.EqualizationStep = e.NICStep = 0;
    e.MeasPrivacyGoal = e.MeasVoice = e.MeasBackgroundKind = 0;
    // The one flag here that is set and not cleared. The even seed makes it start False, so the
    // change is visible.
    e.MeasOpenOffice = true;
    e.EqualizeMode = 0;
    e.SourceTestCount = e.ReceivedTestCount = e.NICSourceTestCount = e.NICReceivedTestCount = 0;
    e.MaskTestCount = 0;
    e.MeasSpectrumChoice = 0;
    e.MeasAIGoal = 0;
    e.MeasLevelGoal = 0;
    e.ModelBackgroundLevel = e.MeasBackgroundLevel = e.ModelMaskingLevel = 0;
    e.ModelWeightedMasking = e.ModelSpeechLevel = e.MeasMaskingLevel = 0;
    e.InitialPrivacyIndex = e.PrivacyIndex = e.EstimatedPrivacyIndex = 0;
    e.ModelAIGoal = 0;
    e.ModelLevelGoal = 0;
    e.CriticalPath = 0;
    // Ten tests in each of five arrays, cleared over bands 14 to 41. Band 42 lies outside the
    // range and keeps its filled value.
    for (auto m : {&DesignRecord::SourceTest, &DesignRecord::ReceivedTest, &DesignRecord::MaskTest,
                   &DesignRecord::NICSourceTest, &DesignRecord::NICReceivedTest})
        for (int k = 1; k <= 10; ++k) (e.*m)(k).fill(14, 41, 0.0f);
    for (auto m : Spectra{&DesignRecord::MeasBackground, &DesignRecord::MeasMasking, &DesignRecord::EqFixed,
                   &DesignRecord::EqFixedOctave, &DesignRecord::ReceivedAvg, &DesignRecord::SourceAvg,
                   &DesignRecord::MaskAvg, &DesignRecord::MeasMaskingOctave, &DesignRecord::MeasSpeech,
                   &DesignRecord::MeasAttenuation, &DesignRecord::PageSpectrum,
                   &DesignRecord::NICSourceAvg, &DesignRecord::NICReceivedAvg})
        (e.*m).fill(14, 41, 0.0f);
    const Integer modelingStep = d.ModelingStep;
    ClearTuneData(d);
    EXPECT_TRUE(d.MeasOpenOffice);
    EXPECT_EQ(d.ModelingStep, modelingStep);
    EXPECT_EQ(d.MeasAttenuation(42), e.MeasAttenuation(42));
    // Guards the check above: if the filler had put zero in band 42, equality would not show that
    // the band was spared.
    EXPECT_NE(d.MeasAttenuation(42), 0.0f);
    expectSameRecord(d, e);
}

TEST(NewDesign, ClearsEverythingAndNamesNoFile) {
    ResetFixture fx;
    fx.fill(7);
    fx.program.OwnerInfo(1) = "Acme Acoustics";
    // The expectation is built from the two clear procedures tested above and then the reset
    // helper. The client date therefore survives, as does the True that ClearTuneData gives
    // MeasOpenOffice.
    DesignRecord e = fx.program.design;
    ClearClientData(e);
    ClearTuneData(e);
    e = expectedAfterReset(e);
    // A new design has no file or title of its own, while the path of the defaults file is kept,
    // as checked below.
    e.DesignPath.clear();
    e.DesignTitle.clear();
    NewDesign(fx.program);
    expectSameRecord(fx.program.design, e);
    EXPECT_EQ(fx.program.design.DesignPath, "");
    EXPECT_EQ(fx.program.design.DesignTitle, "");
    EXPECT_EQ(fx.program.design.DefaultDataPath, fx.folder.file("ZIDE95.DAT"));
    ASSERT_EQ(fx.ui.mainWindow.captions.size(), 1u);
    // Two blanks separate the owner name from the file part.
    EXPECT_EQ(fx.ui.mainWindow.captions[0], "ACOUSTICAL DESIGN BY Acme Acoustics  Current File: NONE");
    EXPECT_EQ(fx.ui.mainWindow.statusBarsHidden, 1);
    EXPECT_TRUE(fx.ui.messages.shown.empty());
}

TEST(NewDesign, EmptyOwnerLeavesThreeBlanksBeforeTheFileName) {
    ResetFixture fx;
    fx.fill(8);
    NewDesign(fx.program);
    ASSERT_EQ(fx.ui.mainWindow.captions.size(), 1u);
    // One blank follows BY and two precede Current, so an empty name between them leaves three.
    EXPECT_EQ(fx.ui.mainWindow.captions[0], "ACOUSTICAL DESIGN BY   Current File: NONE");
}

TEST(NewDesign, WorksWithoutAnyWindow) {
    ResetFixture fx;
    // Replaces the services the fixture installed with an empty set, so NewDesign has to manage
    // with no window to caption and no status bar to hide.
    fx.program.services = Services{};
    fx.fill(9);
    EXPECT_NO_THROW(NewDesign(fx.program));
    EXPECT_EQ(fx.program.design.DesignTitle, "");
}
