// Compare Spectra in both masking windows: the rows it lists, the blank lines of empty
// spectra, the lowest level, and what it leaves enabled.

#include <gtest/gtest.h>

#include "MaskingFixture.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "masking/TuneMModel.h"
#include "masking/TuneModel.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

// The texts printed on one line of the window's surface.
std::vector<std::string> lineAt(const MaskingModel &m, double y) {
    std::vector<std::string> out;
    for (const auto &t : m.SurfaceTexts)
        if (t.y == y) out.push_back(t.text);
    return out;
}

// A shape with its energy in the two bands where speech leaks through (see below).
BandSpectrum speechBandShape() {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = (b == 34 || b == 35) ? 40.0f : 5.0f;
    return s;
}

TEST(CompareSpectra, ModelWindowListsTheAutomaticAndEveryStoredSpectrum) {
    MaskingProgram fx;
    TuneModel m(fx.p);
    m.activate();
    m.tuneCommand();
    const std::string fixedShown = m.LabFixed;
    m.compareSpectra();
    EXPECT_EQ(lineAt(m, 1300), (std::vector<std::string>{"COMPARISON OF MASKING SPECTRA"}));
    EXPECT_EQ(lineAt(m, 1500), (std::vector<std::string>{"Spectrum Name", "Privacy Index", "dBA"}));
    const CompareTable &rows = *m.CompareRows;
    const char *names[] = {"Automatic", "Standard Open Office", "Soft"};
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(rows(k).Name, names[k]);
        EXPECT_EQ(lineAt(m, 1700 + 200 * k), (std::vector<std::string>{names[k], numberText(rows(k).PI),
                                                                        numberText(rows(k).Level)}));
        EXPECT_GT(rows(k).Loudness, 0.0f);
        EXPECT_GE(rows(k).PI, 80);  // the open office's Normal Privacy goal is met
    }
    for (int k = 3; k <= 20; ++k) {
        EXPECT_TRUE(rows(k).Name.empty()) << k;
        EXPECT_TRUE(lineAt(m, 1700 + 200 * k).empty()) << k;
    }
    // The automatic shape has the lowest level here; the choice is put back.
    EXPECT_EQ(m.LabNote, "The masking spectra with the minumum A-weighted level is Automatic\n"
                         "Press the SPECTRA button to print results.");
    EXPECT_EQ(fx.p.temp.TempModelSpectrumChoice, 0);
    EXPECT_EQ(m.LabFixed, fixedShown);
    EXPECT_FALSE(m.CmdDone.Enabled);
    EXPECT_FALSE(m.CmdPrt.Enabled);
    EXPECT_TRUE(m.CmdPrtAll.Enabled && m.CmdTuneOne.Enabled && m.CmdCancel.Enabled && m.FramPrintEnabled);
    EXPECT_FALSE(m.PicWSVisible);
    EXPECT_FALSE(m.PicTuneVisible);
    EXPECT_TRUE(m.ListSpectrum.empty());
    // The next Tune clears the table from the window and turns Spectra off again.
    m.tuneCommand();
    EXPECT_TRUE(lineAt(m, 1700).empty());
    EXPECT_FALSE(m.CmdPrtAll.Enabled);
}

TEST(CompareSpectra, EmptySpectraLeaveBlankLinesAndTheLowestKeepsTheEarlierOfEqualRows) {
    MaskingProgram fx;
    auto &ms = fx.p.maskingSpectra;
    ms.SpecName(2) = "Empty";
    ms.SpecLevel(2) = BandSpectrum{};
    ms.SpecName(3) = "Speech Band A";
    ms.SpecLevel(3) = speechBandShape();
    ms.SpecName(5) = "No Low End";  // named, but nothing at 160 Hz: skipped
    ms.SpecLevel(5) = speechBandShape();
    ms.SpecLevel(5)(22) = 0.0f;
    ms.SpecName(7) = "Speech Band B";
    ms.SpecLevel(7) = speechBandShape();
    // Speech leaks through at 2.5 and 3.15 kHz only: the automatic shape raises band 35 and
    // drags every band below it up, the two fixed shapes need only their own two bands.
    for (int b = 22; b <= 39; ++b) fx.p.design.ModelAttenuation(b) = (b == 34 || b == 35) ? 0.0f : 100.0f;
    fx.p.design.ModelPrivacyGoal = 1;
    fx.p.design.ModelAIGoal = 0.05f;
    TuneModel m(fx.p);
    m.activate();
    m.compareSpectra();
    const CompareTable &rows = *m.CompareRows;
    for (int k : {0, 1, 3, 7}) EXPECT_FALSE(lineAt(m, 1700 + 200 * k).empty()) << k;
    for (int k : {2, 4, 5, 6, 8}) EXPECT_TRUE(lineAt(m, 1700 + 200 * k).empty()) << k;
    ASSERT_EQ(rows(3).Level, rows(7).Level);
    ASSERT_LT(rows(3).Level, rows(0).Level);
    EXPECT_EQ(m.LabNote, "The masking spectra with the minumum A-weighted level is Speech Band A\n"
                         "Press the SPECTRA button to print results.");

    // A later comparison overwrites the rows it compares and leaves the others.
    ms.SpecLevel(7)(22) = 0.0f;
    const CompareRow seven = rows(7);
    m.compareSpectra();
    EXPECT_EQ(rows(7), seven);
    EXPECT_TRUE(lineAt(m, 1700 + 200 * 7).empty());
}

TEST(CompareSpectra, MeasuredWindowListsLowerAndNamesNoLowest) {
    MaskingProgram fx;
    TuneMModel m(fx.p);
    fx.ui.messages.answers = {MsgAnswer::Yes};
    m.activate();
    m.tuneCommand();
    ASSERT_TRUE(m.CmdTuneAll.Enabled);
    m.compareSpectra();
    EXPECT_EQ(lineAt(m, 1400), (std::vector<std::string>{"COMPARISON OF MASKING SPECTRA"}));
    EXPECT_EQ(lineAt(m, 1600), (std::vector<std::string>{"Spectrum Name", "Privacy Index", "dBA"}));
    const CompareTable &rows = *m.CompareRows;
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(lineAt(m, 1800 + 200 * k),
                  (std::vector<std::string>{rows(k).Name, numberText(rows(k).PI), numberText(rows(k).Level)}));
        EXPECT_GT(rows(k).Loudness, 0.0f);
    }
    EXPECT_EQ(m.LabNote, "Compare the masking spectra for maximum Privacy Index and minimum dBA.\n"
                         "Press the SPECTRA button to print results.");
    EXPECT_FALSE(m.CmdDone.Enabled);
    EXPECT_FALSE(m.CmdPrt.Enabled);
    EXPECT_TRUE(m.CmdPrtAll.Enabled && m.CmdCancel.Enabled && m.FramPrintEnabled && m.CmdTuneOne.Enabled);
}

}  // namespace
}  // namespace calyx::test::masking
